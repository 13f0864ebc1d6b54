#pragma once

#include <QDate>
#include <QTime>
#include <QtGlobal>

namespace tessaly {

class ClockTimer;

// The time source of every timed wait of the sign link and of its interval
// timers. The program runs on SystemClock; tests install a clock that runs
// fast, so no test waits real seconds.
class Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds on a monotonic scale.
    virtual qint64 msecs() const = 0;
    // The local time of day, for the time frames sent to the signs.
    virtual QTime timeOfDay() const = 0;
    // The local date, for the date frames sent to the signs.
    virtual QDate today() const = 0;
    // Keeps the interface live for up to ms of this clock's time: handles the
    // pending window events and then sleeps until more arrive or the time is
    // up, without using the processor meanwhile. 0 handles what is pending
    // and returns at once.
    virtual void pumpFor(qint64 ms) = 0;

protected:
    friend class ClockTimer;
    virtual void startTimer(ClockTimer *timer, int intervalMs) = 0;
    virtual void stopTimer(ClockTimer *timer) = 0;
};

// The clock in use: SystemClock until a test installs its own.
Clock &ProgramClock();
// Installs a clock (not owned); nullptr goes back to the system clock.
void SetProgramClock(Clock *clock);

} // namespace tessaly
