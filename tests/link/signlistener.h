#pragma once

#include "platform/clock.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>

#include <sys/socket.h>

namespace tessaly::test {

// A sign on the network for tests: listens on a port of one loopback
// address and records every connection: what arrived, and when on the
// program clock. It can talk back, as some signs do. Port 0 takes a free
// port (port()); the signs of one IP list share one port, as the real ones
// share port 23.
class SignListener : public QObject {
    Q_OBJECT
public:
    struct Arrival {
        qint64 at;
        QByteArray bytes;
    };
    struct Connection {
        qint64 connectedAt = -1;
        qint64 endedAt = -1;   // the client ended its side
        QList<Arrival> arrivals;
        QByteArray received() const
        {
            QByteArray all;
            for (const Arrival &a : arrivals)
                all += a.bytes;
            return all;
        }
    };

    // How a sign ends a connection: when the client ends its side, never
    // (it reads on and leaves the connection open), or with a reset once
    // resetAfter bytes have arrived.
    enum class Ending { WithTheClient, Never, ResetAfter };

    SignListener(const QString &address, quint16 port, bool talkBack = false)
        : m_talkBack(talkBack)
    {
        connect(&m_server, &QTcpServer::newConnection, this, &SignListener::accept);
        m_listening = m_server.listen(QHostAddress(address), port);
    }

    void setEnding(Ending ending, qint64 resetAfter = 0)
    {
        m_ending = ending;
        m_resetAfter = resetAfter;
    }

    bool isListening() const { return m_listening; }
    quint16 port() const { return m_server.serverPort(); }
    QString errorText() const { return m_server.errorString(); }
    const QList<Connection> &connections() const { return m_connections; }

private:
    void accept()
    {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            const int index = int(m_connections.size());
            m_connections.append(Connection {});
            m_connections[index].connectedAt = ProgramClock().msecs();
            if (m_talkBack)
                socket->write("READY\r\n");
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, index] {
                const QByteArray bytes = socket->readAll();
                if (!bytes.isEmpty())
                    m_connections[index].arrivals.append({ProgramClock().msecs(), bytes});
                if (m_talkBack)
                    socket->write("OK\r\n");
                if (m_ending == Ending::ResetAfter && m_connections[index].received().size() >= m_resetAfter
                    && socket->state() == QAbstractSocket::ConnectedState) {
                    // No lingering: the close sends a reset.
                    const linger now {1, 0};
                    ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &now, sizeof now);
                    socket->abort();
                }
            });
            connect(socket, &QTcpSocket::readChannelFinished, this, [this, socket, index] {
                const QByteArray bytes = socket->readAll();
                if (!bytes.isEmpty())
                    m_connections[index].arrivals.append({ProgramClock().msecs(), bytes});
                m_connections[index].endedAt = ProgramClock().msecs();
                if (m_ending == Ending::WithTheClient)
                    socket->disconnectFromHost();
            });
        }
    }

    QTcpServer m_server;
    QList<Connection> m_connections;
    bool m_talkBack;
    Ending m_ending = Ending::WithTheClient;
    qint64 m_resetAfter = 0;
    bool m_listening = false;
};

} // namespace tessaly::test
