/*
 * Checks SaveIPListFile and LoadIPListFile against bytes that the tests put together themselves.
 * The helpers nest: listData() makes the stream of addresses, valueRecord() wraps it as one named
 * value, and container() puts the header before and after the records. Writing tests compare the
 * whole file with such bytes; reading tests store them as tessaly.oxp and load them. Since these
 * bytes do not come from the program's own serializer, a mistake made alike in writing and reading
 * still shows. Each test makes its own TestEnv before it touches the file.
 */
#include "link/iplistfile.h"
#include "link/oxpcontainer.h"
#include "tests/support/testenv.h"

#include <QtTest>

using namespace tessaly;
using namespace tessaly::test;

namespace {

QByteArray zeros(int n)
{
    return QByteArray(n, '\0');
}

// Lowest byte first: 258 gives 02 01 00 00 and -5 gives FB FF FF FF. The cast to unsigned keeps
// the sign out of the shift.
QByteArray le32(qint32 value)
{
    QByteArray bytes;
    for (int i = 0; i < 4; ++i)
        bytes += char((quint32(value) >> (8 * i)) & 0xFF);
    return bytes;
}

// "EMPTY" at size 32 gets 27 zeros. A text longer than the size comes back at full length, which
// would shift the fields after it.
QByteArray padded(const QByteArray &text, int size)
{
    return text + zeros(size - int(text.size()));
}

// One value of the container, laid out field by field as the file format
// describes it.
QByteArray valueRecord(const QByteArray &name, const QByteArray &key, char type, const QByteArray &data)
{
    // The part before the data is 4 + 24 + 64 + 1 + 4 + 4 = 101 bytes, with the type at offset 92,
    // the length at 93 and the second marker at 97. The rows with damaged records count on these
    // offsets.
    return "||++" + padded(name, 24) + padded(key, 64) + QByteArray(1, type) + le32(qint32(data.size())) + "||->"
        + data;
}

QByteArray container(const QByteArray &records)
{
    const QByteArray header = "03" + zeros(14);
    return header + records + header;
}

// Its first item's type byte is at offset 68, its length at 69.
QByteArray listData(const QList<QByteArray> &addresses)
{
    // The parts before the first item add up to 32 + 2 + 4 + 9 + 1 + 19 + 1 = 68 bytes.
    QByteArray data = padded("TListBoxStrings", 32) + "03";
    data += "TPF0";
    data += char(8) + QByteArray("TCarrier");
    data += char(0);
    data += char(18) + QByteArray("Persistent.Strings");
    data += char(1);
    for (const QByteArray &address : addresses)
        data += char(6) + QByteArray(1, char(address.size())) + address;
    data += zeros(3);
    return data;
}

const QByteArray kListKey = "ComDlg\\oxPersist1";

} // namespace

class TestIPListFile : public QObject {
    Q_OBJECT
private slots:
    void writesTheFormatByteForByte_data();
    void writesTheFormatByteForByte();
    void readsBackWhatItWrote_data();
    void readsBackWhatItWrote();
    void otherValuesSurviveARewrite();
    void namesAndKeyPathsMatchLoosely();
    void damagedOrForeignFilesLoadNothing_data();
    void damagedOrForeignFilesLoadNothing();
    void emptyValueEmptiesTheList();
    void missingFileLeavesTheListAlone();
    void failedWriteIsReported();
};

void TestIPListFile::writesTheFormatByteForByte_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QByteArray>("expected");
    // The lengths 8 and 15 differ, so a fixed length byte would be noticed.
    QTest::newRow("two addresses") << QStringList {QStringLiteral("10.0.0.1"), QStringLiteral("192.168.100.254")}
                                   << container(valueRecord("ListBox1_Items", kListKey, 2,
                                                            listData({"10.0.0.1", "192.168.100.254"})));
    // An empty list has no item stream at all, just the padded word and two digits, 34 bytes.
    QTest::newRow("empty list") << QStringList()
                                << container(valueRecord("ListBox1_Items", kListKey, 2, padded("EMPTY", 32) + "03"));
}

void TestIPListFile::writesTheFormatByteForByte()
{
    QFETCH(QStringList, list);
    QFETCH(QByteArray, expected);
    TestEnv env;
    QString error;
    QVERIFY2(SaveIPListFile(IPListFilePath(), list, &error), qPrintable(error));
    QCOMPARE(env.readSettingsFile(QStringLiteral("tessaly.oxp")), expected);
}

void TestIPListFile::readsBackWhatItWrote_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::newRow("one") << QStringList {QStringLiteral("0.0.0.0")};
    QTest::newRow("order and duplicates kept")
        << QStringList {QStringLiteral("10.1.1.9"), QStringLiteral("10.1.1.2"), QStringLiteral("10.1.1.9"),
                        QStringLiteral("255.255.255.255")};
}

void TestIPListFile::readsBackWhatItWrote()
{
    QFETCH(QStringList, list);
    TestEnv env;
    QVERIFY(SaveIPListFile(IPListFilePath(), list, nullptr));
    // The leftover entry shows that loading replaces the list instead of adding to it.
    QStringList loaded {QStringLiteral("stale")};
    QVERIFY(LoadIPListFile(IPListFilePath(), &loaded));
    QCOMPARE(loaded, list);
}

void TestIPListFile::otherValuesSurviveARewrite()
{
    TestEnv env;
    const QByteArray other = valueRecord("Caption", "MainForm\\oxPersist1", 1, QByteArray("Signs", 6));
    // The data holds the record marker "||++" itself, so a reader must step over it by the length
    // field and not search for markers. The 7 bytes include the literal's closing zero.
    const QByteArray binary = valueRecord("Blob", "Other\\Key", 2, QByteArray("\x00\xFF||++", 7));
    const QByteArray oldList = valueRecord("ListBox1_Items", kListKey, 2, listData({"1.2.3.4"}));
    // The old list stands between the other two values, so taking it out must leave both
    // neighbours whole.
    env.writeSettingsFile(QStringLiteral("tessaly.oxp"), container(other + oldList + binary));

    QVERIFY(SaveIPListFile(IPListFilePath(), {QStringLiteral("5.6.7.8")}, nullptr));

    // The old list value is gone, the new one comes after the others.
    QCOMPARE(env.readSettingsFile(QStringLiteral("tessaly.oxp")),
             container(other + binary + valueRecord("ListBox1_Items", kListKey, 2, listData({"5.6.7.8"}))));
}

void TestIPListFile::namesAndKeyPathsMatchLoosely()
{
    TestEnv env;
    // The name differs in case, and the key path also has a leading, a doubled and a trailing
    // backslash.
    env.writeSettingsFile(QStringLiteral("tessaly.oxp"),
                          container(valueRecord("LISTBOX1_items", "\\comdlg\\\\OXPERSIST1\\", 2, listData({"9.9.9.9"}))));
    QStringList list;
    QVERIFY(LoadIPListFile(IPListFilePath(), &list));
    QCOMPARE(list, QStringList {QStringLiteral("9.9.9.9")});
}

void TestIPListFile::damagedOrForeignFilesLoadNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // This record has 101 bytes before its data and 80 bytes of data; behind the 16-byte header,
    // the data starts at offset 117.
    const QByteArray good = valueRecord("ListBox1_Items", kListKey, 2, listData({"9.9.9.9"}));
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("not a container") << QByteArray("[Ports]\nCOM1=/dev/ttyS0\n");
    QTest::newRow("header only") << QByteArray("03");
    // The cut falls in the key field, 44 bytes into the record.
    QTest::newRow("cut in the record") << container(good).left(60);
    // Leaves 13 of the 80 data bytes that the length field promises.
    QTest::newRow("cut in the data") << container(good).left(130);
    QTest::newRow("wrong value marker") << container(QByteArray(good).replace(0, 4, "||--"));
    QTest::newRow("wrong data marker") << container(QByteArray(good).replace(4 + 24 + 64 + 1 + 4, 4, "|->|"));
    QTest::newRow("negative length") << container(QByteArray(good).replace(4 + 24 + 64 + 1, 4, le32(-5)));
    // The largest 32-bit length: adding an offset to it would overflow an int, so the bounds check
    // is tried at its extreme.
    QTest::newRow("length past the end") << container(QByteArray(good).replace(4 + 24 + 64 + 1, 4, le32(0x7FFFFFFF)));
    QTest::newRow("foreign class name")
        << container(valueRecord("ListBox1_Items", kListKey, 2, padded("TMemoStrings", 32) + "03"));
    QTest::newRow("stream with a foreign item type")
        << container(valueRecord("ListBox1_Items", kListKey, 2, QByteArray(listData({"9.9.9.9"})).replace(68, 1, "\x0C")));
    // valueRecord() takes the length from the cut data, so the container is intact and the stream
    // alone is damaged. It ends just before the first item's type byte.
    QTest::newRow("stream cut short")
        << container(valueRecord("ListBox1_Items", kListKey, 2, listData({"9.9.9.9"}).left(68)));
    // Ends right after the length byte, which says 7, with none of the characters.
    QTest::newRow("string longer than the stream")
        << container(valueRecord("ListBox1_Items", kListKey, 2, listData({"9.9.9.9"}).left(70)));
    QTest::newRow("other value only") << container(valueRecord("ListBox2_Items", kListKey, 2, listData({"9.9.9.9"})));
}

void TestIPListFile::damagedOrForeignFilesLoadNothing()
{
    QFETCH(QByteArray, bytes);
    TestEnv env;
    env.writeSettingsFile(QStringLiteral("tessaly.oxp"), bytes);
    QStringList list {QStringLiteral("10.0.0.1")};
    QVERIFY(!LoadIPListFile(IPListFilePath(), &list));
    QCOMPARE(list, QStringList {QStringLiteral("10.0.0.1")});
}

void TestIPListFile::emptyValueEmptiesTheList()
{
    TestEnv env;
    env.writeSettingsFile(QStringLiteral("tessaly.oxp"),
                          container(valueRecord("ListBox1_Items", kListKey, 2, padded("EMPTY", 32) + "03")));
    QStringList list {QStringLiteral("10.0.0.1")};
    // True here, unlike a failed load: a stored empty list counts as read.
    QVERIFY(LoadIPListFile(IPListFilePath(), &list));
    QVERIFY(list.isEmpty());
}

void TestIPListFile::missingFileLeavesTheListAlone()
{
    TestEnv env;
    QStringList list {QStringLiteral("10.0.0.1")};
    QVERIFY(!LoadIPListFile(IPListFilePath(), &list));
    QCOMPARE(list, QStringList {QStringLiteral("10.0.0.1")});
}

void TestIPListFile::failedWriteIsReported()
{
    TestEnv env;
    // A folder where the file should be cannot be replaced by a file.
    QVERIFY(QDir().mkpath(IPListFilePath()));
    QString error;
    QVERIFY(!SaveIPListFile(IPListFilePath(), {QStringLiteral("1.1.1.1")}, &error));
    QVERIFY2(error.contains(QStringLiteral("tessaly.oxp")), qPrintable(error));
}

// Makes a QCoreApplication without widgets, so these tests run without a display.
QTEST_GUILESS_MAIN(TestIPListFile)
#include "tst_iplistfile.moc"
