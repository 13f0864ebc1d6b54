#include "platform/ticktimer.h"
#include "tests/support/fastclock.h"

#include <QtTest>

using namespace tessaly;
using namespace tessaly::test;

// The waits of the network transport are counted in ticks of 55 ms, so a
// wait of n seconds ends at a tick boundary, a little before or after n s.
class TestTickTimer : public QObject {
    Q_OBJECT
private slots:
    void expiry_data();
    void expiry();
};

void TestTickTimer::expiry_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<qint64>("startAt");
    QTest::addColumn<qint64>("expiresAt");
    // 36 ticks for 2 s: expired at tick 37, 2,035 ms after a tick began,
    // 1,981 ms when started at the tick's last millisecond.
    QTest::newRow("2 s from the start of a tick") << 2 << qint64(0) << qint64(2035);
    QTest::newRow("2 s from the end of a tick") << 2 << qint64(54) << qint64(2035);
    QTest::newRow("2 s later on") << 2 << qint64(1000) << qint64(18 * 55 + 37 * 55);
    // 18 ticks for 1 s, 2,184 for 120 s.
    QTest::newRow("1 s") << 1 << qint64(0) << qint64(19 * 55);
    QTest::newRow("1 s from the end of a tick") << 1 << qint64(54) << qint64(19 * 55);
    QTest::newRow("120 s") << 120 << qint64(0) << qint64(2185 * 55);
    QTest::newRow("120 s from the end of a tick") << 120 << qint64(54) << qint64(2185 * 55);
}

void TestTickTimer::expiry()
{
    QFETCH(int, seconds);
    QFETCH(qint64, startAt);
    QFETCH(qint64, expiresAt);
    FastClock clock(0);
    clock.advance(startAt);
    TickTimer timer(clock);
    timer.start(seconds);

    clock.advance(expiresAt - 1 - clock.msecs());
    QVERIFY(!timer.expired());
    clock.advance(1);
    QVERIFY(timer.expired());

    // A wait ends at the first millisecond at which the timer has expired;
    // here started whole ticks later than the first, at the same point of a tick.
    TickTimer again(clock);
    const qint64 shift = (clock.msecs() / 55 + 1) * 55;
    clock.advance(startAt + shift - clock.msecs());
    again.start(seconds);
    again.waitUntilExpired();
    QCOMPARE(clock.msecs(), expiresAt + shift);
}

QTEST_GUILESS_MAIN(TestTickTimer)
#include "tst_ticktimer.moc"
