/*
 * Imitates in memory a serial line that sends at the pace of its baud rate. write works out in
 * advance when each byte starts, without waiting, and the queue length and gap figures are derived
 * from those times. One mutex guards the record, so one thread can write while another reads it;
 * the record stays after close until the next open.
 */
#include "tests/support/emulatedserialline.h"

#include <algorithm>

namespace tessaly::test {

bool EmulatedSerialLine::open(int, int baud, StopBits stopBits)
{
    std::lock_guard lock(m_mutex);
    // A start bit, eight data bits and the stop bits: with two of these at 9600 baud, 11 bits or
    // 1,145,833 ns a byte.
    const qint64 bits = 1 + 8 + (stopBits == StopBits::Two ? 2 : 1);
    m_byteTime = std::chrono::nanoseconds(bits * 1000000000 / std::max(baud, 1));
    m_sent.clear();
    m_starts.clear();
    m_writesWhileQueued = 0;
    m_open = true;
    return true;
}

bool EmulatedSerialLine::isOpen() const
{
    std::lock_guard lock(m_mutex);
    return m_open;
}

// Takes no lock itself; its callers hold the mutex. Start times only grow, so the count can stop
// at the first byte that has ended.
qint64 EmulatedSerialLine::queuedAt(Clock::time_point now) const
{
    // Bytes whose last stop bit has not passed yet, counted from the end.
    qint64 queued = 0;
    for (auto start = m_starts.rbegin(); start != m_starts.rend() && *start + m_byteTime > now; ++start)
        ++queued;
    return queued;
}

qint64 EmulatedSerialLine::write(const char *data, qint64 size)
{
    std::lock_guard lock(m_mutex);
    if (!m_open)
        return -1;
    const Clock::time_point now = Clock::now();
    const qint64 queued = queuedAt(now);
    if (queued > 0 && size > 0)
        ++m_writesWhileQueued;
    // Only what fits is taken, 0 when the queue is full; the caller has to offer the rest again.
    const qint64 taken = std::min(size, kQueueCapacity - queued);
    for (qint64 i = 0; i < taken; ++i) {
        // On an idle line a byte starts now, otherwise when the one before it ends, which makes
        // the gap between them zero.
        const Clock::time_point start = m_starts.empty() ? now : std::max(now, m_starts.back() + m_byteTime);
        m_starts.push_back(start);
        m_sent.append(data[i]);
    }
    return taken;
}

qint64 EmulatedSerialLine::bytesQueued() const
{
    std::lock_guard lock(m_mutex);
    return m_open ? queuedAt(Clock::now()) : -1;
}

void EmulatedSerialLine::close()
{
    std::lock_guard lock(m_mutex);
    m_open = false;
}

std::chrono::nanoseconds EmulatedSerialLine::byteTime() const
{
    std::lock_guard lock(m_mutex);
    return m_byteTime;
}

QByteArray EmulatedSerialLine::sent() const
{
    std::lock_guard lock(m_mutex);
    // A copy of its own: a shared one would leave the writing thread and
    // the reader deciding about the same buffer without the lock.
    return QByteArray(m_sent.constData(), m_sent.size());
}

std::chrono::nanoseconds EmulatedSerialLine::busySpan() const
{
    std::lock_guard lock(m_mutex);
    if (m_starts.empty())
        return std::chrono::nanoseconds(0);
    return m_starts.back() + m_byteTime - m_starts.front();
}

std::vector<std::chrono::nanoseconds> EmulatedSerialLine::gaps() const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::chrono::nanoseconds> gaps;
    for (std::size_t i = 1; i < m_starts.size(); ++i)
        gaps.push_back(m_starts[i] - (m_starts[i - 1] + m_byteTime));
    std::sort(gaps.begin(), gaps.end());
    return gaps;
}

std::chrono::nanoseconds EmulatedSerialLine::longestGap() const
{
    const auto all = gaps();
    return all.empty() ? std::chrono::nanoseconds(0) : all.back();
}

std::chrono::nanoseconds EmulatedSerialLine::medianGap() const
{
    const auto all = gaps();
    // The list is sorted; with an even count this takes the upper of the middle two, index 2 of
    // four.
    return all.empty() ? std::chrono::nanoseconds(0) : all[all.size() / 2];
}

int EmulatedSerialLine::writesWhileQueued() const
{
    std::lock_guard lock(m_mutex);
    return m_writesWhileQueued;
}

} // namespace tessaly::test
