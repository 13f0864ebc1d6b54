/*
 * Plays the remote signs in memory: open() starts a connection record, write() fills it and
 * delivery() judges it by the script for its address. The script is looked up at each call, so
 * changing it also affects a connection already under way. Records outlive close(), which lets
 * delivery() report on the last connection afterwards.
 */
#include "tests/support/faketcpclient.h"

#include "platform/clock.h"

#include <algorithm>

namespace tessaly::test {

bool FakeTcpClient::open(const QString &address, quint16 port)
{
    m_error.clear();
    m_open = false;
    if (behaviourOf(address).sign == Sign::Unusable) {
        m_error = QStringLiteral("The IP address %1 cannot be used to reach a sign.").arg(address);
        return false;
    }
    Connection connection;
    connection.address = address;
    connection.port = port;
    connection.openedAt = ProgramClock().msecs();
    connections.append(connection);
    m_open = true;
    return true;
}

void FakeTcpClient::write(const char *data, qint64 size)
{
    if (!m_open || size <= 0)
        return;
    Connection &connection = connections.last();
    connection.written.append(data, size);
    const Behaviour behaviour = behaviourOf(connection.address);
    qint64 takes = size;
    // With a reset after 10 bytes, two writes of 6 deliver 6 and then 4, and later writes deliver
    // nothing. The lower bound of 0 covers a script changed to fewer bytes than have already
    // arrived.
    if (behaviour.sign == Sign::Refuses || behaviour.sign == Sign::NeverAnswers)
        takes = 0;
    else if (behaviour.sign == Sign::ResetsAfter)
        takes = std::clamp<qint64>(behaviour.bytes - connection.received.size(), 0, size);
    connection.received.append(data, takes);
}

TcpClient::Delivery FakeTcpClient::delivery() const
{
    if (connections.isEmpty())
        return {};
    const Connection &connection = connections.last();
    Delivery delivery {connection.received.size(), QString()};
    switch (behaviourOf(connection.address).sign) {
    case Sign::Refuses:
        delivery.problem = QStringLiteral("connection refused");
        break;
    case Sign::NeverAnswers:
        delivery.problem = QStringLiteral("no answer");
        break;
    case Sign::ResetsAfter:
        // Reaching the byte limit exactly is no problem yet; the reset shows only when a byte was
        // written that did not arrive.
        if (connection.written.size() > connection.received.size())
            delivery.problem = QStringLiteral("connection reset");
        break;
    case Sign::Takes:
    case Sign::Unusable:
        break;
    }
    return delivery;
}

void FakeTcpClient::close(Clock &clock)
{
    if (!m_open)
        return;
    m_open = false;
    connections.last().closedAt = clock.msecs();
}

} // namespace tessaly::test
