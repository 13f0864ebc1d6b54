/*
 * Checks that a number typed into a dialog field is brought into the field's range, and that the
 * number then shown is the one sent to the sign or written to the schedule file. For a menu
 * command, run() opens the dialog and a prepared answer fills it, types over one field and sends,
 * while m_sign collects the frame to compare. The scheduler tests open SchedulerDlg on a file in
 * m_dir and work it with Tab and Return. The values filled in beforehand turn up in the expected
 * bytes, so the filling code and the data rows must change together.
 */
#include "app/addressvaluedialog.h"
#include "app/configdialog.h"
#include "app/getpassdlg.h"
#include "link/sigdlg.h"
#include "message/qeltglob.h"
#include "platform/ui/spinfield.h"
#include "tests/app/appfixture.h"
#include "tests/app/signcommanddriver.h"
#include "tests/support/keyboarduser.h"
#include "tests/support/testfiles.h"
#include "tools/numericdlg.h"
#include "tools/progratedialog.h"
#include "tools/schedulerdlg.h"
#include "tools/scheduleslot.h"
#include "tools/staticdialog.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <initializer_list>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// The commands whose dialogs have number fields, each with its own
// sending button or key.
enum Command { ScrollSpeed, FlashRate, SignConfiguration, ActivateMessage, Static, Numeric, RateCounterIncrement, RateCounterPreset };

// Builds a frame from character codes, one byte for each number, so control bytes and digits can
// stand side by side: b({4, 7, '0'}) gives the bytes 04 07 30 in hex.
QByteArray b(std::initializer_list<int> codes)
{
    QByteArray bytes;
    for (int code : codes)
        bytes.append(char(code));
    return bytes;
}

// The values the operator left in the command's dialog before: what a
// field keeps until the new text is read.
void fillTypically(Command command, QDialog *dialog)
{
    // The name must be the object name of a SpinField in this dialog, because the result of
    // findChild is used without a null check.
    const auto set = [dialog](const char *name, int value) {
        dialog->findChild<SpinField *>(QLatin1String(name))->setValue(value);
    };
    // The rows of typedNumberIsSentAsShown_data() count on these numbers for the fields they do
    // not type into. SpinEdit1 at 5 in FlashRate, for example, gives the 005 in the frame of the
    // row that types only the rate.
    switch (command) {
    case ScrollSpeed:
        set("SpinEdit1", 5);
        set("SpinEdit2", 2);
        break;
    case FlashRate:
        set("SpinEdit1", 5);
        set("SpinEdit2", 1);
        break;
    case SignConfiguration:
        set("SpinEdit1", 0);
        set("SpinEdit2", 5);
        set("SpinEdit3", 16);
        break;
    case ActivateMessage:
        set("SpinEdit1", 5);
        set("SpinEdit2", 12);
        set("SpinEdit3", 3);
        dialog->findChild<QCheckBox *>(QStringLiteral("CheckBox1"))->setChecked(true);
        break;
    case Static: {
        auto *statics = static_cast<TStaticDialog *>(dialog);
        set("SpinEdit1", 5);
        statics->CheckBox1->setChecked(true);
        statics->LineEdits[0]->setText(QStringLiteral("A"));
        statics->LineEdits[1]->setText(QStringLiteral("B"));
        // click() also emits clicked(), which setChecked() would not, so a handler on that signal
        // runs as it does for the operator. The 1 is the id in the button group.
        statics->RadioGroup1Items->button(1)->click();
        break;
    }
    case Numeric: {
        auto *numeric = static_cast<TNumericDlg *>(dialog);
        numeric->CheckBox1->setChecked(true);
        set("SpinEdit1", 7);
        numeric->Edit1->setText(QStringLiteral("5"));
        break;
    }
    case RateCounterIncrement:
    case RateCounterPreset:
        // Gives the six fields 1, 1, 2, 3, 4 and 5. With SpinEdit2 emptied they go out as 01 00 02
        // 03 4 5, the 0100020345 of the increment row.
        for (const int k : {1, 2, 3, 4, 5, 6})
            set(qPrintable(QStringLiteral("SpinEdit%1").arg(k)), k == 1 ? 1 : k - 1);
        static_cast<TProgRateDialog *>(dialog)->Edit1->setText(QStringLiteral("500"));
        break;
    }
}

// The operator's way to send from the field that has the focus: Return,
// which presses the default button; the rate counter's Send and Preset are
// not the default (Close is), so they are pressed while the field keeps the
// focus, as a command that reads the field without leaving it does.
void sendFrom(Command command, QDialog *dialog, SpinField *field)
{
    // The rate counter needs two clicks, one to send and one on OKBtn to close. A programmatic
    // click() does not move the focus, so the field gets no focus-out event before its number is
    // read.
    switch (command) {
    case RateCounterIncrement:
        static_cast<TProgRateDialog *>(dialog)->Button1->click();
        static_cast<TProgRateDialog *>(dialog)->OKBtn->click();
        break;
    case RateCounterPreset:
        static_cast<TProgRateDialog *>(dialog)->Button2->click();
        static_cast<TProgRateDialog *>(dialog)->OKBtn->click();
        break;
    default:
        QTest::keyClick(field, Qt::Key_Return);
        break;
    }
}

// Chooses the command's menu item, as the operator does.
void run(Command command)
{
    // Indexed by the Command value, so the order must follow the enum. Both rate counter commands
    // open the same item and part ways only in sendFrom().
    static const char *const items[] = {"SetScrollSpeedonSign1", "SetFlashRateonSign1", "SignConfiguration1",
                                        "ActivateMessage1",      "Static1",             "SerialOnly1",
                                        "ProgrammableRate1",     "ProgrammableRate1"};
    MainForm->findChild<QAction *>(QLatin1String(items[command]))->trigger();
}

// Key events and focus changes work as they do for the operator only in an active window, so the
// callers check the result, which is false if the activation does not come in time.
bool showForReal(QDialog *dialog)
{
    dialog->show();
    QApplication::setActiveWindow(dialog);
    return QTest::qWaitForWindowActive(dialog);
}

// Puts the focus into the field and types text over what it shows, key by
// key.
void typeInto(SpinField *field, const QString &text)
{
    // The Delete is a step of its own for the sake of an empty text: keyClicks() then sends no
    // key, and the old number would stay in the field, merely selected.
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// Reads the text of the inner line edit and not the value, since the two can differ until the text
// is corrected: 7 typed into a range of 0 to 2 shows 7 first and 2 once sent.
QString shownBy(const SpinField *field)
{
    return field->findChild<QLineEdit *>()->text();
}

// An empty slot of a schedule frame, as the scheduling file holds it.
QByteArray emptySlotRecord(int k)
{
    // The frame pads the numbers to two digits where the file has 99 1 97 99 0 0. Slot 5 starts
    // with ESC and M05.
    return "\x1BM" + QByteArray::number(k).rightJustified(2, '0') + " 99 01 97 99 00 00";
}

} // namespace

class TestTypedValues : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void typedNumberIsSentAsShown_data();
    void typedNumberIsSentAsShown();
    void typedNumberIsScheduledAsShown_data();
    void typedNumberIsScheduledAsShown();
    void emptiedScheduleAddressIsSentAsZero();

private:
    // Opens the scheduler on a file of 32 empty slots and shows it.
    bool openScheduler();
    QString scheduleFile() const { return m_dir->filePath(QStringLiteral("typed.sct")); }

    std::unique_ptr<SignLineFixture> m_sign;
    std::unique_ptr<QTemporaryDir> m_dir;
};

// QtTest calls this before each data row too, so a row starts with a new fixture and directory.
// ScheduleSlots is a global outside both and has to be emptied by hand, or slots from an earlier
// row would carry over.
void TestTypedValues::init()
{
    m_sign = std::make_unique<SignLineFixture>();
    m_dir = std::make_unique<QTemporaryDir>();
    ScheduleSlots = {};
}

// The fixture goes first, while the directory with the schedule file still exists; QTemporaryDir
// deletes it when destroyed.
void TestTypedValues::cleanup()
{
    m_sign.reset();
    m_dir.reset();
}

void TestTypedValues::typedNumberIsSentAsShown_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("before");   // what the field held from an earlier use
    QTest::addColumn<QString>("typed"); // over the whole field
    QTest::addColumn<QString>("shown"); // what the field shows once sent
    QTest::addColumn<QByteArray>("frame");

    // The field holds 99 and is then emptied. An empty text stands for 0, so the three address
    // digits are 000; 099 would mean that the old value was sent.
    QTest::newRow("flash rate: emptied address, not the earlier 99")
        << int(FlashRate) << "SpinEdit1" << 99 << "" << "0" << b({4, 7, '0', '0', '0', 27, 'C', '2', 18});
    // 7 is cut to the upper limit 2. The digit after C is one above the field, so 2 goes out as 3,
    // and the 1 from fillTypically() goes out as 2 in the row before.
    QTest::newRow("flash rate: 7 in a rate of 0 to 2")
        << int(FlashRate) << "SpinEdit2" << 0 << "7" << "2" << b({4, 7, '0', '0', '5', 27, 'C', '3', 18});
    // The digit after H is the speed itself, with no offset: 0 here, and the usual 2 in the next
    // row.
    QTest::newRow("scroll speed: emptied speed")
        << int(ScrollSpeed) << "SpinEdit2" << 3 << "" << "0" << b({4, 7, '0', '0', '5', 27, 'H', '0', 18});
    QTest::newRow("scroll speed: address typed")
        << int(ScrollSpeed) << "SpinEdit1" << 0 << "42" << "42" << b({4, 7, '0', '4', '2', 27, 'H', '2', 18});
    // 2 lies below the lowest width but could be the start of 20, so it has to be accepted while
    // typing and raised to 10 only when sent.
    QTest::newRow("configuration: 2 in the width, not the earlier 50")
        << int(SignConfiguration) << "SpinEdit3" << 50 << "2" << "10" << b({4, 7}) + "000" + b({27}) + "X005 10 3" + b({18});
    QTest::newRow("configuration: 99 in the width")
        << int(SignConfiguration) << "SpinEdit3" << 16 << "99" << "50" << b({4, 7}) + "000" + b({27}) + "X005 50 3" + b({18});
    QTest::newRow("configuration: new address 300")
        << int(SignConfiguration) << "SpinEdit2" << 5 << "300" << "255" << b({4, 7}) + "000" + b({27}) + "X255 16 3" + b({18});
    // A field that refused the third digit would be left with 10, a valid width that the operator
    // did not mean. All three digits must get in and the number then be cut to 50.
    QTest::newRow("configuration: 100 in the width, not 10")
        << int(SignConfiguration) << "SpinEdit3" << 16 << "100" << "50" << b({4, 7}) + "000" + b({27}) + "X005 50 3" + b({18});
    QTest::newRow("configuration: new address 1000")
        << int(SignConfiguration) << "SpinEdit2" << 5 << "1000" << "255" << b({4, 7}) + "000" + b({27}) + "X255 16 3" + b({18});
    // The expected frame is the one the usual values give, so only the earlier 150 can make this
    // row fail, by turning up in place of 000.
    QTest::newRow("configuration: emptied current address")
        << int(SignConfiguration) << "SpinEdit1" << 150 << "" << "0" << b({4, 7}) + "000" + b({27}) + "X005 16 3" + b({18});
    // The three address dialog rows empty one field each. The sign address comes first, the alarm
    // seconds follow U, and the message number follows the byte 10.
    QTest::newRow("address dialog: emptied sign address")
        << int(ActivateMessage) << "SpinEdit1" << 99 << "" << "0" << b({4, 7}) + "000" + b({27}) + "U03" + b({10}) + "12" + b({18});
    QTest::newRow("address dialog: emptied message number")
        << int(ActivateMessage) << "SpinEdit2" << 99 << "" << "0" << b({4, 7}) + "005" + b({27}) + "U03" + b({10}) + "00" + b({18});
    QTest::newRow("address dialog: emptied alarm seconds")
        << int(ActivateMessage) << "SpinEdit3" << 3 << "" << "0" << b({4, 7}) + "005" + b({27}) + "U00" + b({10}) + "12" + b({18});
    // The literals are split after \x02 because a hex escape takes in all the hex digits that
    // follow it, and the address would become part of the escape. The base address 0 gives 000 for
    // the text A and 001 for B.
    QTest::newRow("static: emptied base address")
        << int(Static) << "SpinEdit1" << 999 << "" << "0" << QByteArray("\x02" "000A\x03\x02" "001B\x03");
    QTest::newRow("numeric: emptied address")
        << int(Numeric) << "SpinEdit1" << 999 << "" << "0" << QByteArray("\x02" "005\x03");
    QTest::newRow("rate counter: emptied hours")
        << int(RateCounterIncrement) << "SpinEdit2" << 99 << "" << "0" << QByteArray("\x02" "0100020345\x03");
    // The address 00 is followed directly by the 500 that fillTypically() puts into Edit1.
    QTest::newRow("rate counter: emptied address of a preset")
        << int(RateCounterPreset) << "SpinEdit1" << 99 << "" << "0" << QByteArray("\x02" "00500\r");
}

// The operator types into a number field of the real dialog and sends with
// the keyboard: the field shows the number its text stands for, and that
// number reaches the sign, never the one the field held before.
void TestTypedValues::typedNumberIsSentAsShown()
{
    QFETCH(int, command);
    QFETCH(QString, field);
    QFETCH(int, before);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QByteArray, frame);
    // Sign configuration asks for a password before its own dialog opens, so this answer has to be
    // queued ahead of the other one.
    if (command == SignConfiguration) {
        AnswerDialog<TGetPassDlg>(m_sign->app.prompts, [](TGetPassDlg *dialog) {
            dialog->Edit1->setText(QStringLiteral("7474"));
            dialog->OKBtn->click();
        });
    }
    QString shownWhenSent;
    // A failed QVERIFY or QCOMPARE in here returns from the lambda only; the test function itself
    // goes on to compare the frame.
    AnswerDialog<QDialog>(m_sign->app.prompts, [&](QDialog *dialog) {
        QVERIFY(showForReal(dialog));
        fillTypically(Command(command), dialog);
        auto *spin = dialog->findChild<SpinField *>(field);
        QVERIFY(spin);
        // Has to follow fillTypically(), which may set the same field, and come before the typing,
        // so that the earlier number is there to be sent by mistake.
        spin->setValue(before);
        typeInto(spin, typed);
        // The text must still be as typed at this point, even when out of range; the correction
        // belongs to the sending.
        QCOMPARE(shownBy(spin), typed);
        sendFrom(Command(command), dialog, spin);
        shownWhenSent = shownBy(spin);
    });

    QCOMPARE(m_sign->sentBy([&] { run(Command(command)); }, frame), frame);
    QCOMPARE(shownWhenSent, shown);
    QVERIFY(m_sign->app.prompts.shown.isEmpty());
    // An answer left in the queue would mean that an expected dialog never opened.
    QVERIFY(m_sign->app.prompts.dialogs.empty());
}

// The file has to exist and its name be queued before FormActivate(), which asks for the file.
// Returns false if no file was taken or the window did not become active.
bool TestTypedValues::openScheduler()
{
    QByteArray emptySlots;
    for (int k = 0; k < 32; ++k)
        emptySlots += "99 1 97 99 0 0\r\n";
    writeFile(scheduleFile(), emptySlots);
    m_sign->app.prompts.fileNames.push_back(scheduleFile());
    SchedulerDlg->FormActivate();
    if (!SchedulerDlg->FileChosen)
        return false;
    return showForReal(SchedulerDlg);
}

// The slot text is the six edits in order without padding, starting from 12 25 99 8 30 200 with
// one of them replaced.
void TestTypedValues::typedNumberIsScheduledAsShown_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("slot"); // slot 00 of the file Done writes
    // Empty counts as 0 and is then raised to the lowest month, 1. The year, whose range starts at
    // 0, stays 0 when emptied.
    QTest::newRow("emptied month") << "SpinEdit1" << "" << "1" << QByteArray("1 25 99 8 30 200");
    QTest::newRow("day 0") << "SpinEdit2" << "0" << "1" << QByteArray("12 1 99 8 30 200");
    QTest::newRow("day 45") << "SpinEdit2" << "45" << "31" << QByteArray("12 31 99 8 30 200");
    QTest::newRow("emptied year") << "SpinEdit3" << "" << "0" << QByteArray("12 25 0 8 30 200");
    QTest::newRow("hour 30") << "SpinEdit4" << "30" << "23" << QByteArray("12 25 99 23 30 200");
    QTest::newRow("minute 75") << "SpinEdit5" << "75" << "59" << QByteArray("12 25 99 8 59 200");
    QTest::newRow("message 999") << "SpinEdit6" << "999" << "255" << QByteArray("12 25 99 8 30 255");
    // A field that took only two digits would keep 20, which is a valid year; the whole number is
    // cut to 99 instead.
    QTest::newRow("year 2026, not 20") << "SpinEdit3" << "2026" << "99" << QByteArray("12 25 99 8 30 200");
    QTest::newRow("day 100") << "SpinEdit2" << "100" << "31" << QByteArray("12 31 99 8 30 200");
    QTest::newRow("minute typed in range") << "SpinEdit5" << "7" << "7" << QByteArray("12 25 99 8 7 200");
}

// The operator tabs from the typed edit to Change and presses Return: Change
// takes the edits as they show once corrected, and Done, pressed the same
// way, writes that slot to the file.
void TestTypedValues::typedNumberIsScheduledAsShown()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QByteArray, slot);
    QVERIFY(openScheduler());
    // Change writes to the selected row, and row 0 is the first line of the file, the one compared
    // at the end.
    SchedulerDlg->ListBox1->setCurrentRow(0);
    const int typical[] = {12, 25, 99, 8, 30, 200};
    SpinField *const edits[] = {SchedulerDlg->SpinEdit1, SchedulerDlg->SpinEdit2, SchedulerDlg->SpinEdit3,
                                SchedulerDlg->SpinEdit4, SchedulerDlg->SpinEdit5, SchedulerDlg->SpinEdit6};
    for (int i = 0; i < 6; ++i)
        edits[i]->setValue(typical[i]);
    auto *spin = SchedulerDlg->findChild<SpinField *>(field);
    QVERIFY(spin);
    typeInto(spin, typed);

    KeyboardUser user(SchedulerDlg);
    QVERIFY(user.tabTo(SchedulerDlg->Button2));
    user.press(Qt::Key_Return);
    // Compared before Done is pressed, so it is Change, or leaving the field on the way to it,
    // that must have corrected the text.
    QCOMPARE(shownBy(spin), shown);
    QVERIFY(user.tabTo(SchedulerDlg->CancelBtn));
    user.press(Qt::Key_Return);

    QVERIFY(!SchedulerDlg->isVisible());
    const QByteArray file = readFile(scheduleFile());
    QCOMPARE(file.left(file.indexOf("\r\n")), slot);
}

void TestTypedValues::emptiedScheduleAddressIsSentAsZero()
{
    QVERIFY(openScheduler());
    SchedulerDlg->SpinEdit7->setValue(1234);
    typeInto(SchedulerDlg->SpinEdit7, QString());
    // The address 000 followed by the 32 empty slots, M00 to M31, and the closing byte 18; an
    // address still holding 1234 would show in the first digits.
    QByteArray frame = b({4, 7}) + "000";
    for (int k = 0; k < 32; ++k)
        frame += emptySlotRecord(k);
    frame += b({18});

    KeyboardUser user(SchedulerDlg);
    QVERIFY(user.tabTo(SchedulerDlg->Button1));
    QCOMPARE(m_sign->sentBy([&] { user.press(Qt::Key_Return); }, frame), frame);
    QCOMPARE(shownBy(SchedulerDlg->SpinEdit7), QStringLiteral("0"));
    user.press(Qt::Key_Escape);
}

QTEST_MAIN(TestTypedValues)
#include "tst_typedvalues.moc"
