/*
 * Checks that AssembleBatch() turns send commands and their message files into one run of sign
 * bytes, or into a failure without data. Each test writes its message files into a fresh folder,
 * names them in commands made by BuildSendCommand(), and compares the bytes, the missing files and
 * the failure text. The expected bytes rest on the default protocol, so init() loads it before
 * each test and data row.
 */
#include "tools/batchassembly.h"

#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;

using Lines = std::vector<std::string>;

namespace {

// The sign data of a message of one Scroll block.
QByteArray scrollMessage(const char *address, const char *number, const QByteArray &text, const QByteArray &urgent = {})
{
    // The frame takes 9 bytes besides the text and the urgent part: 2 codes, 3 address digits,
    // 0x0A, 2 number digits and the closing 0x12. Address "001", number "01" and text "A" thus
    // give 10 bytes. The urgent part goes between the address and 0x0A.
    return "\x04\x07" + QByteArray(address) + urgent + "\x0A" + number + text + "\x12";
}

} // namespace

class TestBatchAssembly : public QObject {
    Q_OBJECT
private slots:
    void init();

    void twoMessagesBackToBack();
    void missingFilesAreToldAndSkipped_data();
    void missingFilesAreToldAndSkipped();
    void urgentFlagAppliesToEveryMessage();
    void unreadableCommandSendsNothing();
    void unreadableFileSendsNothing();
    void bounds_data();
    void bounds();

private:
    QString writeMessage(const QString &name, const Lines &lines);
    std::string command(const QString &path, int address, int number) const;

    // A fresh folder for each test and row.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Replacing the folder deletes the one before it, so a file written for one row cannot turn up
// where a later row expects it missing.
void TestBatchAssembly::init()
{
    test::LoadDefaultProtocol();
    m_dir = std::make_unique<QTemporaryDir>();
}

QString TestBatchAssembly::writeMessage(const QString &name, const Lines &lines)
{
    const QString path = m_dir->filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        // The last line ends in CR LF too.
        for (const std::string &line : lines)
            file.write(QByteArray::fromStdString(line) + "\r\n");
    }
    return path;
}

std::string TestBatchAssembly::command(const QString &path, int address, int number) const
{
    return BuildSendCommand({CommandPath(path), address, number});
}

void TestBatchAssembly::twoMessagesBackToBack()
{
    const QString first = writeMessage(QStringLiteral("first one.msg"), {"Scroll \\LOBBY\\.", "Pause for 2 seconds."});
    const QString second = writeMessage(QStringLiteral("second.msg"), {"Jump \\SALE\\."});

    const BatchAssembly batch = AssembleBatch({command(first, 3, 12), command(second, 7, 5)}, false, 3);

    QVERIFY2(batch.Failure.isEmpty(), qPrintable(batch.Failure));
    QVERIFY(batch.Missing.isEmpty());
    // The literals are split because a hex escape takes in every hex digit that follows: "\x0A12"
    // would be read as one character. The two messages follow each other with nothing between
    // them, and number 5 is padded to "05".
    QCOMPARE(QByteArray::fromStdString(batch.Data),
             QByteArray("\x04\x07" "003\x0A" "12LOBBY\x10\x12" "\x04\x07" "007\x0A" "05\x09SALE\x01\x12"));
    QCOMPARE(batch.LastRead->SignAddress, 7);
    QCOMPARE(batch.LastRead->MessageNumber, 5);
}

void TestBatchAssembly::missingFilesAreToldAndSkipped_data()
{
    QTest::addColumn<QList<bool>>("present");
    QTest::addColumn<QByteArray>("data");

    // The outer two files remain, so sign 3 keeps its own address and number although the message
    // before it drops out.
    QTest::newRow("second of three missing") << QList<bool> {true, false, true}
                                             << scrollMessage("001", "01", "A") + scrollMessage("003", "03", "C");
    QTest::newRow("all missing") << QList<bool> {false, false, false} << QByteArray();
}

void TestBatchAssembly::missingFilesAreToldAndSkipped()
{
    QFETCH(QList<bool>, present);
    QFETCH(QByteArray, data);
    Lines commands;
    QStringList missing;
    for (int i = 0; i < present.size(); ++i) {
        const QString name = QStringLiteral("My Signs %1.msg").arg(i + 1);
        // The letter follows the position: command 1 shows A, command 2 would show B, command 3
        // shows C.
        const QString path = present[i] ? writeMessage(name, {"Scroll \\" + std::string(1, char('A' + i)) + "\\."})
                                        : m_dir->filePath(name);
        if (!present[i])
            missing << path;
        commands.push_back(command(path, i + 1, i + 1));
    }

    const BatchAssembly batch = AssembleBatch(commands, false, 3);

    QVERIFY(batch.Failure.isEmpty());
    QCOMPARE(batch.Missing, missing);
    QCOMPARE(QByteArray::fromStdString(batch.Data), data);
    // A command counts as read even when its file is missing, so this holds in the row without any
    // file as well.
    QCOMPARE(batch.LastRead->SignAddress, 3);
}

void TestBatchAssembly::urgentFlagAppliesToEveryMessage()
{
    const QString path = writeMessage(QStringLiteral("a.msg"), {"Scroll \\A\\."});

    const BatchAssembly batch = AssembleBatch({command(path, 1, 2), command(path, 3, 4)}, true, 7);

    // Alarm 7 becomes "07", and the urgent part is repeated in each message instead of standing
    // once at the start of the batch.
    QCOMPARE(QByteArray::fromStdString(batch.Data),
             scrollMessage("001", "02", "A", "\x1BU07") + scrollMessage("003", "04", "A", "\x1BU07"));
}

void TestBatchAssembly::unreadableCommandSendsNothing()
{
    const QString path = writeMessage(QStringLiteral("a.msg"), {"Scroll \\A\\."});
    const QString gone = m_dir->filePath(QStringLiteral("gone.msg"));

    // The empty third command stops the batch. The message of the second one, which could be read,
    // must not come out as data, and the fourth adds nothing.
    const BatchAssembly batch = AssembleBatch({command(gone, 1, 1), command(path, 1, 1), "", command(path, 2, 2)}, false, 3);

    QCOMPARE(batch.Failure, QStringLiteral("'' is not a valid integer value"));
    QVERIFY(batch.Data.empty());
    // What was told before the bad command stays told.
    QCOMPARE(batch.Missing, QStringList {gone});
}

void TestBatchAssembly::unreadableFileSendsNothing()
{
    const QString path = writeMessage(QStringLiteral("a.msg"), {"Scroll \\A\\."});
    // A folder where the message file should be: it exists, but cannot be read.
    const QString folder = m_dir->filePath(QStringLiteral("folder.msg"));
    QVERIFY(QDir().mkpath(folder));

    // The readable file comes first, which shows that a later failure also discards what was
    // already assembled.
    const BatchAssembly batch = AssembleBatch({command(path, 1, 1), command(folder, 2, 2)}, false, 3);

    QVERIFY(batch.Failure.contains(folder));
    QVERIFY(batch.Data.empty());
}

void TestBatchAssembly::bounds_data()
{
    QTest::addColumn<int>("commands");
    QTest::addColumn<int>("textSize");     // letters of the message file, header and trailer add 9 bytes
    QTest::addColumn<QStringList>("told"); // what the refusal names; empty when the batch is sent

    // Each limit is met by one row and passed by the next. With the 9 bytes of the frame, 2,990
    // letters make 2,999 bytes and 2,991 make 3,000. For the whole batch, 21 times 2,999 is 62,979
    // and passes, while 22 times 2,999 is 65,978 and exceeds 64,999.
    QTest::newRow("128 commands are sent") << 128 << 1 << QStringList();
    QTest::newRow("129 commands are refused") << 129 << 1 << QStringList {"129 send commands", "at most 128"};
    QTest::newRow("a message of 2,999 bytes is sent") << 1 << 2990 << QStringList();
    QTest::newRow("a message of 3,000 bytes is refused")
        << 1 << 2991 << QStringList {"big.msg", "3,000 bytes", "at most 2,999"};
    QTest::newRow("21 messages of 2,999 bytes are sent") << 21 << 2990 << QStringList();
    QTest::newRow("22 messages of 2,999 bytes are refused")
        << 22 << 2990 << QStringList {"65,978 bytes", "at most 64,999"};
}

void TestBatchAssembly::bounds()
{
    QFETCH(int, commands);
    QFETCH(int, textSize);
    QFETCH(QStringList, told);
    // Blocks of at most 200 letters each.
    Lines lines;
    // 2,990 letters become 14 blocks of 200 and one of 190.
    for (int left = textSize; left > 0; left -= 200)
        lines.push_back("Scroll \\" + std::string(std::size_t(std::min(left, 200)), 'T') + "\\.");
    const QString path = writeMessage(QStringLiteral("big.msg"), lines);

    // All commands name the same file, so one file on disk is enough for 129 of them.
    const BatchAssembly batch = AssembleBatch(Lines(std::size_t(commands), command(path, 1, 1)), false, 3);

    if (told.isEmpty()) {
        QVERIFY2(batch.Failure.isEmpty(), qPrintable(batch.Failure));
        // The blocks of a message join without extra bytes, so only the frame is added to the
        // letters.
        QCOMPARE(batch.Data.size(), std::size_t(commands) * std::size_t(textSize + 9));
    } else {
        for (const QString &part : told)
            QVERIFY2(batch.Failure.contains(part), qPrintable(batch.Failure));
        QVERIFY(batch.Data.empty());
    }
}

// No widget is made here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestBatchAssembly)
#include "tst_batchassembly.moc"
