/*
 * Drives the scheduler dialog through its list, spin boxes and buttons, and checks what it shows,
 * writes and sends. Each test gets a new fixture with fake prompts, clock and line, a zeroed
 * global slot table and a new dialog. File names are queued in the prompts before the dialog asks
 * for one; it is then activated directly, or run with exec when closing matters. In the exec tests
 * a zero timer acts from inside the dialog's event loop, and most results are checked after exec
 * returns.
 */
#include "tools/schedulerdlg.h"

#include "platform/ui/spinfield.h"
#include "tests/link/sendingdialogdriver.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/keyboarduser.h"
#include "tests/support/testfiles.h"
#include "tests/tools/listboxlines.h"
#include "tests/tools/toolfixture.h"
#include "tools/scheduleslot.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace tessaly;
using namespace tessaly::test;

namespace {

using Icon = OperatorPrompts::Icon;

// 32 lines of the same slot.
QByteArray fileOf(const QByteArray &line)
{
    QByteArray bytes;
    for (int k = 0; k < 32; ++k)
        bytes += line + "\r\n";
    return bytes;
}

// Reads the six fields in slot order, month to message number, so a list can be compared with the
// numbers of a file line.
QList<int> edits(const TSchedulerDlg &dialog)
{
    return {dialog.SpinEdit1->value(), dialog.SpinEdit2->value(), dialog.SpinEdit3->value(),
            dialog.SpinEdit4->value(), dialog.SpinEdit5->value(), dialog.SpinEdit6->value()};
}

// Expects six values in the order edits returns them. A spin box clamps what lies outside its
// range, so callers must stay within it.
void setEdits(TSchedulerDlg &dialog, const QList<int> &values)
{
    QSpinBox *spins[] = {dialog.SpinEdit1, dialog.SpinEdit2, dialog.SpinEdit3,
                         dialog.SpinEdit4, dialog.SpinEdit5, dialog.SpinEdit6};
    for (int i = 0; i < 6; ++i)
        spins[i]->setValue(values[i]);
}

} // namespace

// Tests share nothing but the members below, which init builds and cleanup takes down around each
// test and data row.
class TestSchedulerDlg : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void sendAllNowSendsOneFrame();
    void openingThatEndsAtOnce_data();
    void openingThatEndsAtOnce();
    void newFileShowsEmptySlotsAndDoneWritesThem();
    void existingEmptyFileShowsDatedSlots();
    void selectingChangeAndDelete();
    void clickingTheSelectedSlotLoadsItAgain();
    void sendFailureIsTold();
    void frameBeyondItsBoundsIsRefused();
    void failingDoneKeepsTheSchedulerOpen();
    void returnPressesOnlyAFocusedButton();
    void escapeIsDoneAndTheCloseBoxWritesNothing_data();
    void escapeIsDoneAndTheCloseBoxWritesNothing();

private:
    QString path(const QString &name) const { return m_tools->path(name); }
    // Opens the dialog without showing it, on a file (or cancelled).
    void open(const std::optional<QString> &file);

    std::unique_ptr<ToolFixture> m_tools;
    // Points into m_tools and is valid only as long as that fixture lives.
    FakePrompts *m_prompts = nullptr;
    std::unique_ptr<TSchedulerDlg> m_dialog;
};

void TestSchedulerDlg::init()
{
    m_tools = std::make_unique<ToolFixture>();
    m_prompts = &m_tools->prompts;
    // The slots are global and outlive the dialog. Without this reset the fields left by one test
    // would show up in the next, since emptying a slot keeps some of them.
    ScheduleSlots = {};
    m_dialog = std::make_unique<TSchedulerDlg>();
}

void TestSchedulerDlg::cleanup()
{
    // The dialog goes before the fixture it was made under, and the pointer into the fixture is
    // cleared before the fixture is destroyed.
    m_dialog.reset();
    m_prompts = nullptr;
    m_tools.reset();
}

void TestSchedulerDlg::open(const std::optional<QString> &file)
{
    // The name must be queued first, because activation is what asks for the file. An empty
    // optional stands for a cancelled file dialog.
    m_prompts->fileNames.push_back(file);
    m_dialog->FormActivate();
}

void TestSchedulerDlg::sendAllNowSendsOneFrame()
{
    QByteArray file = fileOf("99 1 97 99 0 0");
    // The new text is padded to the 16 bytes it replaces; its last space ends up in front of slot
    // 1's line, where reading ignores it.
    file.replace(0, 16, "99 5 96 7 5 3\r\n ");
    writeFile(path(QStringLiteral("My Schedule.sct")), file);
    open(path(QStringLiteral("My Schedule.sct")));
    // Slot 31 changed, slot 00 deleted: what goes out is what the dialog holds, unwritten.
    m_dialog->ListBox1->setCurrentRow(31);
    setEdits(*m_dialog, {12, 25, 99, 8, 0, 200});
    m_dialog->Button2->click();
    m_dialog->ListBox1->setCurrentRow(0);
    m_dialog->Button3->click();
    m_dialog->SpinEdit7->setValue(5);
    const int executedBefore = int(m_prompts->executed.size());
    // Has to be arranged before the click, which runs the sending dialog before it returns.
    AnswerSendingDialog(*m_prompts, m_tools->clock, nullptr);

    m_dialog->Button1->click();

    // Slot 00 was deleted, which sets only month and hour to 99: from 99 5 96 7 5 3 it becomes 99
    // 05 96 99 05 03 and is still sent.
    QByteArray frame = "\x04\x07" "005" "\x1BM00 99 05 96 99 05 03";
    for (int k = 1; k < 31; ++k)
        frame += "\x1BM" + QByteArray::number(k).rightJustified(2, '0') + " 99 01 97 99 00 00";
    frame += "\x1BM31 12 25 99 08 00 200\x12";
    // Keeps the event loop running until the bytes have arrived or the wait times out, as they may
    // still be on their way when the click returns.
    QTRY_COMPARE(m_tools->line.received(), frame);
    QCOMPARE(m_prompts->executed.size(), executedBefore + 1);
    QVERIFY(m_prompts->shown.isEmpty());
    // Sending doesn't save: the file still has its old contents despite the change and the
    // deletion.
    QCOMPARE(readFile(path(QStringLiteral("My Schedule.sct"))), file);
}

void TestSchedulerDlg::openingThatEndsAtOnce_data()
{
    QTest::addColumn<int>("choice"); // 0 cancelled, 1 a value that is no number, 2 a folder
    QTest::addColumn<QString>("told");
    QTest::newRow("cancelled") << 0 << QString();
    QTest::newRow("a value that is no number") << 1 << "Invalid numeric input";
    QTest::newRow("a file that cannot be read") << 2 << "Cannot open file";
}

// The scheduler ends before it shows, writes nothing and leaves every slot
// empty, keeping their other fields.
void TestSchedulerDlg::openingThatEndsAtOnce()
{
    QFETCH(int, choice);
    QFETCH(QString, told);
    // Gives slot 3 fields that can be recognised later: emptying turns month 4 and hour 7 into 99,
    // while day 5 and message 9 must survive.
    ScheduleSlots[3] = {4, 5, 6, 7, 8, 9};
    const QString file = path(QStringLiteral("s.sct"));
    // The first line is good and the second fails at its last value, so the test also shows that
    // slot 0 isn't filled from a file that is refused.
    const QByteArray content = "1 2 3 4 5 6\r\n1 2 3 4 5 six\r\n";
    if (choice == 1)
        writeFile(file, content);
    if (choice == 2)
        QVERIFY(QDir().mkpath(file));
    m_prompts->fileNames.push_back(choice == 0 ? std::nullopt : std::optional<QString>(file));
    // Had it shown, this would end the showing with -1.
    QTimer::singleShot(0, m_dialog.get(), [&] { m_dialog->QDialog::done(-1); });

    QCOMPARE(m_dialog->exec(), int(QDialog::Rejected));

    QVERIFY(!m_dialog->FileChosen);
    QCOMPARE(m_prompts->fileDialogs.size(), 1);
    QCOMPARE(m_prompts->fileDialogs[0].caption, QStringLiteral("Open/Create Scheduling File"));
    QCOMPARE(m_prompts->fileDialogs[0].filter, QStringLiteral("Scheduling Messages (*.sct)"));
    QCOMPARE(m_prompts->fileDialogs[0].defaultSuffix, QStringLiteral("sct"));
    // Cancelling is the operator's own choice and shows no message; the two failures show exactly
    // one.
    QCOMPARE(m_prompts->shown.size(), told.isEmpty() ? 0 : 1);
    if (!told.isEmpty()) {
        QCOMPARE(m_prompts->shown[0].icon, Icon::Error);
        QVERIFY2(m_prompts->shown[0].text.startsWith(told), qPrintable(m_prompts->shown[0].text));
    }
    for (const TScheduleSlot &slot : ScheduleSlots)
        QVERIFY(IsEmptySlot(slot));
    QCOMPARE(ScheduleSlots[3].Day, std::uint16_t(5));
    QCOMPARE(ScheduleSlots[3].MsgNum, std::uint16_t(9));
    if (choice == 1)
        QCOMPARE(readFile(file), content);
}

void TestSchedulerDlg::newFileShowsEmptySlotsAndDoneWritesThem()
{
    // Left over from earlier use: a new file doesn't clear these fields, it only marks the slot
    // empty.
    ScheduleSlots[1] = {12, 25, 99, 8, 30, 200};
    const QString file = path(QStringLiteral("new.sct"));
    open(file);

    QCOMPARE(ListBoxLines(m_dialog->ListBox1).size(), 32);
    QCOMPARE(ListBoxLines(m_dialog->ListBox1).first(), QStringLiteral("00 - Nothing in Slot"));
    QCOMPARE(ListBoxLines(m_dialog->ListBox1).last(), QStringLiteral("31 - Nothing in Slot"));
    // Choosing a new name doesn't create the file; it first appears when Done writes it.
    QVERIFY(!QFile::exists(file));
    QVERIFY(m_dialog->ListBox1->selectedItems().isEmpty());

    m_dialog->CancelBtn->click();

    QByteArray expected = fileOf("99 0 0 99 0 0");
    // Each line of the empty schedule takes 13 + 2 = 15 bytes, so offset 15 is slot 1. Its month
    // and hour are 99 and its day, year, minute and message are those set above.
    expected.replace(15, 15, "99 25 99 99 30 200\r\n");
    QCOMPARE(readFile(file), expected);
}

// An existing file with no numbers reads as zeros, and month 0 is not the 99 of an empty slot. The
// list therefore shows dated lines, unlike for a file that doesn't exist yet.
void TestSchedulerDlg::existingEmptyFileShowsDatedSlots()
{
    writeFile(path(QStringLiteral("empty.sct")), QByteArray());
    open(path(QStringLiteral("empty.sct")));

    QCOMPARE(ListBoxLines(m_dialog->ListBox1).first(), QStringLiteral("00 - Date: 00/00/00, Time: 00:00, Msg#: 00"));
    QCOMPARE(ListBoxLines(m_dialog->ListBox1).last(), QStringLiteral("31 - Date: 00/00/00, Time: 00:00, Msg#: 00"));
}

void TestSchedulerDlg::selectingChangeAndDelete()
{
    QByteArray file = fileOf("99 1 97 99 0 0");
    file.replace(4 * 16, 16, "99 1 97 7 5 3\r\n ");
    writeFile(path(QStringLiteral("s.sct")), file);
    open(path(QStringLiteral("s.sct")));
    QCOMPARE(ListBoxLines(m_dialog->ListBox1)[4], QStringLiteral("04 - Everyday, Time: 07:05, Msg#:03"));

    // A slot with something in it fills the edits; an empty one leaves them.
    m_dialog->ListBox1->setCurrentRow(4);
    QCOMPARE(edits(*m_dialog), (QList<int> {99, 1, 97, 7, 5, 3}));
    m_dialog->ListBox1->setCurrentRow(9);
    QCOMPARE(edits(*m_dialog), (QList<int> {99, 1, 97, 7, 5, 3}));
    m_dialog->SpinEdit1->setValue(12);
    m_dialog->Button2->click();
    // Only the month was edited; the other five values are still those loaded from slot 4, as
    // selecting the empty slot 9 left the edits alone.
    QCOMPARE(ListBoxLines(m_dialog->ListBox1)[9], QStringLiteral("09 - Date: 12/01/97, Time: 07:05, Msg#: 03"));

    // Nothing is selected afterwards: a second Change or a Delete does nothing.
    QVERIFY(m_dialog->ListBox1->selectedItems().isEmpty());
    // A different month makes an unwanted second Change visible: the line would no longer begin
    // with date 12.
    m_dialog->SpinEdit1->setValue(5);
    m_dialog->Button2->click();
    m_dialog->Button3->click();
    QCOMPARE(ListBoxLines(m_dialog->ListBox1)[9], QStringLiteral("09 - Date: 12/01/97, Time: 07:05, Msg#: 03"));

    m_dialog->ListBox1->setCurrentRow(4);
    m_dialog->Button3->click();
    QCOMPARE(ListBoxLines(m_dialog->ListBox1)[4], QStringLiteral("04 - Nothing in Slot"));
    QVERIFY(m_prompts->shown.isEmpty());
    // Done writes what the dialog holds; the deleted slot keeps its other fields.
    m_dialog->CancelBtn->click();
    const QList<QByteArray> lines = readFile(path(QStringLiteral("s.sct"))).split('\n');
    // Slot 4 was 99 1 97 7 5 3; deleting it changed the hour to 99 and left minute 5 and message
    // 3.
    QCOMPARE(lines[4], QByteArray("99 1 97 99 5 3\r"));
    QCOMPARE(lines[9], QByteArray("12 1 97 7 5 3\r"));
}

void TestSchedulerDlg::clickingTheSelectedSlotLoadsItAgain()
{
    QByteArray file = fileOf("99 1 97 99 0 0");
    file.replace(4 * 16, 16, "99 1 97 7 5 3\r\n ");
    writeFile(path(QStringLiteral("s.sct")), file);
    open(path(QStringLiteral("s.sct")));
    // The list has to be on screen, so that the item has a place and the mouse click reaches it.
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    const QPoint line = m_dialog->ListBox1->visualItemRect(m_dialog->ListBox1->item(4)).center();
    QTest::mouseClick(m_dialog->ListBox1->viewport(), Qt::LeftButton, {}, line);
    QCOMPARE(edits(*m_dialog), (QList<int> {99, 1, 97, 7, 5, 3}));
    // All six values differ from those of slot 4, so each edit must be loaded again to pass.
    setEdits(*m_dialog, {12, 24, 98, 20, 45, 100});

    // The row is already current, so this click changes no selection; loading must answer to the
    // click itself.
    QTest::mouseClick(m_dialog->ListBox1->viewport(), Qt::LeftButton, {}, line);

    QCOMPARE(edits(*m_dialog), (QList<int> {99, 1, 97, 7, 5, 3}));
    m_dialog->hide();
}

void TestSchedulerDlg::sendFailureIsTold()
{
    // Maps the port to a device that doesn't exist, so opening it fails. The message must name
    // that device as well as give the general text.
    m_tools->env.writeSettingsFile(QStringLiteral("ports.ini"), "[Ports]\nCOM1=/dev/tessaly-no-such-port\n");
    open(path(QStringLiteral("s.sct")));
    AnswerSendingDialog(*m_prompts, m_tools->clock, nullptr);

    m_dialog->Button1->click();

    QCOMPARE(m_prompts->shown.size(), 1);
    QCOMPARE(m_prompts->shown[0].icon, Icon::Error);
    QVERIFY(m_prompts->shown[0].text.startsWith(QStringLiteral("Error using COM Port. May be in use by another task.")));
    QVERIFY(m_prompts->shown[0].text.contains(QStringLiteral("/dev/tessaly-no-such-port")));
}

void TestSchedulerDlg::frameBeyondItsBoundsIsRefused()
{
    QByteArray file = fileOf("99 1 97 99 0 0");
    // Slots 08 to 15 at 65,535 throughout: their group would take 320 bytes.
    QList<QByteArray> lines = file.split('\n');
    // Each of these records takes 4 + 6 * 6 = 40 bytes, well over what a group of eight may hold.
    // The CR is written here because splitting at LF left it on the lines.
    for (int k = 8; k < 16; ++k)
        lines[k] = "65535 65535 65535 65535 65535 65535\r";
    writeFile(path(QStringLiteral("wide.sct")), lines.join('\n'));
    open(path(QStringLiteral("wide.sct")));
    // Such values are still accepted and listed; only sending refuses them.
    QCOMPARE(ListBoxLines(m_dialog->ListBox1)[8], QStringLiteral("08 - Date: 65535/65535/65535, Time: 65535:65535, Msg#: 65535"));

    m_dialog->Button1->click();

    QCOMPARE(m_prompts->shown.size(), 1);
    QVERIFY2(m_prompts->shown[0].text.contains(QStringLiteral("slot 08")), qPrintable(m_prompts->shown[0].text));
    QVERIFY(m_prompts->executed.isEmpty());
    // The refusal comes before any sending dialog. Moving the clock on gives a delayed
    // transmission the chance to show itself.
    m_tools->clock.advance(3000);
    QCOMPARE(m_tools->line.received(), QByteArray());
}

// The scheduler shown for real: a Done whose write fails tells why and stays
// open with its slots; the close box then leaves without writing.
void TestSchedulerDlg::failingDoneKeepsTheSchedulerOpen()
{
    const QString file = path(QStringLiteral("s.sct"));
    const QByteArray content = fileOf("99 1 97 99 0 0");
    writeFile(file, content);
    m_prompts->fileNames.push_back(file);
    bool openAfterFailure = false;
    QString changedLine;
    QTimer::singleShot(0, m_dialog.get(), [&] {
        m_dialog->ListBox1->setCurrentRow(2);
        setEdits(*m_dialog, {99, 1, 97, 6, 30, 1});
        m_dialog->Button2->click();
        {
            const FileSizeLimit limit(8);
            QVERIFY(limit.isValid());
            m_dialog->CancelBtn->click();
        }
        openAfterFailure = m_dialog->isVisible();
        changedLine = m_dialog->ListBox1->item(2)->text();
        m_dialog->close();
        // Ends exec if the close box didn't, so the test fails instead of hanging. The qualified
        // call bypasses any override in the dialog, and -1 differs from Rejected.
        if (m_dialog->isVisible())
            m_dialog->QDialog::done(-1);
    });

    QCOMPARE(m_dialog->exec(), int(QDialog::Rejected));

    QVERIFY(openAfterFailure);
    QCOMPARE(changedLine, QStringLiteral("02 - Everyday, Time: 06:30, Msg#:01"));
    QCOMPARE(m_prompts->shown.size(), 1);
    QCOMPARE(m_prompts->shown[0].icon, Icon::Error);
    QVERIFY2(m_prompts->shown[0].text.contains(file), qPrintable(m_prompts->shown[0].text));
    // The failed write must leave the old file whole, not cut short at the limit.
    QCOMPARE(readFile(file), content);
}

// The scheduler has no default button: Return in a field presses none of
// Change, Delete and Send All Now!; on a button it presses that button.
void TestSchedulerDlg::returnPressesOnlyAFocusedButton()
{
    const QString file = path(QStringLiteral("s.sct"));
    writeFile(file, fileOf("99 1 97 99 0 0"));
    m_prompts->fileNames.push_back(file);
    bool active = false;
    bool reachedField = false;
    bool openAfterReturnInField = false;
    QString slotAfterReturnInField;
    bool reachedDone = false;
    // The outcomes are stored in locals, which outlive the lambda because exec runs within their
    // scope, and are checked once it has returned.
    QTimer::singleShot(0, m_dialog.get(), [&] {
        KeyboardUser user(m_dialog.get());
        active = user.isActive();
        m_dialog->ListBox1->setCurrentRow(2);
        reachedField = user.tabTo(m_dialog->SpinEdit4);
        // Steps the hour field before Return is pressed, with slot 2 selected, so that Change
        // would have both a slot and an edited value to act on.
        user.press(Qt::Key_Up);
        user.press(Qt::Key_Return);
        openAfterReturnInField = m_dialog->isVisible();
        slotAfterReturnInField = m_dialog->ListBox1->item(2)->text();
        reachedDone = user.tabTo(m_dialog->CancelBtn);
        user.press(Qt::Key_Return);
        if (m_dialog->isVisible())
            m_dialog->QDialog::done(-1);
    });

    QCOMPARE(m_dialog->exec(), int(QDialog::Rejected));

    QVERIFY(active);
    QVERIFY(reachedField);
    QVERIFY(openAfterReturnInField);
    QCOMPARE(slotAfterReturnInField, QStringLiteral("02 - Nothing in Slot"));
    QVERIFY(reachedDone);
    // Done writes the slot as it was read, so the edited hour never got from the field into the
    // schedule.
    QCOMPARE(readFile(file).split('\n')[2], QByteArray("99 1 97 99 0 0\r"));
    QVERIFY(m_prompts->executed.isEmpty());
    QVERIFY(m_prompts->shown.isEmpty());
    m_tools->clock.advance(3000);
    QCOMPARE(m_tools->line.received(), QByteArray());
}

void TestSchedulerDlg::escapeIsDoneAndTheCloseBoxWritesNothing_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Esc") << true;
    QTest::newRow("close box") << false;
}

void TestSchedulerDlg::escapeIsDoneAndTheCloseBoxWritesNothing()
{
    QFETCH(bool, escape);
    const QString file = path(QStringLiteral("s.sct"));
    m_prompts->fileNames.push_back(file);
    // Both ways out make exec return Rejected, so the result can't tell them apart; only the file
    // can.
    QTimer::singleShot(0, m_dialog.get(), [&] {
        if (escape)
            QTest::keyClick(m_dialog.get(), Qt::Key_Escape);
        else
            m_dialog->close();
        if (m_dialog->isVisible())
            m_dialog->QDialog::done(-1);
    });

    QCOMPARE(m_dialog->exec(), int(QDialog::Rejected));

    QCOMPARE(readFile(file), escape ? fileOf("99 0 0 99 0 0") : QByteArray());
    // Checked separately because the contents would also compare as empty if the close box had
    // created a file of no bytes.
    QCOMPARE(QFile::exists(file), escape);
}

// The dialog needs widgets, so this main function sets up a full application rather than a core
// one.
QTEST_MAIN(TestSchedulerDlg)
#include "tst_schedulerdlg.moc"
