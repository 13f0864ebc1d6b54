/*
 * Drives the block dialog through its own widgets and checks which controls each block type shows,
 * what a close writes to CurrentBlock, and how the pause length and the text limit what is
 * entered. Each test gets a new environment, new prompts and a new dialog from init(), and
 * cleanup() takes them down in reverse. Tests of a modal run queue a callback in
 * m_prompts->dialogs before ShowModal(); it plays the operator and returns the dialog's result.
 * The others set controls and call the handlers directly.
 */
#include "app/blockdialog.h"

#include "message/qeltglob.h"
#include "platform/ui/spinfield.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/testenv.h"

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using namespace tessaly;
using tessaly::test::FakePrompts;
using tessaly::test::TestEnv;

class TestBlockDialog : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void controlsPerBlockType_data();
    void controlsPerBlockType();
    void controlsKeepTheirPlaceForEveryType();
    void fieldHelpShowsItsTextWithFieldsUnbroken();
    void activationChoosesScrollWhenNoTypeIsChosen();
    void closeCopiesEveryControl_data();
    void closeCopiesEveryControl();
    void okWithFailingTextKeepsDialogOpen();
    void cancelChecksNothing();
    void pauseLengthOffersOnlyWhatLinesAccept_data();
    void pauseLengthOffersOnlyWhatLinesAccept();
    void emptiedPauseLengthIsTheShortestWhenLeft();
    void enterOnAnOddPauseCorrectsItFirst();
    void presetFromBlock();
    void textTakesOnlyLatin1();

private:
    // Members are destroyed in reverse order of declaration, so the dialog goes before the prompts
    // and the environment even without cleanup().
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<FakePrompts> m_prompts;
    std::unique_ptr<TBlockDialog> m_dialog;
};

// QtTest runs this before each test function and again for each data row, so no row sees what an
// earlier one left in the controls.
void TestBlockDialog::init()
{
    m_env = std::make_unique<TestEnv>();
    // okWithFailingTextKeepsDialogOpen() depends on this width: Wide halves the 16 to the 8
    // characters named in the message.
    EnvSettings.SignWidth = 16;
    m_prompts = std::make_unique<FakePrompts>();
    m_dialog = std::make_unique<TBlockDialog>();
}

void TestBlockDialog::cleanup()
{
    m_dialog.reset();
    m_prompts.reset();
    m_env.reset();
}

void TestBlockDialog::controlsPerBlockType_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("wide");   // Wide, Flash and Freeze go together
    QTest::addColumn<bool>("center");
    QTest::addColumn<bool>("pause");
    // The block type doubles as the radio group's item index, so the order of the radio buttons
    // has to match the enum.
    QTest::newRow("scroll") << int(Scroll) << true << false << false;
    QTest::newRow("jump") << int(Jump) << true << true << false;
    QTest::newRow("wipe") << int(Wipe) << true << true << false;
    QTest::newRow("pause") << int(Pause) << false << false << true;
    QTest::newRow("comment") << int(Comment) << false << false << false;
}

void TestBlockDialog::controlsPerBlockType()
{
    QFETCH(int, mode);
    QFETCH(bool, wide);
    QFETCH(bool, center);
    QFETCH(bool, pause);
    TBlockDialog &d = *m_dialog;
    d.setRadioGroup1ItemIndex(mode);
    // The handler is called directly, so the result does not depend on whether setting the index
    // raises a click.
    d.RadioGroup1Click();
    // isHidden() tells whether the control itself was hidden. isVisible() would be false for all
    // of them here, because the dialog is not shown.
    QCOMPARE(!d.CheckBox1->isHidden(), wide);
    QCOMPARE(!d.CheckBox2->isHidden(), wide);
    QCOMPARE(!d.CheckBox4->isHidden(), wide);
    QCOMPARE(!d.CheckBox3->isHidden(), center);
    QCOMPARE(!d.Label4->isHidden(), pause);
    QCOMPARE(!d.SpinEdit2->isHidden(), pause);
    QCOMPARE(!d.Label5->isHidden(), pause);
    // The text, the style heading and the field help stay for every type.
    QVERIFY(!d.Edit1->isHidden());
    QVERIFY(!d.Label1->isHidden());
    QVERIFY(!d.Label2->isHidden());
}

// Hidden controls have to keep their space, so the list holds those that come and go with the type
// as well as their neighbours. Jump gives the reference, and each other type is compared with it.
void TestBlockDialog::controlsKeepTheirPlaceForEveryType()
{
    TBlockDialog &d = *m_dialog;
    const QList<QWidget *> controls{d.CheckBox1, d.CheckBox2, d.CheckBox3, d.CheckBox4, d.SpinEdit2,
                                    d.Edit1, d.Label2, d.OKBtn};
    auto place = [&](int mode) {
        d.setRadioGroup1ItemIndex(mode);
        d.RadioGroup1Click();
        // Without a running event loop the layout would be redone later, and the geometries read
        // below would still be those of the previous type.
        d.layout()->activate();
        // The size hint goes in as the first rectangle, so a dialog that would grow or shrink with
        // the type fails the same comparison.
        QList<QRect> rects{QRect(QPoint(), d.sizeHint())};
        for (QWidget *control : controls)
            rects << control->geometry();
        return rects;
    };
    d.resize(d.sizeHint());
    const QList<QRect> jump = place(Jump);
    // Jump comes last again to show that the layout also returns unchanged after the other types.
    for (int mode : {int(Scroll), int(Pause), int(Comment), int(Jump)})
        QCOMPARE(place(mode), jump);
}

void TestBlockDialog::fieldHelpShowsItsTextWithFieldsUnbroken()
{
    const QString shown = m_dialog->Label2->text();
    QString visible = shown;
    visible.remove(QChar(0x2060)); // the word joiner shows nothing
    QCOMPARE(visible, QString("To Insert time, date or temperature into the text, type |TIME|, |DATE|, |TEMPF|, "
                              "or |TEMPC| for Time, Date, Temp in F, and Temp in C respectively. Please note that "
                              "not all signs support time and/or temperature."));
    // No line may end after the opening bar or before the closing one.
    for (const char *field : {"|TIME|", "|DATE|", "|TEMPF|", "|TEMPC|"}) {
        QString joined = QString::fromLatin1(field);
        // The joiner before the closing bar goes in first, since an insertion at index 1 would
        // shift the end. For |TIME| that is index 5, then index 1.
        joined.insert(joined.size() - 1, QChar(0x2060));
        joined.insert(1, QChar(0x2060));
        QVERIFY2(shown.contains(joined), field);
    }
}

void TestBlockDialog::activationChoosesScrollWhenNoTypeIsChosen()
{
    TBlockDialog &d = *m_dialog;
    d.setRadioGroup1ItemIndex(Pause);
    // Index -1 means that no type is chosen; the earlier Pause makes sure there was a choice to
    // take away.
    d.setRadioGroup1ItemIndex(-1);
    QCOMPARE(d.radioGroup1ItemIndex(), -1);
    d.FormActivate();
    QCOMPARE(d.radioGroup1ItemIndex(), int(Scroll));
    // Scroll has no Center box, so this shows that activation also updated the controls and not
    // just the index.
    QVERIFY(d.CheckBox3->isHidden());

    // A type that is already chosen has to survive activation, or reopening the dialog would lose
    // it.
    d.setRadioGroup1ItemIndex(Jump);
    d.FormActivate();
    QCOMPARE(d.radioGroup1ItemIndex(), int(Jump));
}

void TestBlockDialog::closeCopiesEveryControl_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("ok") << true;
    QTest::newRow("cancel") << false;
}

void TestBlockDialog::closeCopiesEveryControl()
{
    QFETCH(bool, accept);
    TBlockDialog &d = *m_dialog;
    m_prompts->dialogs.push_back([&](QDialog *) {
        d.setRadioGroup1ItemIndex(Jump);
        d.CheckBox1->setChecked(true);
        // This is the one box left off, so a record field filled from the wrong box, or this box
        // copied to another field, would show.
        d.CheckBox2->setChecked(false);
        d.CheckBox3->setChecked(true);
        d.CheckBox4->setChecked(true);
        d.SpinEdit2->setValue(10);
        // The literal is split because \xA35 would be read as one hex escape. The text has 7
        // characters and fits the 8 allowed with Wide, so OK can close the dialog.
        d.Edit1->setText(QString::fromLatin1("SALE \xA3" "5"));
        (accept ? d.OKBtn : d.CancelBtn)->click();
        return d.result();
    });
    QCOMPARE(d.ShowModal(), accept ? int(QDialog::Accepted) : int(QDialog::Rejected));
    // Hidden or not, and whatever the close, every control reaches the record.
    TBlockRec expected;
    expected.Mode = Jump;
    expected.Wide = true;
    expected.Centered = true;
    expected.Freeze = true;
    expected.Seconds = 10;
    expected.Text = "SALE \xA3" "5";
    QVERIFY(CurrentBlock == expected);
}

void TestBlockDialog::okWithFailingTextKeepsDialogOpen()
{
    TBlockDialog &d = *m_dialog;
    // Neither Accepted nor Rejected is -1, so the check after ShowModal() also proves that the
    // callback got past the OK click.
    int resultAfterOk = -1;
    m_prompts->dialogs.push_back([&](QDialog *) {
        d.setRadioGroup1ItemIndex(Jump);
        d.CheckBox1->setChecked(true);
        // One character more than the 8 that a Wide block has room for on a sign of width 16.
        d.Edit1->setText(QString(9, 'A'));
        d.OKBtn->click();
        resultAfterOk = d.result();
        // The operator gives up.
        d.CancelBtn->click();
        return d.result();
    });
    QCOMPARE(d.ShowModal(), int(QDialog::Rejected));
    // A dialog's result reads Rejected until it is accepted, so this shows that the OK click did
    // not accept.
    QCOMPARE(resultAfterOk, int(QDialog::Rejected));
    // Exactly one message: OK raised it, and the Cancel that followed added none.
    QCOMPARE(m_prompts->shown.size(), 1);
    QCOMPARE(m_prompts->shown[0].icon, OperatorPrompts::Icon::Error);
    QCOMPARE(m_prompts->shown[0].buttons, OperatorPrompts::Buttons::Ok);
    QCOMPARE(m_prompts->shown[0].text, QString("Text is too long for this block. Must be 8 characters or less."));
    QCOMPARE(d.Edit1->text(), QString(9, 'A')); // everything stays as typed
}

// The text is emptied and the dialog left through reject(); no prompt may appear, since text that
// is being given up needs no check.
void TestBlockDialog::cancelChecksNothing()
{
    TBlockDialog &d = *m_dialog;
    m_prompts->dialogs.push_back([&](QDialog *) {
        d.setRadioGroup1ItemIndex(Scroll);
        d.Edit1->clear();
        d.reject();
        return d.result();
    });
    QCOMPARE(d.ShowModal(), int(QDialog::Rejected));
    QVERIFY(m_prompts->shown.isEmpty());
}

void TestBlockDialog::pauseLengthOffersOnlyWhatLinesAccept_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shownWhileTyping");
    QTest::addColumn<int>("value"); // what the field shows and holds once left; it started at 10
    QTest::newRow("even in range") << "24" << "24" << 24;
    // Odd lengths go up, not down: 7 becomes 8 and 59 becomes 60. The bounds 2 and 60 are even
    // themselves, so rounding up inside the range cannot leave it.
    QTest::newRow("odd: the next even value") << "7" << "7" << 8;
    QTest::newRow("odd, two digits") << "11" << "11" << 12;
    QTest::newRow("odd below the upper bound") << "59" << "59" << 60;
    QTest::newRow("above the upper bound") << "62" << "62" << 60;
    QTest::newRow("three digits") << "999" << "999" << 60;
    // The fourth key has no effect, so 123 stays in the field and is then cut to 60 on leaving.
    QTest::newRow("a fourth digit is refused") << "1234" << "123" << 60;
    QTest::newRow("zero") << "0" << "0" << 2;
    QTest::newRow("below the lower bound") << "1" << "1" << 2;
    QTest::newRow("letters are refused") << "x4" << "4" << 4;
}

// What the operator types shows as typed; leaving the field corrects it to
// what a Pause line accepts, in the field itself.
void TestBlockDialog::pauseLengthOffersOnlyWhatLinesAccept()
{
    QFETCH(QString, typed);
    QFETCH(QString, shownWhileTyping);
    QFETCH(int, value);
    QSpinBox *spin = m_dialog->SpinEdit2;
    // No row expects 10, so a field that fell back to its old value would fail in every row.
    spin->setValue(10);
    // QSpinBox does not give public access to its line edit, so it is looked up as a child.
    QLineEdit *edit = spin->findChild<QLineEdit *>();
    QVERIFY(edit);
    // With the old text selected, the first accepted key replaces it; otherwise 7 would be added
    // to the 10.
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), shownWhileTyping);

    // The dialog is not shown and has no real focus to lose, so the event is sent to the spin box
    // by hand.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(spin, &leave);
    QCOMPARE(edit->text(), QString::number(value));
    QCOMPARE(spin->value(), value);
    // Steps of 2 keep an even length even when the arrows are used.
    QCOMPARE(spin->singleStep(), 2);
}

// An emptied field reads as its minimum, as every number field does, and
// shows it; it does not go back to the length it held before.
void TestBlockDialog::emptiedPauseLengthIsTheShortestWhenLeft()
{
    QSpinBox *spin = m_dialog->SpinEdit2;
    spin->setValue(10);
    QLineEdit *edit = spin->findChild<QLineEdit *>();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(spin, &leave);
    QCOMPARE(edit->text(), QStringLiteral("2"));
    QCOMPARE(spin->value(), 2);
}

// Enter on a length the field does not hold corrects it and leaves the
// dialog open; the next Enter closes it with the length shown.
void TestBlockDialog::enterOnAnOddPauseCorrectsItFirst()
{
    TBlockDialog &d = *m_dialog;
    QString shownAfterFirstEnter;
    // -1 stands for a dialog that is still open; it is replaced by the result only if the first
    // Enter closed it.
    int resultAfterFirstEnter = -1;
    m_prompts->dialogs.push_back([&](QDialog *) {
        // The visibility test below tells open from closed only if the dialog has been shown.
        d.show();
        d.setRadioGroup1ItemIndex(Pause);
        d.SpinEdit2->setValue(10);
        QLineEdit *edit = d.SpinEdit2->findChild<QLineEdit *>();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("7"));
        QTest::keyClick(d.SpinEdit2, Qt::Key_Return);
        shownAfterFirstEnter = edit->text();
        resultAfterFirstEnter = d.isVisible() ? -1 : d.result();
        // The field now holds the corrected 8, so this Enter has nothing left to correct and
        // accepts the dialog.
        QTest::keyClick(d.SpinEdit2, Qt::Key_Return);
        return d.result();
    });
    QCOMPARE(d.ShowModal(), int(QDialog::Accepted));
    QCOMPARE(shownAfterFirstEnter, QStringLiteral("8"));
    QCOMPARE(resultAfterFirstEnter, -1); // still open
    QCOMPARE(CurrentBlock.Seconds, 8);
}

void TestBlockDialog::presetFromBlock()
{
    TBlockDialog &d = *m_dialog;
    // ParseBlockLine() leaves its result in CurrentBlock, so it has to run before each
    // setControls() call that reads it.
    ParseBlockLine("Pause for 10 seconds.");
    d.setControls(CurrentBlock);
    QCOMPARE(d.radioGroup1ItemIndex(), int(Pause));
    QCOMPARE(d.SpinEdit2->value(), 10);
    QCOMPARE(d.Edit1->text(), QString());

    ParseBlockLine("Jump, Wide, \\X\\ then Freeze.");
    d.setControls(CurrentBlock);
    QCOMPARE(d.SpinEdit2->value(), 2); // a block that is no pause shows 2
    QVERIFY(d.CheckBox1->isChecked());
    QVERIFY(d.CheckBox4->isChecked());

    // An odd length read from a rejected line is not offered as it is.
    ParseBlockLine("Pause for 11 seconds.");
    d.setControls(CurrentBlock);
    // Only evenness is checked, not which even value replaces the 11; the index of -1 below shows
    // that the line gave no type.
    QCOMPARE(d.SpinEdit2->value() % 2, 0);
    QCOMPARE(d.radioGroup1ItemIndex(), -1);

    // A text longer than the edit takes when typing is shown whole.
    const std::string longText(200, 'L');
    ParseBlockLine("Scroll \\" + longText + "\\.");
    d.setControls(CurrentBlock);
    QCOMPARE(d.Edit1->text().size(), 200);
    // Text set by the program may pass the typing limit, so the field is emptied first. Of the 120
    // keys typed then, 100 characters stay.
    d.clearText();
    QTest::keyClicks(d.Edit1, QString(120, 'x'));
    QCOMPARE(d.Edit1->text().size(), 100);
}

// Each character is sent as the text of a key event under Key_unknown, so no key code is needed
// for the accented letters or the euro sign.
void TestBlockDialog::textTakesOnlyLatin1()
{
    TBlockDialog &d = *m_dialog;
    d.clearText();
    // Typed one key at a time, as the operator does.
    for (const QChar c : QString::fromUtf8("\u20AC5 \u00E9t\u00E9"))
        QTest::sendKeyEvent(QTest::Click, d.Edit1, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QCOMPARE(d.Edit1->text(), QString::fromUtf8("5 \u00E9t\u00E9")); // the euro sign has no 8-bit code
    // Calling the close handler directly copies the controls to CurrentBlock without a modal run.
    // Each letter arrives there as one Latin-1 byte, not as UTF-8.
    d.FormClose();
    QCOMPARE(CurrentBlock.Text, std::string("5 \xE9t\xE9"));
}

QTEST_MAIN(TestBlockDialog)
#include "tst_blockdialog.moc"
