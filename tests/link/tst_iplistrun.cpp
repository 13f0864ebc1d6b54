/*
 * Runs TransmitSignData() over the IP list and checks which bytes reach each address, when they
 * arrive and what the operator is told. init() makes a sending dialog, publishes it as CommStat1
 * and picks port 10, the setting for the list. A test then chooses its signs, either real
 * listeners on loopback addresses set up by listenOn() or a FakeTcpClient with scripted behaviour.
 * AnswerSendingDialog() has to be called before the run, since TransmitSignData() returns when the
 * sending is over. Times are compared with some room, because the pacing goes by timer ticks.
 */
#include "link/commstat1.h"
#include "link/transmitsigndata.h"
#include "message/qeltglob.h"
#include "tests/link/sendingdialogdriver.h"
#include "tests/link/signlistener.h"
#include "tests/support/testenv.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Data of the given length with every byte value but zero in it, 255 and CR included.
QByteArray signData(int length)
{
    // The values run from 1 to 255 and start again: index 254 gives 255, index 255 gives 1. Zero
    // is left out because TransmitSignData() gets a bare pointer without a length, so a zero byte
    // would end the data early.
    QByteArray data;
    for (int i = 0; i < length; ++i)
        data.append(char(1 + i % 255));
    return data;
}

// The sizes of the runs of bytes that arrived without a pause of at least
// 500 ms between them.
QList<int> burstSizes(const SignListener::Connection &connection)
{
    // Arrivals of 60 bytes at 2000 ms, 41 at 2010 and 1 at 3015 give {101, 1}: the first gap is 10
    // ms, the second 1005. TCP may deliver one write in several pieces, so single arrivals say
    // nothing about the pacing.
    QList<int> sizes;
    // Far enough in the past for the first arrival to open a run, so last() below is not called on
    // an empty list.
    qint64 last = -1000000;
    for (const SignListener::Arrival &arrival : connection.arrivals) {
        if (arrival.at - last >= 500)
            sizes.append(0);
        sizes.last() += int(arrival.bytes.size());
        // The gap is measured from the latest arrival, not from the start of the run, so a run
        // that trickles in slowly stays one run.
        last = arrival.at;
    }
    return sizes;
}

} // namespace

class TestIPListRun : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void everyAddressGetsTheDataInTurn();
    void pacing_data();
    void pacing();
    void emptyDataConnectsAndCloses();
    void signThatTalksBackGetsEverything();
    void addressLimitCutsOnlyThatAddress();
    void unusableAddressStopsTheRun();
    void addressThatRefusesIsPassedOverAndNamed();
    void signResettingMidStreamIsNamedWithWhatItGot();
    void closeWhileAnAddressIsServedEndsAfterIt();
    void silentSignsCostNoWaitBeyondThePacing();
    void addressesThatFellShortAreNamedAtTheEnd_data();
    void addressesThatFellShortAreNamedAtTheEnd();
    void shortfallsBeforeAnUnusableAddressAreNamedWithIt();

private:
    // A sign listening on each address, all on one free port that the run
    // is set to, and the IP list naming them in order; false when no port
    // could be had for all of them.
    bool listenOn(const QStringList &addresses, bool talkBack = false);
    // The index follows the order of the addresses given to listenOn(), from 0, while the labels
    // shown to the operator count from 1.
    SignListener &sign(int index) { return *m_signs.at(std::size_t(index)); }
    std::vector<std::unique_ptr<SignListener>> m_signs;
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<FastClock> m_clock;
    std::unique_ptr<FakePrompts> m_prompts;
    // Owned here; the global CommStat1 merely points to it between init() and cleanup().
    std::unique_ptr<TCommStat1> m_dialog;
};

void TestIPListRun::init()
{
    // The environment, clock and prompts are in place before the dialog is made, and cleanup()
    // takes them down after it.
    m_env = std::make_unique<TestEnv>();
    m_clock = std::make_unique<FastClock>();
    m_prompts = std::make_unique<FakePrompts>();
    m_dialog = std::make_unique<TCommStat1>();
    CommStat1 = m_dialog.get();
    // Port 10 is the choice "IP: (Use List Below)", which makes the transmission go through
    // CommSettings.IPList.
    CommSettings.CommPort = 10;
    CommSettings.CommBaud = 6;
}

void TestIPListRun::cleanup()
{
    m_signs.clear();
    // Cleared before the dialog is destroyed, so the global does not point to a dead object.
    CommStat1 = nullptr;
    m_dialog.reset();
    m_prompts.reset();
    m_clock.reset();
    m_env.reset();
}

bool TestIPListRun::listenOn(const QStringList &addresses, bool talkBack)
{
    // The first sign takes a free port; another program may hold that port
    // on one of the other addresses, and then the next free one is tried.
    for (int attempt = 0; attempt < 20; ++attempt) {
        // Drops the listeners of the attempt before, which frees their ports.
        m_signs.clear();
        // Port 0 asks the system for a free port; the addresses after the first get the number it
        // handed out.
        quint16 port = 0;
        for (const QString &address : addresses) {
            m_signs.push_back(std::make_unique<SignListener>(address, port, talkBack));
            if (!m_signs.back()->isListening())
                break;
            port = m_signs.back()->port();
        }
        // The inner loop stops at the first failure, so a last listener that works means that all
        // of them do. The address list must not be empty, or back() would have nothing to return.
        if (m_signs.back()->isListening()) {
            // Sends the run to the port found here; without this call it connects to port 23.
            m_dialog->status().setSignPort(port);
            CommSettings.IPList = addresses;
            return true;
        }
        qWarning("cannot listen on %s: %s", qPrintable(addresses.at(qsizetype(m_signs.size() - 1))),
                 qPrintable(m_signs.back()->errorText()));
    }
    // Callers turn this into QFAIL themselves, because QFAIL returns just from the function it
    // stands in.
    return false;
}

void TestIPListRun::everyAddressGetsTheDataInTurn()
{
    if (!listenOn({QStringLiteral("127.0.0.2"), QStringLiteral("127.0.0.3"), QStringLiteral("127.0.0.4")}))
        QFAIL("no free port for the loopback signs");
    // Set up before the run, so that the clearing of the label at the start is recorded too.
    QSignalSpy labels(&m_dialog->status(), &SendingStatus::label2Changed);
    SendingShowing seen;
    AnswerSendingDialog(*m_prompts, *m_clock, &seen);
    const QByteArray data = signData(300);

    // The result is false here after full success, and equally in the tests where addresses fall
    // short, so it does not tell whether the signs got the data.
    QCOMPARE(TransmitSignData(data.constData()), false);

    for (SignListener *listener : {&sign(0), &sign(1), &sign(2)}) {
        QCOMPARE(listener->connections().size(), 1);
        QCOMPARE(listener->connections().first().received(), data);
    }
    // In list order, each one after the one before has ended.
    QVERIFY(sign(1).connections().first().connectedAt > sign(0).connections().first().endedAt);
    QVERIFY(sign(2).connections().first().connectedAt > sign(1).connections().first().endedAt);
    QStringList shown;
    for (const QList<QVariant> &args : labels)
        shown << args.first().toString();
    QCOMPARE(shown, (QStringList {QString(), QStringLiteral("IP #1 - 127.0.0.2"), QStringLiteral("IP #2 - 127.0.0.3"),
                                  QStringLiteral("IP #3 - 127.0.0.4")}));
    // 1 s to the first tick, then per address 2 s + 2 pauses + 2 s and the
    // 1 s between ticks, in 55 ms ticks.
    const qint64 lasted = seen.endedAt - seen.shownAt;
    // Three addresses make 1000 + 3 * 7000 = 22000 ms, so 21800 to 22600 ms pass. The upper side
    // has more room because ticks come late, not early.
    QVERIFY2(lasted >= 1000 + 3 * 7000 - 200 && lasted <= 1000 + 3 * 7000 + 600, qPrintable(QString::number(lasted)));
    QVERIFY(m_prompts->shown.isEmpty());
}

void TestIPListRun::pacing_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QList<int>>("bursts");
    // The pause comes after each full 101 bytes, so this is the longest data sent without one.
    QTest::newRow("100 bytes: no pause") << 100 << QList<int> {100};
    // Looks the same as 100 bytes in the bursts; the pause shows in the total time, 5 s instead of
    // 4.
    QTest::newRow("101 bytes: a pause after the last") << 101 << QList<int> {101};
    QTest::newRow("102 bytes") << 102 << QList<int> {101, 1};
    // Three full runs make three pauses, the last of them after the final byte, so the connection
    // lasts 4 + 3 = 7 s.
    QTest::newRow("303 bytes") << 303 << QList<int> {101, 101, 101};
}

void TestIPListRun::pacing()
{
    QFETCH(int, length);
    QFETCH(QList<int>, bursts);
    if (!listenOn({QStringLiteral("127.0.0.2")}))
        QFAIL("no free port for the loopback signs");
    AnswerSendingDialog(*m_prompts, *m_clock, nullptr);
    const QByteArray data = signData(length);

    QCOMPARE(TransmitSignData(data.constData()), false);

    QCOMPARE(sign(0).connections().size(), 1);
    const SignListener::Connection &connection = sign(0).connections().first();
    QCOMPARE(connection.received(), data);
    // Compares how the bytes were grouped; the whole data in order has been checked just before.
    QCOMPARE(burstSizes(connection), bursts);
    // 2 s before the first byte; 2 s after the last pause before the end.
    const qint64 pauses = length / 101;
    const qint64 firstByte = connection.arrivals.first().at - connection.connectedAt;
    QVERIFY2(firstByte >= 1900 && firstByte <= 2100, qPrintable(QString::number(firstByte)));
    const qint64 lasted = connection.endedAt - connection.connectedAt;
    const qint64 expected = 4000 + pauses * 1000;
    // Each pause may run over by about one tick, hence 60 ms more per pause: 303 bytes may take
    // 6900 to 7280 ms.
    QVERIFY2(lasted >= expected - 100 && lasted <= expected + 100 + pauses * 60, qPrintable(QString::number(lasted)));
}

void TestIPListRun::emptyDataConnectsAndCloses()
{
    if (!listenOn({QStringLiteral("127.0.0.2"), QStringLiteral("127.0.0.3")}))
        QFAIL("no free port for the loopback signs");
    AnswerSendingDialog(*m_prompts, *m_clock, nullptr);

    // The run does not skip an address for lack of data: each is connected to and held for the
    // usual 2 s before and 2 s after.
    QCOMPARE(TransmitSignData(""), false);

    for (SignListener *listener : {&sign(0), &sign(1)}) {
        QCOMPARE(listener->connections().size(), 1);
        const SignListener::Connection &connection = listener->connections().first();
        QVERIFY(connection.arrivals.isEmpty());
        const qint64 lasted = connection.endedAt - connection.connectedAt;
        QVERIFY2(lasted >= 3900 && lasted <= 4100, qPrintable(QString::number(lasted)));
    }
}

void TestIPListRun::signThatTalksBackGetsEverything()
{
    // The second argument makes the sign send bytes of its own. Closing a TCP socket with unread
    // input can reset the connection and lose data still on its way, so full receipt is the point
    // here.
    if (!listenOn({QStringLiteral("127.0.0.2")}, true))
        QFAIL("no free port for the loopback signs");
    AnswerSendingDialog(*m_prompts, *m_clock, nullptr);
    const QByteArray data = signData(250);

    QCOMPARE(TransmitSignData(data.constData()), false);

    QCOMPARE(sign(0).connections().size(), 1);
    QCOMPARE(sign(0).connections().first().received(), data);
    QVERIFY(sign(0).connections().first().endedAt >= 0);
}

void TestIPListRun::addressLimitCutsOnlyThatAddress()
{
    if (!listenOn({QStringLiteral("127.0.0.2"), QStringLiteral("127.0.0.3")}))
        QFAIL("no free port for the loopback signs");
    AnswerSendingDialog(*m_prompts, *m_clock, nullptr);
    // 13000 bytes hold 128 full runs, so their pauses alone take 128 s and the limit of 120 s must
    // strike.
    const QByteArray data = signData(13000);

    QCOMPARE(TransmitSignData(data.constData()), false);

    const QByteArray atSecond = sign(0).connections().first().received();
    const QByteArray atThird = sign(1).connections().first().received();
    // About 120 s of 101-byte runs, each followed by its 1 s pause.
    QVERIFY2(atSecond.size() < data.size(), qPrintable(QString::number(atSecond.size())));
    // Between 114 and 121 runs, 11514 to 12221 bytes; the spread allows for late ticks.
    QVERIFY2(atSecond.size() >= 101 * 114 && atSecond.size() <= 101 * 121, qPrintable(QString::number(atSecond.size())));
    // The limit cuts between runs, not within one.
    QCOMPARE(atSecond.size() % 101, 0);
    QCOMPARE(atSecond, data.left(atSecond.size()));
    // The next address again gets the data from its first byte.
    QCOMPARE(atThird, atSecond);
    // What Send Message warns of beforehand is what an address takes.
    QCOMPARE(atSecond.size(), IPListRun::BytesWithinAddressLimit());
    // Both are named at the end, with what they got.
    const QString got = QLocale(QLocale::English).toString(atSecond.size());
    QCOMPARE(m_prompts->texts(),
             QStringList {QStringLiteral("Not every sign of the IP list received all the data:\n"
                                         "IP #1 - 127.0.0.2: cut off by the limit of 120 seconds per address, %1 of 13,000 bytes\n"
                                         "IP #2 - 127.0.0.3: cut off by the limit of 120 seconds per address, %1 of 13,000 bytes")
                              .arg(got)});
}

void TestIPListRun::unusableAddressStopsTheRun()
{
    if (!listenOn({QStringLiteral("127.0.0.2"), QStringLiteral("127.0.0.3")}))
        QFAIL("no free port for the loopback signs");
    // Replaces the list that listenOn() set, keeping its listeners: the bad address now stands
    // between two working ones.
    CommSettings.IPList = {QStringLiteral("127.0.0.2"), QStringLiteral("0.0.0.0"), QStringLiteral("127.0.0.3")};
    // Stays -1 until the run is first seen stopped, so the waiting time is counted from that
    // moment.
    qint64 stoppedAt = -1;
    bool waitedOpen = false;
    QString label;
    AnswerSendingDialog(*m_prompts, *m_clock, nullptr, [&](TCommStat1 *dialog) {
        // The dialog waits for the operator, who closes it after a while.
        if (dialog->status().isStopped() && stoppedAt < 0)
            stoppedAt = m_clock->msecs();
        if (stoppedAt >= 0 && m_clock->msecs() >= stoppedAt + 10000) {
            // Ten seconds later the dialog must still be stopped but not finished, which shows
            // that it does not close by itself.
            waitedOpen = dialog->status().isStopped() && !dialog->status().isFinished();
            label = dialog->Label2->text();
            dialog->reject();
        }
        return false;
    });

    // The literal is split because a hex escape takes in all the hex digits that follow; in one
    // piece, \x07 would swallow the three zeros. The data is 6 bytes long.
    QCOMPARE(TransmitSignData("\x04\x07" "000\x12"), false);

    QVERIFY(waitedOpen);
    QCOMPARE(label, QStringLiteral("IP #2 - 0.0.0.0"));
    QCOMPARE(sign(0).connections().size(), 1);
    QCOMPARE(sign(0).connections().first().received(), QByteArray("\x04\x07" "000\x12"));
    // The third address has a working sign, yet it is not contacted after the stop.
    QVERIFY(sign(1).connections().isEmpty());
    QCOMPARE(m_prompts->shown.size(), 1);
    QCOMPARE(m_prompts->shown.first().icon, OperatorPrompts::Icon::Error);
    QVERIFY(m_prompts->shown.first().text.contains(QStringLiteral("0.0.0.0")));
}

void TestIPListRun::addressThatRefusesIsPassedOverAndNamed()
{
    if (!listenOn({QStringLiteral("127.0.0.3")}))
        QFAIL("no free port for the loopback signs");
    // Nothing listens on 127.0.0.9: the connection is refused.
    CommSettings.IPList = {QStringLiteral("127.0.0.9"), QStringLiteral("127.0.0.3")};
    AnswerSendingDialog(*m_prompts, *m_clock, nullptr);

    QCOMPARE(TransmitSignData("\x04\x07" "000\x12"), false);

    // The run goes on to the next address, which gets everything and is not named.
    QCOMPARE(sign(0).connections().size(), 1);
    QCOMPARE(sign(0).connections().first().received(), QByteArray("\x04\x07" "000\x12"));
    QCOMPARE(m_prompts->texts(), QStringList {QStringLiteral("Not every sign of the IP list received all the data:\n"
                                                             "IP #1 - 127.0.0.9: connection refused, 0 of 6 bytes")});
    QCOMPARE(m_prompts->shown.first().icon, OperatorPrompts::Icon::Error);
}

void TestIPListRun::signResettingMidStreamIsNamedWithWhatItGot()
{
    if (!listenOn({QStringLiteral("127.0.0.2"), QStringLiteral("127.0.0.3")}))
        QFAIL("no free port for the loopback signs");
    // The first sign resets the connection once the first 101 bytes are in.
    sign(0).setEnding(SignListener::Ending::ResetAfter, 101);
    AnswerSendingDialog(*m_prompts, *m_clock, nullptr);
    // Twelve runs, the last one of 93 bytes, so most of the data is still unsent when the reset
    // comes after the first run.
    const QByteArray data = signData(1204);

    QCOMPARE(TransmitSignData(data.constData()), false);

    QCOMPARE(sign(0).connections().first().received(), data.left(101));
    QCOMPARE(sign(1).connections().first().received(), data);
    // The count is what the sign received, 101, and not what the run had still tried to send.
    QCOMPARE(m_prompts->texts(), QStringList {QStringLiteral("Not every sign of the IP list received all the data:\n"
                                                             "IP #1 - 127.0.0.2: connection reset, 101 of 1,204 bytes")});
}

void TestIPListRun::closeWhileAnAddressIsServedEndsAfterIt()
{
    if (!listenOn({QStringLiteral("127.0.0.2"), QStringLiteral("127.0.0.3")}))
        QFAIL("no free port for the loopback signs");
    AnswerSendingDialog(*m_prompts, *m_clock, nullptr);
    // The operator's close command comes while the first address is served.
    bool closed = false;
    // Called while the clock is pumped, so the close arrives in the middle of serving. The flag
    // lets it happen once, and IPIndex() is 1 while the first address is being served.
    m_clock->onPump = [&] {
        if (!closed && m_dialog->status().inTick() && m_dialog->status().IPIndex() == 1) {
            closed = true;
            m_dialog->reject();
        }
    };
    const QByteArray data = signData(150);

    QCOMPARE(TransmitSignData(data.constData()), false);
    // The callback refers to a local variable, so it is taken off before this function ends.
    m_clock->onPump = nullptr;

    QVERIFY(closed);
    QCOMPARE(sign(0).connections().size(), 1);
    // All 150 bytes arrive, although the close came before they were through.
    QCOMPARE(sign(0).connections().first().received(), data);
    // Ten more seconds pass on the clock, so a tick left over would have had time to start the
    // second address.
    m_clock->advance(10000);
    QVERIFY(sign(1).connections().isEmpty());
}

void TestIPListRun::silentSignsCostNoWaitBeyondThePacing()
{
    const QStringList addresses {QStringLiteral("127.0.0.2"), QStringLiteral("127.0.0.3"), QStringLiteral("127.0.0.4"),
                                 QStringLiteral("127.0.0.5"), QStringLiteral("127.0.0.6")};
    if (!listenOn(addresses))
        QFAIL("no free port for the loopback signs");
    // Signs that read everything but never end the connection themselves.
    for (int i = 0; i < 5; ++i)
        sign(i).setEnding(SignListener::Ending::Never);
    SendingShowing seen;
    AnswerSendingDialog(*m_prompts, *m_clock, &seen);
    const QByteArray data = signData(300);

    QCOMPARE(TransmitSignData(data.constData()), false);

    for (int i = 0; i < 5; ++i)
        QCOMPARE(sign(i).connections().first().received(), data);
    // n x (5 + d / 101) s from the first tick, which comes 1 s after the showing.
    const qint64 paced = 5 * (5 + 300 / 101) * 1000;
    const qint64 lasted = seen.endedAt - seen.shownAt - 1000;
    QVERIFY2(lasted <= paced * 105 / 100, qPrintable(QStringLiteral("%1 ms for %2 ms").arg(lasted).arg(paced)));
    QVERIFY(m_prompts->shown.isEmpty());
}

void TestIPListRun::addressesThatFellShortAreNamedAtTheEnd_data()
{
    // The enum travels as an int and is cast back in the test.
    QTest::addColumn<int>("sign");   // FakeTcpClient::Sign of the second address
    QTest::addColumn<qint64>("resetAfter");
    QTest::addColumn<QString>("named");   // empty: nobody is named
    QTest::newRow("every sign takes it all") << int(FakeTcpClient::Sign::Takes) << qint64(0) << QString();
    QTest::newRow("refused") << int(FakeTcpClient::Sign::Refuses) << qint64(0)
                             << "IP #2 - 10.1.1.7: connection refused, 0 of 1,204 bytes";
    QTest::newRow("never answers") << int(FakeTcpClient::Sign::NeverAnswers) << qint64(0)
                                   << "IP #2 - 10.1.1.7: no answer, 0 of 1,204 bytes";
    // Byte 500 lies inside the fifth run, between 404 and 505, so the count in the message need
    // not be a multiple of 101.
    QTest::newRow("reset mid-stream") << int(FakeTcpClient::Sign::ResetsAfter) << qint64(500)
                                      << "IP #2 - 10.1.1.7: connection reset, 500 of 1,204 bytes";
    // The whole data was received before the reset, so the address did not fall short and is not
    // named.
    QTest::newRow("reset after the last byte") << int(FakeTcpClient::Sign::ResetsAfter) << qint64(1204) << QString();
}

void TestIPListRun::addressesThatFellShortAreNamedAtTheEnd()
{
    QFETCH(int, sign);
    QFETCH(qint64, resetAfter);
    QFETCH(QString, named);
    // The client belongs to this object, so it has to outlive the run and the checks after it.
    FakeSendingDialog fake;
    FakeTcpClient &client = fake.client;
    CommSettings.IPList = {QStringLiteral("10.1.1.5"), QStringLiteral("10.1.1.7"), QStringLiteral("10.1.1.9")};
    // Just the middle address is scripted, so the ones before and after it show whether its
    // failure spreads.
    client.script(QStringLiteral("10.1.1.7"), FakeTcpClient::Sign(sign), resetAfter);
    AnswerSendingDialog(*m_prompts, *m_clock, nullptr);
    const QByteArray data = signData(1204);

    QCOMPARE(TransmitSignData(data.constData()), false);

    // The list is served whole all the same, each address on port 23.
    QCOMPARE(client.connections.size(), 3);
    for (const FakeTcpClient::Connection &connection : std::as_const(client.connections)) {
        QCOMPARE(connection.port, quint16(23));
        // The whole data is written to each address, also to one that refused or reset, so a
        // failure is reported at the end and does not cut the writing short.
        QCOMPARE(connection.written, data);
    }
    // What was written and what was received differ for a failing sign; for the last one both must
    // be complete.
    QCOMPARE(client.connections.at(2).received, data);
    if (named.isEmpty()) {
        QVERIFY(m_prompts->shown.isEmpty());
    } else {
        QCOMPARE(m_prompts->texts(),
                 QStringList {QStringLiteral("Not every sign of the IP list received all the data:\n") + named});
        QCOMPARE(m_prompts->shown.first().icon, OperatorPrompts::Icon::Error);
    }
}

void TestIPListRun::shortfallsBeforeAnUnusableAddressAreNamedWithIt()
{
    FakeSendingDialog fake;
    FakeTcpClient &client = fake.client;
    CommSettings.IPList = {QStringLiteral("10.1.1.5"), QStringLiteral("0.0.0.0"), QStringLiteral("10.1.1.9")};
    // Two different failures: the first address is passed over, while the second stops the run
    // before the third is reached.
    client.script(QStringLiteral("10.1.1.5"), FakeTcpClient::Sign::Refuses);
    client.script(QStringLiteral("0.0.0.0"), FakeTcpClient::Sign::Unusable);
    // A stopped run waits for the operator, so without this close TransmitSignData() would not
    // return.
    AnswerSendingDialog(*m_prompts, *m_clock, nullptr, [&](TCommStat1 *shown) {
        if (shown->status().isStopped())
            shown->reject();
        return false;
    });

    QCOMPARE(TransmitSignData("\x04\x07" "000\x12"), false);

    // One box: the address that stopped the run, then the one before it
    // that fell short; nothing more when the operator closes the dialog.
    QCOMPARE(client.connections.size(), 1);
    QCOMPARE(m_prompts->shown.size(), 1);
    const QStringList lines = m_prompts->shown.first().text.split(QLatin1Char('\n'));
    QVERIFY2(lines.first().contains(QStringLiteral("0.0.0.0")), qPrintable(lines.first()));
    QCOMPARE(lines.last(), QStringLiteral("IP #1 - 10.1.1.5: connection refused, 0 of 6 bytes"));
}

// The sending dialog is a widget, so these tests need the QApplication that QTEST_MAIN makes.
QTEST_MAIN(TestIPListRun)
#include "tst_iplistrun.moc"
