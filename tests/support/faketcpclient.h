#pragma once

#include "platform/tcpclient.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

namespace tessaly::test {

// A TCP client for tests: every address is a scripted sign that takes all
// it is sent, unless the test makes it refuse, never answer, reset the
// connection after some bytes, or be an address the client cannot use. It
// records each connection; its times are on the program clock.
class FakeTcpClient : public TcpClient {
public:
    enum class Sign { Takes, Refuses, NeverAnswers, ResetsAfter, Unusable };
    struct Connection {
        QString address;
        quint16 port = 0;
        QByteArray written;    // every byte the program wrote
        QByteArray received;   // what the sign got
        qint64 openedAt = -1;
        qint64 closedAt = -1;
    };

    bool open(const QString &address, quint16 port) override;
    void write(const char *data, qint64 size) override;
    void close(Clock &clock) override;
    QString errorText() const override { return m_error; }
    // What the scripted sign of the last connection got: refusing and
    // silent signs get nothing, a resetting one its bytes before the reset.
    Delivery delivery() const override;

    // How the sign at address behaves; bytes is for ResetsAfter.
    void script(const QString &address, Sign sign, qint64 bytes = 0) { m_script.insert(address, {sign, bytes}); }

    QList<Connection> connections;   // every open that was not refused as unusable, in order
    bool isOpen() const { return m_open; }

private:
    struct Behaviour {
        Sign sign = Sign::Takes;
        qint64 bytes = 0;
    };
    Behaviour behaviourOf(const QString &address) const { return m_script.value(address); }

    QHash<QString, Behaviour> m_script;
    bool m_open = false;
    QString m_error;
};

} // namespace tessaly::test
