#include "link/iplistrun.h"

#include "message/groupednumber.h"
#include "platform/clock.h"
#include "platform/tcpclient.h"
#include "platform/ticktimer.h"

namespace tessaly {

namespace {

constexpr int kBytesPerPause = 101;
constexpr qint64 kSettleSeconds = 2;
constexpr qint64 kPauseSeconds = 1;
constexpr qint64 kAddressLimitSeconds = 120;

} // namespace

IPListRun::IPListRun(TcpClient &client, Clock *clock)
    : m_client(client)
    , m_clock(clock)
{
}

std::int32_t IPListRun::SendToNextAddress()
{
    m_failure.clear();
    Clock &clock = m_clock ? *m_clock : ProgramClock();
    if (!IPList || IPIndex < 0 || IPIndex >= IPList->size())
        return -1;
    const QString address = IPList->at(IPIndex);
    if (showProgress)
        showProgress(QStringLiteral("IP #%1 - %2").arg(IPIndex + 1).arg(address));
    clock.pumpFor(0);
    ++IPIndex;

    TickTimer settle(clock);
    settle.start(kSettleSeconds);
    if (!m_client.open(address, m_port)) {
        m_failure = m_client.errorText();
        m_client.close(clock);
        return 0;
    }
    // The connection's state is not looked at: the sign gets what arrives.
    settle.waitUntilExpired();
    const qint64 written = writeData(clock);
    TickTimer drain(clock);
    drain.start(kSettleSeconds);
    drain.waitUntilExpired();
    m_client.close(clock);

    // Only now is it known what the sign received; the run goes on regardless.
    const qint64 total = qint64(qstrlen(Data ? Data : ""));
    const TcpClient::Delivery delivery = m_client.delivery();
    if (delivery.acknowledged < total || !delivery.problem.isEmpty()) {
        QString problem = delivery.problem;
        if (problem.isEmpty() && written < total)
            problem = QStringLiteral("cut off by the limit of %1 seconds per address").arg(kAddressLimitSeconds);
        else if (problem.isEmpty())
            problem = QStringLiteral("not acknowledged");
        m_shortfalls.append({IPIndex, address, problem, delivery.acknowledged, total});
    }
    return 0;
}

qint64 IPListRun::BytesWithinAddressLimit()
{
    // A wait of n ticks ends at the first tick count above its start plus
    // n, so each pause takes one tick more than its own, and the limit is
    // found expired after the pause that ends past its ticks.
    const qint64 pauseTicks = TickTimer::secondsToTicks(kPauseSeconds) + 1;
    const qint64 limitTicks = TickTimer::secondsToTicks(kAddressLimitSeconds) + 1;
    return kBytesPerPause * ((limitTicks + pauseTicks - 1) / pauseTicks);
}

QString IPListRun::AddressLimitWarning(qint64 bytes)
{
    const qint64 most = BytesWithinAddressLimit();
    if (bytes <= most)
        return QString();
    return QStringLiteral("The sign data takes %1 bytes, and each sign of the IP list receives at most %2 of them "
                          "within its limit of %3 seconds: the rest will not reach the signs.")
        .arg(GroupedNumber(bytes), GroupedNumber(most))
        .arg(kAddressLimitSeconds);
}

QString IPListRun::ShortfallReport(const QList<Shortfall> &shortfalls)
{
    QStringList lines {QStringLiteral("Not every sign of the IP list received all the data:")};
    for (const Shortfall &shortfall : shortfalls) {
        lines << QStringLiteral("IP #%1 - %2: %3, %4 of %5 bytes")
                     .arg(shortfall.number)
                     .arg(shortfall.address, shortfall.problem, GroupedNumber(shortfall.delivered),
                          GroupedNumber(shortfall.total));
    }
    return lines.join(QLatin1Char('\n'));
}

qint64 IPListRun::writeData(Clock &clock)
{
    TickTimer limit(clock);
    limit.start(kAddressLimitSeconds);
    int sinceLastPause = 0;
    qint64 written = 0;
    // Bytes between pauses are queued without pumping; each pause lets the
    // connection send them. Once the limit has passed, the rest of a long
    // message is dropped for this address.
    for (const char *byte = Data ? Data : ""; *byte && !limit.expired(); ++byte) {
        m_client.write(byte, 1);
        ++written;
        if (++sinceLastPause >= kBytesPerPause) {
            sinceLastPause = 0;
            TickTimer pause(clock);
            pause.start(kPauseSeconds);
            pause.waitUntilExpired();
        }
    }
    return written;
}

} // namespace tessaly
