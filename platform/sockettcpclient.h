#pragma once

#include "platform/tcpclient.h"

#include <QTcpSocket>

#include <memory>

namespace tessaly {

// TcpClient on QTcpSocket, never through a proxy.
class SocketTcpClient : public TcpClient {
public:
    // How long close() waits for the queued bytes to go out, and then for the
    // peer to end the connection.
    static constexpr qint64 kFlushLimitMs = 10000;
    static constexpr qint64 kPeerEndLimitMs = 2000;

    SocketTcpClient() = default;
    ~SocketTcpClient() override;

    bool open(const QString &address, quint16 port) override;
    void write(const char *data, qint64 size) override;
    void close(Clock &clock) override;
    QString errorText() const override { return m_error; }

private:
    std::unique_ptr<QTcpSocket> m_socket;
    QString m_error;
};

} // namespace tessaly
