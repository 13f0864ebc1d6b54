/*
 * Types keys into the memo of the TTermAst window and checks what the memo shows, which bytes
 * reach a pseudo terminal and what the operator is told. A key that can be sent runs the sending
 * dialog before the key event returns, so AnswerSendingDialog must queue the dialog's answer
 * before each key. The window tests share the objects that init builds and cleanup takes down. The
 * last test drives the menu command instead and works with the forms of an AppFixture.
 */
#include "link/commstat1.h"
#include "message/qeltglob.h"
#include "tests/app/appfixture.h"
#include "tests/link/sendingdialogdriver.h"
#include "tests/support/pseudoterminal.h"
#include "tools/termast.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QtTest>

#include <memory>

using namespace tessaly;
using namespace tessaly::test;

namespace {

constexpr char kWarning[] = "Terminal Assist is for use only with support from Dravenco, Inc. Do you wish to proceed?";
constexpr char kFailure[] = "Cannot open Comm port. May be in use by another task.";

// Types one character into a widget as the keyboard makes it: Enter for 13,
// Escape for 27, Delete for 127, Ctrl+@ for 0, Ctrl with a letter for the
// codes 1 to 26, and any other character (also one with no 8-bit code) as a
// key with that text.
void typeCharacter(QWidget *widget, QChar character)
{
    const ushort code = character.unicode();
    // Enter is tested before the range 1 to 26, which holds 13 as well and would type it as
    // Ctrl+M. In that range code 1 gives Ctrl+A and code 26 Ctrl+Z.
    if (code == '\r')
        QTest::keyClick(widget, Qt::Key_Return);
    else if (code == 27)
        QTest::keyClick(widget, Qt::Key_Escape);
    else if (code == 127)
        QTest::keyClick(widget, Qt::Key_Delete);
    else if (code == 0)
        QTest::keyClick(widget, Qt::Key_At, Qt::ControlModifier);
    else if (code >= 1 && code <= 26)
        QTest::keyClick(widget, Qt::Key(Qt::Key_A + code - 1), Qt::ControlModifier);
    else
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

QStringList memoLines(const QPlainTextEdit *memo)
{
    QStringList lines;
    // The memo holds one text block per line. A document has at least one block, so an empty memo
    // gives a list with one empty string and not an empty list.
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

} // namespace

class TestTermAst : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void keysAreShownInLinesAndEachSentAlone_data();
    void keysAreShownInLinesAndEachSentAlone();
    void failedOpenIsReportedAndTheKeyStaysShown();
    void everyShowingStartsEmpty();
    void theWarningGuardsTheWindow_data();
    void theWarningGuardsTheWindow();

private:
    // Shows the window as a showing starts it.
    void show();

    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<FastClock> m_clock;
    std::unique_ptr<FakePrompts> m_prompts;
    std::unique_ptr<TCommStat1> m_sending;
    std::unique_ptr<TTermAst> m_window;
};

// Qt Test calls this before every test function and again for every data row, so no text, prompt
// or port mapping carries over from one row to the next.
void TestTermAst::init()
{
    m_env = std::make_unique<TestEnv>();
    m_clock = std::make_unique<FastClock>();
    m_prompts = std::make_unique<FakePrompts>();
    m_sending = std::make_unique<TCommStat1>();
    // The global only points at the object; m_sending owns it, so cleanup must clear the pointer
    // as well.
    CommStat1 = m_sending.get();
    m_window = std::make_unique<TTermAst>();
    // Port 2 must agree with the number given to mapAs and with the COM2 entry that the failing
    // test writes.
    CommSettings.CommPort = 2;
    CommSettings.CommBaud = 6;
}

void TestTermAst::cleanup()
{
    // Takes things down in the reverse order of init, the window first. The global is cleared
    // before its object is destroyed so that it never dangles. A second call finds empty pointers
    // and does nothing, which matters because one test calls cleanup itself and Qt Test calls it
    // again afterwards.
    m_window.reset();
    CommStat1 = nullptr;
    m_sending.reset();
    m_prompts.reset();
    m_clock.reset();
    m_env.reset();
}

void TestTermAst::show()
{
    m_window->show();
    m_window->activateWindow();
    // The application has a focus widget only while one of its windows is active, so the focus
    // check has to wait for this.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QCOMPARE(QApplication::focusWidget(), m_window->Memo1);
}

void TestTermAst::keysAreShownInLinesAndEachSentAlone_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QStringList>("lines");

    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY");
    // The 25 letters A to Y break after the 21st: A to U on the first line, V to Y on the second.
    QTest::newRow("25 keys: lines of 21 and 4") << letters << letters.toLatin1()
                                                << QStringList{letters.left(21), letters.mid(21)};
    const QString twenty(20, QLatin1Char('a'));
    // After 20 characters the line still has room, so Enter's two-character form goes on it whole
    // and makes it 22 long. Only the next key starts a new line.
    QTest::newRow("Enter after 20 keys ends the line at 22")
        << twenty + QStringLiteral("\rb") << twenty.toLatin1() + "\rb"
        << QStringList{twenty + QStringLiteral("^M"), QStringLiteral("b")};
    QTest::newRow("control keys in caret form")
        << QStringLiteral("\x1b\x01Z") << QByteArray("\x1b\x01Z") << QStringList{QStringLiteral("^[^AZ")};
    // The literal is split because b is a hex digit and would be taken into the \x escape.
    QTest::newRow("Delete in caret form, as the terminal screen shows it")
        << QStringLiteral("a\x7f" "b") << QByteArray("a\x7f" "b") << QStringList{QStringLiteral("a^?b")};
    QTest::newRow("a control of 128 to 159 in caret form")
        << QStringLiteral("\u009b") << QByteArray("\x9b") << QStringList{QStringLiteral("M-^[")};
    QTest::newRow("Latin-1 letters as themselves")
        << QStringLiteral("\u00e9\u00fc") << QByteArray("\xe9\xfc") << QStringList{QStringLiteral("\u00e9\u00fc")};
    // The euro sign is U+20AC, above 255, so it has no single byte to send, and the keys around it
    // must come through as if it had not been typed.
    QTest::newRow("a character with no 8-bit code is neither shown nor sent")
        << QStringLiteral("x\u20acy") << QByteArray("xy") << QStringList{QStringLiteral("xy")};
    QTest::newRow("NUL, which sign data cannot carry, is neither shown nor sent")
        << QString(QChar(u'x')) + QChar(0) + QChar(u'y') << QByteArray("xy") << QStringList{QStringLiteral("xy")};
}

void TestTermAst::keysAreShownInLinesAndEachSentAlone()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, sent);
    QFETCH(QStringList, lines);

    PseudoTerminal line;
    line.mapAs(*m_env, 2);
    // Reading starts before the first key so that the bytes can be checked after each key and not
    // only at the end.
    line.startReading();
    show();

    qsizetype transmissions = 0;
    for (const QChar character : typed) {
        SendingShowing seen;
        AnswerSendingDialog(*m_prompts, *m_clock, &seen);
        typeCharacter(m_window->Memo1, character);
        // Only codes 1 to 255 go out: 0 and anything above 255 are dropped.
        const bool sends = character.unicode() > 0 && character.unicode() <= 255;
        if (!sends) {
            // No dialog came up, so the queued answer is still waiting. It is removed here, or it
            // would be left over for the next key's dialog.
            m_prompts->dialogs.clear();
            // A value of -1 means that the sending dialog was never shown.
            QCOMPARE(seen.shownAt, qint64(-1));
            continue;
        }
        // One whole transmission per key: its byte is on the line before
        // the next key is typed.
        ++transmissions;
        QCOMPARE(m_prompts->texts(), QStringList());
        QCOMPARE(m_prompts->executed.size(), transmissions);
        QCOMPARE(m_prompts->executed.last(), m_sending.get());
        // The byte arrives through the pseudo terminal a little later, so the check is repeated
        // until the count matches or time runs out.
        QTRY_COMPARE(line.received().size(), transmissions);
        QCOMPARE(line.received().back(), char(character.unicode()));
    }
    QCOMPARE(line.stopReading(), sent);
    QCOMPARE(memoLines(m_window->Memo1), lines);
    QVERIFY(m_prompts->shown.isEmpty());
}

void TestTermAst::failedOpenIsReportedAndTheKeyStaysShown()
{
    // COM2 is pointed at a device path that does not exist, so opening the port fails for each
    // key.
    m_env->writeSettingsFile(QStringLiteral("ports.ini"),
                             QStringLiteral("[Ports]\nCOM2=%1/missing-tty\n").arg(m_env->configHome()).toLocal8Bit());
    show();

    for (const char key : {'X', 'Y'}) {
        AnswerSendingDialog(*m_prompts, *m_clock, nullptr);
        typeCharacter(m_window->Memo1, QLatin1Char(key));
    }

    // Each key tries again and is reported on its own.
    QCOMPARE(m_prompts->shown.size(), 2);
    for (const FakePrompts::Shown &shown : m_prompts->shown) {
        QCOMPARE(shown.icon, OperatorPrompts::Icon::Error);
        QCOMPARE(shown.buttons, OperatorPrompts::Buttons::Ok);
        // Only the beginning is compared, since the message may go on after the fixed sentence.
        QVERIFY2(shown.text.startsWith(QLatin1String(kFailure)), qPrintable(shown.text));
    }
    // The memo shows both keys although neither was sent.
    QCOMPARE(memoLines(m_window->Memo1), QStringList{QStringLiteral("XY")});
}

void TestTermAst::everyShowingStartsEmpty()
{
    PseudoTerminal line;
    line.mapAs(*m_env, 2);
    line.startReading();
    show();
    // 23 keys go past the 21 of the first line, so the memo has two lines to lose when the window
    // is shown again.
    for (int i = 0; i < 23; ++i) {
        AnswerSendingDialog(*m_prompts, *m_clock, nullptr);
        typeCharacter(m_window->Memo1, QLatin1Char('k'));
    }
    QCOMPARE(memoLines(m_window->Memo1).size(), 2);
    m_window->Memo1->setFocus();
    QTest::mouseClick(m_window->BitBtn1, Qt::LeftButton);
    QVERIFY(!m_window->isVisible());

    show();
    // One empty line is left: the text is gone and the next key begins a first line again.
    QCOMPARE(memoLines(m_window->Memo1), QStringList{QString()});
    AnswerSendingDialog(*m_prompts, *m_clock, nullptr);
    typeCharacter(m_window->Memo1, QLatin1Char('n'));
    QCOMPARE(memoLines(m_window->Memo1), QStringList{QStringLiteral("n")});
    // The line holds the 23 earlier bytes and then the new one, so emptying the memo sent nothing
    // again.
    QTRY_COMPARE(line.received(), QByteArray(23, 'k') + "n");
}

void TestTermAst::theWarningGuardsTheWindow_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes shows the window") << true;
    QTest::newRow("No shows nothing") << false;
}

void TestTermAst::theWarningGuardsTheWindow()
{
    QFETCH(bool, yes);
    // The program's own forms, not this test's.
    cleanup();
    // The fixture brings its own prompts and forms, so the objects from init have to be gone
    // before it is built.
    AppFixture app;
    // The answer is queued first because the menu command asks its question and acts on the answer
    // before it returns.
    app.prompts.answers.push_back(yes ? OperatorPrompts::Answer::Yes : OperatorPrompts::Answer::No);

    app.form()->TerminalDebug1Click();

    QCOMPARE(app.prompts.shown.size(), 1);
    QCOMPARE(app.prompts.shown[0].text, QLatin1String(kWarning));
    QCOMPARE(app.prompts.shown[0].icon, OperatorPrompts::Icon::Question);
    QCOMPARE(app.prompts.shown[0].buttons, OperatorPrompts::Buttons::YesNo);
    // On Yes the program's own TermAst is run as a dialog, once; on No the list of dialogs run
    // stays empty.
    QCOMPARE(app.prompts.executed, yes ? QList<QDialog *>{TermAst} : QList<QDialog *>{});
}

QTEST_MAIN(TestTermAst)
#include "tst_termast.moc"
