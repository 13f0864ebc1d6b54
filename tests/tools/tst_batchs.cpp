/*
 * Works the batch editor as an operator would, and checks its list, its messages, the files it
 * writes and the bytes it sends. The operator is scripted: a test queues file names, dialog
 * handlers and button answers in the order in which the editor will ask for them, and only then
 * presses the button. The sending goes to a pseudo-terminal, or to a fake port, fake network
 * client or recording printer where a transmission has to go wrong in a set way. The editor shares
 * the address dialog, the sending dialog and the port settings with the rest of the program
 * through globals, so init() and cleanup() set them up and take them down around each test and
 * data row.
 */
#include "tools/batchs.h"

#include "link/pservdlg.h"
#include "link/sigdlg.h"
#include "platform/ui/helpviewer.h"
#include "tests/link/sendingdialogdriver.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/keyboarduser.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/shownastext.h"
#include "tests/support/testfiles.h"
#include "tests/tools/listboxlines.h"
#include "tests/tools/toolfixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace tessaly;
using namespace tessaly::test;

namespace {

using Icon = OperatorPrompts::Icon;

const QString kPortOpenError = QStringLiteral("Cannot open Comm port. May be in use by another task.");

// The operator fills the address and message dialog and presses OK.
void answerSigdlg(FakePrompts &prompts, int address, int number)
{
    // The handler runs later, when the editor executes the dialog, so it captures the numbers by
    // value. A dialog of another kind is rejected, which keeps a wrong order of dialogs from
    // passing as an OK.
    prompts.dialogs.push_back([=](QDialog *dialog) {
        auto *sigdlg = qobject_cast<TSigdlg *>(dialog);
        if (!sigdlg)
            return int(QDialog::Rejected);
        // Starts from the values in the dialog, so the urgent flag and the alarm stay as they
        // were.
        SigdlgValues values = sigdlg->values();
        values.signAddress = address;
        values.messageNumber = number;
        sigdlg->setValues(values);
        return int(QDialog::Accepted);
    });
}

} // namespace

class TestBatchs : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void executeSendsTheBatchAsOneTransmission();
    void executeLeavesTheLastCommandInTheDialogs();
    void addRepeatsUntilCancelled_data();
    void addRepeatsUntilCancelled();
    void openingReplacesTheListOnlyByAnExistingFile_data();
    void openingReplacesTheListOnlyByAnExistingFile();
    void batchFileThatCannotBeReadIsNeverOverwritten();
    void pathThatLooksLikeMarkupIsShownAsItStands();
    void zeroByteInACommandKeepsEveryCommand();
    void editPresetsTheDialogsAndReplacesTheLine();
    void editOfAnUnreadableCommandShowsNoDialog();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void executeSendsNothing_data();
    void executeSendsNothing();
    void portThatCannotBeOpenedIsToldAndNotCalledSent();
    void sentOnlyWhenEveryByteArrived_data();
    void sentOnlyWhenEveryByteArrived();
    void closeQuestion_data();
    void closeQuestion();
    void failedSaveKeepsTheEditorOpen();
    void helpShowsTheEditorsTopic();

private:
    QString path(const QString &name) const { return m_tools->path(name); }
    QString writeMessage(const QString &name, const QByteArray &text);
    // Opens the editor on a batch file (or on none).
    void open(const std::optional<QString> &batchFile);
    void addCommand(const QString &messageFile, int address, int number);

    // Has to outlive the editor, whose prompts and port it provides; cleanup() keeps that order.
    std::unique_ptr<ToolFixture> m_tools;
    // Points into *m_tools and is valid only between init() and cleanup().
    FakePrompts *m_prompts = nullptr;
    std::unique_ptr<Tbatchs> m_editor;
};

void TestBatchs::init()
{
    m_tools = std::make_unique<ToolFixture>();
    m_prompts = &m_tools->prompts;
    // QFile makes no folders, so without this writeFile() would write nothing into "My Signs" and
    // say nothing of it. The space in the name also puts a space into the send commands.
    QVERIFY(QDir().mkpath(path(QStringLiteral("My Signs"))));
    Sigdlg = new TSigdlg;
    // Made after Sigdlg and destroyed before it, so the global dialog is there for the whole life
    // of the editor.
    m_editor = std::make_unique<Tbatchs>();
}

void TestBatchs::cleanup()
{
    // Takes things down in the reverse order of init(): the editor first, the fixture that holds
    // the prompts last.
    m_editor.reset();
    delete Sigdlg;
    Sigdlg = nullptr;
    m_prompts = nullptr;
    m_tools.reset();
}

QString TestBatchs::writeMessage(const QString &name, const QByteArray &text)
{
    const QString file = path(name);
    writeFile(file, text);
    return file;
}

void TestBatchs::open(const std::optional<QString> &batchFile)
{
    // Activating the form asks for the batch file at once, so the answer has to be waiting. No
    // value means that the operator cancels.
    m_prompts->fileNames.push_back(batchFile);
    m_editor->FormActivate();
}

void TestBatchs::addCommand(const QString &messageFile, int address, int number)
{
    m_prompts->fileNames.push_back(messageFile);
    answerSigdlg(*m_prompts, address, number);
    // Add asks for another file after each command, so a cancelled file dialog is needed to end it
    // after one.
    m_prompts->fileNames.push_back(std::nullopt);
    m_editor->Button1Click();
}

void TestBatchs::executeSendsTheBatchAsOneTransmission()
{
    const QString first = writeMessage(QStringLiteral("My Signs/lobby door.msg"), "Scroll \\LOBBY\\.\r\n");
    // Only the path is made; the file is never written, so its command must be skipped at Execute.
    const QString second = path(QStringLiteral("My Signs/gone.msg"));
    const QString third = writeMessage(QStringLiteral("My Signs/sale.msg"), "Jump \\SALE\\.\r\n");
    const QString batchFile = path(QStringLiteral("My Signs/front.bsd"));
    open(batchFile);
    addCommand(first, 3, 12);
    addCommand(second, 5, 1);
    addCommand(third, 7, 5);
    // The urgent flag and alarm as the address dialog holds them at Execute.
    Sigdlg->setValues({0, 0, true, 4});
    // Drops what was shown while the commands were added, so that only the messages of Execute are
    // compared.
    m_prompts->shown.clear();
    const int executedBefore = int(m_prompts->executed.size());
    AnswerSendingDialog(*m_prompts, m_tools->clock, nullptr);

    m_editor->Button4Click();

    // The bytes pass through a pseudo-terminal and may arrive after Button4Click() has returned,
    // so the comparison is retried for a while. Signs 3 and 7 follow each other directly, each
    // with alarm 4 as "04"; sign 5 is absent because its file is missing.
    QTRY_COMPARE(m_tools->line.received(), QByteArray("\x04\x07" "003\x1BU04\x0A" "12LOBBY\x12"
                                                "\x04\x07" "007\x1BU04\x0A" "05\x09SALE\x01\x12"));
    // One more dialog for two messages: the batch goes out in a single sending, not one for each
    // command.
    QCOMPARE(m_prompts->executed.size(), executedBefore + 1);
    QCOMPARE(m_prompts->texts(), (QStringList {second + " does not exist and will be ignored.",
                                               batchFile + " batch file was sent."}));
    QCOMPARE(m_prompts->shown[0].icon, Icon::Error);
    QCOMPARE(m_prompts->shown[1].icon, Icon::Information);
    // The address dialog holds the last command; the list is as it was.
    QCOMPARE(Sigdlg->values().signAddress, 7);
    QCOMPARE(Sigdlg->values().messageNumber, 5);
    QVERIFY(Sigdlg->values().urgent);
    QCOMPARE(m_editor->ListBox1->count(), 3);
}

void TestBatchs::executeLeavesTheLastCommandInTheDialogs()
{
    // The test writes neither of these message files. What the dialogs hold afterwards comes from
    // the command as read, not from the file it names.
    writeFile(path(QStringLiteral("b.bsd")),
              "Send /signs/first.msg To Sign#03, Msg#12\r\nSend /signs/My Signs/last.msg To Sign#07, Msg#05\r\n");
    open(path(QStringLiteral("b.bsd")));
    AnswerSendingDialog(*m_prompts, m_tools->clock, nullptr);

    m_editor->Button4Click();

    QCOMPARE(Sigdlg->values().signAddress, 7);
    QCOMPARE(Sigdlg->values().messageNumber, 5);
    // The next Add's message file dialog starts at the last command's file.
    m_prompts->fileNames.push_back(std::nullopt);
    // The queued cancel ends Add at its first file dialog, which is enough to see where that
    // dialog starts.
    m_editor->Button1Click();
    QCOMPARE(m_prompts->fileDialogs.last().initialPath, QStringLiteral("/signs/My Signs/last.msg"));
}

void TestBatchs::addRepeatsUntilCancelled_data()
{
    QTest::addColumn<bool>("cancelAddress");
    QTest::newRow("file dialog cancelled") << false;
    QTest::newRow("address dialog cancelled") << true;
}

void TestBatchs::addRepeatsUntilCancelled()
{
    QFETCH(bool, cancelAddress);
    open(std::nullopt);
    const QString a = writeMessage(QStringLiteral("My Signs/a.msg"), "");
    const QString b = writeMessage(QStringLiteral("My Signs/b.msg"), "");
    m_prompts->fileNames = {a, b};
    // 0 and 99 are the ends of the two-digit range; in the list 0 has to appear as "00".
    answerSigdlg(*m_prompts, 0, 5);
    answerSigdlg(*m_prompts, 99, 10);
    if (cancelAddress)
        m_prompts->fileNames.push_back(a); // the address dialog that follows is rejected

    // After a and b the third file dialog finds no name left and counts as cancelled. In the other
    // row it gets a name, but no handler is left for the address dialog after it. Either way no
    // third command may be added.
    m_editor->Button1Click();

    QCOMPARE(ListBoxLines(m_editor->ListBox1), (QStringList {"Send " + a + " To Sign#00, Msg#05",
                                                 "Send " + b + " To Sign#99, Msg#10"}));
    QVERIFY(m_editor->Modified);
    // One dialog at opening and three from Add, in both rows.
    QCOMPARE(m_prompts->fileDialogs.size(), 4);
    const OperatorPrompts::FileDialogOptions &options = m_prompts->fileDialogs[1];
    QCOMPARE(options.caption, QStringLiteral("Select FileName to Send"));
    QCOMPARE(options.filter, QStringLiteral("Message Files (*.msg)"));
    QCOMPARE(options.defaultSuffix, QStringLiteral("msg"));
    QVERIFY(options.mustExist);
    // Each file dialog starts at the file chosen before.
    QCOMPARE(m_prompts->fileDialogs[2].initialPath, a);
}

void TestBatchs::openingReplacesTheListOnlyByAnExistingFile_data()
{
    QTest::addColumn<int>("choice"); // 0 cancelled, 1 a new name, 2 an existing file
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("list");
    const QStringList earlier {"Send earlier.msg To Sign#01, Msg#01"};
    QTest::newRow("cancelled") << 0 << "<no file>" << earlier;
    QTest::newRow("a new file") << 1 << "new.bsd" << earlier;
    // The empty string in the middle is an empty line of the file, which is kept as an entry of
    // its own.
    QTest::newRow("an existing file") << 2 << "old.bsd"
                                      << QStringList {"Send x.msg To Sign#02, Msg#03", "", "Send y z.msg To Sign#04, Msg#05"};
}

void TestBatchs::openingReplacesTheListOnlyByAnExistingFile()
{
    QFETCH(int, choice);
    QFETCH(QString, label);
    QFETCH(QStringList, list);
    writeFile(path(QStringLiteral("first.bsd")), "Send earlier.msg To Sign#01, Msg#01\r\n");
    open(path(QStringLiteral("first.bsd")));
    // The line ends are mixed on purpose: CR LF, a lone LF and a lone CR each end a line. This
    // gives three entries, the second of them empty, and the CR at the end adds no fourth.
    writeFile(path(QStringLiteral("old.bsd")), "Send x.msg To Sign#02, Msg#03\r\n\nSend y z.msg To Sign#04, Msg#05\r");

    open(choice == 0 ? std::nullopt : std::optional<QString>(path(choice == 1 ? "new.bsd" : "old.bsd")));

    QCOMPARE(ListBoxLines(m_editor->ListBox1), list);
    QCOMPARE(m_editor->Label3->text(), choice == 0 ? label : path(label));
    // A new name counts as a file name even though no such file exists yet.
    QCOMPARE(m_editor->HasFileName, choice != 0);
    QVERIFY(!m_editor->Modified);
    const OperatorPrompts::FileDialogOptions &options = m_prompts->fileDialogs.last();
    QCOMPARE(options.caption, QStringLiteral("Open/Create Batch File"));
    QCOMPARE(options.filter, QStringLiteral("Batch Send Files (*.bsd)"));
    QCOMPARE(options.defaultSuffix, QStringLiteral("bsd"));
    QVERIFY(!options.mustExist);
    // The dialog starts at the batch file opened before, whatever is chosen in it now.
    QCOMPARE(options.initialPath, path(QStringLiteral("first.bsd")));
    // Nothing is written at opening, and closing without changes writes nothing.
    QVERIFY(m_editor->FormClose());
    QVERIFY(!QFile::exists(path(QStringLiteral("new.bsd"))));
    QVERIFY(m_prompts->shown.isEmpty());
}

void TestBatchs::pathThatLooksLikeMarkupIsShownAsItStands()
{
    // The name has no closing tag, since a slash would divide the path. The file need not exist
    // for the label to show it.
    const QString file = path(QStringLiteral("<h1>LOBBY<br>.bsd"));

    open(file);

    QCOMPARE(m_editor->Label3->text(), file);
    // Comparing the text is not enough: a label that reads the markup returns the same string from
    // text().
    QVERIFY(ShowsAsItStands(m_editor->Label3));
}

void TestBatchs::batchFileThatCannotBeReadIsNeverOverwritten()
{
    writeFile(path(QStringLiteral("first.bsd")), "Send earlier.msg To Sign#01, Msg#01\r\n");
    open(path(QStringLiteral("first.bsd")));
    const QString unreadable = path(QStringLiteral("folder.bsd"));
    // A folder with the name of a batch file exists but cannot be opened as a file, whatever
    // rights the test runs with.
    QVERIFY(QDir().mkpath(unreadable));

    open(unreadable);

    QCOMPARE(m_prompts->shown.size(), 1);
    QCOMPARE(m_prompts->shown[0].icon, Icon::Error);
    QVERIFY(m_prompts->shown[0].text.contains(unreadable));
    // The failed opening forgets the file name but keeps the earlier list. If the name of the
    // unreadable file stayed, the next save would go to it.
    QCOMPARE(m_editor->Label3->text(), QStringLiteral("<no file>"));
    QCOMPARE(m_editor->ListBox1->count(), 1);
    // A change then asks about "<no file>" and offers the save dialog.
    m_editor->ListBox1->setCurrentRow(0);
    m_editor->Button3Click();
    m_prompts->fileNames.push_back(std::nullopt);
    // Cancelling the save dialog does not hold the editor open: the close goes through and the
    // change is not saved.
    QVERIFY(m_editor->FormClose());
    QCOMPARE(m_prompts->texts().last(), QStringLiteral("<no file> has changed. Do you wish to save it?"));
    // Two dialogs for the two openings, and the save dialog.
    QCOMPARE(m_prompts->fileDialogs.size(), 3);
    QVERIFY(QFileInfo(unreadable).isDir());
}

// A zero byte is a byte of its command: every command is listed, the one
// that holds it cannot be sent, and a save writes them all back.
void TestBatchs::zeroByteInACommandKeepsEveryCommand()
{
    const QString a = writeMessage(QStringLiteral("a.msg"), "Scroll: A\r\n");
    // The length is given because the constructor would otherwise stop at the zero byte. 10
    // characters come before it and 24 after it, which makes 35.
    const QByteArray second("Send a.msg\0x.msg To Sign#02, Msg#02", 35);
    const QByteArray file = "Send " + a.toLocal8Bit() + " To Sign#01, Msg#01\r\n" + second
                            + "\r\nSend " + a.toLocal8Bit() + " To Sign#03, Msg#03\r\n";
    writeFile(path(QStringLiteral("b.bsd")), file);
    open(path(QStringLiteral("b.bsd")));
    QCOMPARE(m_editor->ListBox1->count(), 3);
    // The list shows the zero byte as U+2400, a visible symbol, so the text does not end there.
    QCOMPARE(m_editor->ListBox1->item(1)->text(), QString::fromUtf8("Send a.msg\u2400x.msg To Sign#02, Msg#02"));

    m_editor->Button4Click();
    QCOMPARE(m_prompts->texts(),
             QStringList {QString::fromUtf8("The send command Send a.msg\u2400x.msg To Sign#02, Msg#02 holds a zero "
                                            "byte and cannot be read.")});
    // Lets time pass on the clock first, so that a sending under way would have shown itself
    // before the line is found silent.
    m_tools->clock.advance(3000);
    QCOMPARE(m_tools->line.received(), QByteArray());

    // Deleting the first command and saving keeps the other two, byte for byte.
    m_editor->ListBox1->setCurrentRow(0);
    m_editor->Button3Click();
    m_prompts->answers.push_back(OperatorPrompts::Answer::Yes);
    QVERIFY(m_editor->FormClose());
    // The expected content starts after the first CR LF, the 2 skipping that pair. The command
    // with the zero byte must come back as the byte itself, not as the symbol from the list.
    QCOMPARE(readFile(path(QStringLiteral("b.bsd"))), file.mid(file.indexOf("\r\n") + 2));
}

void TestBatchs::editPresetsTheDialogsAndReplacesTheLine()
{
    writeFile(path(QStringLiteral("b.bsd")), "Send /signs/My Signs/a.msg To Sign#03, Msg#12\r\nSend b.msg To Sign#04, Msg#05\r\n");
    open(path(QStringLiteral("b.bsd")));
    // These values differ from those of the command, so a preset that is not made would be
    // noticed.
    Sigdlg->setValues({50, 50, true, 9});
    m_editor->ListBox1->setCurrentRow(0);
    const QString chosen = writeMessage(QStringLiteral("My Signs/c.msg"), "");
    m_prompts->fileNames.push_back(chosen);
    SigdlgValues presetInDialog;
    // Capturing by reference works here because the handler runs inside Button2Click(), while
    // presetInDialog is still alive.
    m_prompts->dialogs.push_back([&](QDialog *dialog) {
        auto *sigdlg = qobject_cast<TSigdlg *>(dialog);
        presetInDialog = sigdlg->values();
        sigdlg->setValues({8, 9, true, 9});
        return int(QDialog::Accepted);
    });

    m_editor->Button2Click();

    QCOMPARE(m_prompts->fileDialogs.last().initialPath, QStringLiteral("/signs/My Signs/a.msg"));
    QCOMPARE(presetInDialog.signAddress, 3);
    QCOMPARE(presetInDialog.messageNumber, 12);
    // A send command holds only an address and a message number, so the alarm keeps the value that
    // was in the dialog.
    QCOMPARE(presetInDialog.alarmSeconds, 9);
    // The edited command stays in its place as the first line, and the second is not touched.
    QCOMPARE(ListBoxLines(m_editor->ListBox1), (QStringList {"Send " + chosen + " To Sign#08, Msg#09", "Send b.msg To Sign#04, Msg#05"}));
    QVERIFY(m_editor->Modified);
}

void TestBatchs::editOfAnUnreadableCommandShowsNoDialog()
{
    writeFile(path(QStringLiteral("b.bsd")), "Send a.msg To Sign#x3, Msg#12\r\n");
    open(path(QStringLiteral("b.bsd")));
    m_editor->ListBox1->setCurrentRow(0);
    const int fileDialogsBefore = int(m_prompts->fileDialogs.size());

    m_editor->Button2Click();

    // The command is read before either dialog opens, so the error is the first and only thing
    // that the operator sees. The line stays as it was, for the operator to delete or keep.
    QCOMPARE(m_prompts->texts(), QStringList {"'x3' is not a valid integer value"});
    QCOMPARE(m_prompts->fileDialogs.size(), fileDialogsBefore);
    QVERIFY(m_prompts->executed.isEmpty());
    QCOMPARE(ListBoxLines(m_editor->ListBox1), QStringList {"Send a.msg To Sign#x3, Msg#12"});
    QVERIFY(!m_editor->Modified);
}

void TestBatchs::deleteAsksFirst_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("list");
    const QString a = QStringLiteral("Send a.msg To Sign#01, Msg#01");
    const QString b = QStringLiteral("Send b.msg To Sign#02, Msg#02");
    QTest::newRow("OK") << true << true << QStringList {b};
    QTest::newRow("Cancel") << true << false << QStringList {a, b};
    // The answer is queued in this row too, but nobody asks: without a selected line there is no
    // question.
    QTest::newRow("nothing selected") << false << true << QStringList {a, b};
}

void TestBatchs::deleteAsksFirst()
{
    QFETCH(bool, selected);
    QFETCH(bool, ok);
    QFETCH(QStringList, list);
    writeFile(path(QStringLiteral("b.bsd")), "Send a.msg To Sign#01, Msg#01\r\nSend b.msg To Sign#02, Msg#02\r\n");
    open(path(QStringLiteral("b.bsd")));
    if (selected)
        m_editor->ListBox1->setCurrentRow(0);
    m_prompts->answers.push_back(ok ? OperatorPrompts::Answer::Ok : OperatorPrompts::Answer::Cancel);

    m_editor->Button3Click();

    QCOMPARE(ListBoxLines(m_editor->ListBox1), list);
    QCOMPARE(m_prompts->texts(), selected ? QStringList {"Ok to delete selected send command?"} : QStringList());
    if (selected)
        QCOMPARE(m_prompts->shown[0].buttons, OperatorPrompts::Buttons::OkCancel);
    // Cancel leaves the editor unmodified, so closing it then would not ask about saving.
    QCOMPARE(m_editor->Modified, selected && ok);
    // Nothing is selected afterwards: a second Delete asks nothing.
    m_prompts->shown.clear();
    if (ok) {
        m_editor->Button3Click();
        QVERIFY(m_prompts->shown.isEmpty());
    }
}

void TestBatchs::executeSendsNothing_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("told");
    QTest::newRow("empty list") << QByteArray() << QStringList();
    // The second line is empty and cannot be read as a command. The first is read before it, so
    // its missing file is told first.
    QTest::newRow("an unreadable command") << QByteArray("Send a.msg To Sign#01, Msg#01\r\n\r\n")
                                           << QStringList {"a.msg does not exist and will be ignored.",
                                                           "'' is not a valid integer value"};
    // One more than the 128 allowed. The missing a.msg is not told here, because the count is
    // refused before any file is looked for.
    QByteArray many;
    for (int i = 0; i < 129; ++i)
        many += "Send a.msg To Sign#01, Msg#01\r\n";
    QTest::newRow("129 commands")
        << many << QStringList {"This batch holds 129 send commands, and at most 128 can be sent in one batch."};
}

void TestBatchs::executeSendsNothing()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, told);
    writeFile(path(QStringLiteral("b.bsd")), file);
    open(path(QStringLiteral("b.bsd")));
    m_prompts->shown.clear();

    m_editor->Button4Click();

    QCOMPARE(m_prompts->texts(), told);
    QVERIFY(m_prompts->executed.isEmpty());
    // As in the test of the zero byte, time has to pass before silence on the line means anything.
    m_tools->clock.advance(3000);
    QCOMPARE(m_tools->line.received(), QByteArray());
}

void TestBatchs::portThatCannotBeOpenedIsToldAndNotCalledSent()
{
    // COM1 now leads to a device name that is not there, so the batch can be assembled but the
    // port cannot be opened.
    m_tools->env.writeSettingsFile(QStringLiteral("ports.ini"), "[Ports]\nCOM1=/dev/tessaly-no-such-port\n");
    const QString message = writeMessage(QStringLiteral("a.msg"), "Scroll \\A\\.\r\n");
    open(path(QStringLiteral("b.bsd")));
    addCommand(message, 1, 1);
    AnswerSendingDialog(*m_prompts, m_tools->clock, nullptr);

    m_editor->Button4Click();

    // A single message in all: the error is not followed by one that calls the batch sent.
    QCOMPARE(m_prompts->shown.size(), 1);
    QCOMPARE(m_prompts->shown[0].icon, Icon::Error);
    QVERIFY(m_prompts->shown[0].text.startsWith(kPortOpenError));
    QVERIFY(m_prompts->shown[0].text.contains(QStringLiteral("/dev/tessaly-no-such-port")));
}

namespace {

// How the transmission of a batch goes.
enum class Delivery {
    Whole,              // every byte reaches the end of its path
    LineStalls,         // the serial output queue never empties
    PortLost,           // the serial port goes away after 4 bytes
    SignRefuses,        // the only sign of the IP list refuses the connection
    SignResets,         // a sign of the IP list resets after 4 bytes
    ClosedBeforeTick,   // the operator closes the sending dialog at once
    NothingPrinted,     // the network printer dialog is closed without printing
    Printed,            // it prints on the printer chosen
    PrintedThenNone,    // it prints, then Print is pressed with no printer chosen
};

} // namespace

void TestBatchs::sentOnlyWhenEveryByteArrived_data()
{
    // 1 sends to the serial port, 9 to the network printers and 10 to the signs of the IP list.
    QTest::addColumn<int>("commPort");
    QTest::addColumn<Delivery>("delivery");
    QTest::addColumn<QString>("told"); // in the one error shown; empty: no error
    QTest::addColumn<bool>("sent");
    QTest::newRow("serial, every byte drained") << 1 << Delivery::Whole << QString() << true;
    QTest::newRow("serial line stalls") << 1 << Delivery::LineStalls << "no progress for 30 seconds" << false;
    QTest::newRow("serial port lost mid-send") << 1 << Delivery::PortLost << "the adapter was unplugged" << false;
    QTest::newRow("IP list, every sign takes it") << 10 << Delivery::Whole << QString() << true;
    // The error names the sign by its place in the list and its address, and tells how far the
    // sending got; the batch is 10 bytes long.
    QTest::newRow("IP list, the only sign refuses")
        << 10 << Delivery::SignRefuses << "IP #1 - 192.0.2.7: connection refused, 0 of 10 bytes" << false;
    // The first sign takes the whole batch, yet one failed sign is enough for the batch not to
    // count as sent.
    QTest::newRow("IP list, the second sign resets")
        << 10 << Delivery::SignResets << "IP #2 - 192.0.2.8: connection reset, 4 of 10 bytes" << false;
    QTest::newRow("sending dialog closed before its first tick")
        << 1 << Delivery::ClosedBeforeTick << QString() << false;
    QTest::newRow("network printers, nothing printed") << 9 << Delivery::NothingPrinted << QString() << false;
    QTest::newRow("network printers, printed") << 9 << Delivery::Printed << QString() << true;
    // The later press without a printer must not undo the success of the first.
    QTest::newRow("network printers, printed, then Print with none chosen")
        << 9 << Delivery::PrintedThenNone << QString() << true;
}

// "... batch file was sent." follows only a batch that arrived whole; after
// any other end the failure that the sending dialog showed is the last word.
void TestBatchs::sentOnlyWhenEveryByteArrived()
{
    QFETCH(int, commPort);
    QFETCH(Delivery, delivery);
    QFETCH(QString, told);
    QFETCH(bool, sent);
    // 2 codes, 3 address digits, 0x0A, 2 number digits, the letter A and 0x12: the 10 bytes that
    // the errors count against.
    const QByteArray batch("\x04\x07" "001\x0A" "01A\x12");
    const QString batchFile = path(QStringLiteral("b.bsd"));
    open(batchFile);
    addCommand(writeMessage(QStringLiteral("a.msg"), "Scroll \\A\\.\r\n"), 1, 1);
    // Not urgent, so no urgent part lengthens the expected 10 bytes.
    Sigdlg->setValues({1, 1, false, 3});
    m_prompts->shown.clear();
    // The dialog of the fixture goes first; from here on the port and the client are those of
    // fake, which can be told to fail and which record what they get.
    delete CommStat1;
    FakeSendingDialog fake;
    CommSettings.CommPort = commPort;
    CommSettings.IPList = {QStringLiteral("192.0.2.7"), QStringLiteral("192.0.2.8")};
    // Declared before the printer dialog and so destroyed after it: the recording printer is in
    // use for the whole life of that dialog.
    RecordingPrinter printer;
    TPServDlg printers;
    // The global points at a local dialog and has to be cleared before this method is left.
    PServDlg = &printers;
    switch (delivery) {
    case Delivery::LineStalls:
        fake.port.stallOutput(true);
        break;
    case Delivery::PortLost:
        fake.port.loseAfter(4, QStringLiteral("Serial port COM1 (/dev/ttyUSB0) was lost: the adapter was unplugged."));
        break;
    case Delivery::SignRefuses:
        // Cuts the list to the refusing sign alone, so that no other sign takes the batch.
        CommSettings.IPList = {QStringLiteral("192.0.2.7")};
        fake.client.script(QStringLiteral("192.0.2.7"), FakeTcpClient::Sign::Refuses);
        break;
    case Delivery::SignResets:
        fake.client.script(QStringLiteral("192.0.2.8"), FakeTcpClient::Sign::ResetsAfter, 4);
        break;
    default:
        break;
    }
    // Sending to the network printers opens the printer dialog, not the sending dialog, so it
    // needs a handler of its own.
    if (commPort == 9) {
        m_prompts->dialogs.push_back([&](QDialog *dialog) {
            if (dialog != &printers)
                return int(QDialog::Rejected);
            // The handler stands in for showing the dialog, so it activates the form itself before
            // it picks a printer from the list.
            printers.FormActivate();
            if (delivery == Delivery::Printed || delivery == Delivery::PrintedThenNone) {
                printers.ListBox1->item(0)->setSelected(true);
                printers.OKBtnClick();
            }
            if (delivery == Delivery::PrintedThenNone) {
                printers.ListBox1->clearSelection();
                printers.OKBtnClick();
            }
            // The result is Rejected even after printing. Whether the batch counts as sent must
            // therefore come from what was printed, not from how the dialog was closed.
            return int(QDialog::Rejected);
        });
    } else if (delivery == Delivery::ClosedBeforeTick) {
        // The dialog is rejected before the clock moves, so the sending never starts.
        AnswerSendingDialog(*m_prompts, m_tools->clock, nullptr, [](TCommStat1 *dialog) {
            dialog->reject();
            return true;
        });
    } else {
        AnswerSendingDialog(*m_prompts, m_tools->clock, nullptr);
    }

    // Execute as the operator presses it: tabbed to, then Return.
    KeyboardUser user(m_editor.get());
    // The outcome is kept and checked only after PServDlg is cleared: a failing QVERIFY returns at
    // once and would leave the global pointing at a dead dialog.
    const bool onExecute = user.tabTo(m_editor->Button4);
    if (onExecute)
        user.press(Qt::Key_Return);
    PServDlg = nullptr;
    QVERIFY(onExecute);

    if (sent) {
        QCOMPARE(m_prompts->texts(), QStringList {batchFile + " batch file was sent."});
        QCOMPARE(m_prompts->shown[0].icon, Icon::Information);
    } else if (told.isEmpty()) {
        // When the operator ends the sending without an error, the editor says nothing at all,
        // neither that the batch was sent nor that it failed.
        QCOMPARE(m_prompts->texts(), QStringList());
    } else {
        QCOMPARE(m_prompts->shown.size(), 1);
        QCOMPARE(m_prompts->shown[0].icon, Icon::Error);
        QVERIFY2(m_prompts->shown[0].text.contains(told), qPrintable(m_prompts->shown[0].text));
    }
    // What went out on the way.
    switch (delivery) {
    case Delivery::Whole:
        if (commPort == 1) {
            QCOMPARE(fake.port.written, batch);
        } else {
            QCOMPARE(fake.client.connections.size(), 2);
            // Each sign gets the complete batch over its own connection; it is not divided among
            // them.
            for (const FakeTcpClient::Connection &connection : fake.client.connections)
                QCOMPARE(connection.received, batch);
        }
        break;
    case Delivery::LineStalls:
        // One byte goes out, and the next has to wait for a queue that never empties.
        QCOMPARE(fake.port.written, batch.left(1));
        break;
    case Delivery::PortLost:
        QCOMPARE(fake.port.written, batch.left(4));
        break;
    case Delivery::ClosedBeforeTick:
        // The port is not even opened when the dialog closes before its first tick.
        QCOMPARE(fake.port.openings.size(), 0);
        break;
    case Delivery::NothingPrinted:
        QCOMPARE(printer.jobs.size(), 0);
        break;
    case Delivery::Printed:
    case Delivery::PrintedThenNone:
        // Also one in the row with the second press: without a chosen printer no job is begun.
        QCOMPARE(printer.jobs.size(), 1);
        break;
    default:
        break;
    }
}

void TestBatchs::closeQuestion_data()
{
    QTest::addColumn<bool>("chosen");     // a batch file was chosen at opening
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("saveDialog");
    // %1 is replaced by the path of the batch file in the test itself.
    QTest::newRow("file chosen, Yes") << true << true << "%1 has changed. Do you wish to save it?" << false;
    QTest::newRow("file chosen, No") << true << false << "%1 has changed. Do you wish to save it?" << false;
    QTest::newRow("no file, Yes") << false << true << "<no file> has changed. Do you wish to save it?" << true;
}

void TestBatchs::closeQuestion()
{
    QFETCH(bool, chosen);
    QFETCH(bool, yes);
    QFETCH(QString, question);
    QFETCH(bool, saveDialog);
    const QString batchFile = path(QStringLiteral("My Signs/front.bsd"));
    const QString savedAs = path(QStringLiteral("saved.bsd"));
    open(chosen ? std::optional<QString>(batchFile) : std::nullopt);
    addCommand(writeMessage(QStringLiteral("a.msg"), ""), 3, 12);
    m_prompts->answers.push_back(yes ? OperatorPrompts::Answer::Yes : OperatorPrompts::Answer::No);
    // Queued in each row, but taken only where the save dialog appears; the count of dialogs below
    // shows whether it did.
    m_prompts->fileNames.push_back(savedAs);
    const int fileDialogsBefore = int(m_prompts->fileDialogs.size());

    QVERIFY(m_editor->FormClose());

    // The text of the last row has no %1, so arg() leaves it as it is and only prints a warning.
    QCOMPARE(m_prompts->texts(), QStringList {question.arg(batchFile)});
    QCOMPARE(m_prompts->shown[0].icon, Icon::Warning);
    QCOMPARE(m_prompts->shown[0].buttons, OperatorPrompts::Buttons::YesNo);
    QCOMPARE(m_prompts->fileDialogs.size(), fileDialogsBefore + (saveDialog ? 1 : 0));
    if (saveDialog) {
        QCOMPARE(m_prompts->fileDialogs.last().filter, QStringLiteral("Batch Send Files (*.bsd)"));
        QVERIFY(m_prompts->fileDialogs.last().confirmOverwrite);
    }
    const QByteArray expected = "Send " + QFile::encodeName(path(QStringLiteral("a.msg"))) + " To Sign#03, Msg#12\r\n";
    // After No the batch file was never made, and readFile() gives empty bytes for a file that
    // cannot be read.
    QCOMPARE(readFile(saveDialog ? savedAs : batchFile), yes ? expected : QByteArray());
}

// The editor shown for real: a save that fails keeps it open with its list
// and the old file whole, and closing again asks again.
void TestBatchs::failedSaveKeepsTheEditorOpen()
{
    const QString batchFile = path(QStringLiteral("My Signs/front.bsd"));
    writeFile(batchFile, "Send a.msg To Sign#01, Msg#01\r\nSend b.msg To Sign#02, Msg#02\r\n");
    m_prompts->fileNames.push_back(batchFile);
    // In the order of the questions: OK to the delete, Yes to saving, OK to the error of the
    // failed save, and No when the second close asks again.
    m_prompts->answers = {OperatorPrompts::Answer::Ok, OperatorPrompts::Answer::Yes, OperatorPrompts::Answer::Ok,
                          OperatorPrompts::Answer::No};
    bool openAfterFailure = false;
    int countAfterFailure = -1;
    // exec() does not return until the editor closes, so the steps are queued to run inside its
    // event loop.
    QTimer::singleShot(0, m_editor.get(), [&] {
        m_editor->ListBox1->setCurrentRow(0);
        m_editor->Button3Click();
        {
            // The limit ends with these braces and so covers only the first close. The fixture has
            // the signal for it ignored, so the write fails instead of ending the test program.
            const FileSizeLimit limit(8);
            QVERIFY(limit.isValid());
            m_editor->BitBtn1->click();
        }
        // Noted between the two closes, since the second one is expected to close the editor.
        openAfterFailure = m_editor->isVisible();
        countAfterFailure = m_editor->ListBox1->count();
        m_editor->BitBtn1->click();
        // Ends exec() if the second close did not, so the test fails instead of hanging. -1
        // differs from Rejected, and the comparison of the result catches it.
        if (m_editor->isVisible())
            m_editor->QDialog::done(-1);
    });

    const int result = m_editor->exec();

    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY(openAfterFailure);
    // Two commands less the deleted one: the failed save did not bring the list back to the state
    // of the file.
    QCOMPARE(countAfterFailure, 1);
    const QStringList texts = m_prompts->texts();
    QCOMPARE(texts.size(), 4);
    QCOMPARE(texts[1], batchFile + " has changed. Do you wish to save it?");
    QCOMPARE(m_prompts->shown[2].icon, Icon::Error);
    QVERIFY2(texts[2].contains(batchFile), qPrintable(texts[2]));
    QCOMPARE(texts[3], texts[1]);
    // Both lines are still there: neither the failed save nor the answer No has changed the file.
    QCOMPARE(readFile(batchFile), QByteArray("Send a.msg To Sign#01, Msg#01\r\nSend b.msg To Sign#02, Msg#02\r\n"));
}

void TestBatchs::helpShowsTheEditorsTopic()
{
    // The help file the build puts beside the test.
    SetHelpFile(QStringLiteral("qelt.hlp"));
    open(std::nullopt);

    m_editor->BitBtn2->click();

    // The viewer is looked up among the children of the editor, so it has to be made with the
    // editor as its parent.
    auto *viewer = m_editor->findChild<HelpViewer *>();
    QVERIFY(viewer);
    QCOMPARE(viewer->shownContext(), 52);
    // A help file or topic that could not be shown would not pass unnoticed if it were told in a
    // message.
    QVERIFY(m_prompts->shown.isEmpty());
    viewer->close();
}

// The editor and its dialogs are widgets, so this test needs the full application object.
QTEST_MAIN(TestBatchs)
#include "tst_batchs.moc"
