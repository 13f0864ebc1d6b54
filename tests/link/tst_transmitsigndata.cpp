#include "link/commstat1.h"
#include "link/pservdlg.h"
#include "link/transmitsigndata.h"
#include "message/qeltglob.h"
#include "tests/link/sendingdialogdriver.h"
#include "tests/support/emulatedserialline.h"
#include "tests/support/pseudoterminal.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/testenv.h"

#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <termios.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

QByteArray everyByteValue()
{
    QByteArray data;
    for (int value = 1; value < 256; ++value)
        data.append(char(value));
    return data;
}

bool errorShownContaining(const FakePrompts &prompts, const QString &part)
{
    for (const FakePrompts::Shown &shown : prompts.shown) {
        if (shown.icon == OperatorPrompts::Icon::Error && shown.text.contains(part))
            return true;
    }
    return false;
}

} // namespace

class TestTransmitSignData : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void realShowingStartsTheRun();
    void serialSendsEveryByteWithTwoStopBits_data();
    void serialSendsEveryByteWithTwoStopBits();
    void portThatCannotBeOpenedGivesTrue_data();
    void portThatCannotBeOpenedGivesTrue();
    void emptyDataOpensAndClosesThePort();
    void lineVanishingMidSendEndsTheRun();
    void outputThatNeverDrainsEndsTheRunAfter30Seconds();
    void networkPrintersPrintInThePrinterDialog();
    void emptyIPListClosesAtTheFirstTick();
    void ipRunAfterFailedSerialRunGivesFalse();
    void closeBeforeTheFirstTickSendsNothing();
    void escapeDoesNotEndTheShowing();
    void closeDuringSerialRunLetsItComplete();
    void portNumberAboveTenIsASerialPort();
    void dialogClosedUnshownAfterAFailureGivesFalse();
    void reasonOfAFailedOpenIsKeptForTheCaller();
    void portFaultsEndTheRunAndAreTold_data();
    void portFaultsEndTheRunAndAreTold();
    void serialOutputKeepsToTheLineRate();
    void closingTheIPRunLosesWhatWasNotServed_data();
    void closingTheIPRunLosesWhatWasNotServed();

private:
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<FastClock> m_clock;
    std::unique_ptr<FakePrompts> m_prompts;
    std::unique_ptr<TCommStat1> m_dialog;
};

void TestTransmitSignData::init()
{
    m_env = std::make_unique<TestEnv>();
    m_clock = std::make_unique<FastClock>();
    m_prompts = std::make_unique<FakePrompts>();
    m_dialog = std::make_unique<TCommStat1>();
    CommStat1 = m_dialog.get();
    CommSettings.CommPort = 2;
    CommSettings.CommBaud = 6;
}

void TestTransmitSignData::cleanup()
{
    CommStat1 = nullptr;
    m_dialog.reset();
    m_prompts.reset();
    m_clock.reset();
    m_env.reset();
}

void TestTransmitSignData::realShowingStartsTheRun()
{
    PseudoTerminal line;
    line.mapAs(*m_env, 2);
    line.startReading();
    // The dialog's own modal loop: its showing starts the timer, and the
    // fast clock is run from inside that loop until the dialog closes.
    WidgetPrompts widgets;
    SetPrompts(&widgets);
    QPoint centre;
    bool visible = false;
    bool boldOnOneLine = false;
    QTimer::singleShot(0, m_dialog.get(), [this, &centre, &visible, &boldOnOneLine] {
        visible = m_dialog->isVisible();
        centre = m_dialog->geometry().center();
        // Its small bold font, taken when it first shows, and the sentence
        // on one line in it.
        const QLabel *label = m_dialog->Label1;
        boldOnOneLine = label->font().bold() && label->font().pointSize() == 8
                        && label->width() >= label->fontMetrics().horizontalAdvance(label->text());
        // A showing that never ran is closed here, so the test ends and fails.
        if (!m_clock->advanceUntil([this] { return m_dialog->status().isFinished(); }, 5000))
            m_dialog->QDialog::done(QDialog::Rejected);
    });

    const bool failed = TransmitSignData("\x04\x07" "005\x12");
    SetPrompts(m_prompts.get());

    QCOMPARE(failed, false);
    QVERIFY(visible);
    QVERIFY(boldOnOneLine);
    QTRY_COMPARE(line.received(), QByteArray("\x04\x07" "005\x12"));
    QVERIFY(!m_dialog->isVisible());
    // Centred on the screen.
    const QPoint screenCentre = m_dialog->screen()->availableGeometry().center();
    QVERIFY2((centre - screenCentre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
}

void TestTransmitSignData::serialSendsEveryByteWithTwoStopBits_data()
{
    QTest::addColumn<int>("commBaud");
    QTest::addColumn<int>("speed");
    QTest::newRow("150 baud") << 0 << int(B150);
    QTest::newRow("2400 baud") << 4 << int(B2400);
    QTest::newRow("9600 baud") << 6 << int(B9600);
}

void TestTransmitSignData::serialSendsEveryByteWithTwoStopBits()
{
    QFETCH(int, commBaud);
    QFETCH(int, speed);
    CommSettings.CommBaud = commBaud;
    PseudoTerminal line;
    QVERIFY(line.presetWrongSettings(true));
    line.mapAs(*m_env, 2);
    line.startReading();
    SendingShowing seen;
    AnswerSendingDialog(*m_prompts, *m_clock, &seen);

    const QByteArray data = everyByteValue();
    QCOMPARE(TransmitSignData(data.constData()), false);

    QTRY_COMPARE(line.received().size(), data.size());
    QCOMPARE(line.stopReading(), data);
    const std::optional<termios> settings = line.settingsAtFirstByte();
    QVERIFY(settings);
    const QStringList faults = PseudoTerminal::lineSettingFaults(*settings, speed_t(speed), true);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(", "))));
    // Nothing goes out before the first tick, one interval after the showing.
    QVERIFY(seen.endedAt - seen.shownAt >= 1000);
    QVERIFY(seen.transmittingWhileShown);
    QVERIFY(!Transmitting);
    QVERIFY(!m_dialog->Comm1.isOpen());
    QVERIFY(m_prompts->shown.isEmpty());
    QCOMPARE(seen.label2AtEnd, QString());
}

void TestTransmitSignData::portThatCannotBeOpenedGivesTrue_data()
{
    QTest::addColumn<bool>("busy");
    QTest::newRow("no such device") << false;
    QTest::newRow("held by another port") << true;
}

void TestTransmitSignData::portThatCannotBeOpenedGivesTrue()
{
    QFETCH(bool, busy);
    PseudoTerminal line;
    TtySerialPort holder;
    if (busy) {
        line.mapAs(*m_env, 2);
        QVERIFY(holder.open(2, 9600, SerialPort::StopBits::One));
        line.startReading();
    } else {
        m_env->writeSettingsFile(QStringLiteral("ports.ini"), "[Ports]\nCOM2=/dev/tessaly-no-such-port\n");
    }
    SendingShowing seen;
    AnswerSendingDialog(*m_prompts, *m_clock, &seen);

    QCOMPARE(TransmitSignData("\x04\x07" "005\x12"), true);

    // The dialog closed by itself at its first tick, about a second after it appeared.
    QVERIFY(seen.endedAt - seen.shownAt >= 1000);
    QVERIFY(seen.endedAt - seen.shownAt < 1100);
    QVERIFY(m_prompts->shown.isEmpty());
    QVERIFY(!Transmitting);
    if (busy)
        QCOMPARE(line.stopReading(), QByteArray());
}

void TestTransmitSignData::emptyDataOpensAndClosesThePort()
{
    PseudoTerminal line;
    line.mapAs(*m_env, 2);
    QVERIFY(!(line.currentSettings().c_cflag & CSTOPB));
    AnswerSendingDialog(*m_prompts, *m_clock, nullptr);

    QCOMPARE(TransmitSignData(""), false);

    // The port was set up for sign data, and is closed again.
    const termios settings = line.currentSettings();
    QVERIFY(settings.c_cflag & CSTOPB);
    QCOMPARE(int(cfgetospeed(&settings)), int(B9600));
    QVERIFY(!m_dialog->Comm1.isOpen());
    TtySerialPort again;
    QVERIFY(again.open(2, 9600, SerialPort::StopBits::Two));
}

void TestTransmitSignData::lineVanishingMidSendEndsTheRun()
{
    PseudoTerminal line;
    line.mapAs(*m_env, 2);
    // The other side goes away once it has read 100 bytes, long before the
    // run could have written them all.
    line.startReading(100);
    AnswerSendingDialog(*m_prompts, *m_clock, nullptr);

    const QByteArray data(64999, 'A');
    QCOMPARE(TransmitSignData(data.constData()), false);

    const QByteArray received = line.stopReading();
    QCOMPARE(received, data.left(100));
    QVERIFY2(errorShownContaining(*m_prompts, QStringLiteral("lost")), qPrintable(m_prompts->texts().join('|')));
    QVERIFY(!m_dialog->Comm1.isOpen());
    QVERIFY(!Transmitting);
}

void TestTransmitSignData::outputThatNeverDrainsEndsTheRunAfter30Seconds()
{
    PseudoTerminal line; // nobody reads it: the terminal's buffer fills and stays full
    line.mapAs(*m_env, 2);
    SendingShowing seen;
    AnswerSendingDialog(*m_prompts, *m_clock, &seen);
    // When the terminal last took a byte, on the clock.
    qint64 unread = 0;
    qint64 lastTaken = -1;
    m_clock->onPump = [&] {
        if (line.unreadBytes() != unread) {
            unread = line.unreadBytes();
            lastTaken = m_clock->msecs();
        }
    };

    const QByteArray data(64999, 'A');
    QCOMPARE(TransmitSignData(data.constData()), false);
    m_clock->onPump = nullptr;

    QCOMPARE(m_prompts->shown.size(), 1);
    QVERIFY2(errorShownContaining(*m_prompts, QStringLiteral("no progress for 30 seconds")),
             qPrintable(m_prompts->texts().join('|')));
    QVERIFY(unread > 0 && unread < data.size());
    // The terminal keeps taking bytes into buffers of its own for a while
    // after the reader's side has filled: the exact end is checked on a
    // port that stalls at once (portFaultsEndTheRunAndAreTold).
    QVERIFY2(seen.endedAt - lastTaken >= 30000 && seen.endedAt - lastTaken < 60000,
             qPrintable(QStringLiteral("%1 after the last byte taken").arg(seen.endedAt - lastTaken)));
    QVERIFY(!m_dialog->Comm1.isOpen());
}

void TestTransmitSignData::networkPrintersPrintInThePrinterDialog()
{
    RecordingPrinter printer;
    printer.names = {QStringLiteral("Front"), QStringLiteral("Back")};
    CommSettings.CommPort = 9;
    TPServDlg dialog;
    PServDlg = &dialog;
    bool transmittingWhileShown = false;
    m_prompts->dialogs.push_back([&](QDialog *shown) {
        transmittingWhileShown = Transmitting;
        if (shown != &dialog)
            return int(QDialog::Rejected);
        dialog.FormActivate();
        dialog.ListBox1->item(1)->setSelected(true);
        dialog.OKBtnClick();
        return int(QDialog::Rejected);
    });

    QCOMPARE(TransmitSignData("\x04\x07" "000\x12"), false);

    PServDlg = nullptr;
    QVERIFY(transmittingWhileShown);
    QVERIFY(!Transmitting);
    QVERIFY(m_prompts->shown.isEmpty());
    QCOMPARE(printer.jobs.size(), 1);
    QCOMPARE(printer.jobs[0].printer, QStringLiteral("Back"));
    QCOMPARE(printer.jobs[0].pages[0].last().text, QStringLiteral("*04*07*30*30*30*12"));
    QVERIFY(dialog.Data == nullptr);
}

void TestTransmitSignData::emptyIPListClosesAtTheFirstTick()
{
    CommSettings.CommPort = 10;
    CommSettings.IPList.clear();
    SendingShowing seen;
    AnswerSendingDialog(*m_prompts, *m_clock, &seen);

    QCOMPARE(TransmitSignData("\x04\x07" "000\x12"), false);

    QVERIFY(seen.endedAt - seen.shownAt >= 1000);
    QVERIFY(seen.endedAt - seen.shownAt < 1100);
    QVERIFY(m_prompts->shown.isEmpty());
}

void TestTransmitSignData::ipRunAfterFailedSerialRunGivesFalse()
{
    m_env->writeSettingsFile(QStringLiteral("ports.ini"), "[Ports]\nCOM2=/dev/tessaly-no-such-port\n");
    AnswerSendingDialog(*m_prompts, *m_clock, nullptr);
    QCOMPARE(TransmitSignData("\x04"), true);

    // The next run stops early at an address that cannot be used; the
    // operator closes the dialog that waits.
    CommSettings.CommPort = 10;
    CommSettings.IPList = {QStringLiteral("0.0.0.0")};
    AnswerSendingDialog(*m_prompts, *m_clock, nullptr, [](TCommStat1 *dialog) {
        if (dialog->status().isStopped())
            dialog->reject();
        return false;
    });
    QCOMPARE(TransmitSignData("\x04"), false);
    QVERIFY(errorShownContaining(*m_prompts, QStringLiteral("0.0.0.0")));
}

void TestTransmitSignData::closeBeforeTheFirstTickSendsNothing()
{
    PseudoTerminal line;
    line.mapAs(*m_env, 2);
    line.startReading();
    AnswerSendingDialog(*m_prompts, *m_clock, nullptr, [this](TCommStat1 *dialog) {
        if (m_clock->msecs() >= 500) {
            dialog->reject();
            return true;
        }
        return false;
    });

    QCOMPARE(TransmitSignData("\x04\x07" "005\x12"), false);

    // No tick comes after the call has returned.
    m_clock->advance(5000);
    QCOMPARE(line.stopReading(), QByteArray());
    QVERIFY(!m_dialog->status().Timer1.isActive());
    QVERIFY(!(line.currentSettings().c_cflag & CSTOPB));
}

void TestTransmitSignData::escapeDoesNotEndTheShowing()
{
    PseudoTerminal line;
    line.mapAs(*m_env, 2);
    line.startReading();
    bool pressed = false;
    AnswerSendingDialog(*m_prompts, *m_clock, nullptr, [this, &pressed](TCommStat1 *dialog) {
        if (!pressed && m_clock->msecs() >= 500) {
            pressed = true;
            QTest::keyClick(dialog, Qt::Key_Escape);
        }
        return false;
    });

    QCOMPARE(TransmitSignData("\x04\x07" "005\x12"), false);

    // The dialog has no Cancel button: the run went on and ended by itself.
    QVERIFY(pressed);
    QTRY_COMPARE(line.received(), QByteArray("\x04\x07" "005\x12"));
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
}

void TestTransmitSignData::closeDuringSerialRunLetsItComplete()
{
    PseudoTerminal line;
    line.mapAs(*m_env, 2);
    line.startReading();
    bool closed = false;
    AnswerSendingDialog(*m_prompts, *m_clock, nullptr);
    // The close command arrives while the run pumps events between bytes.
    const QByteArray data = everyByteValue();
    m_clock->onPump = [&] {
        if (!closed && m_dialog->status().inTick()) {
            closed = true;
            m_dialog->reject();
        }
    };
    QCOMPARE(TransmitSignData(data.constData()), false);

    QVERIFY(closed);
    QTRY_COMPARE(line.received().size(), data.size());
    QCOMPARE(line.stopReading(), data);
}

void TestTransmitSignData::portNumberAboveTenIsASerialPort()
{
    CommSettings.CommPort = 11;
    PseudoTerminal line;
    line.mapAs(*m_env, 11);
    line.startReading();
    AnswerSendingDialog(*m_prompts, *m_clock, nullptr);

    QCOMPARE(TransmitSignData("\x04\x07" "011\x12"), false);

    QTRY_COMPARE(line.received(), QByteArray("\x04\x07" "011\x12"));
}

void TestTransmitSignData::dialogClosedUnshownAfterAFailureGivesFalse()
{
    m_env->writeSettingsFile(QStringLiteral("ports.ini"), "[Ports]\nCOM2=/dev/tessaly-no-such-port\n");
    AnswerSendingDialog(*m_prompts, *m_clock, nullptr);
    QCOMPARE(TransmitSignData("\x04"), true);
    // The next showing is closed at once, before it starts.
    m_prompts->dialogs.push_back([](QDialog *) { return int(QDialog::Rejected); });
    QCOMPARE(TransmitSignData("\x04"), false);
}

void TestTransmitSignData::reasonOfAFailedOpenIsKeptForTheCaller()
{
    FakeSendingDialog fake;
    FakeSerialPort &port = fake.port;
    const QString reason = QStringLiteral("Serial port COM2 (/dev/ttyUSB7) is in use by another program.");
    port.failNextOpen(reason);
    AnswerSendingDialog(*m_prompts, *m_clock, nullptr);
    QCOMPARE(TransmitSignData("\x04"), true);
    QCOMPARE(TransmitFailureReason(), reason);
    ReportTransmitFailure(nullptr, QStringLiteral("Error using COM Port."));
    QCOMPARE(m_prompts->texts(), QStringList {QStringLiteral("Error using COM Port.\n\n") + reason});
    QCOMPARE(m_prompts->shown.first().icon, OperatorPrompts::Icon::Error);

    // A later call that opens its port leaves no reason behind.
    AnswerSendingDialog(*m_prompts, *m_clock, nullptr);
    QCOMPARE(TransmitSignData("\x04"), false);
    QCOMPARE(TransmitFailureReason(), QString());
    QCOMPARE(port.written, QByteArray("\x04"));
}

void TestTransmitSignData::portFaultsEndTheRunAndAreTold_data()
{
    QTest::addColumn<bool>("stall");
    QTest::addColumn<qint64>("loseAfter");
    QTest::addColumn<QString>("told");
    QTest::addColumn<qint64>("bytesTaken");
    // Bytes that stay queued: a pseudo-terminal never shows this, as its
    // queue always reads empty.
    QTest::newRow("queue that never empties") << true << qint64(-1) << "no progress for 30 seconds" << qint64(1);
    QTest::newRow("port lost mid-write") << false << qint64(40) << "adapter was unplugged" << qint64(40);
}

void TestTransmitSignData::portFaultsEndTheRunAndAreTold()
{
    QFETCH(bool, stall);
    QFETCH(qint64, loseAfter);
    QFETCH(QString, told);
    QFETCH(qint64, bytesTaken);
    FakeSendingDialog fake;
    FakeSerialPort &port = fake.port;
    port.stallOutput(stall);
    if (loseAfter >= 0)
        port.loseAfter(loseAfter, QStringLiteral("Serial port COM2 (/dev/ttyUSB0) was lost: the adapter was unplugged."));
    SendingShowing seen;
    AnswerSendingDialog(*m_prompts, *m_clock, &seen);

    const QByteArray data = everyByteValue();
    QCOMPARE(TransmitSignData(data.constData()), false);

    // Each byte waits for the one before to leave: a stalled queue holds the first.
    QCOMPARE(port.written, data.left(bytesTaken));
    QCOMPARE(m_prompts->shown.size(), 1);
    QVERIFY2(errorShownContaining(*m_prompts, told), qPrintable(m_prompts->texts().join('|')));
    QVERIFY(!port.isOpen());
    QCOMPARE(port.openings.size(), 1);
    QCOMPARE(port.openings.first().stopBits, SerialPort::StopBits::Two);
    QCOMPARE(port.openings.first().baud, 9600);
    // The first byte was taken at the first tick, and never left.
    if (stall)
        QVERIFY2(seen.endedAt - seen.shownAt >= 1000 + 30000 && seen.endedAt - seen.shownAt < 1000 + 31000,
                 qPrintable(QString::number(seen.endedAt - seen.shownAt)));
}

void TestTransmitSignData::serialOutputKeepsToTheLineRate()
{
    // A line that counts each byte as queued until its last stop bit is out.
    EmulatedSerialLine line;
    FakeTcpClient client;
    TCommStat1 dialog(line, client);
    CommStat1 = &dialog;
    AnswerSendingDialog(*m_prompts, *m_clock, nullptr);
    // Once in the middle of the run the interface thread is held up, as by
    // a long repaint.
    constexpr auto kHeldUp = std::chrono::milliseconds(200);
    bool heldUp = false;
    m_clock->onPump = [&] {
        if (!heldUp && line.sent().size() >= 100) {
            heldUp = true;
            const auto until = std::chrono::steady_clock::now() + kHeldUp;
            while (std::chrono::steady_clock::now() < until) {
            }
        }
    };
    QByteArray data;
    for (int i = 0; i < 400; ++i)
        data.append(char(1 + i % 255));

    QCOMPARE(TransmitSignData(data.constData()), false);
    m_clock->onPump = nullptr;

    QCOMPARE(line.sent(), data);
    QVERIFY(heldUp);
    // Each byte had left before the next was written, and yet the line
    // stood idle very little between two bytes: nothing like a millisecond
    // step per byte (the median, as a busy machine may take the processor
    // away now and then), nor the hold-up of the interface.
    QCOMPARE(line.writesWhileQueued(), 0);
    QVERIFY2(line.medianGap() < line.byteTime() / 4, qPrintable(QString::number(line.medianGap().count())));
    QVERIFY2(line.longestGap() < kHeldUp / 2, qPrintable(QString::number(line.longestGap().count())));
    CommStat1 = nullptr;
}

void TestTransmitSignData::closingTheIPRunLosesWhatWasNotServed_data()
{
    QTest::addColumn<int>("servedBeforeClose");
    QTest::addColumn<bool>("duringTheAddress"); // the close comes while that address is served
    QTest::addColumn<bool>("delivered");
    QTest::newRow("after the first of two addresses") << 1 << false << false;
    QTest::newRow("while the last address is served") << 2 << true << true;
    QTest::newRow("after the last address, before the closing tick") << 2 << false << true;
}

// A close on the IP path ends the run between two addresses: the data has
// arrived whole only when no address was left unserved.
void TestTransmitSignData::closingTheIPRunLosesWhatWasNotServed()
{
    QFETCH(int, servedBeforeClose);
    QFETCH(bool, duringTheAddress);
    QFETCH(bool, delivered);
    FakeSendingDialog fake;
    CommSettings.CommPort = 10;
    CommSettings.IPList = {QStringLiteral("192.0.2.7"), QStringLiteral("192.0.2.8")};
    const auto reached = [&] {
        return fake.client.connections.size() == servedBeforeClose
               && (duringTheAddress || fake.client.connections.last().closedAt >= 0);
    };
    bool closed = false;
    AnswerSendingDialog(*m_prompts, *m_clock, nullptr, [&](TCommStat1 *dialog) {
        if (!closed && reached() && !dialog->status().inTick()) {
            closed = true;
            dialog->reject();
        }
        return false;
    });
    m_clock->onPump = [&] {
        if (duringTheAddress && !closed && reached() && fake.dialog.status().inTick()) {
            closed = true;
            fake.dialog.reject();
        }
    };

    QCOMPARE(TransmitSignData("\x04\x07" "000\x12"), false);
    m_clock->onPump = nullptr;

    QVERIFY(closed);
    QCOMPARE(fake.client.connections.size(), servedBeforeClose);
    for (const FakeTcpClient::Connection &connection : fake.client.connections)
        QCOMPARE(connection.received, QByteArray("\x04\x07" "000\x12"));
    QCOMPARE(TransmissionDelivered(), delivered);
    QVERIFY(m_prompts->shown.isEmpty());
}

QTEST_MAIN(TestTransmitSignData)
#include "tst_transmitsigndata.moc"
