/*
 * Gives waits and interval timers one replaceable time source. ProgramClock() hands out the
 * installed clock or else a SystemClock; a ClockTimer asks for it at start(), remembers the answer
 * and is then run and stopped by that same clock, even when another is installed meanwhile.
 */
#include "platform/clock.h"

#include "platform/clocktimer.h"
#include "platform/systemclock.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace tessaly {

namespace {

Clock *g_clock = nullptr;

} // namespace

Clock &ProgramClock()
{
    static SystemClock systemClock;
    return g_clock ? *g_clock : systemClock;
}

void SetProgramClock(Clock *clock)
{
    g_clock = clock;
}

SystemClock::SystemClock()
{
    m_elapsed.start();
}

qint64 SystemClock::msecs() const
{
    return m_elapsed.elapsed();
}

QDate SystemClock::today() const
{
    return QDate::currentDate();
}

QTime SystemClock::timeOfDay() const
{
    return QTime::currentTime();
}

void SystemClock::pumpFor(qint64 ms)
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (ms <= 0)
        return;
    // A nested loop sleeps in the event dispatcher until an event or the
    // timer comes, so a wait costs no processor time.
    QEventLoop loop;
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    QObject::connect(&wake, &QTimer::timeout, &loop, &QEventLoop::quit);
    // One call waits a minute at most, which also keeps the value within int; for a longer wait
    // the caller has to call again.
    wake.start(int(qMin<qint64>(ms, 60000)));
    loop.exec(QEventLoop::AllEvents);
}

void SystemClock::startTimer(ClockTimer *timer, int intervalMs)
{
    timer->m_systemTimer.start(intervalMs);
}

void SystemClock::stopTimer(ClockTimer *timer)
{
    timer->m_systemTimer.stop();
}

ClockTimer::ClockTimer(QObject *parent)
    : QObject(parent)
{
    m_systemTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_systemTimer, &QTimer::timeout, this, &ClockTimer::fire);
}

ClockTimer::~ClockTimer()
{
    stop();
}

void ClockTimer::start()
{
    stop();
    m_clock = &ProgramClock();
    m_clock->startTimer(this, m_interval);
}

void ClockTimer::stop()
{
    if (m_clock) {
        Clock *clock = m_clock;
        // Cleared before the call, so isActive() is already false while the clock handles the
        // stop, and a second stop() does nothing.
        m_clock = nullptr;
        clock->stopTimer(this);
    }
}

} // namespace tessaly
