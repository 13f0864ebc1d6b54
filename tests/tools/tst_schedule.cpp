/*
 * Checks how a schedule of 32 slots becomes list lines, a text file and back again, and one frame
 * of bytes. The functions are called directly, with no dialog: line text first, then parsing and
 * file access, then the frame and its size bound. Slots are written and compared as six plain
 * numbers in the order month, day, year, hour, minute, message. Reading tests start from a table
 * filled with a known pattern, so a slot left alone can be told from one set to zero.
 */
#include "tools/scheduleframe.h"
#include "tools/schedulefile.h"
#include "tools/scheduleslot.h"

#include "message/qeltglob.h"
#include "tests/support/testenv.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;

// Registers the slot with Qt's meta-type system, through which addColumn and QFETCH store and
// return the values of a data row.
Q_DECLARE_METATYPE(TScheduleSlot)

namespace {

using Fields = std::array<int, 6>;

// Brace initialisation refuses to narrow int, hence the casts, which keep the low 16 bits. The
// numbers land by position, so this relies on the order in which the slot declares its members.
TScheduleSlot slotOf(const Fields &f)
{
    return {std::uint16_t(f[0]), std::uint16_t(f[1]), std::uint16_t(f[2]),
            std::uint16_t(f[3]), std::uint16_t(f[4]), std::uint16_t(f[5])};
}

// The inverse of slotOf for values from 0 to 65535; both must keep the same field order or the
// comparisons mix up fields.
Fields fieldsOf(const TScheduleSlot &s)
{
    return {s.Month, s.Day, s.Year, s.Hour, s.Minute, s.MsgNum};
}

// A table whose every slot differs from what a reading gives.
TScheduleSlots marked()
{
    TScheduleSlots table;
    table.fill(slotOf({1, 2, 3, 4, 5, 6}));
    return table;
}

// Fills the eight slots of a group from its first one so that their records
// take exactly size bytes: each two-digit field made five digits long adds
// three bytes, a three-digit one adds one.
void fillGroup(TScheduleSlots &table, int first, int size)
{
    // A record takes 22 bytes at least: four for its start and slot number, then six fields of a
    // space and two digits. For size 249, extra is 73: 24 fields become 65535 (72 bytes) and one
    // becomes 100. The most a group can reach is 8 * 40 = 320.
    int extra = size - 8 * 22;
    for (int k = first; k < first + 8; ++k) {
        // Each starting value prints as two digits, 8 and 0 being padded, so the additions below
        // count from exactly 22 bytes.
        table[std::size_t(k)] = slotOf({12, 25, 99, 8, 0, 10});
        for (std::uint16_t *field : {&table[std::size_t(k)].Month, &table[std::size_t(k)].Day,
                                     &table[std::size_t(k)].Year, &table[std::size_t(k)].Hour,
                                     &table[std::size_t(k)].Minute, &table[std::size_t(k)].MsgNum}) {
            if (extra >= 3) {
                *field = 65535;
                extra -= 3;
            } else if (extra > 0) {
                *field = 100;
                extra -= 1;
            }
        }
    }
}

} // namespace

// QtTest runs the private slots as tests, except init and those ending in _data; the latter supply
// the rows for the test whose name they extend.
class TestSchedule : public QObject {
    Q_OBJECT
private slots:
    void init();

    void slotLine_data();
    void slotLine();
    void readText_data();
    void readText();
    void badValueStopsAtItsSlot();
    void fileWritesOneLinePerSlot();
    void fileReadsBackWhatWasWritten();
    void fileThatCannotBeReadLeavesSlotsAlone_data();
    void fileThatCannotBeReadLeavesSlotsAlone();
    void newFileLeavesSlotsAlone();
    void frameBegins_data();
    void frameBegins();
    void frameHoldsEverySlotAndOneClosingByte();
    void frameBytesAreFixed();
    void frameBounds_data();
    void frameBounds();
};

// Runs before each test and each data row, so a test that alters the protocol codes doesn't affect
// the next one.
void TestSchedule::init()
{
    test::LoadDefaultProtocol();
}

void TestSchedule::slotLine_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<TScheduleSlot>("slot");
    QTest::addColumn<QString>("line");

    // 99 in both month and hour marks an empty slot, whatever the other four fields hold. Month 99
    // with another hour means every day.
    QTest::newRow("empty") << 0 << slotOf({99, 5, 5, 99, 5, 5}) << "00 - Nothing in Slot";
    QTest::newRow("every day") << 4 << slotOf({99, 1, 97, 7, 5, 3}) << "04 - Everyday, Time: 07:05, Msg#:03";
    QTest::newRow("dated, three-digit message") << 31 << slotOf({12, 25, 99, 8, 0, 200})
                                                << "31 - Date: 12/25/99, Time: 08:00, Msg#: 200";
    // Hour 99 alone doesn't empty a slot: with month 1 the line is still a dated one and prints
    // the hour as it stands.
    QTest::newRow("dated whatever its hour") << 9 << slotOf({1, 2, 3, 99, 4, 5})
                                             << "09 - Date: 01/02/03, Time: 99:04, Msg#: 05";
    QTest::newRow("all zero") << 0 << slotOf({0, 0, 0, 0, 0, 0}) << "00 - Date: 00/00/00, Time: 00:00, Msg#: 00";
}

void TestSchedule::slotLine()
{
    QFETCH(int, k);
    QFETCH(TScheduleSlot, slot);
    QFETCH(QString, line);
    QCOMPARE(SlotLine(k, slot), line);
}

void TestSchedule::readText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Fields>("slot0");
    QTest::addColumn<Fields>("slot1");
    QTest::addColumn<Fields>("slot31");

    const Fields zero {0, 0, 0, 0, 0, 0};
    // Slots the text doesn't reach are set to zero, not left as they were; the marked table in
    // readText would otherwise show through.
    QTest::newRow("empty file") << QByteArray() << zero << zero << zero;
    QTest::newRow("short file") << QByteArray("99 1 97 7 30 5\r\n12 25 99 8 0 200\r\n")
                                << Fields {99, 1, 97, 7, 30, 5} << Fields {12, 25, 99, 8, 0, 200} << zero;
    // A line end before the sixth number is only a separator, so a slot may span lines.
    QTest::newRow("numbers across lines") << QByteArray("99 1\r\n97\t7 30 5\r\n1 2 3 4 5 6\r\n")
                                          << Fields {99, 1, 97, 7, 30, 5} << Fields {1, 2, 3, 4, 5, 6} << zero;
    // Once six numbers are read the rest of the line is dropped, so 7 and 8 don't shift into slot
    // 1. The last line needs no line end.
    QTest::newRow("numbers after the sixth are skipped") << QByteArray("1 2 3 4 5 6 7 8\r\n9 10 11 12 13 14")
                                                          << Fields {1, 2, 3, 4, 5, 6}
                                                          << Fields {9, 10, 11, 12, 13, 14} << zero;
    // Values wrap to 16 bits instead of failing: 70000 - 65536 = 4464, -1 gives 65535 and 65536
    // gives 0. A plus sign is accepted.
    QTest::newRow("low 16 bits") << QByteArray("70000 -1 +5 65536 0 65535\n")
                                 << Fields {4464, 65535, 5, 0, 0, 65535} << zero << zero;
    QTest::newRow("LF alone, control characters between")
        << QByteArray("1\x01 2\x1A 3 4 5 6\n7 8 9 10 11 12\n") << Fields {1, 2, 3, 4, 5, 6}
        << Fields {7, 8, 9, 10, 11, 12} << zero;
    // Reading stops after 32 slots, so the words on the 33rd line don't count as a bad value.
    QByteArray full;
    for (int k = 0; k < 32; ++k)
        full += QByteArray::number(k) + " 1 2 3 4 5\r\n";
    full += "junk after the last slot\r\n";
    QTest::newRow("32 lines and more") << full << Fields {0, 1, 2, 3, 4, 5} << Fields {1, 1, 2, 3, 4, 5}
                                       << Fields {31, 1, 2, 3, 4, 5};
}

void TestSchedule::readText()
{
    QFETCH(QByteArray, text);
    QFETCH(Fields, slot0);
    QFETCH(Fields, slot1);
    QFETCH(Fields, slot31);
    TScheduleSlots table = marked();

    const ScheduleReading reading = ParseScheduleText(text, table);

    QVERIFY(reading.Ok);
    QCOMPARE(fieldsOf(table[0]), slot0);
    QCOMPARE(fieldsOf(table[1]), slot1);
    QCOMPARE(fieldsOf(table[31]), slot31);
}

// The third number of the second line is bad, so BadSlot is 1, counting from zero. Slot 2 keeps
// its marked value although its line is well formed, because parsing ends at the first error.
void TestSchedule::badValueStopsAtItsSlot()
{
    TScheduleSlots table = marked();

    const ScheduleReading reading = ParseScheduleText("1 2 3 4 5 6\r\n7 8 x9 10 11 12\r\n13 14 15 16 17 18\r\n", table);

    QVERIFY(!reading.Ok);
    QCOMPARE(reading.BadSlot, 1);
    QCOMPARE(fieldsOf(table[0]), (Fields {1, 2, 3, 4, 5, 6}));
    QCOMPARE(fieldsOf(table[2]), (Fields {1, 2, 3, 4, 5, 6}));
}

void TestSchedule::fileWritesOneLinePerSlot()
{
    TScheduleSlots table {};
    EmptyAllSlots(table);
    table[0] = slotOf({99, 1, 97, 7, 30, 5});
    table[31] = slotOf({12, 25, 99, 8, 0, 200});

    const QByteArray bytes = ScheduleFileBytes(table);

    // Every line ends in CR LF, the last one too. Splitting at LF therefore gives 32 pieces that
    // keep their CR, plus an empty one.
    const QList<QByteArray> lines = bytes.split('\n');
    QCOMPARE(lines.size(), 33);
    QVERIFY(lines.last().isEmpty());
    QCOMPARE(lines[0], QByteArray("99 1 97 7 30 5\r"));
    QCOMPARE(lines[1], QByteArray("99 0 0 99 0 0\r"));
    QCOMPARE(lines[31], QByteArray("12 25 99 8 0 200\r"));
}

void TestSchedule::fileReadsBackWhatWasWritten()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("My Schedule.sct"));
    TScheduleSlots table {};
    // Different values per slot expose swapped or shifted lines, and 65535 checks the top of the
    // 16-bit range through a write and a read.
    for (int k = 0; k < 32; ++k)
        table[std::size_t(k)] = slotOf({k, k + 1, 65535, k % 24, 59, 255});
    QString error;
    QVERIFY2(WriteScheduleFile(path, table, &error), qPrintable(error));

    TScheduleSlots read = marked();
    QVERIFY2(ReadScheduleFile(path, read, &error), qPrintable(error));
    for (int k = 0; k < 32; ++k)
        QCOMPARE(fieldsOf(read[std::size_t(k)]), fieldsOf(table[std::size_t(k)]));
}

void TestSchedule::fileThatCannotBeReadLeavesSlotsAlone_data()
{
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("told");
    QTest::newRow("a value that is no number") << false << "Invalid numeric input";
    QTest::newRow("a folder in its place") << true << "Cannot open file";
}

void TestSchedule::fileThatCannotBeReadLeavesSlotsAlone()
{
    QFETCH(bool, folder);
    QFETCH(QString, told);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.sct"));
    if (folder) {
        QVERIFY(QDir().mkpath(path));
    } else {
        // Slot 1 holds five good numbers before 1.5 fails. Had the reading gone straight into the
        // caller's table, its month would be 7 instead of the marked 1.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("1 2 3 4 5 6\r\n7 8 9 10 11 1.5\r\n");
    }
    TScheduleSlots table = marked();
    QString error;

    QVERIFY(!ReadScheduleFile(path, table, &error));

    QVERIFY2(error.startsWith(told), qPrintable(error));
    // The message has to name the file, and for a bad value also the slot, as two digits counted
    // from 00.
    QVERIFY(error.contains(path));
    if (!folder)
        QVERIFY(error.contains(QStringLiteral("slot 01")));
    QCOMPARE(fieldsOf(table[0]), (Fields {1, 2, 3, 4, 5, 6}));
    QCOMPARE(fieldsOf(table[1]), (Fields {1, 2, 3, 4, 5, 6}));
}

// A path with no file behind it counts as success and leaves the table as it was, unlike an
// existing empty file, which gives zeros.
void TestSchedule::newFileLeavesSlotsAlone()
{
    QTemporaryDir dir;
    TScheduleSlots table = marked();
    QString error;
    QVERIFY(ReadScheduleFile(dir.filePath(QStringLiteral("new.sct")), table, &error));
    QCOMPARE(fieldsOf(table[7]), (Fields {1, 2, 3, 4, 5, 6}));
}

void TestSchedule::frameBegins_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<QByteArray>("start");
    // The literal is split after the second byte because a hex escape takes in all the hex digits
    // that follow it, and the address would be swallowed. The address is padded to three digits,
    // with a minus sign in front of them, and longer ones aren't cut.
    QTest::newRow("5") << 5 << QByteArray("\x04\x07" "005\x1BM00 ");
    QTest::newRow("1234") << 1234 << QByteArray("\x04\x07" "1234\x1BM00 ");
    QTest::newRow("negative") << -5 << QByteArray("\x04\x07" "-005\x1BM00 ");
    QTest::newRow("largest") << 2147483647 << QByteArray("\x04\x07" "2147483647\x1BM00 ");
}

void TestSchedule::frameBegins()
{
    QFETCH(int, address);
    QFETCH(QByteArray, start);
    TScheduleSlots table {};
    const ScheduleFrame frame = BuildScheduleFrame(table, address);
    QVERIFY(frame.Refusal.isEmpty());
    QVERIFY2(frame.Bytes.startsWith(start), frame.Bytes.left(20).toHex().constData());
}

void TestSchedule::frameHoldsEverySlotAndOneClosingByte()
{
    TScheduleSlots table {};
    EmptyAllSlots(table);
    table[4] = slotOf({99, 1, 97, 7, 5, 3});
    table[31] = slotOf({12, 25, 99, 8, 0, 200});

    const ScheduleFrame frame = BuildScheduleFrame(table, 5);

    QVERIFY(frame.Bytes.endsWith("\x1BM31 12 25 99 08 00 200\x12"));
    // The trailing escape byte shows that slot 05's record ends right after its sixth field, with
    // nothing between it and the next record.
    QVERIFY(frame.Bytes.contains("\x1BM04 99 01 97 07 05 03\x1BM05 99 00 00 99 00 00\x1B"));
    QCOMPARE(frame.Bytes.count('\x1B'), 32);
    QCOMPARE(frame.Bytes.count('\x12'), 1);
    // Header, 31 records of 22 bytes, one of 23, the closing byte.
    QCOMPARE(frame.Bytes.size(), 5 + 31 * 22 + 23 + 1);
}

// The frame's start and closing byte don't follow the protocol table: they stay the same after
// three of its codes are changed.
void TestSchedule::frameBytesAreFixed()
{
    ProtocolCodes[ProtocolCode::ActivateSign] = 1;
    ProtocolCodes[ProtocolCode::SignAddress] = 2;
    ProtocolCodes[ProtocolCode::SignRun] = 3;
    TScheduleSlots table {};

    const ScheduleFrame frame = BuildScheduleFrame(table, 0);

    QVERIFY(frame.Bytes.startsWith("\x04\x07" "000\x1BM"));
    QVERIFY(frame.Bytes.endsWith('\x12'));
}

void TestSchedule::frameBounds_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("size");
    QTest::addColumn<QStringList>("told"); // empty: the frame goes out

    // A group of eight records may take up to 249 bytes. The closing byte counts towards the last
    // group, so its records may take only 248.
    QTest::newRow("a group of 249 bytes") << 1 << 249 << QStringList();
    QTest::newRow("a group of 250 bytes") << 1 << 250 << QStringList {"slot 08", "slots 08 to 15", "250 bytes", "249"};
    QTest::newRow("the last group, 248 bytes and the closing byte") << 3 << 248 << QStringList();
    QTest::newRow("the last group, 249 bytes and the closing byte")
        << 3 << 249 << QStringList {"slot 24", "slots 24 to 31", "250 bytes"};
    // All 48 fields at five digits give 8 * 40 = 320 bytes. The five header bytes aren't counted
    // in, though this is the first group.
    QTest::newRow("every value of a group at 65,535") << 0 << 8 * 40 << QStringList {"slot 00", "320 bytes"};
}

void TestSchedule::frameBounds()
{
    QFETCH(int, group);
    QFETCH(int, size);
    QFETCH(QStringList, told);
    TScheduleSlots table {};
    fillGroup(table, group * 8, size);

    const ScheduleFrame frame = BuildScheduleFrame(table, 5);

    if (told.isEmpty()) {
        QVERIFY2(frame.Refusal.isEmpty(), qPrintable(frame.Refusal));
        // The other 24 slots are all zero and take 22 bytes each. For the 249-byte group this
        // makes 5 + 528 + 249 + 1 = 783.
        QCOMPARE(frame.Bytes.size(), 5 + 24 * 22 + size + 1);
    } else {
        for (const QString &part : told)
            QVERIFY2(frame.Refusal.contains(part), qPrintable(frame.Refusal));
        // A refusal comes with no bytes at all, so a caller can't send part of a frame.
        QVERIFY(frame.Bytes.isEmpty());
    }
}

// Nothing here needs a window, so a core application without GUI is enough.
QTEST_GUILESS_MAIN(TestSchedule)
#include "tst_schedule.moc"
