#pragma once

#include <QObject>
#include <QTimer>

namespace tessaly {

class Clock;
class SystemClock;

// A repeating interval timer that runs on the program's clock (ProgramClock()
// at the moment it is started), so that tests can run it fast.
class ClockTimer : public QObject {
    Q_OBJECT
public:
    explicit ClockTimer(QObject *parent = nullptr);
    ~ClockTimer() override;

    void setInterval(int msecs) { m_interval = msecs; }
    int interval() const { return m_interval; }
    bool isActive() const { return m_clock != nullptr; }

    // Starts (or restarts) the timer: the first timeout comes one interval later.
    void start();
    void stop();

    // Called by the clock that runs the timer when an interval has passed.
    void fire() { emit timeout(); }
    // Called by a clock that goes away while the timer is active.
    void detach() { m_clock = nullptr; }

signals:
    void timeout();

private:
    friend class SystemClock;
    Clock *m_clock = nullptr;
    QTimer m_systemTimer; // used when SystemClock runs the timer
    int m_interval = 1000;
};

} // namespace tessaly
