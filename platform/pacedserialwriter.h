#pragma once

#include <QtGlobal>

#include <atomic>
#include <chrono>
#include <thread>

namespace tessaly {

class SerialPort;

// Writes bytes to an open serial port on a thread of its own, so that a
// busy interface thread never leaves gaps on the line: each write comes
// only after what the one before wrote has left the port's output queue.
// It wakes when those bytes should have left, their own line time after the
// write, with sub-millisecond precision, and then confirms with the queue.
// The port is used only from that thread until the writer is stopped.
class PacedSerialWriter {
public:
    PacedSerialWriter(SerialPort &port, std::chrono::nanoseconds byteTime);
    ~PacedSerialWriter();
    PacedSerialWriter(const PacedSerialWriter &) = delete;
    PacedSerialWriter &operator=(const PacedSerialWriter &) = delete;

    // Starts writing size bytes, bytesPerWrite at a time; data must stay
    // valid until stop().
    // False, with nothing written, when the system cannot start the thread.
    bool start(const char *data, qint64 size, qint64 bytesPerWrite);
    // Ends the writing, at once if it is still going on, and waits for the thread.
    void stop();

    bool isFinished() const { return m_finished.load(std::memory_order_acquire); }
    // The port was lost (its errorText() says why, read after stop()).
    bool isLost() const { return m_lost.load(std::memory_order_acquire); }
    qint64 bytesWritten() const { return m_written.load(std::memory_order_relaxed); }
    // Counts each sign of progress: bytes the port took, bytes leaving its queue.
    quint64 progress() const { return m_progress.load(std::memory_order_relaxed); }

private:
    void run(const char *data, qint64 size, qint64 bytesPerWrite);
    // False when the port was lost or the writer was stopped.
    bool writeAll(const char *data, qint64 size);
    bool waitUntilLeft();
    // Waits on the real clock until due; false when stopped meanwhile.
    bool waitFor(std::chrono::steady_clock::time_point due);

    SerialPort &m_port;
    std::chrono::nanoseconds m_byteTime;
    // How late the kernel's wake-ups have come lately.
    std::chrono::nanoseconds m_lateness = std::chrono::microseconds(50);
    std::thread m_thread;
    std::atomic<bool> m_stop {false};
    std::atomic<bool> m_finished {false};
    std::atomic<bool> m_lost {false};
    std::atomic<qint64> m_written {0};
    std::atomic<quint64> m_progress {0};
};

} // namespace tessaly
