#pragma once

#include <QString>

namespace tessaly {

inline constexpr char kSettingsFileName[] = "QELT2.INI";

// Reads section "Qelt" and section "Protocol" of the settings file into the
// shared state. A missing file, key or invalid value gives the default; values
// outside the ranges that the readers expect are brought into range here.
// A file that is there but cannot be read (no permission, a FIFO or a device
// in its place, one far too large) gives every default as a missing one
// does; this then returns false with what is wrong in error, and no save
// writes over that file.
bool LoadSettings(QString *error = nullptr);

// Writes the settings back, all keys in one replace of the file. When the
// file cannot be written it keeps its old content and this returns false
// with "Unable to write to ..." in error. A file that is there but cannot be
// read is not written over at all: false, with why in error, and
// keptUnreadable set (no later save would write it either, until the file
// can be read again).
bool SaveSettings(QString *error, bool *keptUnreadable = nullptr);

// The keys that Communications Setup writes when it closes with OK.
bool WriteCommSettings(QString *error);

// The key that the Constant Time Send toggle writes.
bool WriteTimeConst(QString *error);

} // namespace tessaly
