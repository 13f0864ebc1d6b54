#include "link/timesend.h"

#include "link/serialoutput.h"
#include "message/qeltglob.h"
#include "platform/clock.h"
#include "platform/clocktimer.h"
#include "platform/serialdevices.h"
#include "platform/serialporthold.h"

#include <cstdio>

namespace tessaly {

TimeSend::TimeSend(QObject *parent)
    : QObject(parent)
{
}

QByteArray TimeSend::TimeFrame(const QTime &time)
{
    QByteArray frame;
    frame.append('\x02');
    char digits[16];
    std::snprintf(digits, sizeof digits, "%2.2d%2.2d%2.2d", time.hour(), time.minute(), time.second());
    frame.append(digits, 6);
    frame.append('\x03');
    return frame;
}

QString TimeSend::StateText()
{
    return TimeConst ? QStringLiteral("TimeSend is ON") : QStringLiteral("TimeSend is OFF");
}

void TimeSend::Timer1Timer(ClockTimer &timer, const std::function<void(const QString &)> &setPanel,
                          const std::function<void(const QString &)> &reportFailure)
{
    if (CommSettings.CommPort > kLastComPort || Transmitting || m_busy)
        return;
    m_busy = true;
    timer.stop();
    setPanel(QStringLiteral("Sending..."));

    Clock &clock = ProgramClock();
    const int baud = BaudRateOf(CommSettings.CommBaud);
    QString failure;
    // A window of this program that holds the port is named, and the port
    // is left to it.
    const QString holder = SerialPortHold::HolderOf(CommSettings.CommPort);
    if (!holder.isEmpty()) {
        failure = QStringLiteral("Serial port COM%1 (%2) is held by %3. The time is sent again once %3 is closed.")
                      .arg(CommSettings.CommPort)
                      .arg(SerialDevicePath(CommSettings.CommPort), holder);
    } else if (Com1.open(CommSettings.CommPort, baud, SerialPort::StopBits::One)) {
        const QByteArray frame = TimeFrame(clock.timeOfDay());
        // The frame is written as one string, then drains.
        SerialOutput output(Com1, clock, CommSettings.CommPort, baud, SerialPort::StopBits::One);
        if (output.send(frame.constData(), frame.size(), frame.size()) != SerialOutput::Result::Sent)
            failure = output.errorText();
        Com1.close();
    } else {
        failure = Com1.errorText();
    }

    // The state may have been switched while the frame drained.
    setPanel(StateText());
    if (failure.isEmpty()) {
        m_failureReported = false;
    } else if (!m_failureReported) {
        // A port that stays busy is told once, not every five seconds; the
        // later ticks try again quietly.
        m_failureReported = true;
        reportFailure(failure);
    }
    if (TimeConst)
        timer.start();
    m_busy = false;
}

} // namespace tessaly
