#pragma once

#include <QString>

namespace tessaly {

// The per-user settings folder: $XDG_CONFIG_HOME/tessaly, or ~/.config/tessaly
// when the variable is unset or empty. Files the program opens by bare name
// ("QELT2.INI", "QELT.INI", "ports.ini", ...) live there.
QString SettingsDirectory();

// The full path of a settings file given by its bare name.
QString SettingsFilePath(const QString &bareName);

} // namespace tessaly
