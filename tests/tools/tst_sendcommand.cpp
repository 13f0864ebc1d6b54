/*
 * Checks the one-line text form of a send command, and the batch file that holds one command to a
 * line. BuildSendCommand's output is compared with the exact text and then given to
 * ParseSendCommand, which must return the same path, address and number. Further tables hold lines
 * that BuildSendCommand would not write, with either the values read from them or the exact error.
 * The batch file tests work on real files in a temporary directory and compare bytes, so line ends
 * and zero bytes count.
 */
#include "tools/batchfile.h"
#include "tools/sendcommand.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;

using Lines = std::vector<std::string>;
// Qt Test keeps table values by their meta type, so a column of this vector type needs the
// declaration before addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(Lines)

class TestSendCommand : public QObject {
    Q_OBJECT
private slots:
    void writtenCommandReadsBack_data();
    void writtenCommandReadsBack();
    void readCommand_data();
    void readCommand();
    void unreadableCommand_data();
    void unreadableCommand();
    void batchFileLineEnds_data();
    void batchFileLineEnds();
    void batchFileWritesCrLfAndReadsBack();
};

void TestSendCommand::writtenCommandReadsBack_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("line");

    // Address and number are padded to two digits, so 0 is written as 00 and 5 as 05.
    QTest::newRow("Sign#00, Msg#05") << QByteArray("/signs/lobby.msg") << 0 << 5
                                     << QByteArray("Send /signs/lobby.msg To Sign#00, Msg#05");
    QTest::newRow("Sign#99, Msg#10") << QByteArray("/signs/lobby.msg") << 99 << 10
                                     << QByteArray("Send /signs/lobby.msg To Sign#99, Msg#10");
    QTest::newRow("the example") << QByteArray("C:\\SIGNS\\LOBBY.MSG") << 3 << 12
                                 << QByteArray("Send C:\\SIGNS\\LOBBY.MSG To Sign#03, Msg#12");
    QTest::newRow("blanks in the path") << QByteArray("/home/op/My Signs/front door.msg") << 7 << 1
                                        << QByteArray("Send /home/op/My Signs/front door.msg To Sign#07, Msg#01");
    // The path itself holds " To Sign#" and "Msg#". It reads back whole only if the last
    // occurrence of each marker counts, not the first.
    QTest::newRow("markers in the path") << QByteArray("/signs/Sign#12 To Sign#34/Msg#56.msg") << 1 << 2
                                         << QByteArray("Send /signs/Sign#12 To Sign#34/Msg#56.msg To Sign#01, Msg#02");
    // 7 characters before the x's, 400 of them and 4 after make 411.
    const QByteArray longPath = "/signs/" + QByteArray(400, 'x') + ".msg";
    QTest::newRow("a path of 411 characters") << longPath << 42 << 42
                                              << "Send " + longPath + " To Sign#42, Msg#42";
    // The two bytes of the UTF-8 letter must pass through unchanged in both directions.
    QTest::newRow("8-bit path") << QByteArray("/signs/M\xC3\xBCller.msg") << 5 << 6
                                << QByteArray("Send /signs/M\xC3\xBCller.msg To Sign#05, Msg#06");
}

void TestSendCommand::writtenCommandReadsBack()
{
    QFETCH(QByteArray, path);
    QFETCH(int, address);
    QFETCH(int, number);
    QFETCH(QByteArray, line);

    const std::string written = BuildSendCommand({path.toStdString(), address, number});
    QCOMPARE(QByteArray::fromStdString(written), line);

    const ParsedSendCommand parsed = ParseSendCommand(written);
    // QVERIFY leaves the function when there is no command, so the lines below never dereference
    // an empty result.
    QVERIFY(parsed.Command);
    QCOMPARE(QByteArray::fromStdString(parsed.Command->Path), path);
    QCOMPARE(parsed.Command->SignAddress, address);
    QCOMPARE(parsed.Command->MessageNumber, number);
}

// Lines the editor did not write, as hand-edited files hold them.
void TestSendCommand::readCommand_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("number");

    QTest::newRow("first five characters not looked at") << QByteArray("SEND:a.msg To Sign#03, Msg#04")
                                                         << QByteArray("a.msg") << 3 << 4;
    // The address is still found because its marker is "Sign#" alone, while the path ends only at
    // the longer " To Sign#".
    QTest::newRow("no ' To Sign#': the path runs to the end") << QByteArray("Send a.msg Sign#03, Msg#04")
                                                               << QByteArray("a.msg Sign#03, Msg#04") << 3 << 4;
    // The first of the two blanks is the fifth character, which is skipped, and the second begins
    // " To Sign#", so nothing is left between them for the path.
    QTest::newRow("empty path") << QByteArray("Send  To Sign#03, Msg#04") << QByteArray() << 3 << 4;
    // Up to two characters are read after the marker; here the line ends after one, and "4" is
    // enough.
    QTest::newRow("one digit at the end") << QByteArray("Send a.msg To Sign#03, Msg#4") << QByteArray("a.msg")
                                          << 3 << 4;
    QTest::newRow("a sign makes it negative, brought to 0") << QByteArray("Send a.msg To Sign#-3, Msg#04")
                                                            << QByteArray("a.msg") << 0 << 4;
    // A missing marker counts as found just before the line: characters 5
    // and 6 are the address, 4 and 5 the number.
    QTest::newRow("no Msg# marker") << QByteArray("Sen12a.msg To Sign#03") << QByteArray("a.msg") << 3 << 12;
}

void TestSendCommand::readCommand()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, path);
    QFETCH(int, address);
    QFETCH(int, number);

    const ParsedSendCommand parsed = ParseSendCommand(line.toStdString());
    QVERIFY2(parsed.Command, qPrintable(parsed.Error));
    QCOMPARE(QByteArray::fromStdString(parsed.Command->Path), path);
    QCOMPARE(parsed.Command->SignAddress, address);
    QCOMPARE(parsed.Command->MessageNumber, number);
}

void TestSendCommand::unreadableCommand_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("error");

    QTest::newRow("empty line") << QByteArray() << "'' is not a valid integer value";
    // With no address marker, characters 5 and 6 are read: the blank after "Send" and the "a" of
    // the file name. The error quotes exactly these two.
    QTest::newRow("no Sign# marker") << QByteArray("Send a.msg To Sgn#03, Msg#04") << "' a' is not a valid integer value";
    // With no number marker, characters 4 and 5 are read: the "d" of "Send" and the blank after
    // it.
    QTest::newRow("no Msg# marker") << QByteArray("Send a.msg To Sign#03, Mg#04") << "'d ' is not a valid integer value";
    QTest::newRow("letters for the address") << QByteArray("Send a.msg To Sign#x3, Msg#04")
                                             << "'x3' is not a valid integer value";
    QTest::newRow("sign alone") << QByteArray("Send a.msg To Sign#03, Msg#-") << "'-' is not a valid integer value";
    // The system would read the path only up to the zero byte: another file.
    QTest::newRow("a zero byte in the path")
        << QByteArray("Send a.msg\0b.msg To Sign#03, Msg#04", 35)
        << QString::fromUtf8("The send command Send a.msg\u2400b.msg To Sign#03, Msg#04 holds a zero byte and "
                             "cannot be read.");
}

void TestSendCommand::unreadableCommand()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, error);

    // The view is given its length so that a zero byte stays inside the line; made from the
    // pointer alone, it would end there.
    const ParsedSendCommand parsed = ParseSendCommand(std::string_view(line.constData(), std::size_t(line.size())));
    QVERIFY(!parsed.Command);
    QCOMPARE(parsed.Error, error);
}

void TestSendCommand::batchFileLineEnds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Lines>("commands");

    // The line end after B closes that command and does not open a third, empty one.
    QTest::newRow("CR LF") << QByteArray("A\r\nB\r\n") << Lines{"A", "B"};
    // CR and LF each end a line by themselves, and the last command needs no line end.
    QTest::newRow("lone CR and lone LF") << QByteArray("A\rB\nC") << Lines{"A", "B", "C"};
    // CR LF counts as one line end, so two in a row enclose exactly one empty command.
    QTest::newRow("an empty line is an empty command") << QByteArray("A\r\n\r\nB\r\n") << Lines{"A", "", "B"};
    QTest::newRow("empty file") << QByteArray() << Lines{};
    // A zero byte belongs to its command: the commands after it are kept.
    QTest::newRow("a NUL is a byte of its command")
        << QByteArray("A\r\nB\0C\r\nD\r\n", 11) << Lines{"A", std::string("B\0C", 3), "D"};
}

void TestSendCommand::batchFileLineEnds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Lines, commands);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("batch.bsd"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing writes out what QFile still buffers, so the reader, which opens the file by its
    // path, finds all the bytes.
    file.close();

    // The list starts with an entry in it to show that reading replaces the old content and does
    // not append to it, also when the file is empty.
    Lines read {"left over"};
    QString error;
    QVERIFY2(ReadBatchFile(path, &read, &error), qPrintable(error));
    QCOMPARE(read, commands);
}

void TestSendCommand::batchFileWritesCrLfAndReadsBack()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("My Signs.bsd"));
    // The empty command in the middle must keep its own line, or the commands after it would move
    // up by one.
    const Lines commands {BuildSendCommand({"/home/op/My Signs/a.msg", 3, 12}), "", "Send b.msg To Sign#07, Msg#05"};
    QString error;
    QVERIFY2(WriteBatchFile(path, commands, &error), qPrintable(error));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The raw bytes are compared because the reader also takes a lone CR or LF, so reading the
    // file back would not show which line end was written.
    QCOMPARE(file.readAll(),
             QByteArray("Send /home/op/My Signs/a.msg To Sign#03, Msg#12\r\n\r\nSend b.msg To Sign#07, Msg#05\r\n"));
    Lines read;
    QVERIFY(ReadBatchFile(path, &read, &error));
    QCOMPARE(read, commands);
}

QTEST_GUILESS_MAIN(TestSendCommand)
#include "tst_sendcommand.moc"
