#include "app/userpassword.h"
#include "link/iplistfile.h"
#include "message/messagefile.h"
#include "message/qeltglob.h"
#include "message/settings.h"
#include "platform/ignorefilesizesignal.h"
#include "platform/profilefile.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/otheruser.h"
#include "tests/support/testenv.h"
#include "tests/support/testfiles.h"
#include "tests/support/withoutspacereservation.h"
#include "tools/batchfile.h"
#include "tools/schedulefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

enum class Kind { Message, Batch, Schedule, Settings, IPList, Password };

QString fileName(Kind kind)
{
    switch (kind) {
    case Kind::Message:
        return QStringLiteral("Week.msg");
    case Kind::Batch:
        return QStringLiteral("Week.bsd");
    case Kind::Schedule:
        return QStringLiteral("Week.sct");
    case Kind::Settings:
        return QString::fromLatin1(kSettingsFileName);
    case Kind::IPList:
        return QString::fromLatin1(kIPListFileName);
    case Kind::Password:
        return QString::fromLatin1(kPasswordFileName);
    }
    return QString();
}

// The content of each generation: 0 the old file, 1 the new one.
QString address(int generation)
{
    return generation == 0 ? QStringLiteral("10.0.0.1") : QStringLiteral("10.0.0.2");
}

QString password(int generation)
{
    return generation == 0 ? QStringLiteral("Tulip7") : QStringLiteral("Rose8");
}

std::string line(int generation)
{
    return generation == 0 ? "Scroll: OLD" : "Scroll: NEW";
}

TScheduleSlots schedule(int generation)
{
    TScheduleSlots table {};
    table[0] = TScheduleSlot {99, 1, 2026, 8, 30, std::uint16_t(generation == 0 ? 1 : 2)};
    return table;
}

// Writes the file of kind as the program does.
bool save(Kind kind, const QString &path, int generation, QString *error)
{
    switch (kind) {
    case Kind::Message:
        return WriteMessageFile(path, {line(generation)}, error);
    case Kind::Batch:
        return WriteBatchFile(path, {line(generation)}, error);
    case Kind::Schedule:
        return WriteScheduleFile(path, schedule(generation), error);
    case Kind::Settings:
        DisplayFont.Size = generation == 0 ? 10 : 12;
        return SaveSettings(error);
    case Kind::IPList:
        return SaveIPListFile(path, {address(generation)}, error);
    case Kind::Password:
        return WriteStoredPassword(HashPassword(password(generation)), error);
    }
    return false;
}

// The generation that the file holds, read back as the program reads it; -1
// for neither.
int generationIn(Kind kind, const QString &path)
{
    for (int generation : {0, 1}) {
        bool holds = false;
        switch (kind) {
        case Kind::Message: {
            std::vector<std::string> lines;
            QString error;
            holds = ReadMessageFile(path, &lines, &error) && lines == std::vector<std::string> {line(generation)};
            break;
        }
        case Kind::Batch: {
            std::vector<std::string> commands;
            QString error;
            holds = ReadBatchFile(path, &commands, &error) && commands == std::vector<std::string> {line(generation)};
            break;
        }
        case Kind::Schedule: {
            TScheduleSlots table {};
            QString error;
            holds = ReadScheduleFile(path, table, &error) && table[0].MsgNum == schedule(generation)[0].MsgNum;
            break;
        }
        case Kind::Settings:
            holds = ProfileFile(path).readInteger(QStringLiteral("Qelt"), QStringLiteral("FontSize"), 0)
                    == (generation == 0 ? 10 : 12);
            break;
        case Kind::IPList: {
            QStringList list;
            holds = LoadIPListFile(path, &list) && list == QStringList {address(generation)};
            break;
        }
        case Kind::Password:
            holds = PasswordMatches(ReadStoredPassword(), password(generation));
            break;
        }
        if (holds)
            return generation;
    }
    return -1;
}

} // namespace

Q_DECLARE_METATYPE(Kind)

// Every kind of file the program writes, saved where the folder refuses new
// files: the atomic replace cannot place its temporary file there, so a file
// that may itself be written is written in place, and one that may not is
// reported and left whole.
class TestSaveFiles : public QObject {
    Q_OBJECT

private slots:
    // A write past the file-size limit fails, as in the program once started.
    void initTestCase() { IgnoreFileSizeSignal(); }

    void savedWhereTheFolderRefusesNewFiles_data();
    void savedWhereTheFolderRefusesNewFiles();
    void savedWhereTheFolderKeepsOthersFiles_data();
    void savedWhereTheFolderKeepsOthersFiles();
    void writtenInPlace_data();
    void writtenInPlace();
};

namespace {

// Makes folder one that its user may not create files in, and the file at
// path the other user's (AsOtherUser) own, writable by it.
void refuseNewFiles(const QString &folder, const QString &path, QFile::Permissions fileMode)
{
    QVERIFY(QFile::setPermissions(path, fileMode));
    if (::geteuid() == 0)
        QVERIFY(::chown(QFile::encodeName(path).constData(), AsOtherUser::kUid, AsOtherUser::kGid) == 0);
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                              | QFile::ReadOther | QFile::ExeOther));
    AsOtherUser::LetOthersReach(path);
}

// The old file, generation 0, in a folder made for it.
bool saveFirst(Kind kind, const QString &path, QString *error)
{
    return QDir().mkpath(QFileInfo(path).absolutePath()) && save(kind, path, 0, error);
}

void allowNewFiles(const QString &folder)
{
    QFile::setPermissions(folder, QFile::permissions(folder) | QFile::WriteOwner);
}

} // namespace

void TestSaveFiles::savedWhereTheFolderRefusesNewFiles_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("fileWritable");

    QTest::newRow("message file") << Kind::Message << true;
    QTest::newRow("batch file") << Kind::Batch << true;
    QTest::newRow("schedule file") << Kind::Schedule << true;
    QTest::newRow("settings file") << Kind::Settings << true;
    QTest::newRow("IP list file") << Kind::IPList << true;
    QTest::newRow("password file") << Kind::Password << true;
    QTest::newRow("message file that is read-only too") << Kind::Message << false;
    QTest::newRow("settings file that is read-only too") << Kind::Settings << false;
}

void TestSaveFiles::savedWhereTheFolderRefusesNewFiles()
{
    QFETCH(Kind, kind);
    QFETCH(bool, fileWritable);

    TestEnv env;
    const QString folder = env.settingsDir();
    const QString path = env.settingsFile(fileName(kind));
    QString error;
    QVERIFY2(saveFirst(kind, path, &error), qPrintable(error));

    // The file is the user's own, readable by all (the password file too, as
    // an older version wrote it); the folder is another user's (or, without
    // root, a folder nobody may create files in).
    const QFile::Permissions readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    refuseNewFiles(folder, path, fileWritable ? readable | QFile::WriteOwner : readable);
    if (QTest::currentTestFailed())
        return;
    const uint owner = QFileInfo(path).ownerId();

    bool ok = false;
    {
        AsOtherUser other;
        ok = save(kind, path, 1, &error);
    }
    allowNewFiles(folder);

    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList {fileName(kind)});
    if (!fileWritable) {
        QVERIFY(!ok);
        QVERIFY2(error.startsWith(QStringLiteral("Unable to write to %1").arg(path)), qPrintable(error));
        QCOMPARE(generationIn(kind, path), 0);
        return;
    }
    QVERIFY2(ok, qPrintable(error));
    QCOMPARE(generationIn(kind, path), 1);
    // Written where it is: the same file, its owner's still.
    QCOMPARE(QFileInfo(path).ownerId(), owner);
    const QFile::Permissions mode = QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    if (kind == Kind::Password)
        QCOMPARE(mode, QFile::ReadOwner | QFile::WriteOwner);
    else
        QCOMPARE(mode, readable | QFile::WriteOwner);
}

void TestSaveFiles::savedWhereTheFolderKeepsOthersFiles_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("message file") << Kind::Message;
    QTest::newRow("schedule file") << Kind::Schedule;
    QTest::newRow("settings file") << Kind::Settings;
}

// A shared folder with the sticky bit: anyone may create files there, but
// only its owner may replace a file. Another user's file that everyone may
// write is saved all the same, where it is, and stays its owner's.
void TestSaveFiles::savedWhereTheFolderKeepsOthersFiles()
{
    QFETCH(Kind, kind);
    if (::geteuid() != 0)
        QSKIP("Needs a file of another user: runs as root, as CI does");

    TestEnv env;
    const QString folder = env.settingsDir();
    const QString path = env.settingsFile(fileName(kind));
    QString error;
    QVERIFY2(saveFirst(kind, path, &error), qPrintable(error));
    const QFile::Permissions everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup
                                        | QFile::ReadOther | QFile::WriteOther;
    QVERIFY(QFile::setPermissions(path, everyone));
    // After the folders above are opened to others, which would clear the
    // sticky bit again.
    AsOtherUser::LetOthersReach(path);
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 01777) == 0);

    bool ok = false;
    {
        AsOtherUser other;
        ok = save(kind, path, 1, &error);
    }
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0700) == 0);

    QVERIFY2(ok, qPrintable(error));
    QCOMPARE(generationIn(kind, path), 1);
    QCOMPARE(QFileInfo(path).ownerId(), 0u);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList {fileName(kind)});
}

void TestSaveFiles::writtenInPlace_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("lines"); // of the new content, 20 bytes each
    QTest::addColumn<bool>("reserves"); // the file system can reserve space
    QTest::addColumn<bool>("written");

    const QByteArray ten = QByteArray("Scroll: ABCDEFGHIJ\r\n").repeated(10);
    QTest::newRow("grows") << ten << 20 << true << true;
    QTest::newRow("shrinks") << ten << 3 << true << true;
    QTest::newRow("emptied") << ten << 0 << true << true;
    // The limit is 64 KiB: the new size cannot be reserved, so no byte of the
    // old content is overwritten.
    QTest::newRow("past the file-size limit") << ten << 4000 << true << false;
    // A file that was larger than the limit before: shorter now, but still
    // past it, so that a write would stop there with the old bytes
    // overwritten up to the limit.
    const QByteArray large = QByteArray("Scroll: ABCDEFGHIJ\r\n").repeated(4000);
    QTest::newRow("shrinks, but not below the file-size limit") << large << 3500 << true << false;
    // Without a reservation of the file system's own, the growth is taken
    // by writing it, past the old bytes.
    const QByteArray longer = QByteArray("Scroll: ABCDEFGHIJ\r\n").repeated(300);
    QTest::newRow("grows, no reservation") << longer << 600 << false << true;
    QTest::newRow("shrinks, no reservation") << longer << 30 << false << true;
    QTest::newRow("past the file-size limit, no reservation") << longer << 4000 << false << false;
}

// A file written where it is holds the new bytes and nothing after them; a
// write that cannot be done leaves the old bytes as they were.
void TestSaveFiles::writtenInPlace()
{
    QFETCH(QByteArray, before);
    QFETCH(int, lines);
    QFETCH(bool, reserves);
    QFETCH(bool, written);

    TestEnv env;
    const QString folder = env.settingsDir();
    const QString path = env.settingsFile(QStringLiteral("Week.msg"));
    env.writeSettingsFile(QStringLiteral("Week.msg"), before);
    refuseNewFiles(folder, path, QFile::ReadOwner | QFile::WriteOwner);
    if (QTest::currentTestFailed())
        return;
    const std::vector<std::string> content(std::size_t(lines), "Scroll: KLMNOPQRST");

    QString error;
    bool ok = false;
    bool limited = false;
    const auto write = [&] {
        AsOtherUser other;
        const FileSizeLimit limit(64 * 1024);
        limited = limit.isValid();
        ok = limited && WriteMessageFile(path, content, &error);
    };
    const bool ran = reserves ? (write(), true) : RunWithoutSpaceReservation(write);
    allowNewFiles(folder);
    if (!ran)
        QSKIP("fallocate() cannot be refused to a thread here");
    QVERIFY(limited);

    QCOMPARE(ok, written);
    if (written) {
        QCOMPARE(readFile(path), MessageFileBytes(content));
    } else {
        QCOMPARE(error, QStringLiteral("Unable to write to %1: File too large").arg(path));
        QCOMPARE(readFile(path), before);
    }
}

QTEST_GUILESS_MAIN(TestSaveFiles)
#include "tst_savefiles.moc"
