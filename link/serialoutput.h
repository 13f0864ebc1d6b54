#pragma once

#include <QString>
#include <QtGlobal>

namespace tessaly {

class Clock;
class SerialPort;

// Writes bytes to an open serial port and waits, keeping the interface live,
// until they have left the port's output queue. The wait sleeps in short
// steps sized to the line time, so it costs no processor; a port whose
// output makes no progress for kStallLimitMs ends it.
class SerialOutput {
public:
    enum class Result { Sent, Lost, Stalled };
    static constexpr qint64 kStallLimitMs = 30000;

    SerialOutput(SerialPort &port, Clock &clock, int comNumber, int baud);

    // Hands the bytes to the port, handles the pending events once, then
    // waits until the output queue is empty.
    Result send(const char *data, qint64 size);
    // Why the last send ended early.
    QString errorText() const { return m_error; }

private:
    qint64 waitStepMs(qint64 queued, bool pending) const;

    SerialPort &m_port;
    Clock &m_clock;
    int m_comNumber;
    qint64 m_byteMicros;
    QString m_error;
};

} // namespace tessaly
