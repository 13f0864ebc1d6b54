#include "platform/sockettcpclient.h"

#include "platform/clock.h"

#include <QHostAddress>
#include <QNetworkProxy>

#include <sys/socket.h>

namespace tessaly {

namespace {

constexpr qint64 kPollMs = 10;

} // namespace

SocketTcpClient::~SocketTcpClient()
{
    if (m_socket)
        m_socket->abort();
}

bool SocketTcpClient::open(const QString &address, quint16 port)
{
    if (m_socket) {
        m_socket->abort();
        m_socket.reset();
    }
    m_error.clear();
    QHostAddress host;
    const QString text = address.trimmed();
    if (!host.setAddress(text) || host.protocol() != QAbstractSocket::IPv4Protocol) {
        m_error = QStringLiteral("\"%1\" is not an IP address.").arg(address);
        return false;
    }
    if (host == QHostAddress(QHostAddress::AnyIPv4)) {
        m_error = QStringLiteral("The IP address %1 cannot be used to reach a sign.").arg(text);
        return false;
    }
    m_socket = std::make_unique<QTcpSocket>();
    m_socket->setProxy(QNetworkProxy::NoProxy);
    m_socket->connectToHost(host, port);
    return true;
}

void SocketTcpClient::write(const char *data, qint64 size)
{
    if (!m_socket || size <= 0)
        return;
    // Qt keeps what is written while connecting and sends it once connected;
    // a connection that failed takes nothing (the sign is not there).
    const auto state = m_socket->state();
    if (state == QAbstractSocket::ConnectedState || state == QAbstractSocket::ConnectingState
        || state == QAbstractSocket::HostLookupState)
        m_socket->write(data, size);
}

void SocketTcpClient::close(Clock &clock)
{
    if (!m_socket)
        return;
    QTcpSocket &socket = *m_socket;
    if (socket.state() == QAbstractSocket::ConnectedState) {
        const qint64 flushEnd = clock.msecs() + kFlushLimitMs;
        while (socket.state() == QAbstractSocket::ConnectedState && socket.bytesToWrite() > 0
               && clock.msecs() < flushEnd)
            clock.pumpFor(kPollMs);
        // A half-close tells the sign that the data is complete. Reading on
        // until it ends too keeps the close from turning into a reset, which
        // could cost the sign the last bytes.
        if (socket.state() == QAbstractSocket::ConnectedState && socket.bytesToWrite() == 0) {
            ::shutdown(int(socket.socketDescriptor()), SHUT_WR);
            const qint64 peerEnd = clock.msecs() + kPeerEndLimitMs;
            while (socket.state() == QAbstractSocket::ConnectedState && clock.msecs() < peerEnd) {
                socket.readAll();
                clock.pumpFor(kPollMs);
            }
            socket.readAll();
        }
    }
    socket.abort();
    m_socket.reset();
}

} // namespace tessaly
