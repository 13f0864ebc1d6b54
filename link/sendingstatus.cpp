#include "link/sendingstatus.h"

#include "message/commsettings.h"
#include "platform/clock.h"

#include <exception>

namespace tessaly {

SendingStatus::SendingStatus(SerialPort &port, TcpClient &client, QObject *parent)
    : QObject(parent)
    , m_port(port)
    , m_ipRun(client)
{
    Timer1.setInterval(kTickIntervalMs);
    connect(&Timer1, &ClockTimer::timeout, this, &SendingStatus::Timer1Timer);
    m_ipRun.showProgress = [this](const QString &text) { emit label2Changed(text); };
}

void SendingStatus::FormActivate()
{
    emit label2Changed(QString());
    m_ipRun.startRun();
    m_shortfallsReported = false;
    // Only the serial run of this showing may make the result true.
    Sending = false;
    Delivered = false;
    m_openFailure.clear();
    m_inTick = false;
    m_closeRequested = false;
    m_finished = false;
    m_stopped = false;
    Timer1.start();
}

void SendingStatus::Timer1Timer()
{
    if (m_inTick || m_finished)
        return;
    Timer1.stop();
    m_inTick = true;
    try {
        tick();
    } catch (const std::exception &e) {
        Delivered = false;
        m_stopped = true;
        emit failed(QString::fromLocal8Bit(e.what()));
    }
    m_inTick = false;
    if (m_closeRequested && !m_finished)
        finish(false);
}

void SendingStatus::tick()
{
    if (CommPort == kIPAddressList) {
        m_ipRun.IPList = IPList;
        m_ipRun.Data = Data;
        if (m_ipRun.SendToNextAddress() < 0) {
            Sending = false;
            Delivered = m_ipRun.shortfalls().isEmpty();
            finish(true);
            return;
        }
        if (!m_ipRun.failure().isEmpty()) {
            // The run stops at an address that cannot be used; the dialog
            // stays until the operator closes it. The addresses before it
            // that fell short are named with it.
            m_stopped = true;
            m_shortfallsReported = true;
            QString text = m_ipRun.failure();
            if (!m_ipRun.shortfalls().isEmpty())
                text += QStringLiteral("\n\n") + IPListRun::ShortfallReport(m_ipRun.shortfalls());
            emit failed(text);
            return;
        }
        // Once the last address has taken all the data, a close before the
        // tick that finds none left loses nothing.
        Delivered = m_ipRun.IPIndex >= IPList->size() && m_ipRun.shortfalls().isEmpty();
        if (!m_closeRequested)
            Timer1.start();
        return;
    }

    SerialRun run(m_port, ProgramClock());
    Sending = true;
    const SerialRun::Outcome outcome = run.run(Data, CommPort, BaudRateOf(CommBaud));
    if (outcome.opened)
        Sending = false;
    Delivered = outcome.opened && outcome.failure.isEmpty();
    m_openFailure = outcome.openFailure;
    if (!outcome.failure.isEmpty())
        emit failed(outcome.failure);
    finish(true);
}

bool SendingStatus::requestClose()
{
    if (m_inTick) {
        m_closeRequested = true;
        return false;
    }
    if (!m_finished)
        reportShortfalls();
    stop();
    return true;
}

void SendingStatus::reportShortfalls()
{
    if (m_shortfallsReported || m_ipRun.shortfalls().isEmpty())
        return;
    m_shortfallsReported = true;
    emit failed(IPListRun::ShortfallReport(m_ipRun.shortfalls()));
}

void SendingStatus::stop()
{
    Timer1.stop();
    if (!m_inTick)
        m_finished = true;
}

void SendingStatus::finish(bool accepted)
{
    Timer1.stop();
    reportShortfalls();
    m_finished = true;
    emit finished(accepted);
}

} // namespace tessaly
