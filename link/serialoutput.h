#pragma once

#include "platform/serialport.h"

#include <QString>
#include <QtGlobal>

#include <chrono>

namespace tessaly {

class Clock;

// Writes bytes to an open serial port, each write after what the one before
// wrote has left the port's output queue, and keeps the interface live
// meanwhile. The writing runs on a thread of its own, paced by the line
// time of each byte, so that neither the wait nor a busy interface leaves
// gaps on the line; a port whose output makes no progress for
// kStallLimitMs of the clock ends it.
class SerialOutput {
public:
    enum class Result { Sent, Lost, Stalled };
    static constexpr qint64 kStallLimitMs = 30000;

    SerialOutput(SerialPort &port, Clock &clock, int comNumber, int baud, SerialPort::StopBits stopBits);

    // The time one byte takes on the line: start bit, 8 data bits, stop bits.
    static std::chrono::nanoseconds ByteTime(int baud, SerialPort::StopBits stopBits);

    // Hands the bytes to the port bytesPerWrite at a time, handles the
    // pending events at least once, and returns when the last of them has
    // left the output queue.
    Result send(const char *data, qint64 size, qint64 bytesPerWrite);
    // Why the last send ended early.
    QString errorText() const { return m_error; }

private:
    SerialPort &m_port;
    Clock &m_clock;
    int m_comNumber;
    std::chrono::nanoseconds m_byteTime;
    QString m_error;
};

} // namespace tessaly
