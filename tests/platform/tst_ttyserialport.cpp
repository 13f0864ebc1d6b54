#include "platform/serialdevices.h"
#include "platform/ttyserialport.h"
#include "tests/support/pseudoterminal.h"
#include "tests/support/testenv.h"

#include <QtTest>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

using namespace tessaly;
using namespace tessaly::test;

class TestTtySerialPort : public QObject {
    Q_OBJECT
private slots:
    void devicePaths_data();
    void devicePaths();
    void lineSettings_data();
    void lineSettings();
    void everyByteValueGoesOutUnchanged();
    void openFailures_data();
    void openFailures();
    void secondOpenOfTheSamePortIsBusy();
    void portHeldExclusivelyByAnotherProgramStaysItsOwn();
    void portWithoutPermissionNamesTheGroupToJoin();
    void vanishedLineIsReportedLost();
    void bytesFromTheLineAreReadWhenTheyArrive();
    void vanishedLineIsToldToTheReader();
};

void TestTtySerialPort::devicePaths_data()
{
    QTest::addColumn<QByteArray>("portsIni");
    QTest::addColumn<int>("comNumber");
    QTest::addColumn<QString>("path");
    QTest::newRow("no file, COM1") << QByteArray() << 1 << "/dev/ttyS0";
    QTest::newRow("no file, COM8") << QByteArray() << 8 << "/dev/ttyS7";
    QTest::newRow("mapped") << QByteArray("[Ports]\nCOM2=/dev/ttyUSB0\n") << 2 << "/dev/ttyUSB0";
    QTest::newRow("other port mapped") << QByteArray("[Ports]\nCOM2=/dev/ttyUSB0\n") << 3 << "/dev/ttyS2";
    QTest::newRow("key case ignored") << QByteArray("[ports]\ncom4 = /dev/ttyACM1\n") << 4 << "/dev/ttyACM1";
    QTest::newRow("empty value") << QByteArray("[Ports]\nCOM1=\n") << 1 << "/dev/ttyS0";
    QTest::newRow("port 0") << QByteArray() << 0 << QString();
}

void TestTtySerialPort::devicePaths()
{
    QFETCH(QByteArray, portsIni);
    QFETCH(int, comNumber);
    QFETCH(QString, path);
    TestEnv env;
    if (!portsIni.isEmpty())
        env.writeSettingsFile(QStringLiteral("ports.ini"), portsIni);
    QCOMPARE(SerialDevicePath(comNumber), path);
}

void TestTtySerialPort::lineSettings_data()
{
    QTest::addColumn<int>("baud");
    QTest::addColumn<bool>("twoStopBits");
    QTest::addColumn<int>("speed");
    QTest::newRow("150, 2 stop bits") << 150 << true << int(B150);
    QTest::newRow("1200, 2 stop bits") << 1200 << true << int(B1200);
    QTest::newRow("9600, 2 stop bits") << 9600 << true << int(B9600);
    QTest::newRow("9600, 1 stop bit") << 9600 << false << int(B9600);
    QTest::newRow("300, 1 stop bit") << 300 << false << int(B300);
}

void TestTtySerialPort::lineSettings()
{
    QFETCH(int, baud);
    QFETCH(bool, twoStopBits);
    QFETCH(int, speed);
    TestEnv env;
    PseudoTerminal line;
    QVERIFY(line.isValid());
    QVERIFY(line.presetWrongSettings(twoStopBits));
    line.mapAs(env, 3);
    TtySerialPort port;
    QVERIFY2(port.open(3, baud, twoStopBits ? SerialPort::StopBits::Two : SerialPort::StopBits::One),
             qPrintable(port.errorText()));
    // Read on the test's own descriptor while the port is held.
    const QStringList faults = PseudoTerminal::lineSettingFaults(line.currentSettings(), speed_t(speed), twoStopBits);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(", "))));
    port.close();
}

void TestTtySerialPort::everyByteValueGoesOutUnchanged()
{
    TestEnv env;
    PseudoTerminal line;
    line.mapAs(env, 1);
    QByteArray data;
    for (int value = 0; value < 256; ++value)
        data.append(char(value));
    line.startReading();
    TtySerialPort port;
    QVERIFY(port.open(1, 9600, SerialPort::StopBits::Two));
    qint64 done = 0;
    while (done < data.size()) {
        const qint64 n = port.write(data.constData() + done, data.size() - done);
        QVERIFY(n >= 0);
        done += n;
    }
    QTRY_COMPARE(line.received().size(), data.size());
    QCOMPARE(line.stopReading(), data);
    QCOMPARE(port.bytesQueued(), 0);
    port.close();
}

void TestTtySerialPort::openFailures_data()
{
    QTest::addColumn<QByteArray>("portsIni");
    QTest::addColumn<int>("comNumber");
    QTest::addColumn<int>("baud");
    QTest::addColumn<QString>("errorPart");
    QTest::newRow("missing device") << QByteArray("[Ports]\nCOM2=/dev/tessaly-no-such-port\n") << 2 << 9600
                                    << "does not exist";
    QTest::newRow("not a terminal") << QByteArray("[Ports]\nCOM2=/dev/null\n") << 2 << 9600 << "not a serial port";
    QTest::newRow("port 0") << QByteArray() << 0 << 9600 << "no serial port";
    QTest::newRow("unknown rate") << QByteArray() << 1 << 1234 << "1234 baud";
}

void TestTtySerialPort::openFailures()
{
    QFETCH(QByteArray, portsIni);
    QFETCH(int, comNumber);
    QFETCH(int, baud);
    QFETCH(QString, errorPart);
    TestEnv env;
    if (!portsIni.isEmpty())
        env.writeSettingsFile(QStringLiteral("ports.ini"), portsIni);
    TtySerialPort port;
    QVERIFY(!port.open(comNumber, baud, SerialPort::StopBits::Two));
    QVERIFY(!port.isOpen());
    QVERIFY2(port.errorText().contains(errorPart, Qt::CaseInsensitive), qPrintable(port.errorText()));
    QCOMPARE(port.write("x", 1), -1);
}

void TestTtySerialPort::secondOpenOfTheSamePortIsBusy()
{
    TestEnv env;
    PseudoTerminal line;
    line.mapAs(env, 5);
    TtySerialPort first;
    TtySerialPort second;
    QVERIFY(first.open(5, 9600, SerialPort::StopBits::Two));
    QVERIFY(!second.open(5, 9600, SerialPort::StopBits::One));
    QVERIFY2(second.errorText().contains(QStringLiteral("in use")), qPrintable(second.errorText()));
    first.close();
    QVERIFY2(second.open(5, 9600, SerialPort::StopBits::One), qPrintable(second.errorText()));
}

void TestTtySerialPort::portHeldExclusivelyByAnotherProgramStaysItsOwn()
{
    TestEnv env;
    PseudoTerminal line;
    line.mapAs(env, 4);
    QVERIFY(line.setExclusive(true));
    TtySerialPort port;
    // Busy, also for root, whom the kernel would let through.
    QVERIFY(!port.open(4, 9600, SerialPort::StopBits::Two));
    QVERIFY2(port.errorText().contains(QStringLiteral("in use")) && port.errorText().contains(line.slavePath()),
             qPrintable(port.errorText()));
    QVERIFY(line.isExclusive());
    port.close();
    QVERIFY(line.isExclusive());

    // Once the other program lets go, the port is ours, exclusively, until closed.
    QVERIFY(line.setExclusive(false));
    QVERIFY2(port.open(4, 9600, SerialPort::StopBits::Two), qPrintable(port.errorText()));
    QVERIFY(line.isExclusive());
    port.close();
    QVERIFY(!line.isExclusive());
}

void TestTtySerialPort::portWithoutPermissionNamesTheGroupToJoin()
{
    TestEnv env;
    PseudoTerminal line;
    line.mapAs(env, 6);
    const QByteArray path = line.slavePath().toLocal8Bit();
    QVERIFY(::chmod(path.constData(), 0) == 0);
    // Root passes every permission check; with another file-system user
    // this thread loses that power until it is root again.
    const bool root = ::geteuid() == 0;
    if (root) {
        // The settings that map the port must stay readable for that user.
        for (const QString &readable : {env.configHome(), env.settingsDir(), env.settingsFile(QStringLiteral("ports.ini"))})
            QFile::setPermissions(readable, QFile::permissions(readable) | QFileDevice::ReadOther | QFileDevice::ExeOther);
        ::setfsgid(65534);
        ::setfsuid(65534);
    }
    TtySerialPort port;
    const bool opened = port.open(6, 9600, SerialPort::StopBits::Two);
    if (root) {
        ::setfsuid(0);
        ::setfsgid(0);
    }
    ::chmod(path.constData(), 0620);
    QVERIFY(!opened);
    const QString text = port.errorText();
    QVERIFY2(text.contains(QStringLiteral("No permission")) && text.contains(line.slavePath()), qPrintable(text));
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Add your user to the \\w+ group"))), qPrintable(text));
}

void TestTtySerialPort::vanishedLineIsReportedLost()
{
    TestEnv env;
    PseudoTerminal line;
    line.mapAs(env, 1);
    TtySerialPort port;
    QVERIFY(port.open(1, 9600, SerialPort::StopBits::Two));
    QCOMPARE(port.write("a", 1), 1);
    line.closeMaster();
    QCOMPARE(port.write("b", 1), -1);
    QVERIFY2(port.errorText().contains(QStringLiteral("lost")), qPrintable(port.errorText()));
    port.close();
    QVERIFY(!port.isOpen());
}

void TestTtySerialPort::bytesFromTheLineAreReadWhenTheyArrive()
{
    TestEnv env;
    PseudoTerminal line;
    line.mapAs(env, 3);
    TtySerialPort port;
    QByteArray read;
    int notifications = 0;
    port.setDataArrivedHandler([&] {
        ++notifications;
        char buffer[64];
        qint64 got;
        while ((got = port.read(buffer, sizeof buffer)) > 0)
            read.append(buffer, got);
    });
    QVERIFY(port.open(3, 9600, SerialPort::StopBits::One));
    QCOMPARE(port.bytesAvailable(), 0);
    char nothing;
    QCOMPARE(port.read(&nothing, 1), 0);

    // Every byte value, 255 and control bytes included, arrives unchanged.
    QByteArray sent;
    for (int value = 0; value < 256; ++value)
        sent.append(char(value));
    QVERIFY(line.sendFromLine(sent.left(100)));
    QTRY_COMPARE(read, sent.left(100));
    const int afterFirst = notifications;
    QVERIFY(line.sendFromLine(sent.mid(100)));
    QTRY_COMPARE(read, sent);
    QVERIFY(notifications > afterFirst);

    // Bytes left unread are counted and stay for a later read; with no
    // handler nothing is told.
    port.setDataArrivedHandler({});
    QVERIFY(line.sendFromLine("OK\r"));
    QTRY_COMPARE(port.bytesAvailable(), 3);
    char buffer[8];
    QCOMPARE(port.read(buffer, sizeof buffer), 3);
    QCOMPARE(QByteArray(buffer, 3), QByteArray("OK\r"));
    port.close();
    QCOMPARE(port.read(buffer, 1), -1);
}

void TestTtySerialPort::vanishedLineIsToldToTheReader()
{
    TestEnv env;
    PseudoTerminal line;
    line.mapAs(env, 3);
    TtySerialPort port;
    int notifications = 0;
    qint64 lastRead = 0;
    port.setDataArrivedHandler([&] {
        ++notifications;
        char buffer[16];
        lastRead = port.read(buffer, sizeof buffer);
    });
    QVERIFY(port.open(3, 9600, SerialPort::StopBits::One));
    line.closeMaster();
    QTRY_COMPARE(lastRead, qint64(-1));
    QVERIFY2(port.errorText().contains(QStringLiteral("lost")), qPrintable(port.errorText()));
    // Told once, even to a reader that keeps the port open: a line that hung
    // up does not keep the event loop busy.
    const int told = notifications;
    for (int round = 0; round < 20; ++round)
        QCoreApplication::processEvents();
    QCOMPARE(notifications, told);
    port.close();
}

QTEST_GUILESS_MAIN(TestTtySerialPort)
#include "tst_ttyserialport.moc"
