#pragma once

#include "platform/clock.h"

#include <QElapsedTimer>

namespace tessaly {

// The real clock: the monotonic system clock and Qt's own timers.
class SystemClock : public Clock {
public:
    SystemClock();

    qint64 msecs() const override;
    QTime timeOfDay() const override;
    QDate today() const override;
    void pumpFor(qint64 ms) override;

protected:
    void startTimer(ClockTimer *timer, int intervalMs) override;
    void stopTimer(ClockTimer *timer) override;

private:
    QElapsedTimer m_elapsed;
};

} // namespace tessaly
