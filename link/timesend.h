#pragma once

#include "platform/ttyserialport.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTime>

#include <functional>

namespace tessaly {

class ClockTimer;

// Constant Time Send's work apart from the main window: each tick of the
// main window's timer sends the PC's time of day to the serial sign as a
// short frame at 1 stop bit, and stays away from the port while a
// transmission runs or the setup names no serial port.
class TimeSend : public QObject {
    Q_OBJECT
public:
    explicit TimeSend(QObject *parent = nullptr);

    // STX, hour, minute and second as two digits each, ETX.
    static QByteArray TimeFrame(const QTime &time);
    // "TimeSend is ON" or "TimeSend is OFF" after TimeConst.
    static QString StateText();

    // One tick of the timer. setPanel shows the status panel's text;
    // reportFailure tells the operator why the port could not take the frame,
    // once until a frame has gone out again or the send is switched on anew.
    void Timer1Timer(ClockTimer &timer, const std::function<void(const QString &)> &setPanel,
                     const std::function<void(const QString &)> &reportFailure);
    // The operator switched the send on or off.
    void switched() { m_failureReported = false; }

    bool isSending() const { return m_busy; }

    TtySerialPort Com1;

private:
    bool m_busy = false;
    bool m_failureReported = false;
};

} // namespace tessaly
