#pragma once

#include <QString>

#include <cstring>

namespace tessaly {

// The system's text for an errno value, as the program shows it after a
// path: "Permission denied", "File too large".
inline QString SystemErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace tessaly
