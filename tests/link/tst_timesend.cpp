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

namespace {

// Constant Time Send as one main window runs it: a settings folder, the
// fast clock, a scripted operator and the running 5,000 ms timer.
struct TimeSendRig {
    explicit TimeSendRig(int commPort = 3)
    {
        CommSettings.CommPort = commPort;
        TimeConst = true;
        timer.setInterval(5000);
        timer.start();
    }
    // One tick; the panel texts it showed.
    QStringList tick()
    {
        QStringList panel;
        // Failures go to an error box, as the main window shows them.
        send.Timer1Timer(
            timer, [&](const QString &text) { panel << text; },
            [](const QString &text) { Prompts().error(nullptr, text); });
        return panel;
    }

    TestEnv env;
    FastClock clock;
    FakePrompts prompts;
    ClockTimer timer;
    TimeSend send;
};

} // namespace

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
    TimeSendRig rig;
    rig.clock.setTimeOfDay(QTime(21, 5, 7));
    PseudoTerminal line;
    QVERIFY(line.presetWrongSettings(false));
    line.mapAs(rig.env, 3);
    line.startReading();
    CommSettings.CommBaud = 3;
    // The line settings as they are while the frame drains, the port held.
    std::optional<termios> settings;
    rig.clock.onPump = [&] {
        if (rig.send.Com1.isOpen() && !settings)
            settings = line.currentSettings();
    };

    QCOMPARE(rig.tick(), (QStringList {QStringLiteral("Sending..."), QStringLiteral("TimeSend is ON")}));
    rig.clock.onPump = nullptr;

    QTRY_COMPARE(line.received(), QByteArray("\x02" "210507\x03"));
    QVERIFY(settings);
    const QStringList faults = PseudoTerminal::lineSettingFaults(*settings, B1200, false);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(", "))));
    QVERIFY(rig.timer.isActive());
    QVERIFY(!rig.send.Com1.isOpen());
    QVERIFY(rig.prompts.shown.isEmpty());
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
    TimeSendRig rig(commPort);
    PseudoTerminal line;
    line.mapAs(rig.env, 3);
    line.startReading();
    Transmitting = transmitting;

    QCOMPARE(rig.tick(), QStringList());

    // The timer keeps running; nothing reached the line.
    QVERIFY(rig.timer.isActive());
    rig.clock.advance(200);
    QCOMPARE(line.stopReading(), QByteArray());
    QVERIFY(rig.prompts.shown.isEmpty());
}

void TestTimeSend::failedOpenIsReportedOnceAndRetried()
{
    TimeSendRig rig;
    rig.env.writeSettingsFile(QStringLiteral("ports.ini"), "[Ports]\nCOM3=/dev/tessaly-no-such-port\n");

    QCOMPARE(rig.tick(), (QStringList {QStringLiteral("Sending..."), QStringLiteral("TimeSend is ON")}));
    QCOMPARE(rig.prompts.shown.size(), 1);
    QCOMPARE(rig.prompts.shown.first().icon, OperatorPrompts::Icon::Error);
    QVERIFY(rig.prompts.shown.first().text.contains(QStringLiteral("/dev/tessaly-no-such-port")));
    QVERIFY(rig.timer.isActive());

    // Later ticks try again without a word.
    rig.tick();
    QCOMPARE(rig.prompts.shown.size(), 1);

    // Once the port works again, a new failure is told again.
    PseudoTerminal line;
    line.mapAs(rig.env, 3);
    line.startReading();
    rig.tick();
    QTRY_COMPARE(line.received().size(), 8);
    rig.env.writeSettingsFile(QStringLiteral("ports.ini"), "[Ports]\nCOM3=/dev/tessaly-no-such-port\n");
    rig.tick();
    QCOMPARE(rig.prompts.shown.size(), 2);

    // So is one after the operator switched the send off and on.
    rig.tick();
    QCOMPARE(rig.prompts.shown.size(), 2);
    rig.send.switched();
    rig.tick();
    QCOMPARE(rig.prompts.shown.size(), 3);
}

void TestTimeSend::switchedOffWhileSending()
{
    TimeSendRig rig;
    PseudoTerminal line;
    line.mapAs(rig.env, 3);
    line.startReading();
    // The operator switches the send off while the frame drains.
    rig.clock.onPump = [&] {
        if (rig.send.isSending())
            TimeConst = false;
    };

    QCOMPARE(rig.tick(), (QStringList {QStringLiteral("Sending..."), QStringLiteral("TimeSend is OFF")}));

    QVERIFY(!rig.timer.isActive());
    QTRY_COMPARE(line.received().size(), 8);
    rig.clock.onPump = nullptr;
}

QTEST_MAIN(TestTimeSend)
#include "tst_timesend.moc"
