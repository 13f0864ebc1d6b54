#pragma once

#include <QString>

namespace tessaly {

class Clock;
class SerialPort;

// The serial path of the sending status dialog: opens COMn at a rate with 2
// stop bits, writes the data one byte at a time, each after the one before
// has left the output queue, and closes the port.
class SerialRun {
public:
    struct Outcome {
        bool opened = false;   // false: the port could not be opened, nothing was written
        QString openFailure;   // why it could not be opened: the device and the reason
        QString failure;       // the port was lost or stalled on the way; empty when all went out
    };

    SerialRun(SerialPort &port, Clock &clock);

    // data ends at its first zero byte.
    Outcome run(const char *data, int comNumber, int baud);

private:
    SerialPort &m_port;
    Clock &m_clock;
};

} // namespace tessaly
