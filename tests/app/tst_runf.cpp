/*
 * Plays messages in the preview dialog Runf and checks its status text, buttons, focus, timer
 * period and drawn display. Some tests go through the main form's preview command, with a queued
 * function acting as the operator while the dialog is up; others fill PreviewLines themselves and
 * call FormActivate(), which sizes the display to the sign width. The play is moved on by calling
 * Timer1Timer() directly, so a test decides how many ticks pass and does not wait for real time.
 * Runf, EnvSettings and PreviewLines are global, so a test sets the values it depends on before
 * the dialog is activated.
 */
#include "tests/app/appfixture.h"

#include "app/glyphstrips.h"
#include "app/runf.h"
#include "message/qeltglob.h"
#include "tests/support/keyboarduser.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

using namespace tessaly;
using namespace tessaly::test;

using Lines = std::vector<std::string>;

namespace {

// A strip whose cell for code c is filled with the colour (c, 0, 0).
QImage plainStrip(int cellWidth)
{
    // The 96 cells stand for codes 32 to 127, so the red value of a pixel tells which character
    // was drawn there. With cells 8 wide, x = 264 lies in cell 33 and gets 32 + 33 = 65, the code
    // of A.
    QImage strip(96 * cellWidth, 12, QImage::Format_RGB32);
    for (int x = 0; x < strip.width(); ++x) {
        for (int y = 0; y < 12; ++y)
            strip.setPixel(x, y, qRgb(32 + x / cellWidth, 0, 0));
    }
    return strip;
}

// The dialog's state at one moment, copied out of the operator function. The checks wait until the
// command has returned, because QCOMPARE leaves by a plain return and cannot stand in a function
// that returns a value.
struct Observed {
    QString title;
    QString status;
    bool startEnabled = false;
    bool stopEnabled = false;
};

Observed observe(const TRunf &dialog)
{
    return {dialog.Label3->text(), dialog.Label1->text(), dialog.BitBtn1->isEnabled(), dialog.BitBtn2->isEnabled()};
}

} // namespace

class TestRunf : public QObject {
    Q_OBJECT
private slots:
    void previewPlaysTheActiveDocument();
    void activationSizesTheDisplay_data();
    void activationSizesTheDisplay();
    void delayChangesTheNextPeriodAndIsKept();
    void escapeStopsWithoutClosing();
    void returnStartsAndStopsWithoutClosing();
    void displayShowsWhatTheTicksDrew();
    void ownFontIsSetWhenFirstShown();
};

void TestRunf::previewPlaysTheActiveDocument()
{
    AppFixture app;
    EnvSettings.SignWidth = 16;
    const Lines lines{"Comment \"shop\".", "Jump \\SALE\\ then Freeze."};
    TMDIChild *document = app.newDocument(lines);
    Observed idle, playing, ended;
    bool timerAfterCancel = true;
    // Runs inside PreviewMessage1Click(), in place of the operator's work at the open dialog; what
    // it returns is the dialog's result.
    app.prompts.dialogs.push_back([&](QDialog *dialog) {
        auto &d = *static_cast<TRunf *>(dialog);
        idle = observe(d);
        d.BitBtn1->click();
        d.Timer1Timer();
        playing = observe(d);
        // Thirty more ticks are enough to reach the Freeze, which ends the play with a status of
        // its own and enables Start again.
        for (int i = 0; i < 30; ++i)
            d.Timer1Timer();
        ended = observe(d);
        d.CancelBtn->click();
        // Closing the dialog must stop the timer as well. The variable starts as true, so the
        // check also fails if this function never ran.
        timerAfterCancel = d.Timer1->isActive();
        return d.result();
    });
    MainForm->PreviewMessage1Click();

    QCOMPARE(app.prompts.executed, QList<QDialog *>{Runf});
    QCOMPARE(idle.status, QString("Stopped..."));
    QVERIFY(idle.startEnabled);
    QVERIFY(!idle.stopEnabled);
    QCOMPARE(playing.status, QString("Jump Block"));
    QVERIFY(!playing.startEnabled);
    QVERIFY(playing.stopEnabled);
    QCOMPARE(ended.status, QString("Frozen..."));
    QVERIFY(ended.startEnabled);
    QVERIFY(!ended.stopEnabled);
    QVERIFY(!timerAfterCancel);
    // The preview drops the comment from its own copy, not from the document.
    QCOMPARE(PreviewLines, Lines{"Jump \\SALE\\ then Freeze."});
    QCOMPARE(document->lines(), lines);
    QVERIFY(!document->Modified);
}

void TestRunf::activationSizesTheDisplay_data()
{
    QTest::addColumn<int>("signWidth");
    QTest::addColumn<QString>("title");
    QTest::newRow("16") << 16 << "16 Character Display:";
    QTest::newRow("20") << 20 << "20 Character Display:";
    QTest::newRow("24") << 24 << "24 Character Display:";
}

// One glyph cell of 8 pixels per character, the display growing about one
// centre inside the dialog.
void TestRunf::activationSizesTheDisplay()
{
    QFETCH(int, signWidth);
    AppFixture app;
    EnvSettings.SignWidth = 16;
    Runf->FormActivate();
    // The centre at 16 characters is the reference for each row. Going from 16 to 24 characters
    // widens the box from 128 to 192 pixels, so its left edge has to move 32 to the left.
    const int centre = Runf->Box1->geometry().center().x();
    EnvSettings.SignWidth = signWidth;
    Runf->FormActivate();
    QCOMPARE(Runf->Box1->width(), signWidth * 8);
    QCOMPARE(Runf->Box1->geometry().center().x(), centre);
    QVERIFY(Runf->rect().contains(Runf->Box1->geometry()));
    QTEST(Runf->Label3->text(), "title");
}

void TestRunf::delayChangesTheNextPeriodAndIsKept()
{
    AppFixture app;
    EnvSettings.SignWidth = 16;
    EnvSettings.PreviewDelay = 30;
    app.newDocument({"Jump \\A\\."});
    int spinShown = -1;
    QList<int> intervals;
    app.prompts.dialogs.push_back([&](QDialog *dialog) {
        auto &d = *static_cast<TRunf *>(dialog);
        spinShown = d.SpinEdit1->value();
        d.BitBtn1->click();
        d.Timer1Timer();
        intervals << d.Timer1->interval();
        d.SpinEdit1->setValue(200);
        intervals << d.Timer1->interval();   // not before the next tick
        d.Timer1Timer();
        intervals << d.Timer1->interval();
        d.BitBtn2->click();
        d.SpinEdit1->setValue(0);
        d.Timer1Timer();                     // stopped ticks set it too
        intervals << d.Timer1->interval();
        // No tick follows this change, so the delay that is kept has to come from the field itself
        // when the dialog closes, not from the timer's last period.
        d.SpinEdit1->setValue(75);
        d.CancelBtn->click();
        return d.result();
    });
    MainForm->PreviewMessage1Click();
    QCOMPARE(spinShown, 30);
    // The period is the delay in the field plus 20 ms, taken over at a tick: 30 gives 50, 200
    // gives 220, and 0 still leaves 20. The second 50 was read after the field had changed but
    // before the next tick.
    QCOMPARE(intervals, (QList<int>{50, 50, 220, 20}));
    QCOMPARE(EnvSettings.PreviewDelay, 75);

    // The next showing starts idle with the kept delay.
    app.prompts.dialogs.push_back([&](QDialog *dialog) {
        spinShown = static_cast<TRunf *>(dialog)->SpinEdit1->value();
        return int(QDialog::Rejected);
    });
    MainForm->PreviewMessage1Click();
    QCOMPARE(spinShown, 75);
    QCOMPARE(Runf->Label1->text(), QString("Stopped..."));
}

void TestRunf::escapeStopsWithoutClosing()
{
    AppFixture app;
    EnvSettings.SignWidth = 16;
    // The pause keeps the message far from its end after one tick, so the later Stopped status can
    // only come from the Escape key.
    PreviewLines = {"Jump \\A\\.", "Pause for 10 seconds."};
    Runf->FormActivate();
    Runf->show();
    Runf->BitBtn1->click();
    Runf->Timer1Timer();
    QCOMPARE(Runf->Label1->text(), QString("Jump Block"));
    QTest::keyClick(Runf, Qt::Key_Escape);
    QCOMPARE(Runf->Label1->text(), QString("Stopped..."));
    QVERIFY(Runf->isVisible());
    QVERIFY(Runf->BitBtn1->isEnabled());
    QVERIFY(!Runf->BitBtn2->isEnabled());
    QTest::keyClick(Runf, Qt::Key_Escape); // Stop is disabled: nothing happens
    QVERIFY(Runf->isVisible());
    Runf->CancelBtn->click();
    QVERIFY(!Runf->isVisible());
}

// At the keyboard: Return on Start plays and the focus goes to Stop, whose
// Return stops the play and gives the focus back to Start, as does the end
// of the play. Return never reaches Cancel, which would close the preview.
void TestRunf::returnStartsAndStopsWithoutClosing()
{
    AppFixture app;
    EnvSettings.SignWidth = 16;
    PreviewLines = {"Jump \\A\\."};
    Runf->FormActivate();
    KeyboardUser user(Runf);
    // Keys and focus only work as they do for an operator while the dialog is the active window,
    // so this is settled first.
    QVERIFY(user.isActive());
    QVERIFY(user.tabTo(Runf->BitBtn1));

    user.press(Qt::Key_Return);
    Runf->Timer1Timer();
    QCOMPARE(Runf->Label1->text(), QString("Jump Block"));
    QCOMPARE(user.focus(), static_cast<QWidget *>(Runf->BitBtn2));

    user.press(Qt::Key_Return);
    QCOMPARE(Runf->Label1->text(), QString("Stopped..."));
    QCOMPARE(user.focus(), static_cast<QWidget *>(Runf->BitBtn1));

    user.press(Qt::Key_Return);
    // Enough ticks for the one Jump to run out. Without a Freeze at the end of the message the
    // status is Stopped and not Frozen.
    for (int tick = 0; tick < 30; ++tick)
        Runf->Timer1Timer();
    QCOMPARE(Runf->Label1->text(), QString("Stopped..."));
    QVERIFY(!Runf->BitBtn2->isEnabled());
    QCOMPARE(user.focus(), static_cast<QWidget *>(Runf->BitBtn1));

    // Starting once more shows that the focus given back at the end of the play is usable: the key
    // restarts the message and does not close the dialog.
    user.press(Qt::Key_Return);
    Runf->Timer1Timer();
    QCOMPARE(Runf->Label1->text(), QString("Jump Block"));
    QVERIFY(Runf->isVisible());
    Runf->CancelBtn->click();
    QVERIFY(!Runf->isVisible());
}

void TestRunf::displayShowsWhatTheTicksDrew()
{
    AppFixture app;
    EnvSettings.SignWidth = 16;
    NormalGlyphs = plainStrip(8);
    WideGlyphs = plainStrip(16);
    PreviewLines = {"Jump, Centered, \\AB\\."};
    Runf->FormActivate();
    Runf->BitBtn1->click();
    Runf->Timer1Timer();
    // A grabbed pixmap may have another pixel format, so it is converted to that of the strips
    // before colours are compared.
    const QImage shown = Runf->Box1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.width(), 128);
    for (int x = 0; x < 128; ++x) {
        // Two letters centred in 16 cells leave 7 cells on either side, so A fills cell 7, x 56 to
        // 63, and B cell 8, x 64 to 71. The other cells must hold the space glyph, red value 32,
        // and not be left undrawn.
        const int expected = x >= 56 && x < 64 ? 'A' : x >= 64 && x < 72 ? 'B' : ' ';
        QCOMPARE(qRed(shown.pixel(x, 0)), expected);
        QCOMPARE(qRed(shown.pixel(x, 11)), expected);
    }
}

// The dialog takes its small bold font only when it is first shown, so that
// start-up lays out none of its text; shown, every control has it.
void TestRunf::ownFontIsSetWhenFirstShown()
{
    AppFixture app;
    Runf->show();
    QVERIFY(QTest::qWaitForWindowExposed(Runf));
    // Child widgets take over the dialog's font unless they have one of their own, so controls of
    // different classes are checked along with the dialog.
    for (QWidget *control : std::initializer_list<QWidget *>{Runf, Runf->SpinEdit1, Runf->Label2, Runf->BitBtn1}) {
        QVERIFY(control->font().bold());
        QCOMPARE(control->font().pointSize(), 8);
    }
    Runf->hide();
}

QTEST_MAIN(TestRunf)
#include "tst_runf.moc"
