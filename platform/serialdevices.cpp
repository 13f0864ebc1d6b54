#include "platform/serialdevices.h"

#include "platform/profilefile.h"
#include "platform/settingspaths.h"

namespace tessaly {

QString SerialDevicePath(int comNumber)
{
    if (comNumber < 1)
        return QString();
    const QString fallback = QStringLiteral("/dev/ttyS%1").arg(comNumber - 1);
    const ProfileFile ports(SettingsFilePath(QString::fromLatin1(kPortsFileName)));
    const QString path =
        ports.readString(QStringLiteral("Ports"), QStringLiteral("COM%1").arg(comNumber), fallback).trimmed();
    return path.isEmpty() ? fallback : path;
}

} // namespace tessaly
