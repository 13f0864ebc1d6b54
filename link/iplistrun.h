#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace tessaly {

class Clock;
class TcpClient;

// The IP path of the sending status dialog: serves one address of the IP
// address list per call, connecting to its port 23 and writing the data with
// the fixed pacing of the signs (a 1 s pause after every 101 bytes, at most
// 120 s per address, 2 s before and after), timed in 55 ms ticks.
class IPListRun {
public:
    static constexpr quint16 kSignPort = 23;

    // clock nullptr: the program clock at each call.
    explicit IPListRun(TcpClient &client, Clock *clock = nullptr);

    // An address of the run that did not receive all the data.
    struct Shortfall {
        std::int32_t number = 0;   // from 1, as the progress line counts
        QString address;
        QString problem;           // what happened, in a few lower-case words
        qint64 delivered = 0;      // bytes the sign acknowledged
        qint64 total = 0;          // bytes of the data
    };

    // The most data that one address receives before its 120 s limit ends
    // the writing: 101 bytes before each pause, and as many pauses as the
    // limit's ticks hold.
    static qint64 BytesWithinAddressLimit();
    // Says that data of this many bytes is longer than one address takes
    // within its limit; empty when it is not.
    static QString AddressLimitWarning(qint64 bytes);
    // One message naming each address that did not receive all the data,
    // what happened and how many bytes got through.
    static QString ShortfallReport(const QList<Shortfall> &shortfalls);

    // The TCP port connected to at every address; kSignPort unless changed.
    void setPort(quint16 port) { m_port = port; }

    // Serves the address at IPIndex and advances it: 0 when an address was
    // served (also when its connection failed), -1 when none was left.
    std::int32_t SendToNextAddress();
    // Starts a run of the list from its first address.
    void startRun()
    {
        IPIndex = 0;
        m_shortfalls.clear();
    }
    // The addresses served since the run started that did not receive all the data.
    const QList<Shortfall> &shortfalls() const { return m_shortfalls; }
    // Set when the last SendToNextAddress was stopped by an address that the
    // connection refused to use; the run is to stop there.
    QString failure() const { return m_failure; }

    const QStringList *IPList = nullptr;
    std::int32_t IPIndex = 0;
    const char *Data = nullptr;
    // Shows the address being served (Label2).
    std::function<void(const QString &)> showProgress;

private:
    // The number of bytes written before the data ended or the limit passed.
    qint64 writeData(Clock &clock);

    TcpClient &m_client;
    Clock *m_clock;
    quint16 m_port = kSignPort;
    QString m_failure;
    QList<Shortfall> m_shortfalls;
};

} // namespace tessaly
