/*
 * Drives the port dialog through its own controls and checks what reaches three places: the global
 * CommSettings, the list box and the address list file. A dialog test usually calls FormActivate()
 * to load settings and file, changes something with clicks or field values, then clicks OKBtn or
 * CancelBtn and compares. The address list in CommSettings changes as soon as an address is added
 * or deleted, while port and file wait for OK. Messages to the operator land in FakePrompts, where
 * the tests read them back. The address edit and the number-to-text conversion are also tested
 * alone.
 */
#include "link/comdlg.h"
#include "link/iplistfile.h"
#include "link/oxpcontainer.h"
#include "message/qeltglob.h"
#include "platform/ui/ipaddressedit.h"
#include "platform/ui/spinfield.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/otheruser.h"
#include "tests/support/testfiles.h"
#include "tests/support/testenv.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Rows come out in display order, duplicates included, so the result can be compared directly with
// CommSettings.IPList.
QStringList shownList(const TComDlg &dialog)
{
    QStringList items;
    for (int i = 0; i < dialog.ListBox1->count(); ++i)
        items << dialog.ListBox1->item(i)->text();
    return items;
}

// Sets the field values directly, without key events or focus; the keyboard's way in is covered by
// typingAnAddress(). Nothing is added to the list until Button1 is clicked.
void typeAddress(TComDlg &dialog, int a, int b, int c, int d)
{
    const int fields[] = {a, b, c, d};
    for (int i = 0; i < 4; ++i)
        dialog.JvIpAddress1->field(i)->setValue(fields[i]);
}

QStringList storedList()
{
    // LoadIPListFile leaves the list as it was when it fails, so this marker turns a failed load
    // into a visible mismatch instead of letting it pass for an empty list.
    QStringList list {QStringLiteral("not read")};
    LoadIPListFile(IPListFilePath(), &list);
    return list;
}

} // namespace

// Qt Test calls init() and cleanup() around each test function and around each data row, so port,
// rate and CommIP start over every time.
class TestComDlg : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void addressText_data();
    void addressText();
    void addressEditHasTheFirstFieldHigh();
    void typingAnAddress_data();
    void typingAnAddress();
    void baudGroupOnlyForSerialPorts_data();
    void baudGroupOnlyForSerialPorts();
    void okStoresPortRateAndList();
    void addAndDelete();
    void cancelKeepsSettingsButNotTheFileList();
    void emptyListIsStoredAsEmpty();
    void listFileIsReadOnceTheLoopRuns();
    void listFileThatCannotBeWrittenKeepsTheDialogOpen();
    void unreadableListFileIsToldAndNeverOverwritten();

private:
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<FakePrompts> m_prompts;
};

void TestComDlg::init()
{
    m_env = std::make_unique<TestEnv>();
    m_prompts = std::make_unique<FakePrompts>();
    // CommPort counts from 1 and CommBaud from 0: port 2 selects radio button 1, rate 4 selects
    // radio button 4.
    CommSettings.CommPort = 2;
    CommSettings.CommBaud = 4;
    CommSettings.CommIP = QStringLiteral("0.0.0.0");
}

void TestComDlg::cleanup()
{
    // Reverse order of init(): the prompts go while the environment still exists.
    m_prompts.reset();
    m_env.reset();
}

void TestComDlg::addressText_data()
{
    QTest::addColumn<quint32>("address");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << quint32(0) << "0.0.0.0";
    QTest::newRow("all bits") << quint32(0xFFFFFFFF) << "255.255.255.255";
    // The highest byte is the first number: 0x0A is 10, then come 0, 0 and 1.
    QTest::newRow("first byte high") << quint32(0x0A000001) << "10.0.0.1";
    // The bytes 0xC0, 0xA8, 0x09 and 0x14 are 192, 168, 9 and 20; the 9 must not be padded to 009.
    QTest::newRow("no leading zeros") << quint32(0xC0A80914) << "192.168.9.20";
}

void TestComDlg::addressText()
{
    QFETCH(quint32, address);
    QFETCH(QString, text);
    QCOMPARE(IPAddressToString(address), text);
}

void TestComDlg::addressEditHasTheFirstFieldHigh()
{
    IPAddressEdit edit;
    QCOMPARE(edit.Address(), quint32(0));
    edit.field(0)->setValue(10);
    edit.field(3)->setValue(300); // kept within 0..255
    QCOMPARE(edit.Address(), quint32(0x0A0000FF));
    // The way back from number to fields: 0xC0 must show as 192 in field 0 and 0x14 as 20 in field
    // 3.
    edit.setAddress(0xC0A80114);
    QCOMPARE(edit.field(0)->value(), 192);
    QCOMPARE(edit.field(3)->value(), 20);
}

void TestComDlg::typingAnAddress_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<quint32>("address");
    QTest::newRow("with dots") << "10.0.0.7" << quint32(0x0A000007);
    // The third digit of 192 already moves the focus, so the dot that follows arrives in the
    // second field before anything is typed there. If it moved the focus again, 168 would land in
    // the third field.
    QTest::newRow("three digits move on, the dot after them too") << "192.168.1.20" << quint32(0xC0A80114);
    // Split after each third digit into 192, 168, 001 and 020; the leading zeros do not count.
    QTest::newRow("three digits, no dots") << "192168001020" << quint32(0xC0A80114);
    // The 5 must end up as the whole content of the first field, 0x05 in the high byte, with
    // nothing left of the 10.
    QTest::newRow("backspace in an empty field goes back") << "10.<<5" << quint32(0x05000000);
    // The 7 must land in the second field; one step too far would give 0x0A000700.
    QTest::newRow("a dot in an empty field stays") << "10.<..7" << quint32(0x0A070000);
    // The address is read while the focus is still in the emptied field, so the 0 must not depend
    // on leaving it.
    QTest::newRow("an emptied field is 0, not what it held") << "10.0.0.7<" << quint32(0x0A000000);
    QTest::newRow("a field above 255 is 255") << "10.300" << quint32(0x0AFF0000);
}

// The operator types into the edit from its first field, each key going
// where the focus is, as the keyboard does; "<" stands for Backspace.
void TestComDlg::typingAnAddress()
{
    QFETCH(QString, typed);
    QFETCH(quint32, address);
    IPAddressEdit edit;
    edit.show();
    QApplication::setActiveWindow(&edit);
    // Keys go to the application's focus widget, which is null while none of its windows is
    // active.
    QVERIFY(QTest::qWaitForWindowActive(&edit));
    edit.field(0)->setFocus();
    // With the shown value selected, the first digit replaces it instead of being added to it.
    edit.field(0)->selectAll();
    for (const QChar key : typed) {
        // Looked up anew for each key, because the key before may have moved the focus to another
        // field.
        QWidget *target = QApplication::focusWidget();
        QVERIFY(target);
        if (key == QLatin1Char('<'))
            QTest::keyClick(target, Qt::Key_Backspace);
        else
            QTest::keyClick(target, key.toLatin1());
    }
    QCOMPARE(edit.Address(), address);
}

void TestComDlg::baudGroupOnlyForSerialPorts_data()
{
    // The item is a button id in RadioGroup1Items, counted from 0, so 0 to 7 stand for COM1 to
    // COM8.
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("baudShown");
    QTest::newRow("COM1:") << 0 << true;
    QTest::newRow("COM8:") << 7 << true;
    QTest::newRow("Network Printer") << 8 << false;
    QTest::newRow("IP: (Use List Below)") << 9 << false;
}

void TestComDlg::baudGroupOnlyForSerialPorts()
{
    QFETCH(int, item);
    QFETCH(bool, baudShown);
    TComDlg dialog;
    dialog.show();
    // Taken before the click, as the reference for the comparison after the layout has been
    // redone.
    const QRect portGroup = dialog.RadioGroup1->geometry();
    dialog.RadioGroup1Items->button(item)->click();
    QCOMPARE(dialog.RadioGroup2->isVisibleTo(&dialog), baudShown);
    // The port group keeps its place and size while the baud group is hidden.
    dialog.layout()->activate();
    QCOMPARE(dialog.RadioGroup1->geometry(), portGroup);
    // Back to a serial port: a baud group hidden by item 8 or 9 must reappear.
    dialog.RadioGroup1Items->button(2)->click();
    QVERIFY(dialog.RadioGroup2->isVisibleTo(&dialog));
}

void TestComDlg::okStoresPortRateAndList()
{
    TComDlg dialog;
    dialog.FormActivate();
    QCOMPARE(dialog.radioGroup1ItemIndex(), 1);
    QCOMPARE(dialog.radioGroup2ItemIndex(), 4);
    typeAddress(dialog, 10, 0, 0, 7);
    dialog.Button1->click();
    // Button 9 becomes CommPort 10, since the setting counts from 1. It also hides the baud group.
    dialog.RadioGroup1Items->button(9)->click();

    dialog.OKBtn->click();

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(CommSettings.CommPort, 10);
    // The hidden baud group keeps its rate.
    QCOMPARE(CommSettings.CommBaud, 4);
    QCOMPARE(storedList(), QStringList {QStringLiteral("10.0.0.7")});
    QVERIFY(m_prompts->shown.isEmpty());
}

void TestComDlg::addAndDelete()
{
    TComDlg dialog;
    dialog.FormActivate();
    QVERIFY(!dialog.Button2->isEnabled());
    // An untouched edit adds 0.0.0.0; an address already there is added again.
    dialog.Button1->click();
    typeAddress(dialog, 172, 16, 0, 1);
    dialog.Button1->click();
    dialog.Button1->click();
    const QStringList added {QStringLiteral("0.0.0.0"), QStringLiteral("172.16.0.1"), QStringLiteral("172.16.0.1")};
    // The setting already holds the new addresses although OK has not been clicked.
    QCOMPARE(CommSettings.IPList, added);
    QCOMPARE(shownList(dialog), added);

    dialog.ListBox1->setCurrentRow(0);
    QVERIFY(dialog.Button2->isEnabled());
    dialog.Button2->click();
    QCOMPARE(CommSettings.IPList, added.mid(1));
    QCOMPARE(shownList(dialog), added.mid(1));
    // The button is disabled again until another row is chosen, so a second click deletes nothing
    // more.
    QVERIFY(!dialog.Button2->isEnabled());
}

void TestComDlg::cancelKeepsSettingsButNotTheFileList()
{
    TComDlg dialog;
    dialog.FormActivate();
    typeAddress(dialog, 10, 0, 0, 1);
    dialog.Button1->click();
    dialog.OKBtn->click();

    dialog.FormActivate();
    typeAddress(dialog, 10, 0, 0, 2);
    dialog.Button1->click();
    // This would become CommPort 9 if Cancel stored it.
    dialog.RadioGroup1Items->button(8)->click();
    dialog.CancelBtn->click();

    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(CommSettings.CommPort, 2);
    // Until the next showing, a transmission uses the list as edited...
    QCOMPARE(CommSettings.IPList, (QStringList {QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.2")}));
    QCOMPARE(storedList(), QStringList {QStringLiteral("10.0.0.1")});
    // ...and the next showing reads the file again.
    dialog.FormActivate();
    QCOMPARE(CommSettings.IPList, QStringList {QStringLiteral("10.0.0.1")});
    QCOMPARE(shownList(dialog), QStringList {QStringLiteral("10.0.0.1")});
}

void TestComDlg::emptyListIsStoredAsEmpty()
{
    CommSettings.IPList = {QStringLiteral("10.0.0.1")};
    QVERIFY(SaveIPListFile(IPListFilePath(), CommSettings.IPList, nullptr));
    TComDlg dialog;
    dialog.FormActivate();
    dialog.ListBox1->setCurrentRow(0);
    dialog.Button2->click();
    dialog.OKBtn->click();

    QVERIFY(m_env->readSettingsFile(QString::fromLatin1(kIPListFileName)).contains("EMPTY"));
    // A leftover entry shows that reading the stored empty list clears the setting; starting from
    // an empty one would prove nothing.
    CommSettings.IPList = {QStringLiteral("stale")};
    dialog.FormActivate();
    QVERIFY(CommSettings.IPList.isEmpty());
}

void TestComDlg::listFileIsReadOnceTheLoopRuns()
{
    QVERIFY(SaveIPListFile(IPListFilePath(), {QStringLiteral("10.9.8.7"), QStringLiteral("10.9.8.6")}, nullptr));
    TComDlg dialog;
    // The reading needs the event loop, which QTRY_COMPARE runs while it repeats the comparison
    // until it holds or time runs out.
    QTRY_COMPARE(CommSettings.IPList, (QStringList {QStringLiteral("10.9.8.7"), QStringLiteral("10.9.8.6")}));
    // The controls, made later, show the list read.
    QVERIFY(!dialog.isBuilt());
    dialog.ensureBuilt();
    QCOMPARE(shownList(dialog), CommSettings.IPList);
}

void TestComDlg::listFileThatCannotBeWrittenKeepsTheDialogOpen()
{
    TComDlg dialog;
    // -1 is neither Accepted (1) nor Rejected (0), so finding it unchanged later shows that the
    // dialog was not closed.
    dialog.setResult(-1);
    dialog.FormActivate();
    // A folder at the file's own path makes the write fail. It is made after FormActivate(), so
    // the single message expected below comes from OK.
    QVERIFY(QDir().mkpath(IPListFilePath()));
    dialog.RadioGroup1Items->button(5)->click();
    dialog.OKBtn->click();

    QCOMPARE(dialog.result(), -1);
    // Button 5 would have stored port 6; when the file cannot be written, OK leaves the port as it
    // was.
    QCOMPARE(CommSettings.CommPort, 2);
    QCOMPARE(m_prompts->shown.size(), 1);
    QCOMPARE(m_prompts->shown.first().icon, OperatorPrompts::Icon::Error);
    QVERIFY(m_prompts->shown.first().text.contains(QString::fromLatin1(kIPListFileName)));
}

// An ordinary user who may write the list file but not read it (as root,
// as CI runs, through AsOtherUser): each reading says so and keeps the list
// in memory, and OK writes nothing over the file, which holds the list and
// a value of its own besides.
void TestComDlg::unreadableListFileIsToldAndNeverOverwritten()
{
    const QString path = IPListFilePath();
    const QList<OxpContainer::Value> other {
        OxpContainer::makeValue(QStringLiteral("Edit1_Text"), QStringLiteral("Form1\\oxPersist1"),
                                OxpContainer::kText, QByteArray("kept", 5))};
    QVERIFY(QDir().mkpath(m_env->settingsDir()));
    writeFile(path, OxpContainer::serialize(other));
    QVERIFY(SaveIPListFile(path, {QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.2")}, nullptr));
    // Must be read before the permissions below take the reading right away.
    const QByteArray before = readFile(path);
    QVERIFY(QFile::setPermissions(path, QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
    // The folder would let the file be replaced: only the reader's refusal keeps it.
    QVERIFY(QFile::setPermissions(m_env->settingsDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                            | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));
    AsOtherUser::LetOthersReach(path);
    // Differs from the two addresses in the file, so the list box shows which of the two lists the
    // dialog uses.
    CommSettings.IPList = {QStringLiteral("10.9.9.9")};
    const QString told =
        QStringLiteral("Cannot open file %1: Permission denied. The address list is not read from it, and it is "
                       "not written over.")
            .arg(path);
    {
        // Declared before the dialog, so the dialog is destroyed first, while the other user is
        // still in effect.
        AsOtherUser otherUser;
        TComDlg dialog;
        QCoreApplication::processEvents(); // the reading at start-up
        QCOMPARE(m_prompts->texts(), QStringList {told});
        dialog.setResult(-1);
        dialog.FormActivate();
        QCOMPARE(m_prompts->texts(), (QStringList {told, told}));
        QCOMPARE(shownList(dialog), QStringList {QStringLiteral("10.9.9.9")});
        dialog.RadioGroup1Items->button(9)->click();
        dialog.OKBtn->click();

        QCOMPARE(dialog.result(), -1);
        QCOMPARE(CommSettings.CommPort, 2);
        // The third message comes from OK, after one from start-up and one from FormActivate().
        QCOMPARE(m_prompts->shown.size(), 3);
        QCOMPARE(m_prompts->shown[2].icon, OperatorPrompts::Icon::Error);
        QCOMPARE(m_prompts->shown[2].text,
                 QStringLiteral("Unable to write to %1: the file is there but cannot be read (Permission denied), "
                                "and writing it anew would lose what it holds.")
                     .arg(path));
    }
    // The file has been write-only until here; comparing its bytes needs the reading right back.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    QCOMPARE(readFile(path), before);
    QCOMPARE(CommSettings.IPList, QStringList {QStringLiteral("10.9.9.9")});
}

QTEST_MAIN(TestComDlg)
#include "tst_comdlg.moc"
