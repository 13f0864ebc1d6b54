#include "link/timesend.h"
#include "message/qeltglob.h"
#include "platform/clocktimer.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/fastclock.h"
#include "tests/support/pseudoterminal.h"
#include "tests/support/testenv.h"

#include <QtTest>

#include <termios.h>

using namespace tessaly;
using namespace tessaly::test;

class TestTimeSend : public QObject {
    Q_OBJECT
private slots:
    void frames_data();
    void frames();
    void tickSendsTheFrameAtOneStopBit();
    void tickSkips_data();
    void tickSkips();
    void failedOpenIsReportedOnceAndRetried();
    void switchedOffWhileSending();

private:
    // One tick as the main window runs it; the panel texts it showed.
    QStringList tick(TimeSend &send, ClockTimer &timer)
    {
        QStringList panel;
        send.Timer1Timer(timer, [&](const QString &text) { panel << text; }, nullptr);
        return panel;
    }
};

void TestTimeSend::frames_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("evening") << QTime(21, 5, 7) << QByteArray("\x02" "210507\x03");
    QTest::newRow("last second of the day") << QTime(23, 59, 59) << QByteArray("\x02" "235959\x03");
    QTest::newRow("midnight") << QTime(0, 0, 0) << QByteArray("\x02" "000000\x03");
}

void TestTimeSend::frames()
{
    QFETCH(QTime, time);
    QFETCH(QByteArray, frame);
    QCOMPARE(TimeSend::TimeFrame(time), frame);
}

void TestTimeSend::tickSendsTheFrameAtOneStopBit()
{
    TestEnv env;
    FastClock clock;
    FakePrompts prompts;
    clock.setTimeOfDay(QTime(21, 5, 7));
    PseudoTerminal line;
    line.mapAs(env, 3);
    line.startReading();
    CommSettings.CommPort = 3;
    CommSettings.CommBaud = 3;
    TimeConst = true;
    ClockTimer timer;
    timer.setInterval(5000);
    timer.start();
    TimeSend send;

    QCOMPARE(tick(send, timer), (QStringList {QStringLiteral("Sending..."), QStringLiteral("TimeSend is ON")}));

    QTRY_COMPARE(line.received(), QByteArray("\x02" "210507\x03"));
    const std::optional<termios> settings = line.settingsAtFirstByte();
    QVERIFY(settings);
    QVERIFY(!(settings->c_cflag & CSTOPB));
    QCOMPARE(int(cfgetospeed(&*settings)), int(B1200));
    QCOMPARE(settings->c_cflag & (CSIZE | PARENB), tcflag_t(CS8));
    QVERIFY(timer.isActive());
    QVERIFY(!send.Com1.isOpen());
    QVERIFY(prompts.shown.isEmpty());
}

void TestTimeSend::tickSkips_data()
{
    QTest::addColumn<int>("commPort");
    QTest::addColumn<bool>("transmitting");
    QTest::newRow("network printers") << 9 << false;
    QTest::newRow("IP address list") << 10 << false;
    QTest::newRow("during a transmission") << 3 << true;
}

void TestTimeSend::tickSkips()
{
    QFETCH(int, commPort);
    QFETCH(bool, transmitting);
    TestEnv env;
    FastClock clock;
    FakePrompts prompts;
    PseudoTerminal line;
    line.mapAs(env, 3);
    line.startReading();
    CommSettings.CommPort = commPort;
    Transmitting = transmitting;
    TimeConst = true;
    ClockTimer timer;
    timer.setInterval(5000);
    timer.start();
    TimeSend send;

    QCOMPARE(tick(send, timer), QStringList());

    // The timer keeps running; nothing reached the line.
    QVERIFY(timer.isActive());
    clock.advance(200);
    QCOMPARE(line.stopReading(), QByteArray());
    QVERIFY(prompts.shown.isEmpty());
}

void TestTimeSend::failedOpenIsReportedOnceAndRetried()
{
    TestEnv env;
    FastClock clock;
    FakePrompts prompts;
    env.writeSettingsFile(QStringLiteral("ports.ini"), "[Ports]\nCOM3=/dev/tessaly-no-such-port\n");
    CommSettings.CommPort = 3;
    TimeConst = true;
    ClockTimer timer;
    timer.setInterval(5000);
    timer.start();
    TimeSend send;

    QCOMPARE(tick(send, timer), (QStringList {QStringLiteral("Sending..."), QStringLiteral("TimeSend is ON")}));
    QCOMPARE(prompts.shown.size(), 1);
    QCOMPARE(prompts.shown.first().icon, OperatorPrompts::Icon::Error);
    QVERIFY(prompts.shown.first().text.contains(QStringLiteral("/dev/tessaly-no-such-port")));
    QVERIFY(timer.isActive());

    // Later ticks try again without a word.
    tick(send, timer);
    QCOMPARE(prompts.shown.size(), 1);

    // Once the port works again, a new failure is told again.
    PseudoTerminal line;
    line.mapAs(env, 3);
    line.startReading();
    tick(send, timer);
    QTRY_COMPARE(line.received().size(), 8);
    env.writeSettingsFile(QStringLiteral("ports.ini"), "[Ports]\nCOM3=/dev/tessaly-no-such-port\n");
    tick(send, timer);
    QCOMPARE(prompts.shown.size(), 2);

    // So is one after the operator switched the send off and on.
    tick(send, timer);
    QCOMPARE(prompts.shown.size(), 2);
    send.switched();
    tick(send, timer);
    QCOMPARE(prompts.shown.size(), 3);
}

void TestTimeSend::switchedOffWhileSending()
{
    TestEnv env;
    FastClock clock;
    FakePrompts prompts;
    PseudoTerminal line;
    line.mapAs(env, 3);
    line.startReading();
    CommSettings.CommPort = 3;
    TimeConst = true;
    ClockTimer timer;
    timer.setInterval(5000);
    timer.start();
    TimeSend send;
    // The operator switches the send off while the frame drains.
    clock.onPump = [&] {
        if (send.isSending())
            TimeConst = false;
    };

    QCOMPARE(tick(send, timer), (QStringList {QStringLiteral("Sending..."), QStringLiteral("TimeSend is OFF")}));

    QVERIFY(!timer.isActive());
    QTRY_COMPARE(line.received().size(), 8);
    clock.onPump = nullptr;
}

QTEST_MAIN(TestTimeSend)
#include "tst_timesend.moc"
