/*
 * Puts one entry of a given kind at a path, reads it with ReadRegularFile and compares the status,
 * the error text and the bytes that come back. init() makes a new temporary folder before each
 * row, and path() names the entry inside it. read() creates what its row asks for, while the last
 * test takes away the read permission and reads as another user.
 */
#include "platform/regularfile.h"
#include "tests/support/otheruser.h"
#include "tests/support/testfiles.h"
#include "tests/support/watchdog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace tessaly;
using namespace tessaly::test;

using Status = RegularFileBytes::Status;
// Lets a Status be stored in a data column and fetched back with QFETCH.
Q_DECLARE_METATYPE(Status)

// The one reader of the files the program takes its data from: what it
// reads, and what it refuses without waiting or filling the memory.
class TestRegularFile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void read_data();
    void read();
    void unreadableToAnOrdinaryUser();

private:
    QString path() const { return m_dir->filePath(QStringLiteral("file")); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestRegularFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestRegularFile::cleanup()
{
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
    m_dir.reset();
}

void TestRegularFile::read_data()
{
    QTest::addColumn<QString>("what"); // "file", "nothing", "dangling link", "fifo", "zero", "folder"
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<Status>("status");
    // The path cannot stand in the row itself: the data function runs before init() has made the
    // folder, so read() fills it in.
    QTest::addColumn<QString>("error"); // %1: the path

    // The length is given because a plain C string would end at the zero byte: 9 characters, CR
    // and LF, the zero and 4 more make 16.
    const QByteArray some("Scroll: A\r\n\0tail", 16);
    QTest::newRow("a file is read whole, zero bytes too") << "file" << some << qint64(64) << Status::Read << "";
    QTest::newRow("an empty file") << "file" << QByteArray() << qint64(64) << Status::Read << "";
    // The bound is inclusive: 64 bytes pass a bound of 64, and 65 in the next row do not.
    QTest::newRow("a file at the bound") << "file" << QByteArray(64, 'x') << qint64(64) << Status::Read << "";
    QTest::newRow("a file one byte over the bound")
        << "file" << QByteArray(65, 'x') << qint64(64) << Status::TooLarge
        << "Cannot read file %1: larger than 64 bytes";
    // A bound of 1048576 bytes is told as 1 MiB, where the bound of 64 above is told in bytes.
    QTest::newRow("a file over a bound in MiB")
        << "file" << QByteArray((1 << 20) + 1, 'x') << qint64(1 << 20) << Status::TooLarge
        << "Cannot read file %1: larger than 1 MiB";
    QTest::newRow("nothing there") << "nothing" << QByteArray() << qint64(64) << Status::Missing
                                   << "Cannot open file %1: No such file or directory";
    // The link itself exists, but opening follows it to a name that does not, so the result is the
    // same as for nothing at all.
    QTest::newRow("a link to nothing") << "dangling link" << QByteArray() << qint64(64) << Status::Missing
                                       << "Cannot open file %1: No such file or directory";
    // Opening a FIFO to read would wait for a writer for ever.
    QTest::newRow("a FIFO") << "fifo" << QByteArray() << qint64(64) << Status::NotRegular
                            << "Cannot open file %1: not a regular file";
    // Reading /dev/zero would never end.
    QTest::newRow("a link to /dev/zero") << "zero" << QByteArray() << qint64(64) << Status::NotRegular
                                         << "Cannot open file %1: not a regular file";
    // Linux lets a folder be opened for reading, so a successful open alone does not show that the
    // path is a regular file.
    QTest::newRow("a folder") << "folder" << QByteArray() << qint64(64) << Status::NotRegular
                              << "Cannot open file %1: not a regular file";
}

void TestRegularFile::read()
{
    QFETCH(QString, what);
    QFETCH(QByteArray, content);
    QFETCH(qint64, maxBytes);
    QFETCH(Status, status);
    QFETCH(QString, error);
    const QByteArray name = QFile::encodeName(path());
    // "nothing" matches no branch, which leaves the path empty as that row needs.
    if (what == QLatin1String("file"))
        writeFile(path(), content);
    else if (what == QLatin1String("dangling link"))
        QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("gone")), path()));
    else if (what == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    else if (what == QLatin1String("zero"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path()));
    else if (what == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path()));

    RegularFileBytes read;
    {
        // The inner block ends the watchdog's life with the read, so the comparisons below are
        // outside it.
        const Watchdog watchdog("ReadRegularFile of " + std::string(QTest::currentDataTag()));
        read = ReadRegularFile(path(), maxBytes);
    }
    QCOMPARE(read.status, status);
    QCOMPARE(read.ok(), status == Status::Read);
    QCOMPARE(read.missing(), status == Status::Missing);
    QCOMPARE(read.error, error.arg(path()));
    // A refused file gives no bytes at all, not the first 64 of 65.
    QCOMPARE(read.bytes, status == Status::Read ? content : QByteArray());
}

// Run as root, as CI is, the file is still one that its reader may not read.
void TestRegularFile::unreadableToAnOrdinaryUser()
{
    writeFile(path(), "[Qelt]\r\n");
    // Write access stays for all three classes and only reading is taken away, so the refusal
    // expected below can come only from the missing read permission.
    QVERIFY(QFile::setPermissions(path(), QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
    // QTemporaryDir makes a folder that only its owner may enter; another user would be stopped
    // there, before the file's own permissions counted.
    AsOtherUser::LetOthersReach(path());
    // Stays alive to the end of the function, so the read below happens within its life.
    AsOtherUser other;
    const RegularFileBytes read = ReadRegularFile(path(), 64);
    QCOMPARE(read.status, Status::CannotOpen);
    // The reason is the system's text alone; the error wraps it with the path.
    QCOMPARE(read.reason, QStringLiteral("Permission denied"));
    QCOMPARE(read.error, QStringLiteral("Cannot open file %1: Permission denied").arg(path()));
}

QTEST_GUILESS_MAIN(TestRegularFile)
#include "tst_regularfile.moc"
