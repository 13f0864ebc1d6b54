/*
 * Checks how BaudRateOf turns an index into a baud rate and how ClampCommSettings brings a port
 * and a baud index into range. Qt Test calls a _data function first to fill a table, then the
 * function of the same name once for each row, which fetches the columns by name. Both tests
 * assume baud indexes 0 to 6, so a longer or shorter baud table affects both.
 */
#include "message/commsettings.h"

#include <QtTest>

#include <climits>

using namespace tessaly;

// The communication settings record and the baud rate table behind CommBaud.
class TestCommSettings : public QObject {
    Q_OBJECT

private slots:
    void baudRateOf_data();
    void baudRateOf();
    void clamp_data();
    void clamp();
};

void TestCommSettings::baudRateOf_data()
{
    QTest::addColumn<int>("commBaud");
    QTest::addColumn<int>("rate");

    QTest::newRow("first item: 150") << 0 << 150;
    QTest::newRow("index 3: 1200") << 3 << 1200;
    QTest::newRow("last item: 9600") << 6 << 9600;
    QTest::newRow("below the table reads its first rate") << -1 << 150;
    QTest::newRow("past the table reads its last rate") << 7 << 9600;
    // The extreme integers catch index arithmetic that would overflow before the bounds are
    // applied.
    QTest::newRow("smallest integer") << INT_MIN << 150;
    QTest::newRow("largest integer") << INT_MAX << 9600;
}

void TestCommSettings::baudRateOf()
{
    QFETCH(int, commBaud);
    QFETCH(int, rate);

    // QCOMPARE needs the same type on both sides, so the rate is cast to match the int column.
    QCOMPARE(int(BaudRateOf(commBaud)), rate);
}

void TestCommSettings::clamp_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("baud");
    QTest::addColumn<int>("clampedPort");
    QTest::addColumn<int>("clampedBaud");

    QTest::newRow("COM1 at 150 stays") << 1 << 0 << 1 << 0;
    QTest::newRow("COM8 at 9600 stays") << 8 << 6 << 8 << 6;
    QTest::newRow("network printers stay") << 9 << 3 << 9 << 3;
    QTest::newRow("IP address list stays") << 10 << 3 << 10 << 3;
    QTest::newRow("port 0 becomes COM1") << 0 << 3 << 1 << 3;
    // The port has a lower bound only: values under 1 become 1, while 11 passes through unchanged.
    QTest::newRow("port 11 stays a serial port number") << 11 << 3 << 11 << 3;
    QTest::newRow("negative port becomes COM1") << -4 << 3 << 1 << 3;
    QTest::newRow("baud below the table goes to its first item") << 2 << -1 << 2 << 0;
    QTest::newRow("baud past the table goes to its last item") << 2 << 7 << 2 << 6;
    QTest::newRow("both far out") << INT_MIN << INT_MIN << 1 << 0;
}

void TestCommSettings::clamp()
{
    QFETCH(int, port);
    QFETCH(int, baud);
    QFETCH(int, clampedPort);
    QFETCH(int, clampedBaud);

    TCommSettings settings;
    settings.CommPort = port;
    settings.CommBaud = baud;
    settings.CommIP = QStringLiteral("10.0.0.1");
    // The same address twice shows that clamping does not remove duplicates.
    settings.IPList = {QStringLiteral("10.0.0.2"), QStringLiteral("10.0.0.2")};
    ClampCommSettings(settings);
    QCOMPARE(settings.CommPort, clampedPort);
    QCOMPARE(settings.CommBaud, clampedBaud);
    // The address fields are none of its business.
    QCOMPARE(settings.CommIP, QStringLiteral("10.0.0.1"));
    QCOMPARE(settings.IPList, QStringList({QStringLiteral("10.0.0.2"), QStringLiteral("10.0.0.2")}));
}

// The moc file is included below because the Q_OBJECT class is defined in a .cpp file, not in a
// header.
QTEST_GUILESS_MAIN(TestCommSettings)
#include "tst_commsettings.moc"
