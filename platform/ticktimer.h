#pragma once

#include "platform/clock.h"

namespace tessaly {

// A deadline counted in ticks of 55 ms (18.2 a second): n seconds are
// n * 1675 / 92 ticks, and the timer has expired at the first tick count
// above its start count plus its ticks. The waits of the network transport
// are measured this way.
class TickTimer {
public:
    static constexpr qint64 kTickMs = 55;

    explicit TickTimer(Clock &clock)
        : m_clock(clock)
    {
    }

    static qint64 secondsToTicks(qint64 seconds) { return seconds * 1675 / 92; }
    qint64 tickCount() const { return m_clock.msecs() / kTickMs; }

    void start(qint64 seconds)
    {
        m_start = tickCount();
        m_ticks = secondsToTicks(seconds);
    }
    bool expired() const { return tickCount() > m_start + m_ticks; }
    // Clock milliseconds until the timer expires (0 once it has).
    qint64 msecsLeft() const
    {
        const qint64 left = (m_start + m_ticks + 1) * kTickMs - m_clock.msecs();
        return left > 0 ? left : 0;
    }
    // Keeps the interface live until the timer has expired.
    void waitUntilExpired()
    {
        while (!expired())
            m_clock.pumpFor(msecsLeft());
    }

private:
    Clock &m_clock;
    qint64 m_start = 0;
    qint64 m_ticks = 0;
};

} // namespace tessaly
