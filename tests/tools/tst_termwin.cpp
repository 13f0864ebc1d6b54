#include "message/qeltglob.h"
#include "platform/ttyserialport.h"
#include "tests/app/appfixture.h"
#include "tests/support/fastclock.h"
#include "tests/support/pseudoterminal.h"
#include "tools/terminalscreen.h"
#include "tools/terminalsession.h"
#include "tools/termwin.h"

#include <QImage>
#include <QPaintEvent>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <termios.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// The program's own modal showings, for a showing that must end by itself.
class RealShowingPrompts : public FakePrompts {
public:
    int exec(QDialog *dialog) override
    {
        executed.append(dialog);
        return dialog->exec();
    }
};

QByteArray rowText(const TTermWin *window, int row)
{
    QByteArray text = window->session()->screen().row(row).toByteArray();
    while (text.endsWith(' '))
        text.chop(1);
    return text;
}

// Whether any pixel of the rectangle is lit (not black).
bool litIn(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) != Qt::black)
                return true;
        }
    }
    return false;
}

// The area of a widget painted since the watch began.
class PaintWatcher : public QObject {
public:
    explicit PaintWatcher(QWidget *widget) { widget->installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

// Opens COM3 as another program would; true when it could.
bool portCanBeOpened()
{
    TtySerialPort other;
    return other.open(3, 9600, SerialPort::StopBits::One);
}

} // namespace

class TestTermWin : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void talksHalfDuplexOnTheSettingsPort();
    void paintsEachCharacterInItsCell();
    void onlySerialPortsHaveATerminal_data();
    void onlySerialPortsHaveATerminal();
    void portThatCannotBeOpenedIsReportedAndTheWindowCloses();
    void lostPortIsReportedOnceAndTheScreenStays();
    void cursorBlinksOnlyWhileTheTerminalIsInUse();
    void constantTimeSendNamesTheTerminalWindowThatHoldsThePort_data();
    void constantTimeSendNamesTheTerminalWindowThatHoldsThePort();

private:
    // Shows the terminal window through the menu command as a showing that
    // stays open until the test closes it.
    void openThroughTheMenu();

    std::unique_ptr<AppFixture> m_app;
    std::unique_ptr<PseudoTerminal> m_line;
};

void TestTermWin::init()
{
    m_app = std::make_unique<AppFixture>();
    m_line = std::make_unique<PseudoTerminal>();
    QVERIFY(m_line->isValid());
    m_line->mapAs(m_app->env, 3);
    CommSettings.CommPort = 3;
    CommSettings.CommBaud = 6;
}

void TestTermWin::cleanup()
{
    if (TermWin)
        TermWin->close();
    m_line.reset();
    m_app.reset();
}

void TestTermWin::openThroughTheMenu()
{
    m_app->prompts.dialogs.push_back([](QDialog *dialog) {
        dialog->show();
        dialog->activateWindow();
        return int(QDialog::Accepted);
    });
    m_app->form()->TerminalWindow1Click();
    QCOMPARE(m_app->prompts.executed, QList<QDialog *>{TermWin});
    QVERIFY(QTest::qWaitForWindowActive(TermWin));
    QVERIFY(TermWin->session()->isOpen());
}

void TestTermWin::talksHalfDuplexOnTheSettingsPort()
{
    QVERIFY(m_line->presetWrongSettings(false));
    m_line->startReading();
    openThroughTheMenu();

    // COM3 at BaudRates[6], 8N1, no flow control, while the window is open.
    QCOMPARE(PseudoTerminal::lineSettingFaults(m_line->currentSettings(), B9600, false), QStringList());
    QCOMPARE(TermWin->size(), QSize(640, 305));
    QVERIFY(TermWin->Term->isEnabled());
    QCOMPARE(QApplication::focusWidget(), TermWin->Term);
    QVERIFY(!portCanBeOpened());

    // Typed keys go out and show locally; Enter sends CR and starts a line.
    QTest::keyClicks(TermWin->Term, QStringLiteral("AT"));
    QTest::keyClick(TermWin->Term, Qt::Key_Backspace);
    QTest::keyClick(TermWin->Term, Qt::Key_Tab);
    QTest::keyClick(TermWin->Term, Qt::Key_Escape);
    QTest::keyClick(TermWin->Term, Qt::Key_Delete);
    QTest::keyClick(TermWin->Term, Qt::Key_Return);
    QTRY_COMPARE(m_line->received(), QByteArray("AT\b\t\x1b\x7f\r"));
    QCOMPARE(rowText(TermWin, 0), QByteArray("AT      ^[^?"));
    QVERIFY(TermWin->isVisible());

    // What the sign answers shows as it arrives.
    PaintWatcher watcher(TermWin->Term);
    QVERIFY(m_line->sendFromLine("\x01Z00\x02OK\x04\r\nREADY"));
    QTRY_COMPARE(rowText(TermWin, 2), QByteArray("READY"));
    const QRect answerRows = TerminalScreen::cellRect(1, 0).united(TerminalScreen::cellRect(2, 79));
    QTRY_VERIFY((QRegion(answerRows) - watcher.painted).isEmpty());
    QCOMPARE(rowText(TermWin, 1), QByteArray("^AZ00^BOK^D"));
    QCOMPARE(TermWin->session()->screen().cursorColumn(), 5);

    // Closing the window gives the port up.
    TermWin->close();
    QVERIFY(!TermWin->isVisible());
    QVERIFY(!TermWin->Term->isEnabled());
    QVERIFY(portCanBeOpened());
}

void TestTermWin::paintsEachCharacterInItsCell()
{
    openThroughTheMenu();
    // A character in the first and in the last column of a row, the cursor
    // parked two rows below.
    const QByteArray rows = "\r\n\r\nW" + QByteArray(78, ' ') + "W\r\n\r\n";
    QVERIFY(m_line->sendFromLine(rows));
    QTRY_COMPARE(TermWin->session()->bytesReceived(), rows.size());
    QTRY_VERIFY(!TermWin->Term->grab().toImage().isNull());
    const QImage image = TermWin->Term->grab().toImage();

    QVERIFY(litIn(image, TerminalScreen::cellRect(2, 0)));
    QVERIFY(litIn(image, TerminalScreen::cellRect(2, 79)));
    // The cells between and around stay dark: the text keeps to its cells.
    QVERIFY(!litIn(image, TerminalScreen::cellRect(2, 1).united(TerminalScreen::cellRect(2, 78))));
    QVERIFY(!litIn(image, QRect(0, 0, 640, 2 * TerminalScreen::kCellHeight)));
    QVERIFY(!litIn(image, TerminalScreen::cellRect(3, 0).united(TerminalScreen::cellRect(3, 79))));
    // Silver on black: the brightest ink is a grey no brighter than silver.
    QColor brightest(Qt::black);
    const QRect cell = TerminalScreen::cellRect(2, 0);
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            if (image.pixelColor(x, y).red() > brightest.red())
                brightest = image.pixelColor(x, y);
        }
    }
    QCOMPARE(brightest.green(), brightest.red());
    QCOMPARE(brightest.blue(), brightest.red());
    QVERIFY2(brightest.red() > 128 && brightest.red() <= 192, qPrintable(brightest.name()));
}

void TestTermWin::onlySerialPortsHaveATerminal_data()
{
    QTest::addColumn<int>("commPort");
    QTest::newRow("network printers") << int(kNetworkPrinters);
    QTest::newRow("IP address list") << int(kIPAddressList);
}

void TestTermWin::onlySerialPortsHaveATerminal()
{
    QFETCH(int, commPort);
    CommSettings.CommPort = commPort;
    m_app->prompts.dialogs.push_back([](QDialog *dialog) {
        dialog->show();
        return int(QDialog::Accepted);
    });

    m_app->form()->TerminalWindow1Click();

    QVERIFY(m_app->prompts.executed.isEmpty());
    QVERIFY(m_app->prompts.shown.isEmpty());
    QVERIFY(!TermWin->isVisible());
    QVERIFY(portCanBeOpened());
}

void TestTermWin::portThatCannotBeOpenedIsReportedAndTheWindowCloses()
{
    const QString missing = m_app->env.configHome() + QStringLiteral("/no-such-tty");
    m_app->env.writeSettingsFile(QStringLiteral("ports.ini"),
                                 QStringLiteral("[Ports]\nCOM3=%1\n").arg(missing).toLocal8Bit());
    RealShowingPrompts prompts;
    // A showing that would not end by itself fails the test instead of hanging it.
    bool hung = false;
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, TermWin, [&hung] {
        hung = true;
        TermWin->QDialog::done(QDialog::Rejected);
    });
    guard.start(20000);

    m_app->form()->TerminalWindow1Click();

    QVERIFY(!hung);
    QCOMPARE(prompts.executed, QList<QDialog *>{TermWin});
    QVERIFY(!TermWin->isVisible());
    QCOMPARE(prompts.shown.size(), 1);
    QCOMPARE(prompts.shown[0].icon, OperatorPrompts::Icon::Error);
    QVERIFY2(prompts.shown[0].text.contains(QLatin1String("COM3")) && prompts.shown[0].text.contains(missing)
                 && prompts.shown[0].text.contains(QLatin1String("does not exist")),
             qPrintable(prompts.shown[0].text));
    QVERIFY(!TermWin->session()->isOpen());
}

void TestTermWin::lostPortIsReportedOnceAndTheScreenStays()
{
    openThroughTheMenu();
    QVERIFY(m_line->sendFromLine("STATUS OK"));
    QTRY_COMPARE(rowText(TermWin, 0), QByteArray("STATUS OK"));

    m_line->closeMaster();

    QTRY_COMPARE(m_app->prompts.shown.size(), 1);
    QCOMPARE(m_app->prompts.shown[0].icon, OperatorPrompts::Icon::Error);
    QVERIFY2(m_app->prompts.shown[0].text.contains(QLatin1String("COM3")), qPrintable(m_app->prompts.shown[0].text));
    // Keys and the events that follow report nothing more.
    QTest::keyClicks(TermWin->Term, QStringLiteral("more"));
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    QCOMPARE(m_app->prompts.shown.size(), 1);
    QVERIFY(TermWin->isVisible());
    QCOMPARE(rowText(TermWin, 0), QByteArray("STATUS OK"));
}

void TestTermWin::cursorBlinksOnlyWhileTheTerminalIsInUse()
{
    FastClock clock;
    openThroughTheMenu();
    TerminalScreen *term = TermWin->Term;
    QVERIFY(term->cursorShown());
    clock.advance(TerminalScreen::kBlinkMs - 10);
    QVERIFY(term->cursorShown());
    clock.advance(20);
    QVERIFY(!term->cursorShown());
    clock.advance(TerminalScreen::kBlinkMs);
    QVERIFY(term->cursorShown());
    // A key shows the cursor at once.
    clock.advance(TerminalScreen::kBlinkMs);
    QVERIFY(!term->cursorShown());
    QTest::keyClick(term, Qt::Key_A);
    QVERIFY(term->cursorShown());

    TermWin->close();
    const bool shown = term->cursorShown();
    clock.advance(5 * TerminalScreen::kBlinkMs);
    QCOMPARE(term->cursorShown(), shown);
}

void TestTermWin::constantTimeSendNamesTheTerminalWindowThatHoldsThePort_data()
{
    QTest::addColumn<int>("timePort");       // the COM number Constant Time Send uses
    QTest::addColumn<bool>("throughLink");   // COM4 names the terminal's line through a link
    QTest::addColumn<bool>("sameLine");
    QTest::newRow("the terminal's port") << 3 << false << true;
    QTest::newRow("another port number, the same line through a link") << 4 << true << true;
    QTest::newRow("another port number on another line") << 4 << false << false;
}

// Constant Time Send's tick while the terminal window holds the line it
// would use, under any port number: the operator is told that the terminal
// window holds it, and the frames go out again once the window is closed.
// Another line is not the terminal window's, and gets its frame at once.
void TestTermWin::constantTimeSendNamesTheTerminalWindowThatHoldsThePort()
{
    QFETCH(int, timePort);
    QFETCH(bool, throughLink);
    QFETCH(bool, sameLine);
    FastClock clock;
    PseudoTerminal otherLine;
    QString timeDevice = m_line->slavePath();
    if (throughLink) {
        timeDevice = QDir(m_app->env.configHome()).filePath(QStringLiteral("signline"));
        QVERIFY(QFile::link(m_line->slavePath(), timeDevice));
    } else if (!sameLine) {
        timeDevice = otherLine.slavePath();
    }
    m_app->env.writeSettingsFile(QStringLiteral("ports.ini"), QStringLiteral("[Ports]\nCOM3=%1\nCOM4=%2\n")
                                                                  .arg(m_line->slavePath(), timeDevice)
                                                                  .toLocal8Bit());
    m_line->startReading();
    otherLine.startReading();
    TimeConst = true;
    const auto switchOff = qScopeGuard([] { TimeConst = false; });
    openThroughTheMenu();
    CommSettings.CommPort = timePort;

    m_app->form()->Timer1Timer();

    PseudoTerminal &timeLine = sameLine ? *m_line : otherLine;
    if (!sameLine) {
        QTRY_COMPARE(otherLine.received().size(), 8);
        QCOMPARE(m_app->prompts.shown.size(), 0);
        return;
    }
    QCOMPARE(m_app->prompts.shown.size(), 1);
    const FakePrompts::Shown told = m_app->prompts.shown[0];
    QCOMPARE(told.icon, OperatorPrompts::Icon::Error);
    QCOMPARE(told.text, QStringLiteral("Serial port COM%1 (%2) is held by the terminal window. The time is sent "
                                       "again once the terminal window is closed.")
                            .arg(timePort)
                            .arg(timeDevice));
    QVERIFY(TermWin->session()->isOpen());
    clock.advance(100);
    QCOMPARE(timeLine.received(), QByteArray());

    TermWin->close();
    m_app->form()->Timer1Timer();

    QTRY_COMPARE(timeLine.received().size(), 8);
    QVERIFY(timeLine.received().startsWith('\x02') && timeLine.received().endsWith('\x03'));
    QCOMPARE(m_app->prompts.shown.size(), 1);
}

QTEST_MAIN(TestTermWin)
#include "tst_termwin.moc"
