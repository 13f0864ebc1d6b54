#pragma once

namespace tessaly {

// What the address and message dialog holds: where a message goes and how.
struct SigdlgValues {
    int signAddress = 0;
    int messageNumber = 0;
    bool urgent = false;
    int alarmSeconds = 3;
};

} // namespace tessaly
