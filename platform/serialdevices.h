#pragma once

#include <QString>

namespace tessaly {

inline constexpr char kPortsFileName[] = "ports.ini";

// The device path of COMn: key "COMn" of section "Ports" in "ports.ini" in the
// settings folder, by default /dev/ttyS0 for COM1 up to /dev/ttyS7 for COM8.
// Empty for a port number below 1.
QString SerialDevicePath(int comNumber);

} // namespace tessaly
