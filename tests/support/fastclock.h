#pragma once

#include "platform/clock.h"

#include <QList>

#include <functional>

namespace tessaly {
class ClockTimer;
}

namespace tessaly::test {

// A clock for tests that runs fast: its time moves only when the program
// waits (pumpFor) or the test advances it, in small steps, each of which
// handles the pending events and sleeps a sliver of real time so that real
// I/O (pseudo-terminals, loopback sockets) keeps pace. Its timers fire on
// its time. Installed as the program clock for its lifetime.
class FastClock : public Clock {
public:
    // Real microseconds slept per millisecond of clock time.
    explicit FastClock(int realMicrosPerMs = 10);
    ~FastClock() override;

    qint64 msecs() const override { return m_now; }
    QTime timeOfDay() const override { return m_timeOfDay.addMSecs(int(m_now % 86400000)); }
    QDate today() const override { return m_today; }
    void pumpFor(qint64 ms) override;

    // Moves the time on by ms, firing the timers that come due on the way.
    void advance(qint64 ms) { pumpFor(ms); }
    // Advances until done() holds or limitMs have passed; true when it held.
    template <typename Done>
    bool advanceUntil(Done done, qint64 limitMs = 600000)
    {
        const qint64 end = m_now + limitMs;
        while (!done()) {
            if (m_now >= end)
                return false;
            pumpFor(kStepMs);
        }
        return true;
    }
    // Runs at the start of every pumpFor, that is whenever the program waits
    // or handles its pending events: a test acts there in the middle of a run.
    std::function<void()> onPump;
    // The time of day at clock time 0.
    void setTimeOfDay(const QTime &time) { m_timeOfDay = time; }
    void setToday(const QDate &date) { m_today = date; }

    static constexpr qint64 kStepMs = 5;

protected:
    void startTimer(ClockTimer *timer, int intervalMs) override;
    void stopTimer(ClockTimer *timer) override;

private:
    struct Entry {
        ClockTimer *timer;
        qint64 due;
        int interval;
    };
    void fireDue();

    qint64 m_now = 0;
    int m_realMicrosPerMs;
    QTime m_timeOfDay = QTime(12, 0, 0);
    QDate m_today = QDate(2024, 7, 3);
    QList<Entry> m_timers;
};

} // namespace tessaly::test
