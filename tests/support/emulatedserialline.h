#pragma once

#include "platform/serialport.h"

#include <QByteArray>

#include <chrono>
#include <mutex>
#include <vector>

namespace tessaly::test {

// A serial line that takes bytes as a UART does, on the real clock: each
// byte stays in the output queue until its start bit, 8 data bits and stop
// bits have gone out at the line's rate, one byte after the other. It
// records when each byte went out. Safe to write from one thread and read
// the record from another.
class EmulatedSerialLine : public SerialPort {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr qint64 kQueueCapacity = 4096;

    bool open(int comNumber, int baud, StopBits stopBits) override;
    bool isOpen() const override;
    qint64 write(const char *data, qint64 size) override;
    qint64 bytesQueued() const override;
    qint64 bytesAvailable() const override { return isOpen() ? 0 : -1; }
    qint64 read(char *, qint64) override { return isOpen() ? 0 : -1; }
    void setDataArrivedHandler(std::function<void()>) override {}
    void close() override;
    QString errorText() const override { return QString(); }

    // The time one byte takes on the line at the rate of the last opening.
    std::chrono::nanoseconds byteTime() const;
    // Every byte that went out (or was queued) since the last opening.
    QByteArray sent() const;
    // From the start of the first byte to the end of the last.
    std::chrono::nanoseconds busySpan() const;
    // The longest and the median time the line stood idle between two bytes.
    std::chrono::nanoseconds longestGap() const;
    std::chrono::nanoseconds medianGap() const;
    // Writes made while an earlier byte was still queued.
    int writesWhileQueued() const;

private:
    qint64 queuedAt(Clock::time_point now) const;
    std::vector<std::chrono::nanoseconds> gaps() const;

    mutable std::mutex m_mutex;
    bool m_open = false;
    std::chrono::nanoseconds m_byteTime {0};
    QByteArray m_sent;
    std::vector<Clock::time_point> m_starts;   // when each byte's start bit began
    int m_writesWhileQueued = 0;
};

} // namespace tessaly::test
