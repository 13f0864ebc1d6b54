/*
 * Connects a SocketTcpClient to the loopback address and checks what delivery() reports after
 * close(). In one test the peer reads everything and keeps its own side open; in the other the
 * port has no listener. Waits go through a FastClock, which close() is given as well, so the time
 * it takes can be measured on the same clock.
 */
#include "platform/sockettcpclient.h"
#include "tests/support/fastclock.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Asks the kernel, as QTcpSocket has no state for a connection that only the other side has ended.
// -1 is no TCP state and marks a failed call.
int tcpState(const QTcpSocket &socket)
{
    tcp_info info {};
    socklen_t size = sizeof info;
    if (::getsockopt(int(socket.socketDescriptor()), IPPROTO_TCP, TCP_INFO, &info, &size) != 0)
        return -1;
    return info.tcpi_state;
}

} // namespace

class TestSocketTcpClient : public QObject {
    Q_OBJECT
private slots:
    void closeEndsOnceEveryByteIsAcknowledged_data();
    void closeEndsOnceEveryByteIsAcknowledged();
    void refusedConnectionIsToldWithNothingDelivered();
};

void TestSocketTcpClient::closeEndsOnceEveryByteIsAcknowledged_data()
{
    QTest::addColumn<bool>("talksBack");
    QTest::newRow("silent sign") << false;
    // Linux sends a reset when a socket is closed with unread input, so replies to the client are
    // the harder case for an orderly end.
    QTest::newRow("sign that talks back") << true;
}

void TestSocketTcpClient::closeEndsOnceEveryByteIsAcknowledged()
{
    QFETCH(bool, talksBack);
    FastClock clock;
    QTcpServer server;
    // Port 0 lets the system choose a free port, which serverPort() then tells.
    QVERIFY(server.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    SocketTcpClient client;
    QVERIFY(client.open(QStringLiteral("127.0.0.1"), server.serverPort()));
    QVERIFY(clock.advanceUntil([&] { return server.hasPendingConnections(); }, 2000));
    // The server is the socket's parent and would delete it too; declared after the server, this
    // pointer goes first and the socket is deleted once.
    std::unique_ptr<QTcpSocket> sign(server.nextPendingConnection());
    QByteArray received;
    // The sign reads all and never ends the connection itself.
    connect(sign.get(), &QTcpSocket::readyRead, sign.get(), [&] {
        received += sign->readAll();
        if (talksBack)
            sign->write("OK\r\n");
    });

    const QByteArray data(5000, 'x');
    // 5000 separate writes of one byte: the acknowledged count must add up over all of them.
    for (const char &byte : data)
        client.write(&byte, 1);
    QVERIFY(clock.advanceUntil([&] { return received.size() == data.size(); }, 2000));
    const qint64 closing = clock.msecs();
    client.close(clock);

    // No wait for the sign to end its side: it has every byte.
    QVERIFY2(clock.msecs() - closing <= 20, qPrintable(QString::number(clock.msecs() - closing)));
    QCOMPARE(client.delivery().acknowledged, qint64(data.size()));
    QCOMPARE(client.delivery().problem, QString());
    // The sign sees the end of the data, not a reset.
    QVERIFY(clock.advanceUntil([&] { return tcpState(*sign) != TCP_ESTABLISHED; }, 2000));
    // This is the state after the peer's FIN while the own side is still open; a reset would have
    // left TCP_CLOSE.
    QCOMPARE(tcpState(*sign), int(TCP_CLOSE_WAIT));
    QCOMPARE(received, data);
}

void TestSocketTcpClient::refusedConnectionIsToldWithNothingDelivered()
{
    FastClock clock;
    // A port that nobody listens on: taken from a server that then stops.
    quint16 port = 0;
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
        port = server.serverPort();
    }
    SocketTcpClient client;
    // open() succeeds even here: the refusal is reported only later, through delivery().
    QVERIFY(client.open(QStringLiteral("127.0.0.1"), port));
    clock.advance(2000);
    client.write("\x04\x07", 2);
    client.close(clock);
    QCOMPARE(client.delivery().acknowledged, qint64(0));
    QCOMPARE(client.delivery().problem, QStringLiteral("connection refused"));
}

QTEST_GUILESS_MAIN(TestSocketTcpClient)
#include "tst_sockettcpclient.moc"
