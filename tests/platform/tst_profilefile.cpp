/*
 * Checks ProfileFile against INI files whose exact bytes are known. Every test starts in a fresh
 * temporary folder made by init, where path() names a file that does not exist until the test
 * creates it. The helpers writeAll and readAll go around ProfileFile, so an error in its reading
 * cannot hide one in its writing. The read tests look up one value with a default, while the write
 * tests compare the whole file, including comments, blank lines and line ends.
 */
#include "platform/profilefile.h"
#include "tests/support/otheruser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <climits>
#include <unistd.h>

using namespace tessaly;
using tessaly::test::AsOtherUser;

namespace {

// Returns a marker instead of empty bytes on failure, so that a file which cannot be opened is not
// taken for an empty one.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

// Replaces the content of the file. A failed QVERIFY2 leaves only this helper: the failure is
// recorded, but the calling test runs on.
void writeAll(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    file.write(content);
}

} // namespace

// The profile (INI) file layer: how values are read, and how a write keeps
// everything else in the file.
class TestProfileFile : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readInteger_data();
    void readInteger();
    void readBool_data();
    void readBool();
    void readString_data();
    void readString();
    void write_data();
    void write();
    void writtenValuesReadBack();
    void setWritesNothingUntilSave();
    void writeStartsFromTheFileOnDisk();
    void writeCreatesTheFolder();
    void writeToAFolderPathFails();
    void writeOverAnUnreadableFileFails();

private:
    QString path() const { return m_dir->filePath(QStringLiteral("test.ini")); }
    // Held by pointer so that init can make a new folder for each run and cleanup can delete it
    // with its content.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Qt Test calls this before each test function and again before each row of a data table, so no
// row sees a file left by another.
void TestProfileFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestProfileFile::cleanup()
{
    // A test that stops early may leave the file without read permission. The result is ignored
    // because some tests leave no file at all.
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
    m_dir.reset();
}

void TestProfileFile::readInteger_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("expected");

    // The default is 77 throughout.
    QTest::newRow("decimal") << QByteArray("12") << 12;
    QTest::newRow("negative") << QByteArray("-9") << -9;
    QTest::newRow("plus sign") << QByteArray("+9") << 9;
    QTest::newRow("blanks around") << QByteArray("  42  ") << 42;
    QTest::newRow("largest") << QByteArray("2147483647") << INT_MAX;
    QTest::newRow("smallest") << QByteArray("-2147483648") << INT_MIN;
    QTest::newRow("hex after 0x") << QByteArray("0x18") << 24;
    QTest::newRow("hex after 0X, lower-case digits") << QByteArray("0Xff") << 255;
    // Hexadecimal digits give the 32-bit pattern, so all bits set is read as -1. A decimal value
    // past INT_MAX does not wrap in this way but gives the default.
    QTest::newRow("hex full pattern") << QByteArray("0xFFFFFFFF") << -1;
    // This value needs 33 bits, so it gives the default and is not cut to 0.
    QTest::newRow("hex past 32 bits") << QByteArray("0x100000000") << 77;
    QTest::newRow("hex prefix alone") << QByteArray("0x") << 77;
    QTest::newRow("hex with a sign") << QByteArray("0x-5") << 77;
    QTest::newRow("hex digits without prefix") << QByteArray("1F") << 77;
    QTest::newRow("decimal past 32 bits") << QByteArray("2147483648") << 77;
    QTest::newRow("letters") << QByteArray("abc") << 77;
    // The whole value has to be a number; the leading 12 is not used.
    QTest::newRow("number with a tail") << QByteArray("12abc") << 77;
    // An empty value counts as no number here, whereas readString returns it as an empty string.
    QTest::newRow("empty") << QByteArray("") << 77;
}

void TestProfileFile::readInteger()
{
    QFETCH(QByteArray, value);
    QFETCH(int, expected);

    writeAll(path(), "[S]\nk=" + value + "\n");
    QCOMPARE(ProfileFile(path()).readInteger(QStringLiteral("S"), QStringLiteral("k"), 77), expected);
}

void TestProfileFile::readBool_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("defaultValue");
    QTest::addColumn<bool>("expected");

    QTest::newRow("1") << QByteArray("[S]\nb=1\n") << false << true;
    QTest::newRow("0") << QByteArray("[S]\nb=0\n") << true << false;
    QTest::newRow("any non-zero number") << QByteArray("[S]\nb=-2\n") << false << true;
    QTest::newRow("hex zero") << QByteArray("[S]\nb=0x0\n") << true << false;
    // The same content is read with both defaults. Both results follow the default, which shows
    // that the word "true" is not understood as a value.
    QTest::newRow("a word gives the default true") << QByteArray("[S]\nb=true\n") << true << true;
    QTest::newRow("a word gives the default false") << QByteArray("[S]\nb=true\n") << false << false;
    QTest::newRow("empty gives the default") << QByteArray("[S]\nb=\n") << true << true;
    QTest::newRow("missing gives the default") << QByteArray("[S]\n") << true << true;
}

void TestProfileFile::readBool()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, defaultValue);
    QFETCH(bool, expected);

    writeAll(path(), content);
    QCOMPARE(ProfileFile(path()).readBool(QStringLiteral("S"), QStringLiteral("b"), defaultValue), expected);
}

void TestProfileFile::readString_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // The default is "dflt" throughout; a null content means no file.
    QTest::newRow("no file") << QByteArray() << "S" << "k" << "dflt";
    QTest::newRow("value") << QByteArray("[S]\nk=text\n") << "S" << "k" << "text";
    // Only a key that is missing gives the default, so a user can set a text to empty.
    QTest::newRow("present but empty is empty, not the default") << QByteArray("[S]\nk=\n") << "S" << "k" << "";
    QTest::newRow("missing key") << QByteArray("[S]\nother=1\n") << "S" << "k" << "dflt";
    QTest::newRow("missing section") << QByteArray("[T]\nk=1\n") << "S" << "k" << "dflt";
    QTest::newRow("section and key in any case") << QByteArray("[sEcTiOn]\nKeY=v\n") << "Section" << "key" << "v";
    QTest::newRow("blanks inside the brackets") << QByteArray("[ S ]\nk=v\n") << "S" << "k" << "v";
    QTest::newRow("blanks around key and value") << QByteArray("[S]\n  k  =  v w  \n") << "S" << "k" << "v w";
    QTest::newRow("equals sign inside the value") << QByteArray("[S]\nk=a=b\n") << "S" << "k" << "a=b";
    // Keys are compared without regard to case, so K repeats k, and the first one counts.
    QTest::newRow("first of two equal keys") << QByteArray("[S]\nk=1\nK=2\n") << "S" << "k" << "1";
    QTest::newRow("key of the same name in the section before")
        << QByteArray("[T]\nk=1\n[S]\nk=2\n") << "S" << "k" << "2";
    QTest::newRow("comment line is no key") << QByteArray("[S]\n;k=1\n") << "S" << "k" << "dflt";
    QTest::newRow("line without equals is no key") << QByteArray("[S]\nk\n") << "S" << "k" << "dflt";
    QTest::newRow("carriage returns are no part of the value") << QByteArray("[S]\r\nk=v\r\n") << "S" << "k" << "v";
    QTest::newRow("last line without its line end") << QByteArray("[S]\nk=v") << "S" << "k" << "v";
    // The mark stands before the bracket, so unless it is skipped the first line is not seen as a
    // section and its keys are lost.
    QTest::newRow("byte order mark before the first section")
        << QByteArray("\xEF\xBB\xBF[S]\r\nk=v\r\n") << "S" << "k" << "v";
    QTest::newRow("CR line ends") << QByteArray("[T]\rk=1\r[S]\rk=v\r") << "S" << "k" << "v";
    // The four lines end in CRLF, CR, LF and nothing, so the kind of line end cannot be decided
    // once for the whole file.
    QTest::newRow("mixed line ends") << QByteArray("[T]\r\nk=1\r[S]\nk=v") << "S" << "k" << "v";
    // The literal is split before the "e" because a hex escape takes in every hex digit that
    // follows, and "e" is one.
    QTest::newRow("UTF-8 text") << QByteArray("[S]\nk=Gr\xC3\xBC\xC3\x9F" "e\n") << "S" << "k" << QString::fromUtf8("Gr\xC3\xBC\xC3\x9F" "e");
    QTest::newRow("text cut to 2,047 characters")
        << "[S]\nk=" + QByteArray(3000, 'x') + "\n" << "S" << "k" << QString(2047, 'x');
}

void TestProfileFile::readString()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    if (!content.isNull())
        writeAll(path(), content);
    QCOMPARE(ProfileFile(path()).readString(section, key, QStringLiteral("dflt")), expected);
}

void TestProfileFile::write_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("no file: section and key are created")
        << QByteArray() << "S" << "k" << "v" << QByteArray("[S]\nk=v\n");
    // The blank line stays between the sections: z=3 goes right after x=1, the last line of [A]
    // that is not blank.
    QTest::newRow("new key at the end of its section, before blank lines and the next section")
        << QByteArray("[A]\nx=1\n\n[B]\ny=2\n") << "A" << "z" << "3" << QByteArray("[A]\nx=1\nz=3\n\n[B]\ny=2\n");
    QTest::newRow("new key after a comment at the end of the section")
        << QByteArray("[A]\nx=1\n; note\n[B]\n") << "A" << "z" << "3" << QByteArray("[A]\nx=1\n; note\nz=3\n[B]\n");
    QTest::newRow("new key in an empty section")
        << QByteArray("[A]\n[B]\n") << "A" << "z" << "3" << QByteArray("[A]\nz=3\n[B]\n");
    QTest::newRow("new section at the end of the file")
        << QByteArray("; top\n[A]\nx=1\n") << "B" << "y" << "2" << QByteArray("; top\n[A]\nx=1\n[B]\ny=2\n");
    // The section and the key keep the spelling they have in the file; only the value is replaced.
    QTest::newRow("existing key replaced in place, matched in any case")
        << QByteArray("[a]\nKEY=1\nother=2\n") << "A" << "key" << "5" << QByteArray("[a]\nKEY=5\nother=2\n");
    // The changed line is written anew as "x=2", without the blanks it had. The line that is
    // neither key nor comment stays, and so does the x in [B].
    QTest::newRow("only the key's own line changes")
        << QByteArray("; c1\n[A]\n; c2\n  x = 1 \nunknown line\n\n[B]\nx=1\n") << "A" << "x" << "2"
        << QByteArray("; c1\n[A]\n; c2\nx=2\nunknown line\n\n[B]\nx=1\n");
    QTest::newRow("key of the same name in another section untouched")
        << QByteArray("[B]\nk=1\n[A]\n") << "A" << "k" << "2" << QByteArray("[B]\nk=1\n[A]\nk=2\n");
    QTest::newRow("commented-out key stays, the key is added")
        << QByteArray("[A]\n;k=1\n") << "A" << "k" << "2" << QByteArray("[A]\n;k=1\nk=2\n");
    QTest::newRow("carriage returns kept") << QByteArray("[A]\r\nx=1\r\n") << "A" << "y" << "2"
                                           << QByteArray("[A]\r\nx=1\r\ny=2\r\n");
    // The old last line first gets the line end it lacks; otherwise the new key would be joined to
    // it as "x=1y=2".
    QTest::newRow("last line without its line end")
        << QByteArray("[A]\nx=1") << "A" << "y" << "2" << QByteArray("[A]\nx=1\ny=2\n");
    QTest::newRow("empty value") << QByteArray("[A]\nx=1\n") << "A" << "x" << "" << QByteArray("[A]\nx=\n");
    QTest::newRow("byte order mark kept")
        << QByteArray("\xEF\xBB\xBF[A]\r\nx=1\r\n") << "A" << "x" << "2" << QByteArray("\xEF\xBB\xBF[A]\r\nx=2\r\n");
    QTest::newRow("CR line ends kept, new section too")
        << QByteArray("[A]\rx=1\r") << "B" << "y" << "2" << QByteArray("[A]\rx=1\r[B]\ry=2\r");
    QTest::newRow("CR file whose last line has no line end")
        << QByteArray("[A]\rx=1") << "A" << "y" << "2" << QByteArray("[A]\rx=1\ry=2\r");
    // The first line ends in CRLF, so y=2 does too, although the lines beside it end in LF and CR.
    QTest::newRow("each line keeps its own end, a new one takes the first line's")
        << QByteArray("[A]\r\nx=1\n; c\r[B]\n") << "A" << "y" << "2"
        << QByteArray("[A]\r\nx=1\n; c\ry=2\r\n[B]\n");
    // The first line is blank and ends in CRLF, so the new key gets CRLF. It goes right after [A],
    // before the blank line that ends the file.
    QTest::newRow("blank lines of every kind kept")
        << QByteArray("\r\n\n\r[A]\n\r\n") << "A" << "x" << "1" << QByteArray("\r\n\n\r[A]\nx=1\r\n\r\n");
}

void TestProfileFile::write()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    // A null content leaves the file missing, so the write has to create it.
    if (!before.isNull())
        writeAll(path(), before);
    ProfileFile file(path());
    QVERIFY(file.writeString(section, key, value));
    QCOMPARE(readAll(path()), after);
    QVERIFY(file.errorString().isEmpty());
}

void TestProfileFile::writtenValuesReadBack()
{
    // These characters have a meaning at other places in a line but are plain text inside a value.
    // The text has no blanks at its ends, since reading would remove them.
    const QString special = QString::fromUtf8("a=b ; [c] Gr\xC3\xBC\xC3\x9F" "e");
    {
        ProfileFile file(path());
        QVERIFY(file.writeInteger(QStringLiteral("S"), QStringLiteral("min"), INT_MIN));
        QVERIFY(file.writeInteger(QStringLiteral("S"), QStringLiteral("max"), INT_MAX));
        QVERIFY(file.writeBool(QStringLiteral("S"), QStringLiteral("on"), true));
        QVERIFY(file.writeBool(QStringLiteral("S"), QStringLiteral("off"), false));
        QVERIFY(file.writeString(QStringLiteral("S"), QStringLiteral("text"), special));
    }
    // Booleans are stored as 1 and 0, and the keys stand in the order in which they were written.
    QCOMPARE(readAll(path()), QByteArray("[S]\nmin=-2147483648\nmax=2147483647\non=1\noff=0\ntext=") + special.toUtf8() + "\n");

    // A new object is used, so the values come from the file and not from what the writer
    // remembers.
    const ProfileFile file(path());
    QCOMPARE(file.readInteger(QStringLiteral("S"), QStringLiteral("min"), 0), INT_MIN);
    QCOMPARE(file.readInteger(QStringLiteral("S"), QStringLiteral("max"), 0), INT_MAX);
    QCOMPARE(file.readBool(QStringLiteral("S"), QStringLiteral("on"), false), true);
    QCOMPARE(file.readBool(QStringLiteral("S"), QStringLiteral("off"), true), false);
    QCOMPARE(file.readString(QStringLiteral("S"), QStringLiteral("text"), QString()), special);
}

void TestProfileFile::setWritesNothingUntilSave()
{
    const QByteArray before = "; kept\r\n[S]\r\nold=1\r\n";
    writeAll(path(), before);
    ProfileFile file(path());
    file.setInteger(QStringLiteral("S"), QStringLiteral("old"), 2);
    file.setBool(QStringLiteral("S"), QStringLiteral("on"), true);
    file.setString(QStringLiteral("T"), QStringLiteral("text"), QStringLiteral("v"));
    // The set functions change only what the object holds; the file is untouched until save.
    QCOMPARE(readAll(path()), before);
    // Reads see the changes before they are saved.
    QCOMPARE(file.readInteger(QStringLiteral("S"), QStringLiteral("old"), 0), 2);

    QVERIFY(file.save());
    // One save writes all three changes: old is replaced in place, on is added to [S], and [T] is
    // added at the end. The new lines take CRLF from the comment on the first line.
    QCOMPARE(readAll(path()), QByteArray("; kept\r\n[S]\r\nold=2\r\non=1\r\n[T]\r\ntext=v\r\n"));
    QVERIFY(file.errorString().isEmpty());
}

void TestProfileFile::writeStartsFromTheFileOnDisk()
{
    // Both objects are made while there is no file, so first knows nothing of the x that second
    // writes.
    ProfileFile first(path());
    ProfileFile second(path());
    QVERIFY(second.writeInteger(QStringLiteral("S"), QStringLiteral("x"), 1));
    // This write has to read the file again before it adds y. Working from what first saw when it
    // was made would drop x=1.
    QVERIFY(first.writeInteger(QStringLiteral("S"), QStringLiteral("y"), 2));
    QCOMPARE(readAll(path()), QByteArray("[S]\nx=1\ny=2\n"));
    // The writer's own reads follow the file after its write.
    QCOMPARE(first.readInteger(QStringLiteral("S"), QStringLiteral("x"), 0), 1);
}

void TestProfileFile::writeCreatesTheFolder()
{
    // Neither a nor a/b exists yet; the write has to make both.
    const QString nested = m_dir->filePath(QStringLiteral("a/b/test.ini"));
    ProfileFile file(nested);
    QVERIFY(file.writeString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")));
    QCOMPARE(readAll(nested), QByteArray("[S]\nk=v\n"));
}

void TestProfileFile::writeToAFolderPathFails()
{
    // A folder in the place of the file makes the write fail whatever the user's permissions are.
    QVERIFY(QDir().mkpath(path()));
    ProfileFile file(path());
    // Reading reports no failure here; it gives the default, as for a missing file.
    QCOMPARE(file.readString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("dflt")), QStringLiteral("dflt"));
    QVERIFY(!file.writeString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")));
    QCOMPARE(file.errorString(), QStringLiteral("Unable to write to %1").arg(path()));
    QVERIFY(QFileInfo(path()).isDir());

    // A later write that succeeds clears the error.
    QVERIFY(QDir(path()).removeRecursively());
    // The same object is used again, so a failed write must not keep later ones from working.
    QVERIFY(file.writeString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")));
    QVERIFY(file.errorString().isEmpty());
}

void TestProfileFile::writeOverAnUnreadableFileFails()
{
    // A file that cannot be read must not be replaced by one that holds only
    // the key being written.
    const QByteArray content = "[S]\nkeep=1\n";
    writeAll(path(), content);
    // The file can be written but not read, so the refusal has to come from the failed read; the
    // write itself would be permitted.
    QVERIFY(QFile::setPermissions(path(), QFile::WriteOwner | QFile::WriteOther));
    AsOtherUser::LetOthersReach(path());
    {
        AsOtherUser other;
        ProfileFile file(path());
        QVERIFY(!file.writeString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")));
        QCOMPARE(file.errorString(), QStringLiteral("Unable to write to %1").arg(path()));
    }
    // The read permission has to be back before readAll, which would otherwise return its marker
    // instead of the content.
    QVERIFY(QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner));
    QCOMPARE(readAll(path()), content);
}

// Nothing here uses widgets, so the test runs with a QCoreApplication and needs no display.
QTEST_GUILESS_MAIN(TestProfileFile)
#include "tst_profilefile.moc"
