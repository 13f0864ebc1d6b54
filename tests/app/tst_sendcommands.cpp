/*
 * Runs the main form's commands for sending to a sign, with a pseudo-terminal in place of serial
 * port 1, and compares the bytes that arrive on it. A test queues the operator's answers in the
 * order in which the dialogs will come, calls the menu handler, and then looks at the line, the
 * messages shown and the dialogs executed. Time is a FastClock that the tests move by hand, so a
 * check that nothing is sent first advances it and then reads the line. The address dialog Sigdlg
 * and the communication settings are global and keep their values between commands.
 */
#include "link/comdlg.h"
#include "link/sigdlg.h"
#include "message/qeltglob.h"
#include "platform/profilefile.h"
#include "platform/ui/spinfield.h"
#include "tests/app/appfixture.h"
#include "tests/app/signcommanddriver.h"
#include "tests/link/sendingdialogdriver.h"
#include "tests/support/pseudoterminal.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include <termios.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Compared with the whole first line of the error box, so it has to match the program's wording
// exactly.
const QString kPortOpenError = QStringLiteral("Error opening COM port. May be in use by another task.");

// The operator fills the address and message dialog and presses OK.
void answerSigdlg(FakePrompts &prompts, int address, int message, bool urgent = false, int alarm = 3)
{
    // The arguments are captured by value, because the function runs only when the command shows
    // its dialog, after answerSigdlg() has returned.
    prompts.dialogs.push_back([=](QDialog *dialog) {
        auto *sigdlg = qobject_cast<TSigdlg *>(dialog);
        // A dialog of another class is answered with Cancel, so an unexpected one ends the command
        // instead of crashing the test on a null pointer.
        if (!sigdlg)
            return int(QDialog::Rejected);
        sigdlg->SpinEdit1->setValue(address);
        sigdlg->SpinEdit2->setValue(message);
        sigdlg->CheckBox1->setChecked(urgent);
        // The alarm is entered whether or not the message is urgent. Without the check box it must
        // not reach the sign, which the first activate example shows.
        sigdlg->SpinEdit3->setValue(alarm);
        return int(QDialog::Accepted);
    });
}

// The raw text of the settings file, for tests that look for an entry just as it is written there.
QString settingsText(const AppFixture &app)
{
    return QString::fromLatin1(app.env.readSettingsFile(QStringLiteral("QELT2.INI")));
}

} // namespace

class TestSendCommands : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void sigdlgKeys_data();
    void sigdlgKeys();
    void activateExamples_data();
    void activateExamples();
    void sendTheActiveDocument();
    void sendAFileWhenNoDocumentIsOpen();
    void fileThatCannotBeReadEndsSendMessage();
    void cancelledDialogsSendNothing_data();
    void cancelledDialogsSendNothing();
    void keysOnTheAddressDialog_data();
    void keysOnTheAddressDialog();
    void portThatCannotBeOpenedIsTold_data();
    void portThatCannotBeOpenedIsTold();
    void messageTooLargeIsRefused();
    void characterCount_data();
    void characterCount();
    void characterCountGroupsEveryNumberAlike_data();
    void characterCountGroupsEveryNumberAlike();
    void communicationsSetupWritesTheSettings_data();
    void communicationsSetupWritesTheSettings();
    void constantTimeSendToggle();

private:
    std::unique_ptr<FastClock> m_clock;
    std::unique_ptr<AppFixture> m_app;
    std::unique_ptr<PseudoTerminal> m_line;
};

void TestSendCommands::init()
{
    // The clock is made before the fixture and outlives it. The line comes last, because its
    // mapping is written into the fixture's environment.
    m_clock = std::make_unique<FastClock>();
    m_app = std::make_unique<AppFixture>();
    m_line = std::make_unique<PseudoTerminal>();
    // From here on a command that opens COM port 1 writes to the pseudo-terminal.
    m_line->mapAs(m_app->env, 1);
    m_line->startReading();
    LoadDefaultProtocol();
    // These settings are global and some tests change them, to port 3 in the setup dialog or to
    // port 10 for the IP list, so each test starts from the same values again.
    CommSettings.CommPort = 1;
    CommSettings.CommBaud = 6;
}

void TestSendCommands::cleanup()
{
    m_line.reset();
    m_app.reset();
    m_clock.reset();
}

void TestSendCommands::sigdlgKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("Enter is OK") << int(Qt::Key_Return) << int(QDialog::Accepted);
    QTest::newRow("Esc is Cancel") << int(Qt::Key_Escape) << int(QDialog::Rejected);
}

// The address dialog shown for real: it opens with the focus on OK and
// what the last showing left in it, and answers the keys of a dialog.
void TestSendCommands::sigdlgKeys()
{
    QFETCH(int, key);
    QFETCH(int, result);
    // The values an earlier showing could have left in the fields; exec() must neither reset them
    // nor lose them when a key closes the dialog.
    Sigdlg->SpinEdit1->setValue(42);
    Sigdlg->SpinEdit3->setValue(7);
    QWidget *focused = nullptr;
    // exec() does not return before the dialog closes, so the key press is put into the event loop
    // that exec() runs.
    QTimer::singleShot(0, Sigdlg, [&focused, key] {
        // focusWidget() gives null while no window of the application is active. Should it still
        // be null, the key goes to the dialog itself, and the comparison of the focus fails
        // afterwards.
        QApplication::setActiveWindow(Sigdlg);
        focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : Sigdlg, Qt::Key(key));
        // If the key did not close the dialog, this ends exec() so that the test cannot hang. The
        // result -1 is neither Accepted nor Rejected, so the comparison fails, and the qualified
        // call goes past any done() of the dialog's own class.
        if (Sigdlg->isVisible())
            Sigdlg->QDialog::done(-1);
    });

    QCOMPARE(Sigdlg->exec(), result);

    QCOMPARE(focused, static_cast<QWidget *>(Sigdlg->OKBtn));
    QCOMPARE(Sigdlg->SpinEdit1->value(), 42);
    QCOMPARE(Sigdlg->SpinEdit3->value(), 7);
}

void TestSendCommands::activateExamples_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("message");
    QTest::addColumn<bool>("urgent");
    QTest::addColumn<QByteArray>("sent");
    // The frame is 04 07, the address in three digits, 0A, the message number in two digits, and
    // 12; address 5 becomes 005. The literals are split because a hex escape takes in every hex
    // digit that follows it, so \x07 and 005 in one literal would be read as a single escape.
    QTest::newRow("address 5, message 12") << 5 << 12 << false << QByteArray("\x04\x07" "005\x0A" "12\x12");
    // Urgency puts 1B, the letter U and the alarm in two digits between the address and the 0A:
    // alarm 3 becomes U03.
    QTest::newRow("urgent, alarm 3") << 5 << 12 << true << QByteArray("\x04\x07" "005\x1B" "U03\x0A" "12\x12");
    // Zeros are padded like other numbers and not left out, which gives 000 and 00.
    QTest::newRow("all signs, message 0") << 0 << 0 << false << QByteArray("\x04\x07" "000\x0A" "00\x12");
}

void TestSendCommands::activateExamples()
{
    QFETCH(int, address);
    QFETCH(int, message);
    QFETCH(bool, urgent);
    QFETCH(QByteArray, sent);
    answerSigdlg(m_app->prompts, address, message, urgent, 3);
    // Queued after the address dialog's answer, because the sending dialog is the second to
    // appear.
    AnswerSendingDialog(m_app->prompts, *m_clock, nullptr);

    m_app->form()->ActivateMessage1Click();

    // The bytes cross the pseudo-terminal and are collected on its other side, so the comparison
    // is repeated until they have arrived or the time is up.
    QTRY_COMPARE(m_line->received(), sent);
    QVERIFY(m_app->prompts.shown.isEmpty());
    // Two stop bits for sign data.
    QVERIFY(m_line->settingsAtFirstByte()->c_cflag & CSTOPB);
}

void TestSendCommands::sendTheActiveDocument()
{
    // The second line is not a valid block and adds nothing to the sign data: only HELLO stands
    // between the message number and the closing 12.
    TMDIChild *document = m_app->newDocument({"Scroll \\HELLO\\.", "not a block line"}, true);
    answerSigdlg(m_app->prompts, 5, 12);
    AnswerSendingDialog(m_app->prompts, *m_clock, nullptr);

    m_app->form()->SendMessage1Click();

    QTRY_COMPARE(m_line->received(), QByteArray("\x04\x07" "005\x0A" "12HELLO\x12"));
    // An open document is the source, so the operator is not asked for a file.
    QVERIFY(m_app->prompts.fileDialogs.isEmpty());
    QVERIFY(m_app->prompts.shown.isEmpty());
    // Sent as it stands, unchanged and not saved.
    QVERIFY(document->Modified);
    QCOMPARE(document->lineCount(), 2);
}

void TestSendCommands::sendAFileWhenNoDocumentIsOpen()
{
    const QString path = m_app->env.configHome() + QStringLiteral("/hello.msg");
    writeFile(path, "Scroll \\HI\\.\r\n");
    m_app->prompts.fileNames.push_back(path);
    answerSigdlg(m_app->prompts, 1, 2);
    AnswerSendingDialog(m_app->prompts, *m_clock, nullptr);

    m_app->form()->SendMessage1Click();

    QTRY_COMPARE(m_line->received(), QByteArray("\x04\x07" "001\x0A" "02HI\x12"));
    // The file is read for sending only and does not become an open document.
    QCOMPARE(m_app->form()->documentCount(), 0);
    QCOMPARE(m_app->prompts.fileDialogs.size(), 1);
    QCOMPARE(m_app->prompts.fileDialogs.first().filter, QStringLiteral("Message Files (*.msg)"));
    QVERIFY(m_app->prompts.fileDialogs.first().mustExist);

    // The next open dialog starts at the file chosen.
    m_app->form()->SendMessage1Click();
    // No file name is queued for this second run. Only the place where the dialog starts is of
    // interest.
    QCOMPARE(m_app->prompts.fileDialogs.size(), 2);
    QCOMPARE(m_app->prompts.fileDialogs.last().initialPath, path);
}

void TestSendCommands::fileThatCannotBeReadEndsSendMessage()
{
    // A folder in place of the file: chosen, but it cannot be read.
    const QString path = m_app->env.configHome() + QStringLiteral("/folder.msg");
    QVERIFY(QDir().mkpath(path));
    m_app->prompts.fileNames.push_back(path);
    // This answer must stay unused. It is queued so that a command that wrongly went on would get
    // past the address dialog and be seen in the count of executed dialogs.
    answerSigdlg(m_app->prompts, 1, 2);
    const int executedBefore = int(m_app->prompts.executed.size());

    m_app->form()->SendMessage1Click();

    // Told, and ended before the address dialog.
    QCOMPARE(m_app->prompts.shown.size(), 1);
    QCOMPARE(m_app->prompts.shown.first().icon, OperatorPrompts::Icon::Error);
    QCOMPARE(m_app->prompts.executed.size(), executedBefore);
    // Three seconds on the test's clock give anything still pending the chance to go out before
    // the line is checked for silence.
    m_clock->advance(3000);
    QCOMPARE(m_line->received(), QByteArray());
}

void TestSendCommands::cancelledDialogsSendNothing_data()
{
    QTest::addColumn<bool>("withDocument");
    QTest::addColumn<bool>("activate");
    // The test queues no file name, and the open dialog then counts as cancelled.
    QTest::newRow("send, no document, open dialog cancelled") << false << false;
    QTest::newRow("send, address dialog cancelled") << true << false;
    QTest::newRow("activate, address dialog cancelled") << true << true;
}

void TestSendCommands::cancelledDialogsSendNothing()
{
    QFETCH(bool, withDocument);
    QFETCH(bool, activate);
    if (withDocument)
        m_app->newDocument({"Scroll \\HELLO\\."});
    // The operator types an address, then cancels.
    m_app->prompts.dialogs.push_back([](QDialog *dialog) {
        // Only the address dialog has the field, so another dialog is cancelled without being
        // touched.
        if (auto *sigdlg = qobject_cast<TSigdlg *>(dialog))
            sigdlg->SpinEdit1->setValue(42);
        return int(QDialog::Rejected);
    });
    const int executedBefore = int(m_app->prompts.executed.size());

    activate ? m_app->form()->ActivateMessage1Click() : m_app->form()->SendMessage1Click();

    m_clock->advance(3000);
    QCOMPARE(m_line->received(), QByteArray());
    QVERIFY(m_app->prompts.shown.isEmpty());
    if (withDocument) {
        // Counted as a difference, so that dialogs executed earlier in the fixture do not matter.
        // The one more is the address dialog; a sending dialog would make it two.
        QCOMPARE(m_app->prompts.executed.size(), executedBefore + 1);
        // Cancel does not undo what was typed: the next showing finds it in the field.
        QCOMPARE(Sigdlg->SpinEdit1->value(), 42);
    } else {
        // Without a file the command ends before the address dialog.
        QCOMPARE(m_app->prompts.executed.size(), executedBefore);
    }
}

void TestSendCommands::keysOnTheAddressDialog_data()
{
    QTest::addColumn<QString>("focus"); // reached with Tab
    QTest::addColumn<QList<Qt::Key>>("keys");
    QTest::addColumn<int>("helpContext"); // -1: no help shown
    QTest::newRow("Cancel") << "CancelBtn" << QList<Qt::Key> {Qt::Key_Return} << -1;
    // Return on Help shows the help and leaves the dialog open, so Escape follows as a second key
    // to end it.
    QTest::newRow("Help") << "HelpBtn" << QList<Qt::Key> {Qt::Key_Return, Qt::Key_Escape} << 29;
    QTest::newRow("Escape in the address field") << "SpinEdit1" << QList<Qt::Key> {Qt::Key_Escape} << -1;
}

// Send Message with a document: the operator tabs to a button of the
// address dialog and presses Return there; nothing is sent.
void TestSendCommands::keysOnTheAddressDialog()
{
    QFETCH(QString, focus);
    QFETCH(QList<Qt::Key>, keys);
    QFETCH(int, helpContext);
    m_app->newDocument({"Scroll \\HELLO\\."});
    KeyAnswer answer;
    int shownHelp = -1;
    // The function given last looks for help while the dialog is still up. It stores a context
    // only when it finds one, so a later call that finds no help does not wipe out the earlier
    // find.
    AnswerWithKeys(m_app->prompts, focus, keys, &answer, [&shownHelp] {
        if (const int context = ShownHelpContext(MainForm); context >= 0)
            shownHelp = context;
    });

    m_app->form()->SendMessage1Click();

    // Makes sure that the Tab key got to the named control; the result alone would not show which
    // control had the focus.
    QVERIFY(answer.reached);
    QCOMPARE(answer.result, int(QDialog::Rejected));
    QCOMPARE(shownHelp, helpContext);
    m_clock->advance(3000);
    QCOMPARE(m_line->received(), QByteArray());
    QVERIFY(m_app->prompts.shown.isEmpty());
}

void TestSendCommands::portThatCannotBeOpenedIsTold_data()
{
    QTest::addColumn<bool>("activate");
    QTest::addColumn<QString>("device");   // empty: a pseudo-terminal that another program holds
    QTest::addColumn<QString>("why");
    for (const bool activate : {false, true}) {
        const char *command = activate ? "Activate Message" : "Send Message";
        QTest::addRow("%s, missing", command) << activate << "/dev/tessaly-no-such-port" << "does not exist";
        // The null device exists and can be opened, but it is not a terminal, so it has to be told
        // apart from a missing port.
        QTest::addRow("%s, not a serial port", command) << activate << "/dev/null" << "is not a serial port";
        QTest::addRow("%s, busy", command) << activate << QString() << "in use by another program";
    }
}

void TestSendCommands::portThatCannotBeOpenedIsTold()
{
    QFETCH(bool, activate);
    QFETCH(QString, device);
    QFETCH(QString, why);
    // Declared outside the branch, so that the terminal stays held until the command has run.
    PseudoTerminal held;
    if (device.isEmpty()) {
        // Takes over port 1 from the line that init() mapped. The exclusive mode then refuses
        // further opens, as for a port in use, and device gets the path so that the check of the
        // message below works for this row too.
        held.mapAs(m_app->env, 1);
        QVERIFY(held.setExclusive(true));
        device = held.slavePath();
    } else {
        // Points COM1 at the device of the row instead of the line that init() mapped.
        m_app->env.writeSettingsFile(QStringLiteral("ports.ini"), "[Ports]\nCOM1=" + device.toLatin1() + "\n");
    }
    m_app->newDocument({"Scroll \\HELLO\\."});
    answerSigdlg(m_app->prompts, 5, 12);
    AnswerSendingDialog(m_app->prompts, *m_clock, nullptr);

    activate ? m_app->form()->ActivateMessage1Click() : m_app->form()->SendMessage1Click();

    // The command's own words first, then the device and why it failed.
    QCOMPARE(m_app->prompts.shown.size(), 1);
    QCOMPARE(m_app->prompts.shown.first().icon, OperatorPrompts::Icon::Error);
    const QStringList lines = m_app->prompts.shown.first().text.split(QLatin1Char('\n'));
    QCOMPARE(lines.first(), kPortOpenError);
    QVERIFY2(lines.last().contains(device) && lines.last().contains(why), qPrintable(lines.last()));
}

void TestSendCommands::messageTooLargeIsRefused()
{
    // 350 blocks of 200 letters: 70,009 bytes with the header and trailer.
    m_app->newDocument(std::vector<std::string>(350, "Scroll \\" + std::string(200, 'T') + "\\."));
    // The size is checked only after the address dialog, so that dialog still needs its answer.
    answerSigdlg(m_app->prompts, 5, 12);
    const int executedBefore = int(m_app->prompts.executed.size());

    m_app->form()->SendMessage1Click();

    // Refused before the sending dialog: only the address dialog was shown.
    QCOMPARE(m_app->prompts.executed.size(), executedBefore + 1);
    QCOMPARE(m_app->prompts.shown.size(), 1);
    const QString text = m_app->prompts.shown.first().text;
    // The blocks give 350 times 200, or 70,000 letters. The frame adds 9 bytes: two at the start,
    // three address digits, the 0A, two message digits and the closing 12. Both the size and the
    // limit are shown with a comma between the thousands.
    QVERIFY2(text.contains(QStringLiteral("70,009")) && text.contains(QStringLiteral("64,999")), qPrintable(text));
    m_clock->advance(3000);
    QCOMPARE(m_line->received(), QByteArray());
}

void TestSendCommands::characterCount_data()
{
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<QString>("text");
    // An empty message still takes 8 characters, one less than the 9 bytes of its frame. Five
    // letters therefore make 13.
    QTest::newRow("empty document") << QList<QByteArray>()
                                    << "This message will take 8 characters of storage in the sign.";
    QTest::newRow("five letters") << QList<QByteArray> {"Scroll \\HELLO\\."}
                                  << "This message will take 13 characters of storage in the sign.";
    // 325 times 200 letters and the 9 bytes of the frame are 65,009 bytes, 10 past the limit. The
    // refusal names the bytes sent, not the characters stored, which would be one less.
    QTest::newRow("too large") << QList<QByteArray>(325, "Scroll \\" + QByteArray(200, 'T') + "\\.")
                               << "This message is too large for the sign: its sign data takes 65,009 bytes, "
                                  "and at most 64,999 can be sent.";
}

void TestSendCommands::characterCount()
{
    QFETCH(QList<QByteArray>, lines);
    QFETCH(QString, text);
    std::vector<std::string> documentLines;
    for (const QByteArray &line : lines)
        documentLines.push_back(line.toStdString());
    // Whatever the address dialog holds does not count.
    Sigdlg->SpinEdit1->setValue(55);
    // An urgent frame is four bytes longer, so a count that looked at the box would say 12 and 17
    // instead of 8 and 13.
    Sigdlg->CheckBox1->setChecked(true);
    m_app->newDocument(documentLines);

    m_app->form()->CharacterCount1Click();

    QCOMPARE(m_app->prompts.texts(), QStringList {text});
    // Counting is done without asking for an address, so no dialog is executed.
    QVERIFY(m_app->prompts.executed.isEmpty());
}

void TestSendCommands::characterCountGroupsEveryNumberAlike_data()
{
    QTest::addColumn<int>("commPort");
    QTest::newRow("serial port") << 1;
    // The box then also warns with the byte count of the sign data.
    QTest::newRow("IP list") << 10;
}

// 60 blocks of 200 letters: 12,009 bytes of sign data, counted as 12,008.
void TestSendCommands::characterCountGroupsEveryNumberAlike()
{
    QFETCH(int, commPort);
    // Set after init(), which chose port 1. For the command, port 10 stands for the IP list.
    CommSettings.CommPort = commPort;
    m_app->newDocument(std::vector<std::string>(60, "Scroll \\" + std::string(200, 'T') + "\\."));

    m_app->form()->CharacterCount1Click();

    QCOMPARE(m_app->prompts.shown.size(), 1);
    const QString text = m_app->prompts.shown.first().text;
    QVERIFY2(text.startsWith(QStringLiteral("This message will take 12,008 characters of storage in the sign.")),
             qPrintable(text));
    // Four digits in a row can only come from a number written without its comma, so this covers
    // each number in the box, whichever they are.
    QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("\\d{4}"))), qPrintable(text));
    // The byte count, one more than the characters, belongs to the warning for the IP list and
    // must be missing for a serial port.
    QCOMPARE(text.contains(QStringLiteral("12,009 bytes")), commPort == 10);
}

void TestSendCommands::communicationsSetupWritesTheSettings_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void TestSendCommands::communicationsSetupWritesTheSettings()
{
    QFETCH(bool, ok);
    // Changed in memory only. It gets into the file just when OK writes the settings, which shows
    // that the address is saved along with the port and the baud rate.
    CommSettings.CommIP = QStringLiteral("10.1.2.3");
    m_app->prompts.dialogs.push_back([ok](QDialog *dialog) {
        auto *comDlg = qobject_cast<TComDlg *>(dialog);
        // Called by hand and ahead of the clicks, as this function takes the place of a real
        // showing of the dialog.
        comDlg->FormActivate();
        comDlg->RadioGroup1Items->button(2)->click();
        comDlg->RadioGroup2Items->button(3)->click();
        (ok ? comDlg->OKBtn : comDlg->CancelBtn)->click();
        return comDlg->result();
    });

    m_app->form()->CommunicationsSetup1Click();

    const ProfileFile settings(m_app->env.settingsFile(QStringLiteral("QELT2.INI")));
    // The ports count from 1 and the baud rates from 0: button 2 of the first group is stored as
    // 3, button 3 of the second as 3 too. After Cancel the keys are not in the file, so the reads
    // return their default of -1.
    QCOMPARE(settings.readInteger(QStringLiteral("Qelt"), QStringLiteral("CommPort"), -1), ok ? 3 : -1);
    QCOMPARE(settings.readInteger(QStringLiteral("Qelt"), QStringLiteral("CommBaud"), -1), ok ? 3 : -1);
    QCOMPARE(settings.readString(QStringLiteral("Qelt"), QStringLiteral("CommIP"), QString()),
             ok ? QStringLiteral("10.1.2.3") : QString());
    QCOMPARE(CommSettings.CommPort, ok ? 3 : 1);
}

void TestSendCommands::constantTimeSendToggle()
{
    // A fixed time, so that the digits of the frame are known. The 5.1 seconds that pass before
    // the frame is checked stay within the minute 21:05.
    m_clock->setTimeOfDay(QTime(21, 5, 7));
    TMainForm *form = m_app->form();
    // The toggle turns the present state around, so the test relies on starting with it off.
    QVERIFY(!TimeConst);

    form->ConstantTimeSend1->trigger();

    QVERIFY(TimeConst);
    QVERIFY(form->ConstantTimeSend1->isChecked());
    QCOMPARE(form->Panel2->text(), QStringLiteral("TimeSend is ON"));
    QVERIFY(settingsText(*m_app).contains(QStringLiteral("TimeConst=1")));
    // The first frame goes out one interval later, at 1 stop bit.
    m_clock->advance(4900);
    // Silence after 4.9 seconds and a frame after 5.1 put the interval at about 5 seconds.
    QCOMPARE(m_line->received(), QByteArray());
    m_clock->advance(200);
    QTRY_COMPARE(m_line->received().size(), 8);
    // Bytes 1 to 4 of the frame are the hour and the minute, two digits each.
    QCOMPARE(m_line->received().mid(1, 4), QByteArray("2105"));
    QVERIFY(!(m_line->settingsAtFirstByte()->c_cflag & CSTOPB));
    QCOMPARE(form->Panel2->text(), QStringLiteral("TimeSend is ON"));

    form->ConstantTimeSend1->trigger();

    QVERIFY(!TimeConst);
    QCOMPARE(form->Panel2->text(), QStringLiteral("TimeSend is OFF"));
    QVERIFY(settingsText(*m_app).contains(QStringLiteral("TimeConst=0")));
    // Twelve seconds would be enough for two more frames. The count stays at 8, so switching off
    // has stopped the sending as well as changed the text.
    m_clock->advance(12000);
    QCOMPARE(m_line->received().size(), 8);
    QVERIFY(m_app->prompts.shown.isEmpty());
}

QTEST_MAIN(TestSendCommands)
#include "tst_sendcommands.moc"
