#include "platform/sockettcpclient.h"

#include "platform/clock.h"

#include <QHostAddress>
#include <QNetworkProxy>

#include <algorithm>
#include <fcntl.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tessaly {

namespace {

constexpr qint64 kPollMs = 10;

QString lowerFirst(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

} // namespace

SocketTcpClient::~SocketTcpClient()
{
    release();
}

bool SocketTcpClient::open(const QString &address, quint16 port)
{
    release();
    m_error.clear();
    m_problem.clear();
    m_endProblem.clear();
    m_delivery = Delivery {};
    m_written = 0;
    m_handedToKernel = 0;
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
    QObject::connect(m_socket.get(), &QTcpSocket::connected, m_socket.get(), [this] { connected(); });
    QObject::connect(m_socket.get(), &QTcpSocket::bytesWritten, m_socket.get(),
                     [this](qint64 bytes) { m_handedToKernel += bytes; });
    QObject::connect(m_socket.get(), &QTcpSocket::errorOccurred, m_socket.get(),
                     [this](QAbstractSocket::SocketError error) { failed(error); });
    m_socket->connectToHost(host, port);
    return true;
}

void SocketTcpClient::connected()
{
    if (m_watch < 0)
        m_watch = ::fcntl(int(m_socket->socketDescriptor()), F_DUPFD_CLOEXEC, 0);
}

void SocketTcpClient::failed(QAbstractSocket::SocketError error)
{
    if (!m_problem.isEmpty() || !m_endProblem.isEmpty())
        return;
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        m_problem = QStringLiteral("connection refused");
        return;
    case QAbstractSocket::SocketTimeoutError:
        m_problem = QStringLiteral("no answer");
        return;
    case QAbstractSocket::RemoteHostClosedError: {
        // Qt names a reset and an orderly end alike; the kernel tells them apart.
        tcp_info info {};
        socklen_t size = sizeof info;
        const bool reset = m_watch >= 0 && ::getsockopt(m_watch, IPPROTO_TCP, TCP_INFO, &info, &size) == 0
                           && info.tcpi_state == TCP_CLOSE;
        // Only a problem when the sign did not have everything by then.
        m_endProblem = reset ? QStringLiteral("connection reset") : QStringLiteral("the sign ended the connection");
        return;
    }
    default:
        m_problem = lowerFirst(m_socket->errorString());
    }
}

void SocketTcpClient::write(const char *data, qint64 size)
{
    if (!m_socket || size <= 0)
        return;
    // Qt keeps what is written while connecting and sends it once connected;
    // a connection that failed takes nothing (the sign is not there).
    // What is offered counts, taken or not, for what the sign fell short of.
    m_written += size;
    const auto state = m_socket->state();
    if (state == QAbstractSocket::ConnectedState || state == QAbstractSocket::ConnectingState
        || state == QAbstractSocket::HostLookupState)
        m_socket->write(data, size);
}

qint64 SocketTcpClient::unacknowledged() const
{
    int queued = 0;
    if (m_watch < 0 || ::ioctl(m_watch, SIOCOUTQ, &queued) != 0)
        return -1;
    return queued;
}

void SocketTcpClient::close(Clock &clock)
{
    if (!m_socket)
        return;
    QTcpSocket &socket = *m_socket;
    // Done once the sign has acknowledged every byte (the kernel's queue is
    // empty), or has ended its side, or the connection has failed.
    const qint64 end = clock.msecs() + kFlushLimitMs;
    while (socket.state() == QAbstractSocket::ConnectedState && clock.msecs() < end) {
        socket.readAll();
        if (socket.bytesToWrite() == 0 && unacknowledged() == 0)
            break;
        clock.pumpFor(kPollMs);
    }
    const qint64 unacked = unacknowledged();
    m_delivery.acknowledged = unacked < 0 ? 0 : std::clamp<qint64>(m_handedToKernel - unacked, 0, m_written);
    if (m_problem.isEmpty() && m_watch < 0)
        m_problem = QStringLiteral("no answer");
    if (m_problem.isEmpty() && m_delivery.acknowledged < m_written)
        m_problem = m_endProblem.isEmpty() ? QStringLiteral("not acknowledged in time") : m_endProblem;
    m_delivery.problem = m_problem;
    release();
}

void SocketTcpClient::release()
{
    if (m_socket) {
        m_socket->abort();
        m_socket.reset();
    }
    if (m_watch >= 0) {
        // What the sign sent and nobody read would turn the close into a reset.
        char discard[512];
        while (::recv(m_watch, discard, sizeof discard, MSG_DONTWAIT) > 0) {
        }
        ::shutdown(m_watch, SHUT_WR);
        ::close(m_watch);
        m_watch = -1;
    }
}

} // namespace tessaly
