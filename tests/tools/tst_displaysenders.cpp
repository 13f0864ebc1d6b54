/*
 * Drives the static, numeric and programmable rate dialogs from the main form's click handlers
 * down to the bytes that arrive on a pseudo terminal. A test first queues an answer, which is a
 * function that fills in and closes the dialog, and then runs the handler; the other way round,
 * the dialog would open with no answer waiting. What arrived is then compared with the expected
 * frame, and the recorded prompts show whether the operator was told anything. Tests that expect
 * silence advance the fast clock before they look at the line. Each test row gets its own fixture,
 * while the dialogs are reached through global pointers.
 */
#include "message/qeltglob.h"
#include "message/signframes.h"
#include "platform/ui/spinfield.h"
#include "tests/app/appfixture.h"
#include "tests/app/signcommanddriver.h"
#include "tests/link/sendingdialogdriver.h"
#include "tests/support/pseudoterminal.h"
#include "tools/numericdlg.h"
#include "tools/progratedialog.h"
#include "tools/staticdialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Has to match the first line of the message exactly; the device path is looked for separately.
const QString kPortFailure = QStringLiteral("Cannot open Comm port. May be in use by another task.");

// Increment and Preset share one dialog and one handler and differ in the button the answer
// presses. The data tables carry these values as int, and the tests cast them back.
enum Sender { Static, Numeric, Increment, Preset };

// Sets up the static dialog without sending; the caller presses OK or Cancel. The count runs from
// 1 to 8 and is separate from the number of texts, so a test can fill lines that are not sent.
void fillStatic(TStaticDialog *dialog, int base, bool threeDigits, const QStringList &texts, int count)
{
    dialog->FormActivate();
    dialog->SpinEdit1->setValue(base);
    dialog->CheckBox1->setChecked(threeDigits);
    for (int k = 0; k < texts.size(); ++k)
        dialog->LineEdits[std::size_t(k)]->setText(texts[k]);
    // Button ids start at 0, so a count of 2 is button 1. A click, unlike setting the checked
    // state, also emits the clicked signal.
    dialog->RadioGroup1Items->button(count - 1)->click();
}

// Types each character as a key press carrying it, as a keyboard layout
// with these characters does.
void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        // The edit takes its input from the event's text, so no real key code is needed and
        // characters outside the local keyboard can be typed. Unlike setText, this goes through
        // the checks made on typed input.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        // sendEvent delivers before it returns, which is why an event on the stack is enough.
        QApplication::sendEvent(widget, &press);
    }
}

QStringList addressLabels(TStaticDialog *dialog)
{
    QStringList labels;
    for (QLabel *label : dialog->AddressLabels)
        labels << label->text();
    return labels;
}

// Tells for each line whether it is shown, and checks on the way that the edit and its address
// label agree.
QList<bool> shownLines(TStaticDialog *dialog)
{
    QList<bool> shown;
    for (int k = 0; k < kStaticLineCount; ++k) {
        // isHidden reports the widget's own state, so it also works while the dialog itself is not
        // on screen; isVisible would then be false for all lines.
        const bool edit = !dialog->LineEdits[std::size_t(k)]->isHidden();
        // An empty list cannot equal an expected list of eight, so a label and edit that disagree
        // fail the caller's comparison.
        if (edit != !dialog->AddressLabels[std::size_t(k)]->isHidden())
            return {};
        shown << edit;
    }
    return shown;
}

// The operator fills the sender's dialog with typical values and sends.
void answerTypically(FakePrompts &prompts, Sender sender)
{
    switch (sender) {
    case Static:
        AnswerDialog<TStaticDialog>(prompts, [](TStaticDialog *dialog) {
            // Three texts but a count of 2: the third must not reach the line. With base 5 and
            // three digits the addresses are 005 and 006.
            fillStatic(dialog, 5, true, {"A", "B", "not sent"}, 2);
            dialog->OKBtn->click();
        });
        break;
    case Numeric:
        AnswerDialog<TNumericDlg>(prompts, [](TNumericDlg *dialog) {
            dialog->FormActivate();
            dialog->CheckBox1->setChecked(true);
            dialog->SpinEdit1->setValue(7);
            QTest::keyClicks(dialog->Edit1, QStringLiteral("5"));
            dialog->OKBtn->click();
        });
        break;
    case Increment:
        AnswerDialog<TProgRateDialog>(prompts, [](TProgRateDialog *dialog) {
            // In order: address, hours, minutes, seconds, tenths and hundredths, which makes the
            // digits 01 01 02 03 4 5.
            dialog->SpinEdit1->setValue(1);
            dialog->SpinEdit2->setValue(1);
            dialog->SpinEdit3->setValue(2);
            dialog->SpinEdit4->setValue(3);
            dialog->SpinEdit5->setValue(4);
            dialog->SpinEdit6->setValue(5);
            // Button1 sends the increment while the dialog stays open; OKBtn then just closes it.
            // The preset case does the same with Button2.
            dialog->Button1->click();
            dialog->OKBtn->click();
        });
        break;
    case Preset:
        AnswerDialog<TProgRateDialog>(prompts, [](TProgRateDialog *dialog) {
            dialog->SpinEdit1->setValue(12);
            dialog->Edit1->setText(QStringLiteral("  500 "));
            dialog->Button2->click();
            dialog->OKBtn->click();
        });
        break;
    }
}

// Calls the handler that opens the sender's dialog. For Increment and Preset it is the same call,
// so the queued answer alone decides which frame goes out.
void run(Sender sender)
{
    switch (sender) {
    case Static:
        return MainForm->Static1Click();
    case Numeric:
        return MainForm->Numeric1Click();
    case Increment:
    case Preset:
        return MainForm->ProgrammableRate1Click();
    }
}

} // namespace

// Qt Test calls init() before and cleanup() after each row of each test, so a row cannot depend on
// what an earlier one left in the fixture.
class TestDisplaySenders : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void framesReachTheLine_data();
    void framesReachTheLine();
    void addressLabelsAndShownLines();
    void hiddenLinesKeepTheirTexts();
    void longestStaticLineIsSentWhole_data();
    void longestStaticLineIsSentWhole();
    void staticLineTooLongIsRefused();
    void staticLinesWithinTheirBounds_data();
    void staticLinesWithinTheirBounds();
    void longestPresetIsSentWhole();
    void presetTooLongIsRefused();
    void numericValueStartsEmptyAndAddressFollowsSendAddress();
    void rateCounterSendsSeveralFramesInOneShowing();
    void textsAreEightBit();
    void cancelSendsNothing_data();
    void cancelSendsNothing();
    void keysPressWhatHasTheFocus_data();
    void keysPressWhatHasTheFocus();
    void portThatCannotBeOpenedIsTold_data();
    void portThatCannotBeOpenedIsTold();

private:
    // Runs the sender's handler and returns the bytes that reached the line.
    QByteArray sentBy(Sender sender, const QByteArray &expected);

    // Owns the whole setup. The three pointers below point into it, so they are valid from init()
    // to cleanup() and must not be deleted.
    std::unique_ptr<SignLineFixture> m_sign;
    FastClock *m_clock = nullptr;
    AppFixture *m_app = nullptr;
    PseudoTerminal *m_line = nullptr;
};

void TestDisplaySenders::init()
{
    m_sign = std::make_unique<SignLineFixture>();
    m_clock = &m_sign->clock;
    m_app = &m_sign->app;
    m_line = &m_sign->line;
}

void TestDisplaySenders::cleanup()
{
    // Releases the old fixture before the next init() builds one. Assigning in init() alone would
    // construct the new fixture while the old one still existed.
    m_sign.reset();
}

QByteArray TestDisplaySenders::sentBy(Sender sender, const QByteArray &expected)
{
    return m_sign->sentBy([=] { run(sender); }, expected);
}

void TestDisplaySenders::framesReachTheLine_data()
{
    // The frames belong to the values in answerTypically(), so a change to one needs a change to
    // the other.
    QTest::addColumn<int>("sender");
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("static, base 5, three digits, A and B") << int(Static) << QByteArray::fromHex("023030354103023030364203");
    QTest::newRow("numeric, address 7, two digits, 5") << int(Numeric) << QByteArray::fromHex("0230373503");
    QTest::newRow("increment 1:02:03.45 to address 1") << int(Increment)
                                                        << QByteArray::fromHex("023031303130323033343503");
    QTest::newRow("preset 500 to address 12") << int(Preset) << QByteArray::fromHex("0231323530300D");
}

void TestDisplaySenders::framesReachTheLine()
{
    QFETCH(int, sender);
    QFETCH(QByteArray, frame);
    answerTypically(m_app->prompts, Sender(sender));

    // The cast is needed because the column holds an int.
    COMPARE_SENT(Sender(sender), frame);
    QVERIFY(m_app->prompts.shown.isEmpty());
    // No answer may be left in the queue: a leftover would mean that a dialog the test counted on
    // did not open.
    QVERIFY(m_app->prompts.dialogs.empty());
}

void TestDisplaySenders::addressLabelsAndShownLines()
{
    // Works on the dialog before it is opened; the send at the end then shows that these settings
    // are still there when it opens.
    StaticDialog->FormActivate();
    StaticDialog->RadioGroup1Items->button(2)->click();
    StaticDialog->SpinEdit1->setValue(998);

    // The labels show the full sum past 999, and hidden lines have labels too, hence eight entries
    // with a count of 3.
    QCOMPARE(addressLabels(StaticDialog),
             QStringList({"998", "999", "1000", "1001", "1002", "1003", "1004", "1005"}));
    QCOMPARE(shownLines(StaticDialog), QList<bool>({true, true, true, false, false, false, false, false}));
    // Three digits of 998 + 2 are "000"; the box changes nothing on screen.
    StaticDialog->CheckBox1->setChecked(true);
    QCOMPARE(addressLabels(StaticDialog).at(2), QStringLiteral("1000"));
    AnswerDialog<TStaticDialog>(m_app->prompts, [](TStaticDialog *dialog) {
        dialog->FormActivate();
        dialog->OKBtn->click();
    });
    // No text was entered, so each of the three lines is just its address. The third is labelled
    // 1000 but goes out as 000.
    COMPARE_SENT(Static, QByteArray("\x02" "998\x03\x02" "999\x03\x02" "000\x03"));
}

void TestDisplaySenders::hiddenLinesKeepTheirTexts()
{
    const QStringList texts = {"one", "two", "three", "four", "five", "six", "seven", "eight"};
    AnswerDialog<TStaticDialog>(m_app->prompts, [&](TStaticDialog *dialog) {
        fillStatic(dialog, 0, false, texts, 8);
        dialog->RadioGroup1Items->button(1)->click();
        dialog->CancelBtn->click();
    });
    MainForm->Static1Click();
    QCOMPARE(shownLines(StaticDialog), QList<bool>({true, true, false, false, false, false, false, false}));

    // Showing the lines again must bring back the same texts; hiding may not clear them.
    StaticDialog->RadioGroup1Items->button(7)->click();

    QCOMPARE(shownLines(StaticDialog), QList<bool>(8, true));
    for (int k = 0; k < kStaticLineCount; ++k)
        QCOMPARE(StaticDialog->LineEdits[std::size_t(k)]->text(), texts[k]);
}

void TestDisplaySenders::longestStaticLineIsSentWhole_data()
{
    // The lengths are written as numbers, not taken from StaticTextLimit, so a change of the limit
    // shows up here.
    QTest::addColumn<bool>("threeDigits");
    QTest::addColumn<int>("length");
    QTest::newRow("three digits: 994") << true << 994;
    QTest::newRow("two digits: 995") << false << 995;
}

// Eight lines of the longest text, each 999 bytes from STX to ETX, reach
// the line byte for byte.
void TestDisplaySenders::longestStaticLineIsSentWhole()
{
    QFETCH(bool, threeDigits);
    QFETCH(int, length);
    QStringList texts;
    QByteArray frame;
    for (int k = 0; k < kStaticLineCount; ++k) {
        // Each line has its own letter, a to h, so lines that are swapped, lost or cut show in the
        // comparison.
        const QByteArray text(length, char('a' + k));
        texts << QString::fromLatin1(text);
        // Addresses run from 1 to 8 and stay at one digit, so a fixed "00" or "0" in front pads
        // them to three or two digits.
        frame += '\x02' + (threeDigits ? QByteArray("00") : QByteArray("0")) + QByteArray::number(k + 1) + text + '\x03';
    }
    AnswerDialog<TStaticDialog>(m_app->prompts, [&](TStaticDialog *dialog) {
        fillStatic(dialog, 1, threeDigits, texts, 8);
        dialog->OKBtn->click();
    });

    COMPARE_SENT(Static, frame);
    // Guards the test's own data: 1 + 3 + 994 + 1 and 1 + 2 + 995 + 1 both make 999.
    QCOMPARE(frame.size(), 8 * 999);
    QVERIFY(m_app->prompts.shown.isEmpty());
}

void TestDisplaySenders::staticLineTooLongIsRefused()
{
    // -1 is neither Accepted nor Rejected, so the check below also fails if the answer never ran.
    int resultAfterSend = -1;
    AnswerDialog<TStaticDialog>(m_app->prompts, [&](TStaticDialog *dialog) {
        fillStatic(dialog, 0, true, {"short", QString(995, QLatin1Char('x'))}, 2);
        dialog->OKBtn->click();
        // Has to be read before Cancel, which sets Rejected itself. Rejected at this point means
        // that OK did not accept the dialog.
        resultAfterSend = dialog->result();
        dialog->CancelBtn->click();
    });

    MainForm->Static1Click();

    QCOMPARE(m_app->prompts.shown.size(), 1);
    QCOMPARE(m_app->prompts.shown.first().icon, OperatorPrompts::Icon::Error);
    const QString text = m_app->prompts.shown.first().text;
    QVERIFY2(text.contains(QStringLiteral("Line 2")) && text.contains(QStringLiteral("995"))
                 && text.contains(QStringLiteral("994")),
             qPrintable(text));
    QCOMPARE(resultAfterSend, int(QDialog::Rejected));
    // Gives anything waiting on a timer the time to go out, so an empty line means that nothing
    // was sent, not that it was read too early.
    m_clock->advance(3000);
    QCOMPARE(m_line->received(), QByteArray());
}

void TestDisplaySenders::staticLinesWithinTheirBounds_data()
{
    QTest::addColumn<bool>("threeDigits");
    QTest::addColumn<QList<int>>("lengths"); // of the lines sent
    QTest::addColumn<QString>("refusal");    // empty: the frame is sent

    // Line 1 alone takes the whole frame of 9,999 bytes.
    QTest::newRow("line 1 of 996 beside a short line 2") << true << QList<int>{996, 1} << QString();
    // 9,994 characters, three digits, STX and ETX make exactly 9,999 bytes; the next row is one
    // over.
    QTest::newRow("line 1 alone, three digits, 9,994") << true << QList<int>{9994} << QString();
    QTest::newRow("line 1 alone, three digits, 9,995")
        << true << QList<int>{9995}
        << "Line 1 is too long to send: it has 9,995 characters, and it can have at most 9,994, since a static "
           "message of all the lines sent takes at most 9,999 bytes.";
    QTest::newRow("line 1 alone, two digits, 9,995") << false << QList<int>{9995} << QString();
    QTest::newRow("line 1 alone, two digits, 9,996")
        << false << QList<int>{9996}
        << "Line 1 is too long to send: it has 9,996 characters, and it can have at most 9,995, since a static "
           "message of all the lines sent takes at most 9,999 bytes.";
    // Seven lines of 999 bytes leave 3,006 of the frame to line 1.
    const QList<int> sevenLongest(7, 994);
    // The seven other lines take 7 x 999 = 6,993 bytes. Of the remaining 3,006, STX, ETX and three
    // digits take 5, which leaves 3,001 characters.
    QTest::newRow("line 1 of 3,001 beside seven of 994") << true << QList<int>{3001} + sevenLongest << QString();
    QTest::newRow("line 1 of 3,002 beside seven of 994")
        << true << QList<int>{3002} + sevenLongest
        << "Line 1 is too long to send: it has 3,002 characters, and it can have at most 3,001, since a static "
           "message of all the lines sent takes at most 9,999 bytes.";
    // Lines 2 to 8 keep their bound of 999 bytes from STX to ETX.
    QTest::newRow("line 8 of 995, two digits") << false << QList<int>{1, 1, 1, 1, 1, 1, 1, 995} << QString();
    QTest::newRow("line 8 of 996, two digits")
        << false << QList<int>{1, 1, 1, 1, 1, 1, 1, 996}
        << "Line 8 is too long to send: it has 996 characters, and a static display takes at most 995 on one line.";
    QTest::newRow("line 2 of 1,200 is named before a long line 1")
        << true << QList<int>{9000, 1200}
        << "Line 2 is too long to send: it has 1,200 characters, and a static display takes at most 994 on one "
           "line.";
}

void TestDisplaySenders::staticLinesWithinTheirBounds()
{
    QFETCH(bool, threeDigits);
    QFETCH(QList<int>, lengths);
    QFETCH(QString, refusal);
    QStringList texts;
    QByteArray frame;
    for (int k = 0; k < lengths.size(); ++k) {
        const QByteArray text(lengths[k], char('a' + k));
        texts << QString::fromLatin1(text);
        // The dialog is filled with base 0, so the index is also the address.
        frame += '\x02' + FixedDigits(k, threeDigits ? 3 : 2) + text + '\x03';
    }
    // Stays null when the dialog accepts, and is read just for the rows with a refusal.
    QWidget *focused = nullptr;
    AnswerDialog<TStaticDialog>(m_app->prompts, [&](TStaticDialog *dialog) {
        fillStatic(dialog, 0, threeDigits, texts, int(lengths.size()));
        dialog->OKBtn->click();
        // An accepted dialog has closed by itself. A refused one is still open and needs Cancel,
        // after the focus has been noted.
        if (dialog->result() != QDialog::Accepted) {
            focused = dialog->focusWidget();
            dialog->CancelBtn->click();
        }
    });

    // Rows without a refusal end here; the rest of the test is about the message, the focus and
    // the silent line.
    if (refusal.isEmpty()) {
        COMPARE_SENT(Static, frame);
        QVERIFY(frame.size() <= 9999);
        QVERIFY(m_app->prompts.shown.isEmpty());
        return;
    }
    MainForm->Static1Click();
    // Compares the complete list, so a second message would fail as well as different wording.
    QCOMPARE(m_app->prompts.texts(), QStringList{refusal});
    // The focus goes to the line named.
    const int named = refusal.mid(5, 1).toInt() - 1;
    QCOMPARE(focused, StaticDialog->LineEdits[std::size_t(named)]);
    m_clock->advance(3000);
    QCOMPARE(m_line->received(), QByteArray());
}

void TestDisplaySenders::longestPresetIsSentWhole()
{
    // The longest value that is accepted; presetTooLongIsRefused() tries 46.
    const QByteArray value(45, '9');
    AnswerDialog<TProgRateDialog>(m_app->prompts, [&](TProgRateDialog *dialog) {
        dialog->SpinEdit1->setValue(3);
        // The field holds 50 characters, but the three leading blanks and the trailing tab and
        // blank are dropped before the length counts.
        dialog->Edit1->setText(QStringLiteral("   ") + QString::fromLatin1(value) + QStringLiteral("\t "));
        dialog->Button2->click();
        dialog->OKBtn->click();
    });

    COMPARE_SENT(Preset, "\x02" "03" + value + "\r");
    QVERIFY(m_app->prompts.shown.isEmpty());
}

void TestDisplaySenders::presetTooLongIsRefused()
{
    AnswerDialog<TProgRateDialog>(m_app->prompts, [&](TProgRateDialog *dialog) {
        dialog->Edit1->setText(QString(46, QLatin1Char('1')));
        dialog->Button2->click();
        // The refused preset leaves the dialog open, so OK is needed to close it. OK sends nothing
        // itself.
        dialog->OKBtn->click();
    });

    MainForm->ProgrammableRate1Click();

    QCOMPARE(m_app->prompts.shown.size(), 1);
    const QString text = m_app->prompts.shown.first().text;
    // The message must give both the length entered and the limit.
    QVERIFY2(text.contains(QStringLiteral("46")) && text.contains(QStringLiteral("45")), qPrintable(text));
    m_clock->advance(3000);
    QCOMPARE(m_line->received(), QByteArray());
}

void TestDisplaySenders::numericValueStartsEmptyAndAddressFollowsSendAddress()
{
    answerTypically(m_app->prompts, Numeric);
    // The first showing leaves the box ticked, the address at 7 and 5 as the value. The result is
    // not used; the five x have the length of the frame 02 30 37 35 03.
    sentBy(Numeric, QByteArray(5, 'x'));
    QString valueAtShowing;
    // Both flags start at the opposite of what is expected, so an answer that never ran cannot
    // pass.
    bool addressEnabled = false;
    bool addressEnabledAfterUntick = true;
    AnswerDialog<TNumericDlg>(m_app->prompts, [&](TNumericDlg *dialog) {
        dialog->FormActivate();
        valueAtShowing = dialog->Edit1->text();
        // With "and" here and "or" after the untick, the spin box and its label must both be
        // enabled first and both be disabled afterwards.
        addressEnabled = dialog->SpinEdit1->isEnabled() && dialog->Label1->isEnabled();
        // Unticks the box, which is still ticked from the first showing.
        dialog->CheckBox1->click();
        addressEnabledAfterUntick = dialog->SpinEdit1->isEnabled() || dialog->Label1->isEnabled();
        QTest::keyClicks(dialog->Edit1, QStringLiteral("123"));
        dialog->OKBtn->click();
    });

    COMPARE_SENT(Numeric, QByteArray::fromHex("0231323303"));
    QCOMPARE(valueAtShowing, QString());
    QVERIFY(addressEnabled);
    QVERIFY(!addressEnabledAfterUntick);
    // Disabling the address does not reset it: 7 is kept although this frame went out without it.
    QCOMPARE(NumericDlg->SpinEdit1->value(), 7);
}

void TestDisplaySenders::rateCounterSendsSeveralFramesInOneShowing()
{
    bool openAfterSends = false;
    AnswerDialog<TProgRateDialog>(m_app->prompts, [&](TProgRateDialog *dialog) {
        dialog->SpinEdit1->setValue(4);
        // 99 minutes with all other times at zero: address 04, then 00 99 00 0 0.
        dialog->SpinEdit3->setValue(99);
        dialog->Button1->click();
        dialog->Edit1->setText(QStringLiteral("7"));
        dialog->Button2->click();
        // The result is still Rejected because nothing has accepted the dialog, so both sends left
        // it open.
        openAfterSends = dialog->result() == QDialog::Rejected;
        dialog->OKBtn->click();
    });
    AnswerSendingDialog(m_app->prompts, *m_clock, nullptr);

    // Increment just picks the handler here. Both frames are expected in the order of the button
    // presses, and both carry address 04.
    COMPARE_SENT(Increment, QByteArray("\x02" "0400990000\x03") + QByteArray("\x02" "047\r"));
    QVERIFY(openAfterSends);
    QVERIFY(m_app->prompts.shown.isEmpty());
}

// A character without an 8-bit code is refused as it is typed; the others
// go out as their Latin-1 byte.
void TestDisplaySenders::textsAreEightBit()
{
    AnswerDialog<TStaticDialog>(m_app->prompts, [](TStaticDialog *dialog) {
        fillStatic(dialog, 0, false, {}, 1);
        // The bytes are UTF-8 for é and the euro sign. é has the Latin-1 code E9; the euro sign
        // has none, so it is dropped and B follows directly. The literal is split because B would
        // otherwise count as part of the hex escape.
        typeText(dialog->LineEdits[0], QString::fromUtf8("A\xC3\xA9\xE2\x82\xAC" "B"));
        dialog->OKBtn->click();
    });

    COMPARE_SENT(Static, QByteArray("\x02" "00A\xE9" "B\x03"));
}

void TestDisplaySenders::cancelSendsNothing_data()
{
    QTest::addColumn<int>("sender");
    QTest::newRow("static") << int(Static);
    QTest::newRow("numeric") << int(Numeric);
    QTest::newRow("rate counter closed without a send") << int(Increment);
}

void TestDisplaySenders::cancelSendsNothing()
{
    QFETCH(int, sender);
    // Typed as plain QDialog so that one answer serves all three dialogs.
    AnswerDialog<QDialog>(m_app->prompts, [](QDialog *dialog) {
        // The search also finds the line edits inside the spin boxes. With every entry filled, a
        // dialog that sent on closing would have something to send.
        for (QLineEdit *entry : dialog->findChildren<QLineEdit *>())
            entry->setText(QStringLiteral("99"));
        // The rate dialog has no CancelBtn; its OKBtn closes without sending.
        if (auto *cancel = dialog->findChild<QPushButton *>(QStringLiteral("CancelBtn")))
            cancel->click();
        else
            dialog->findChild<QPushButton *>(QStringLiteral("OKBtn"))->click();
    });

    run(Sender(sender));

    m_clock->advance(3000);
    QCOMPARE(m_line->received(), QByteArray());
    QVERIFY(m_app->prompts.shown.isEmpty());
    // Just the sender's own dialog was opened, and no further one for a transmission.
    QCOMPARE(m_app->prompts.executed.size(), 1);
}

void TestDisplaySenders::keysPressWhatHasTheFocus_data()
{
    QTest::addColumn<int>("sender");
    QTest::addColumn<QString>("focus"); // reached with Tab
    QTest::addColumn<QList<Qt::Key>>("keys");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("frame");
    const QList<Qt::Key> enter = {Qt::Key_Return};
    // Rejected shows that Return pressed the focused Cancel button and not OK.
    QTest::newRow("static, Cancel") << int(Static) << "CancelBtn" << enter << int(QDialog::Rejected) << QByteArray();
    QTest::newRow("numeric, Cancel") << int(Numeric) << "CancelBtn" << enter << int(QDialog::Rejected) << QByteArray();
    // Return in a spin box closes with Accepted, as OK does, and leaves the line silent.
    QTest::newRow("rate counter, Return in a field closes without a send")
        << int(Increment) << "SpinEdit2" << enter << int(QDialog::Accepted) << QByteArray();
    // Two keys are needed because sending keeps the dialog open. The address is 1 although the
    // test does not set it, and the times are zero.
    QTest::newRow("rate counter, Return on Send sends, Escape closes")
        << int(Increment) << "Button1" << QList<Qt::Key> {Qt::Key_Return, Qt::Key_Escape} << int(QDialog::Rejected)
        << QByteArray("\x02" "0100000000\x03");
}

// The operator moves the focus with Tab and presses Return there.
void TestDisplaySenders::keysPressWhatHasTheFocus()
{
    QFETCH(int, sender);
    QFETCH(QString, focus);
    QFETCH(QList<Qt::Key>, keys);
    QFETCH(int, result);
    QFETCH(QByteArray, frame);
    // Filled in while the dialog is open, so it is declared here to outlive the run and is read
    // after it.
    KeyAnswer answer;
    AnswerWithKeys(m_app->prompts, focus, keys, &answer);

    const QByteArray sent = sentBy(Sender(sender), frame);

    // Checked first: if Tab never got to the named widget, the result and the bytes would say
    // nothing about the keys.
    QVERIFY(answer.reached);
    QCOMPARE(answer.result, result);
    m_clock->advance(3000);
    QCOMPARE(sent, frame);
    // Looks at the line again after the wait, so a late second frame from the same key press would
    // fail too.
    QCOMPARE(m_line->received(), frame);
    QVERIFY(m_app->prompts.shown.isEmpty());
}

void TestDisplaySenders::portThatCannotBeOpenedIsTold_data()
{
    QTest::addColumn<int>("sender");
    QTest::newRow("static") << int(Static);
    QTest::newRow("numeric") << int(Numeric);
    QTest::newRow("increment") << int(Increment);
    QTest::newRow("preset") << int(Preset);
}

void TestDisplaySenders::portThatCannotBeOpenedIsTold()
{
    QFETCH(int, sender);
    // Points COM1 at a device that does not exist. It has to be written before run(), as the send
    // must find it.
    m_app->env.writeSettingsFile(QStringLiteral("ports.ini"), "[Ports]\nCOM1=/dev/tessaly-no-such-port\n");
    answerTypically(m_app->prompts, Sender(sender));
    AnswerSendingDialog(m_app->prompts, *m_clock, nullptr);

    run(Sender(sender));

    QCOMPARE(m_app->prompts.shown.size(), 1);
    QCOMPARE(m_app->prompts.shown.first().icon, OperatorPrompts::Icon::Error);
    const QString text = m_app->prompts.shown.first().text;
    // The message has several lines; the first is the fixed sentence, and the path is expected
    // somewhere in the text.
    QCOMPARE(text.section(QLatin1Char('\n'), 0, 0), kPortFailure);
    QVERIFY2(text.contains(QStringLiteral("/dev/tessaly-no-such-port")), qPrintable(text));
    // The static and numeric dialogs close as after a send.
    QCOMPARE(m_app->prompts.executed.first()->result(), int(QDialog::Accepted));
}

// Unlike the frame tests, these need an application object, since they create widgets and deliver
// events.
QTEST_MAIN(TestDisplaySenders)
#include "tst_displaysenders.moc"
