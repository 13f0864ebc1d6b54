#pragma once

#include "platform/tcpclient.h"

#include <QTcpSocket>

#include <memory>

namespace tessaly {

// TcpClient on QTcpSocket, never through a proxy.
class SocketTcpClient : public TcpClient {
public:
    // How long close() waits for the queued bytes to go out and be acknowledged.
    static constexpr qint64 kFlushLimitMs = 10000;

    SocketTcpClient() = default;
    ~SocketTcpClient() override;
    SocketTcpClient(const SocketTcpClient &) = delete;
    SocketTcpClient &operator=(const SocketTcpClient &) = delete;

    bool open(const QString &address, quint16 port) override;
    void write(const char *data, qint64 size) override;
    void close(Clock &clock) override;
    QString errorText() const override { return m_error; }
    Delivery delivery() const override { return m_delivery; }

private:
    void connected();
    void failed(QAbstractSocket::SocketError error);
    // Bytes handed to the kernel that the peer has not acknowledged yet; -1
    // when the connection never came up.
    qint64 unacknowledged() const;
    // Gives up the connection: with nothing unread, the kernel ends it
    // without a reset.
    void release();

    std::unique_ptr<QTcpSocket> m_socket;
    // A second descriptor of the connection, taken once it is up: the
    // kernel's counts stay readable through it after Qt has closed its own
    // on a failure.
    int m_watch = -1;
    qint64 m_written = 0;   // bytes offered by write()
    qint64 m_handedToKernel = 0;
    QString m_problem;      // the connection failed
    QString m_endProblem;   // the sign ended or reset it
    Delivery m_delivery;
    QString m_error;
};

} // namespace tessaly
