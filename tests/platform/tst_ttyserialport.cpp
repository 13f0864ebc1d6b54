/*
 * Checks a serial port that opens a COM number as a terminal device: the device it chooses, its
 * line settings, bytes in both directions, refusals with their messages, and the lock file kept
 * while it is open. A pseudo-terminal stands in for the line, so no hardware is needed. mapAs ties
 * it to a COM number in the settings of a TestEnv, the port opens that number, and the test acts
 * as the far end or as another program. The environment and the mapping therefore have to exist
 * before open, which finds the device by its number.
 */
#include "platform/serialdevices.h"
#include "platform/ttyserialport.h"
#include "tests/support/otheruser.h"
#include "tests/support/pseudoterminal.h"
#include "tests/support/testenv.h"
#include "tests/support/testfiles.h"

#include <QtTest>

#include <csignal>
#include <optional>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// The lock file that serial programs look for: "LCK.." and the device's path
// below /dev, "/" made "_" (a pseudo-terminal /dev/pts/N is "LCK..pts_N").
QString lockFileOf(const TestEnv &env, const PseudoTerminal &line)
{
    QString name = line.slavePath().mid(QStringLiteral("/dev/").size());
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return QDir(PseudoTerminal::LockDirOf(env)).filePath(QStringLiteral("LCK..") + name);
}

// A lock file's content as serial programs write it: the process id as ten
// characters, right-aligned, and a newline.
QByteArray lockContent(qint64 pid)
{
    // For process 1234 this gives six spaces, the four digits and the newline, 11 bytes in all;
    // the tests compare the whole content, so the padding counts.
    return QByteArray::number(pid).rightJustified(10, ' ') + '\n';
}

// A process id that no process has: that of a child that has ended.
qint64 endedProcessId()
{
    QProcess child;
    child.start(QStringLiteral("true"), {});
    if (!child.waitForStarted())
        return -1;
    // The id has to be taken before the wait, since QProcess reports 0 once the child has ended.
    // The wait also reaps the child, so that no zombie keeps the id in use.
    const qint64 pid = child.processId();
    child.waitForFinished();
    return pid;
}

// Lets an ordinary user (AsOtherUser) open the line and read the settings
// that map it; the lock folder stays one that this user may not write in.
void letOtherUserOpen(const TestEnv &env, const PseudoTerminal &line)
{
    const QByteArray device = line.slavePath().toLocal8Bit();
    QVERIFY(::chmod(device.constData(), 0666) == 0);
    const QString ports = env.settingsFile(QStringLiteral("ports.ini"));
    AsOtherUser::LetOthersReach(ports);
    QFile::setPermissions(ports, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    // Takes write permission from the owner as well, so whatever a test wants in the lock folder
    // has to be written before this call.
    QVERIFY(QFile::setPermissions(PseudoTerminal::LockDirOf(env), QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                                      | QFileDevice::ReadOther | QFileDevice::ExeOther));
}

} // namespace

class TestTtySerialPort : public QObject {
    Q_OBJECT
private slots:
    void devicePaths_data();
    void devicePaths();
    void lineSettings_data();
    void lineSettings();
    void everyByteValueGoesOutUnchanged();
    void openFailures_data();
    void openFailures();
    void secondOpenOfTheSamePortIsBusy();
    void portHeldExclusivelyByAnotherProgramStaysItsOwn();
    void portWithoutPermissionNamesTheGroupToJoin();
    void vanishedLineIsReportedLost();
    void bytesFromTheLineAreReadWhenTheyArrive();
    void vanishedLineIsToldToTheReader();
    void lockOfARunningProcessRefusesThePort_data();
    void lockOfARunningProcessRefusesThePort();
    void staleLockIsReplacedWhileOpen_data();
    void staleLockIsReplacedWhileOpen();
    void ownLockIsThereExactlyWhileOpen_data();
    void ownLockIsThereExactlyWhileOpen();
    void lockThatCannotBeWrittenDoesNotStopTheOpen_data();
    void lockThatCannotBeWrittenDoesNotStopTheOpen();
};

// Without a usable entry, COM n falls back to /dev/ttyS with n - 1, so COM8 gives /dev/ttyS7. An
// empty value counts as no entry, and an entry for COM2 leaves COM3 at its default /dev/ttyS2.
// Port 0 has no device and gives an empty path.
void TestTtySerialPort::devicePaths_data()
{
    QTest::addColumn<QByteArray>("portsIni");
    QTest::addColumn<int>("comNumber");
    QTest::addColumn<QString>("path");
    QTest::newRow("no file, COM1") << QByteArray() << 1 << "/dev/ttyS0";
    QTest::newRow("no file, COM8") << QByteArray() << 8 << "/dev/ttyS7";
    QTest::newRow("mapped") << QByteArray("[Ports]\nCOM2=/dev/ttyUSB0\n") << 2 << "/dev/ttyUSB0";
    QTest::newRow("other port mapped") << QByteArray("[Ports]\nCOM2=/dev/ttyUSB0\n") << 3 << "/dev/ttyS2";
    QTest::newRow("key case ignored") << QByteArray("[ports]\ncom4 = /dev/ttyACM1\n") << 4 << "/dev/ttyACM1";
    QTest::newRow("empty value") << QByteArray("[Ports]\nCOM1=\n") << 1 << "/dev/ttyS0";
    QTest::newRow("port 0") << QByteArray() << 0 << QString();
}

void TestTtySerialPort::devicePaths()
{
    QFETCH(QByteArray, portsIni);
    QFETCH(int, comNumber);
    QFETCH(QString, path);
    TestEnv env;
    if (!portsIni.isEmpty())
        env.writeSettingsFile(QStringLiteral("ports.ini"), portsIni);
    QCOMPARE(SerialDevicePath(comNumber), path);
}

// The speed column holds termios constants, which on Linux are codes and not the rate itself
// (B9600 is not the number 9600), so each row gives both.
void TestTtySerialPort::lineSettings_data()
{
    QTest::addColumn<int>("baud");
    QTest::addColumn<bool>("twoStopBits");
    QTest::addColumn<int>("speed");
    QTest::newRow("150, 2 stop bits") << 150 << true << int(B150);
    QTest::newRow("1200, 2 stop bits") << 1200 << true << int(B1200);
    QTest::newRow("9600, 2 stop bits") << 9600 << true << int(B9600);
    QTest::newRow("9600, 1 stop bit") << 9600 << false << int(B9600);
    QTest::newRow("300, 1 stop bit") << 300 << false << int(B300);
}

void TestTtySerialPort::lineSettings()
{
    QFETCH(int, baud);
    QFETCH(bool, twoStopBits);
    QFETCH(int, speed);
    TestEnv env;
    PseudoTerminal line;
    QVERIFY(line.isValid());
    QVERIFY(line.presetWrongSettings(twoStopBits));
    line.mapAs(env, 3);
    TtySerialPort port;
    QVERIFY2(port.open(3, baud, twoStopBits ? SerialPort::StopBits::Two : SerialPort::StopBits::One),
             qPrintable(port.errorText()));
    // Read on the test's own descriptor while the port is held.
    const QStringList faults = PseudoTerminal::lineSettingFaults(line.currentSettings(), speed_t(speed), twoStopBits);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(", "))));
    port.close();
}

void TestTtySerialPort::everyByteValueGoesOutUnchanged()
{
    TestEnv env;
    PseudoTerminal line;
    line.mapAs(env, 1);
    QByteArray data;
    for (int value = 0; value < 256; ++value)
        data.append(char(value));
    line.startReading();
    TtySerialPort port;
    QVERIFY(port.open(1, 9600, SerialPort::StopBits::Two));
    qint64 done = 0;
    // A write may take fewer bytes than offered, so each round offers the rest: if 100 of the 256
    // are taken, the next call starts at byte 100 with 156 left. A result of 0 just leads to
    // another try; a negative one ends the test.
    while (done < data.size()) {
        const qint64 n = port.write(data.constData() + done, data.size() - done);
        QVERIFY(n >= 0);
        done += n;
    }
    QTRY_COMPARE(line.received().size(), data.size());
    QCOMPARE(line.stopReading(), data);
    QCOMPARE(port.bytesQueued(), 0);
    port.close();
}

// The row with the unknown rate leaves COM1 at its default device, which a machine may not have,
// and still expects the message about the rate: the rate has to be refused before a missing device
// is reported. /dev/null exists but is no terminal, which sets its row apart from the missing
// device.
void TestTtySerialPort::openFailures_data()
{
    QTest::addColumn<QByteArray>("portsIni");
    QTest::addColumn<int>("comNumber");
    QTest::addColumn<int>("baud");
    QTest::addColumn<QString>("errorPart");
    QTest::newRow("missing device") << QByteArray("[Ports]\nCOM2=/dev/tessaly-no-such-port\n") << 2 << 9600
                                    << "does not exist";
    QTest::newRow("not a terminal") << QByteArray("[Ports]\nCOM2=/dev/null\n") << 2 << 9600 << "not a serial port";
    QTest::newRow("port 0") << QByteArray() << 0 << 9600 << "no serial port";
    QTest::newRow("unknown rate") << QByteArray() << 1 << 1234 << "1234 baud";
}

void TestTtySerialPort::openFailures()
{
    QFETCH(QByteArray, portsIni);
    QFETCH(int, comNumber);
    QFETCH(int, baud);
    QFETCH(QString, errorPart);
    TestEnv env;
    if (!portsIni.isEmpty())
        env.writeSettingsFile(QStringLiteral("ports.ini"), portsIni);
    TtySerialPort port;
    QVERIFY(!port.open(comNumber, baud, SerialPort::StopBits::Two));
    QVERIFY(!port.isOpen());
    QVERIFY2(port.errorText().contains(errorPart, Qt::CaseInsensitive), qPrintable(port.errorText()));
    QCOMPARE(port.write("x", 1), -1);
}

// The refused object is used again for the last open, so a failed open has to leave it reusable,
// and closing the first port has to give up everything that kept the second out.
void TestTtySerialPort::secondOpenOfTheSamePortIsBusy()
{
    TestEnv env;
    PseudoTerminal line;
    line.mapAs(env, 5);
    TtySerialPort first;
    TtySerialPort second;
    QVERIFY(first.open(5, 9600, SerialPort::StopBits::Two));
    QVERIFY(!second.open(5, 9600, SerialPort::StopBits::One));
    QVERIFY2(second.errorText().contains(QStringLiteral("in use")), qPrintable(second.errorText()));
    first.close();
    QVERIFY2(second.open(5, 9600, SerialPort::StopBits::One), qPrintable(second.errorText()));
}

void TestTtySerialPort::portHeldExclusivelyByAnotherProgramStaysItsOwn()
{
    TestEnv env;
    PseudoTerminal line;
    line.mapAs(env, 4);
    QVERIFY(line.setExclusive(true));
    TtySerialPort port;
    // Busy, also for root, whom the kernel would let through.
    QVERIFY(!port.open(4, 9600, SerialPort::StopBits::Two));
    QVERIFY2(port.errorText().contains(QStringLiteral("in use")) && port.errorText().contains(line.slavePath()),
             qPrintable(port.errorText()));
    // Neither the refused open nor the close of a port that never opened may clear the exclusive
    // mark of the other holder; without it, further programs could get onto the line.
    QVERIFY(line.isExclusive());
    port.close();
    QVERIFY(line.isExclusive());

    // Once the other program lets go, the port is ours, exclusively, until closed.
    QVERIFY(line.setExclusive(false));
    QVERIFY2(port.open(4, 9600, SerialPort::StopBits::Two), qPrintable(port.errorText()));
    QVERIFY(line.isExclusive());
    port.close();
    QVERIFY(!line.isExclusive());
}

void TestTtySerialPort::portWithoutPermissionNamesTheGroupToJoin()
{
    TestEnv env;
    PseudoTerminal line;
    line.mapAs(env, 6);
    const QByteArray path = line.slavePath().toLocal8Bit();
    QVERIFY(::chmod(path.constData(), 0) == 0);
    // Root passes every permission check; with another file-system user
    // this thread loses that power until it is root again.
    const bool root = ::geteuid() == 0;
    // setfsuid changes only the identity used for file access, and only in this thread; the
    // process stays root otherwise, which lets it switch back. Reading ports.ini also needs search
    // permission on the folders that lead to it, hence the folders in the list.
    if (root) {
        // The settings that map the port must stay readable for that user.
        for (const QString &readable : {env.configHome(), env.settingsDir(), env.settingsFile(QStringLiteral("ports.ini"))})
            QFile::setPermissions(readable, QFile::permissions(readable) | QFileDevice::ReadOther | QFileDevice::ExeOther);
        ::setfsgid(65534);
        ::setfsuid(65534);
    }
    TtySerialPort port;
    // The result is kept and checked only after the identity and the device's mode are restored: a
    // failing QVERIFY returns at once and would leave the thread as user 65534 for the tests that
    // follow.
    const bool opened = port.open(6, 9600, SerialPort::StopBits::Two);
    if (root) {
        ::setfsuid(0);
        ::setfsgid(0);
    }
    ::chmod(path.constData(), 0620);
    QVERIFY(!opened);
    const QString text = port.errorText();
    QVERIFY2(text.contains(QStringLiteral("No permission")) && text.contains(line.slavePath()), qPrintable(text));
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Add your user to the \\w+ group"))), qPrintable(text));
}

void TestTtySerialPort::vanishedLineIsReportedLost()
{
    TestEnv env;
    PseudoTerminal line;
    line.mapAs(env, 1);
    TtySerialPort port;
    QVERIFY(port.open(1, 9600, SerialPort::StopBits::Two));
    QCOMPARE(port.write("a", 1), 1);
    line.closeMaster();
    QCOMPARE(port.write("b", 1), -1);
    QVERIFY2(port.errorText().contains(QStringLiteral("lost")), qPrintable(port.errorText()));
    port.close();
    QVERIFY(!port.isOpen());
}

void TestTtySerialPort::bytesFromTheLineAreReadWhenTheyArrive()
{
    TestEnv env;
    PseudoTerminal line;
    line.mapAs(env, 3);
    TtySerialPort port;
    QByteArray read;
    int notifications = 0;
    port.setDataArrivedHandler([&] {
        ++notifications;
        char buffer[64];
        qint64 got;
        // Reads until nothing is left, since one notification can stand for more bytes than the
        // buffer holds: 100 bytes that came together take reads of 64 and 36, and a last one that
        // returns 0.
        while ((got = port.read(buffer, sizeof buffer)) > 0)
            read.append(buffer, got);
    });
    QVERIFY(port.open(3, 9600, SerialPort::StopBits::One));
    QCOMPARE(port.bytesAvailable(), 0);
    char nothing;
    QCOMPARE(port.read(&nothing, 1), 0);

    // Every byte value, 255 and control bytes included, arrives unchanged.
    QByteArray sent;
    for (int value = 0; value < 256; ++value)
        sent.append(char(value));
    // Two portions, values 0 to 99 and then 100 to 255, the second sent only after the first was
    // read: the higher count of notifications afterwards shows that the port tells of new data
    // again and not just once.
    QVERIFY(line.sendFromLine(sent.left(100)));
    QTRY_COMPARE(read, sent.left(100));
    const int afterFirst = notifications;
    QVERIFY(line.sendFromLine(sent.mid(100)));
    QTRY_COMPARE(read, sent);
    QVERIFY(notifications > afterFirst);

    // Bytes left unread are counted and stay for a later read; with no
    // handler nothing is told.
    port.setDataArrivedHandler({});
    // The carriage return is part of the check: a terminal left in its usual mode would turn it
    // into a newline.
    QVERIFY(line.sendFromLine("OK\r"));
    QTRY_COMPARE(port.bytesAvailable(), 3);
    char buffer[8];
    QCOMPARE(port.read(buffer, sizeof buffer), 3);
    QCOMPARE(QByteArray(buffer, 3), QByteArray("OK\r"));
    port.close();
    QCOMPARE(port.read(buffer, 1), -1);
}

// The loss reaches the reader in the same way as data: the handler is called, and its read returns
// -1. lastRead starts at 0, so the wait cannot pass before that call.
void TestTtySerialPort::vanishedLineIsToldToTheReader()
{
    TestEnv env;
    PseudoTerminal line;
    line.mapAs(env, 3);
    TtySerialPort port;
    int notifications = 0;
    qint64 lastRead = 0;
    port.setDataArrivedHandler([&] {
        ++notifications;
        char buffer[16];
        lastRead = port.read(buffer, sizeof buffer);
    });
    QVERIFY(port.open(3, 9600, SerialPort::StopBits::One));
    line.closeMaster();
    QTRY_COMPARE(lastRead, qint64(-1));
    QVERIFY2(port.errorText().contains(QStringLiteral("lost")), qPrintable(port.errorText()));
    // Told once, even to a reader that keeps the port open: a line that hung
    // up does not keep the event loop busy.
    const int told = notifications;
    // A descriptor that hung up stays readable, so if it were still watched, these rounds of the
    // event loop would raise the count.
    for (int round = 0; round < 20; ++round)
        QCoreApplication::processEvents();
    QCOMPARE(notifications, told);
    port.close();
}

void TestTtySerialPort::lockOfARunningProcessRefusesThePort_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<bool>("ordinaryUser"); // who may not write in the lock folder
    QTest::newRow("ten characters and a newline") << QByteArray("%10d\n") << false;
    QTest::newRow("number and a newline") << QByteArray("%d\n") << false;
    QTest::newRow("bare number") << QByteArray("%d") << false;
    QTest::newRow("number and more words") << QByteArray("%d lineprog user\n") << false;
    QTest::newRow("ordinary user, lock folder not writable") << QByteArray("%10d\n") << true;
}

void TestTtySerialPort::lockOfARunningProcessRefusesThePort()
{
    QFETCH(QByteArray, format);
    QFETCH(bool, ordinaryUser);
    TestEnv env;
    PseudoTerminal line;
    line.mapAs(env, 2);
    // Another program that opened the device plainly and keeps only a lock file.
    QProcess holder;
    // A real process is needed, because the refusal depends on the id being alive and the message
    // names its program; 60 seconds are meant to outlast the open.
    holder.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    QVERIFY(holder.waitForStarted());
    const qint64 pid = holder.processId();
    const QByteArray lock = QString::asprintf(format.constData(), int(pid)).toLatin1();
    writeFile(lockFileOf(env, line), lock);
    if (ordinaryUser)
        letOtherUserOpen(env, line);

    TtySerialPort port;
    bool opened = false;
    {
        // The optional makes the change of user depend on the row and ends it with the block, so
        // that the checks below run as the test's own user again.
        std::optional<AsOtherUser> other;
        if (ordinaryUser)
            other.emplace();
        opened = port.open(2, 9600, SerialPort::StopBits::Two);
    }
    // The message with the holder's id and name has to come from the open itself, as the process
    // is gone by the time the text is read.
    holder.kill();
    holder.waitForFinished();
    QVERIFY(!opened);
    QVERIFY(!port.isOpen());
    const QString text = port.errorText();
    QVERIFY2(text.contains(QStringLiteral("in use")) && text.contains(line.slavePath()), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("process %1 (sleep)").arg(pid)), qPrintable(text));
    // The holder's lock stays as it wrote it.
    QCOMPARE(readFile(lockFileOf(env, line)), lock);
}

void TestTtySerialPort::staleLockIsReplacedWhileOpen_data()
{
    QTest::addColumn<qint64>("stalePid");
    QTest::newRow("its process has ended") << endedProcessId();
    // Written by an earlier process that had this one's id: this process
    // writes its lock only while it holds the device.
    QTest::newRow("names this process") << qint64(::getpid());
}

// A lock that names an ended process or this one does not refuse the open. It is overwritten with
// this process's id, and close removes the file instead of bringing the old content back.
void TestTtySerialPort::staleLockIsReplacedWhileOpen()
{
    QFETCH(qint64, stalePid);
    QVERIFY(stalePid > 0);
    TestEnv env;
    PseudoTerminal line;
    line.mapAs(env, 2);
    const QString lock = lockFileOf(env, line);
    writeFile(lock, lockContent(stalePid));

    TtySerialPort port;
    QVERIFY2(port.open(2, 9600, SerialPort::StopBits::Two), qPrintable(port.errorText()));
    QCOMPARE(readFile(lock), lockContent(::getpid()));
    port.close();
    QVERIFY(!QFile::exists(lock));
}

void TestTtySerialPort::ownLockIsThereExactlyWhileOpen_data()
{
    QTest::addColumn<bool>("throughLink");
    QTest::addColumn<bool>("loseLine");
    QTest::newRow("closed") << false << false;
    QTest::newRow("line lost, then closed") << false << true;
    QTest::newRow("port mapped through a link") << true << false;
}

void TestTtySerialPort::ownLockIsThereExactlyWhileOpen()
{
    QFETCH(bool, throughLink);
    QFETCH(bool, loseLine);
    TestEnv env;
    PseudoTerminal line;
    line.mapAs(env, 7);
    // Rewrites the mapping so that COM7 leads to the device through a symbolic link. The lock is
    // still expected under the name of the device itself, so the port has to follow the link
    // before it forms that name; otherwise a program using the direct path would look for a
    // different file.
    if (throughLink) {
        const QString link = QDir(env.configHome()).filePath(QStringLiteral("signline"));
        QVERIFY(QFile::link(line.slavePath(), link));
        env.writeSettingsFile(QStringLiteral("ports.ini"), "[Ports]\nCOM7=" + link.toLocal8Bit() + "\n");
    }
    const QString lock = lockFileOf(env, line);

    TtySerialPort port;
    QVERIFY2(port.open(7, 9600, SerialPort::StopBits::One), qPrintable(port.errorText()));
    QCOMPARE(readFile(lock), lockContent(::getpid()));
    // In Qt's hexadecimal digits this is 0x6644, from left to right for owner, current user, group
    // and others: the usual mode 0644. Other programs must be able to read the id, whichever user
    // runs them.
    QCOMPARE(QFileInfo(lock).permissions() & 0x7777, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                 | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // A second open in this program stays busy as before, and leaves the lock alone.
    TtySerialPort second;
    QVERIFY(!second.open(7, 9600, SerialPort::StopBits::One));
    // The lock names this very process, so the refusal must not point to a process as it does for
    // a foreign lock; comparing the exact text makes sure of that.
    QCOMPARE(second.errorText(), QStringLiteral("Serial port COM7 (%1) is in use by another program.")
                                     .arg(SerialDevicePath(7)));
    QCOMPARE(readFile(lock), lockContent(::getpid()));

    if (loseLine) {
        line.closeMaster();
        QCOMPARE(port.write("x", 1), -1);
    }
    port.close();
    QVERIFY(!QFile::exists(lock));
    // An empty folder also shows that no temporary file or lock under a second name is left
    // behind.
    QVERIFY(QDir(PseudoTerminal::LockDirOf(env)).isEmpty());
}

void TestTtySerialPort::lockThatCannotBeWrittenDoesNotStopTheOpen_data()
{
    QTest::addColumn<bool>("folderMissing");
    QTest::addColumn<bool>("staleLock");
    QTest::newRow("no lock folder") << true << false;
    QTest::newRow("read-only lock folder") << false << false;
    QTest::newRow("read-only lock folder with a stale lock") << false << true;
}

void TestTtySerialPort::lockThatCannotBeWrittenDoesNotStopTheOpen()
{
    QFETCH(bool, folderMissing);
    QFETCH(bool, staleLock);
    TestEnv env;
    PseudoTerminal line;
    line.mapAs(env, 1);
    const QString lockDir = PseudoTerminal::LockDirOf(env);
    const QString lock = lockFileOf(env, line);
    const QByteArray staleContent = lockContent(endedProcessId());
    if (staleLock)
        writeFile(lock, staleContent);
    // The user that opens the port may use the device and read its settings,
    // but not write in the lock folder.
    letOtherUserOpen(env, line);
    // Removed only after letOtherUserOpen, which sets permissions on this folder and checks that
    // this worked. The folder is empty in this row, so it can go although it is read-only.
    if (folderMissing)
        QVERIFY(QDir(lockDir).removeRecursively());
    const QByteArray device = line.slavePath().toLocal8Bit();

    TtySerialPort port;
    TtySerialPort second;
    bool opened = false;
    bool secondOpened = true;
    {
        AsOtherUser other;
        opened = port.open(1, 9600, SerialPort::StopBits::Two);
        // The device's own lock still keeps a second open out.
        secondOpened = second.open(1, 9600, SerialPort::StopBits::Two);
    }
    ::chmod(device.constData(), 0620);
    QVERIFY2(opened, qPrintable(port.errorText()));
    QVERIFY(!secondOpened);
    QVERIFY2(second.errorText().contains(QStringLiteral("in use")), qPrintable(second.errorText()));
    line.startReading();
    QCOMPARE(port.write("AB", 2), 2);
    QTRY_COMPARE(line.received(), QByteArray("AB"));
    line.stopReading();
    // With no lock file the comparison expects empty content; with a stale one it expects exactly
    // the old bytes, since the port could not replace them.
    QCOMPARE(readFile(lock), staleLock ? staleContent : QByteArray());
    port.close();
    QCOMPARE(QFile::exists(lock), staleLock);
    // Gives the owner write permission again, without which an ordinary user could not delete the
    // stale lock when the folder is cleared away.
    QFile::setPermissions(lockDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// This main creates a QCoreApplication, whose event loop the waiting QTRY macros run, and needs no
// display.
QTEST_GUILESS_MAIN(TestTtySerialPort)
#include "tst_ttyserialport.moc"
