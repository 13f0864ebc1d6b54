/*
 * Drives program time by hand: pumpFor() advances it in short steps, and after each one handles Qt
 * events and then fires the timers now due. Handlers may wait, start or stop timers themselves, so
 * the stepping and firing loops reread the shared time and timer list.
 */
#include "tests/support/fastclock.h"

#include "platform/clocktimer.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>

namespace tessaly::test {

FastClock::FastClock(int realMicrosPerMs)
    : m_realMicrosPerMs(realMicrosPerMs)
{
    SetProgramClock(this);
}

FastClock::~FastClock()
{
    SetProgramClock(nullptr);
    for (const Entry &entry : std::as_const(m_timers))
        entry.timer->detach();
}

void FastClock::pumpFor(qint64 ms)
{
    if (onPump)
        onPump();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    const qint64 end = m_now + std::max<qint64>(ms, 0);
    // Nested waits (a timer's handler that waits itself) move the time on
    // too; the loop ends once the time has passed this wait's end.
    while (m_now < end) {
        // A wait of 12 ms goes in steps of 5, 5 and 2, so it does not overshoot its end.
        const qint64 step = std::min(kStepMs, end - m_now);
        if (m_realMicrosPerMs > 0)
            QThread::usleep(unsigned(step * m_realMicrosPerMs));
        m_now += step;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        fireDue();
    }
}

void FastClock::startTimer(ClockTimer *timer, int intervalMs)
{
    stopTimer(timer);
    // The minimum of 1 keeps due moving forward; with an interval of 0, fireDue() would never
    // finish.
    m_timers.append({timer, m_now + std::max(intervalMs, 1), std::max(intervalMs, 1)});
}

void FastClock::stopTimer(ClockTimer *timer)
{
    m_timers.removeIf([timer](const Entry &entry) { return entry.timer == timer; });
}

void FastClock::fireDue()
{
    for (;;) {
        auto next = std::min_element(m_timers.begin(), m_timers.end(),
                                     [](const Entry &a, const Entry &b) { return a.due < b.due; });
        if (next == m_timers.end() || next->due > m_now)
            return;
        ClockTimer *timer = next->timer;
        // Rescheduling comes before fire(), since the handler may change m_timers and invalidate
        // next, or wait and re-enter this function.
        next->due += next->interval;
        timer->fire();
    }
}

} // namespace tessaly::test
