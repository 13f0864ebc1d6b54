#include "platform/settingspaths.h"

#include <QDir>

namespace tessaly {

QString SettingsDirectory()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // XDG asks relative paths in the variable to be ignored.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/tessaly");
}

QString SettingsFilePath(const QString &bareName)
{
    return SettingsDirectory() + QLatin1Char('/') + bareName;
}

} // namespace tessaly
