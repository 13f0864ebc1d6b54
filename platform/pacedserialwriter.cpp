#include "platform/pacedserialwriter.h"

#include "platform/serialport.h"

#include <algorithm>
#include <ctime>
#include <system_error>
#include <sys/prctl.h>

namespace tessaly {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::nanoseconds;

constexpr nanoseconds kFirstRecheck = std::chrono::microseconds(2);
constexpr nanoseconds kLongestWait = std::chrono::milliseconds(20);
constexpr nanoseconds kLatenessMargin = std::chrono::microseconds(5);
// A wake later than this is the thread losing the processor, not the
// timer's own lateness: it is not waited out on the clock.
constexpr nanoseconds kLatestWake = std::chrono::microseconds(200);

timespec timespecOf(nanoseconds since)
{
    return timespec {time_t(since.count() / 1000000000), long(since.count() % 1000000000)};
}

// Sleeps until the moment on the monotonic clock, to within microseconds
// (the thread asks the kernel for no timer slack).
void sleepUntil(Clock::time_point when)
{
    const timespec until = timespecOf(when.time_since_epoch());
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) != 0) {
    }
}

} // namespace

PacedSerialWriter::PacedSerialWriter(SerialPort &port, nanoseconds byteTime)
    : m_port(port)
    , m_byteTime(std::max(byteTime, nanoseconds(1)))
{
}

PacedSerialWriter::~PacedSerialWriter()
{
    stop();
}

bool PacedSerialWriter::start(const char *data, qint64 size, qint64 bytesPerWrite)
{
    stop();
    m_stop = false;
    m_finished = false;
    m_lost = false;
    m_written = 0;
    m_progress = 0;
    try {
        m_thread = std::thread([=, this] { run(data, size, std::max<qint64>(bytesPerWrite, 1)); });
    } catch (const std::system_error &) {
        // Out of threads: the caller ends the send as if the port were lost.
        return false;
    }
    return true;
}

void PacedSerialWriter::stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

void PacedSerialWriter::run(const char *data, qint64 size, qint64 bytesPerWrite)
{
    // steady_clock is CLOCK_MONOTONIC on Linux, the clock that sleepUntil uses.
    static_assert(Clock::is_steady);
    ::prctl(PR_SET_TIMERSLACK, 1UL);
    for (qint64 done = 0; done < size;) {
        const qint64 chunk = std::min(bytesPerWrite, size - done);
        if (!writeAll(data + done, chunk) || !waitUntilLeft())
            break;
        done += chunk;
    }
    m_finished.store(true, std::memory_order_release);
}

bool PacedSerialWriter::writeAll(const char *data, qint64 size)
{
    nanoseconds retry = m_byteTime;
    for (qint64 taken = 0; taken < size;) {
        if (m_stop)
            return false;
        const qint64 written = m_port.write(data + taken, size - taken);
        if (written < 0) {
            m_lost.store(true, std::memory_order_release);
            return false;
        }
        if (written > 0) {
            taken += written;
            m_written += written;
            ++m_progress;
            retry = m_byteTime;
            continue;
        }
        // The port takes nothing now: try again after a byte's time, then less often.
        sleepUntil(Clock::now() + retry);
        retry = std::min(retry * 2, kLongestWait);
    }
    return true;
}

bool PacedSerialWriter::waitFor(Clock::time_point due)
{
    // The kernel wakes a sleeper some tens of microseconds late on a busy
    // machine: the sleep ends that much early, as last measured, and the
    // rest is waited out on the clock, so the line does not stand idle.
    for (;;) {
        const Clock::time_point now = Clock::now();
        const Clock::time_point wake = due - m_lateness - kLatenessMargin;
        if (now >= wake)
            break;
        if (m_stop)
            return false;
        const Clock::time_point until = std::min(wake, now + kLongestWait);
        sleepUntil(until);
        const nanoseconds late = Clock::now() - until;
        m_lateness = (m_lateness * 7 + std::clamp(late, nanoseconds(0), kLatestWake)) / 8;
    }
    while (Clock::now() < due) {
        if (m_stop)
            return false;
    }
    return true;
}

bool PacedSerialWriter::waitUntilLeft()
{
    const Clock::time_point written = Clock::now();
    qint64 queued = m_port.bytesQueued();
    if (queued > 0) {
        // The bytes leave one line time each after the write; a port that
        // counts a byte until it is on the wire is empty just then.
        const Clock::time_point due = written + m_byteTime * queued;
        if (!waitFor(due))
            return false;
        nanoseconds recheck = kFirstRecheck;
        qint64 last = queued;
        while ((queued = m_port.bytesQueued()) > 0) {
            if (m_stop)
                return false;
            if (queued < last) {
                ++m_progress;
                last = queued;
            }
            sleepUntil(Clock::now() + recheck);
            recheck = std::min(recheck * 2, kLongestWait);
        }
    }
    if (queued < 0) {
        m_lost.store(true, std::memory_order_release);
        return false;
    }
    return true;
}

} // namespace tessaly
