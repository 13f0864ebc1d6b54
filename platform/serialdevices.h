#pragma once

#include <QString>

namespace tessaly {

inline constexpr char kPortsFileName[] = "ports.ini";

// The device path of COMn: key "COMn" of section "Ports" in "ports.ini" in the
// settings folder, by default /dev/ttyS0 for COM1 up to /dev/ttyS7 for COM8.
// Empty for a port number below 1, and when "ports.ini" is there but cannot
// be read (error then says why: no port is guessed in place of one it may name).
QString SerialDevicePath(int comNumber, QString *error = nullptr);

// The folder of the serial devices' lock files: /run/lock, or /var/lock
// where there is no /run/lock; the folder given to SetSerialLockDir instead
// while one is set.
QString SerialLockDir();
// Puts the lock files in folder instead (tests keep them away from the
// machine's own); an empty folder returns to the system's.
void SetSerialLockDir(const QString &folder);

} // namespace tessaly
