#include "link/iplistrun.h"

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

IpListRun::IpListRun(TcpClient &client, Clock *clock)
    : m_client(client)
    , m_clock(clock)
{
}

std::int32_t IpListRun::SendToNextAddress()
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
    writeData(clock);
    TickTimer drain(clock);
    drain.start(kSettleSeconds);
    drain.waitUntilExpired();
    m_client.close(clock);
    return 0;
}

void IpListRun::writeData(Clock &clock)
{
    TickTimer limit(clock);
    limit.start(kAddressLimitSeconds);
    int sinceLastPause = 0;
    // Bytes between pauses are queued without pumping; each pause lets the
    // connection send them. Once the limit has passed, the rest of a long
    // message is dropped for this address.
    for (const char *byte = Data ? Data : ""; *byte && !limit.expired(); ++byte) {
        m_client.write(byte, 1);
        if (++sinceLastPause >= kBytesPerPause) {
            sinceLastPause = 0;
            TickTimer pause(clock);
            pause.start(kPauseSeconds);
            pause.waitUntilExpired();
        }
    }
}

} // namespace tessaly
