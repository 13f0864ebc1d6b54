#pragma once

#include "link/iplistrun.h"
#include "link/serialrun.h"
#include "platform/clocktimer.h"

#include <QObject>
#include <QStringList>

#include <cstdint>

namespace tessaly {

class SerialPort;
class TcpClient;

// The state and rules of the sending status dialog apart from its widgets:
// one showing waits an interval, then its tick runs the whole serial run, or
// serves one address of the IP list per tick; it ends with a result.
class SendingStatus : public QObject {
    Q_OBJECT
public:
    static constexpr int kTickIntervalMs = 1000;

    SendingStatus(SerialPort &port, TcpClient &client, QObject *parent = nullptr);

    // The data and settings of one showing, set before it.
    const char *Data = nullptr;
    bool Sending = false;   // the result: true when the serial run could not open its port
    // The data arrived whole: the serial run opened its port and every byte
    // left it, or every address of the IP list received all of it.
    bool Delivered = false;
    std::int32_t CommPort = 0;
    std::int32_t CommBaud = 0;
    const QStringList *IPList = nullptr;

    std::int32_t IPIndex() const { return m_ipRun.IPIndex; }
    // Why the serial run of this showing could not open its port (the device
    // and the reason); empty when it did or when no serial run was made.
    QString openFailure() const { return m_openFailure; }
    // The TCP port of the signs on the IP path: 23, unless a test listens elsewhere.
    void setSignPort(quint16 port) { m_ipRun.setPort(port); }
    ClockTimer Timer1;

    // The start of a showing.
    void FormActivate();
    // One tick of Timer1.
    void Timer1Timer();
    // The operator's close command: true when the showing may end now; during
    // a tick the close is kept and takes effect when the tick has ended.
    bool requestClose();
    // The showing has ended; no tick runs after this.
    void stop();

    bool inTick() const { return m_inTick; }
    bool isFinished() const { return m_finished; }
    // A failure stopped the run; the dialog waits for the operator to close it.
    bool isStopped() const { return m_stopped; }

signals:
    void label2Changed(const QString &text);
    // The run is over: the dialog closes (accepted: with the modal result OK).
    void finished(bool accepted);
    // A failure to show to the operator.
    void failed(const QString &text);

private:
    void tick();
    void finish(bool accepted);
    // Names, once per showing, the addresses that did not receive all the data.
    void reportShortfalls();

    SerialPort &m_port;
    IPListRun m_ipRun;
    QString m_openFailure;
    bool m_inTick = false;
    bool m_closeRequested = false;
    bool m_finished = false;
    bool m_stopped = false;
    bool m_shortfallsReported = false;
};

} // namespace tessaly
