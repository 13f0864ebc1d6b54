/*
 * Checks how message files become lines and lines become files, first on bytes in memory, then on
 * real files in a temporary folder. ParseMessageText accepts CR LF, a lone CR or a lone LF as a
 * line end, while MessageFileBytes writes CR LF only. The file tests also fix what failure means:
 * the call returns false, the error text names the path, and what was there before stays.
 */
#include "message/messagefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;

using Lines = std::vector<std::string>;
// Makes the vector type known to Qt's meta-type system, through which addColumn and QFETCH store
// and return table values.
Q_DECLARE_METATYPE(Lines)

class TestMessageFile : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void writeEndsEveryLineWithCrLf_data();
    void writeEndsEveryLineWithCrLf();
    void everyByteSurvivesWriteAndRead();
    void readMissingFileFails();
    void writeReplacesFileWhole();
    void failedWriteReportsAndKeepsWhatWasThere();
};

void TestMessageFile::parse_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Lines>("lines");

    QTest::newRow("empty file") << QByteArray() << Lines{};
    QTest::newRow("crlf ends lines") << QByteArray("A\r\nB\r\n") << Lines{"A", "B"};
    QTest::newRow("lf only") << QByteArray("A\nB\n") << Lines{"A", "B"};
    QTest::newRow("cr only") << QByteArray("A\rB\r") << Lines{"A", "B"};
    QTest::newRow("mixed ends") << QByteArray("A\r\nB\nC\rD") << Lines{"A", "B", "C", "D"};
    // The end of the file closes a last line, but a line end at the very end does not open
    // another, as the rows above show.
    QTest::newRow("last line without end") << QByteArray("A\r\nB") << Lines{"A", "B"};
    QTest::newRow("two crlf give an empty line") << QByteArray("A\r\n\r\nB\r\n") << Lines{"A", "", "B"};
    // Only a CR directly followed by LF counts as one end. Here the LF ends A and the CR ends an
    // empty line.
    QTest::newRow("lf cr is two ends") << QByteArray("A\n\rB") << Lines{"A", "", "B"};
    QTest::newRow("lone line end") << QByteArray("\r\n") << Lines{""};
    // The length is passed because the constructor would otherwise stop at the zero. B is closed
    // by that zero, and C and D are dropped.
    QTest::newRow("nul ends the text") << QByteArray("A\r\nB\0C\r\nD\r\n", 11) << Lines{"A", "B"};
    QTest::newRow("nul at start") << QByteArray("\0A\r\n", 4) << Lines{};
    QTest::newRow("invalid and marked lines load as they are")
        << QByteArray("ERROR Scroll: x\r\nnonsense\r\n") << Lines{"ERROR Scroll: x", "nonsense"};
}

void TestMessageFile::parse()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Lines, lines);
    QCOMPARE(ParseMessageText(bytes), lines);
}

void TestMessageFile::writeEndsEveryLineWithCrLf_data()
{
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("no lines, no bytes") << Lines{} << QByteArray();
    QTest::newRow("one line") << Lines{"Scroll: Hi"} << QByteArray("Scroll: Hi\r\n");
    QTest::newRow("empty line kept") << Lines{"A", "", "B"} << QByteArray("A\r\n\r\nB\r\n");
}

void TestMessageFile::writeEndsEveryLineWithCrLf()
{
    QFETCH(Lines, lines);
    QFETCH(QByteArray, bytes);
    QCOMPARE(MessageFileBytes(lines), bytes);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("m.msg"));
    QString error;
    QVERIFY2(WriteMessageFile(path, lines, &error), qPrintable(error));
    // Opened without QIODevice::Text, so line ends are not translated and the comparison sees the
    // stored bytes.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
}

void TestMessageFile::everyByteSurvivesWriteAndRead()
{
    // Collects the values 1 to 255 without CR and LF, 253 bytes in one line. Zero is left out
    // because it ends the text on reading, CR and LF because they would split the line.
    std::string all;
    for (int c = 1; c < 256; ++c) {
        if (c != '\r' && c != '\n')
            all.push_back(char(c));
    }
    // A lone 0xE9 or 0xFF is not valid UTF-8, so a detour through UTF-8 text would alter these
    // lines.
    const Lines lines{all, "\xE9t\xE9", "\xFF"};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bytes.msg"));
    QString error;
    QVERIFY2(WriteMessageFile(path, lines, &error), qPrintable(error));
    Lines read;
    QVERIFY2(ReadMessageFile(path, &read, &error), qPrintable(error));
    QCOMPARE(read, lines);
}

void TestMessageFile::readMissingFileFails()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("absent.msg"));
    // Filled beforehand to show that a failed read leaves the caller's lines alone.
    Lines read{"untouched"};
    QString error;
    QVERIFY(!ReadMessageFile(path, &read, &error));
    QVERIFY2(error.contains(path), qPrintable(error));
    QCOMPARE(read, Lines{"untouched"});
}

void TestMessageFile::writeReplacesFileWhole()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("m.msg"));
    QString error;
    QVERIFY(WriteMessageFile(path, {"a long first version of the file", "with two lines"}, &error));
    // Shorter than the first version, so leftovers of the old content would show behind it.
    QVERIFY(WriteMessageFile(path, {"short"}, &error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("short\r\n"));
    // No temporary file is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("m.msg")});
}

void TestMessageFile::failedWriteReportsAndKeepsWhatWasThere()
{
    QTemporaryDir dir;
    // A folder stands where the file should go: the write cannot happen.
    const QString path = dir.filePath(QStringLiteral("taken.msg"));
    // Creates taken.msg as a folder with a subfolder in it; the last check looks for that
    // subfolder.
    QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
    QString error;
    QVERIFY(!WriteMessageFile(path, {"line"}, &error));
    // Only the start is compared, which leaves room for a reason after the path.
    QVERIFY2(error.startsWith(QStringLiteral("Unable to write to ") + path), qPrintable(error));
    QVERIFY(QFileInfo(path + QStringLiteral("/inside")).isDir());
}

QTEST_GUILESS_MAIN(TestMessageFile)
#include "tst_messagefile.moc"
