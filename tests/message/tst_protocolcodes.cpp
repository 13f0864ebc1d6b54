/*
 * Checks ParseSequenceText and WriteSequenceText, which convert between a counted list of codes
 * and text such as "027 083 066 ". Reading and writing are tested apart and then chained, so that
 * written text has to give the same codes back. The tables use plain integer lists; codesOf and
 * sequenceOf translate between these and TProtocolSequence.
 */
#include "message/protocolcodes.h"

#include <QtTest>

using namespace tessaly;

namespace {

QList<int> codesOf(const TProtocolSequence &sequence)
{
    // Takes only the first Length codes, so anything stored behind them has to be checked
    // separately, as parseSequence() does.
    QList<int> codes;
    for (int i = 0; i < sequence.Length; ++i)
        codes.append(sequence.Codes[std::size_t(i)]);
    return codes;
}

TProtocolSequence sequenceOf(const QList<int> &codes)
{
    // Appending relies on a new record starting with Length 0. The list must not hold more than
    // kSequenceCapacity codes, as nothing here checks for that.
    TProtocolSequence sequence;
    for (int code : codes)
        sequence.Codes[sequence.Length++] = code;
    return sequence;
}

} // namespace

// The two code sequences of the settings file: their text form, read and written.
class TestProtocolCodes : public QObject {
    Q_OBJECT

private slots:
    void parseSequence_data();
    void parseSequence();
    void writeSequence_data();
    void writeSequence();
    void writtenTextReadsBack_data();
    void writtenTextReadsBack();
};

void TestProtocolCodes::parseSequence_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("codes");

    QTest::newRow("default scroll speed") << QString("027 083 066") << QList<int>{27, 83, 66};
    QTest::newRow("default flash rate") << QString("027 083 069") << QList<int>{27, 83, 69};
    QTest::newRow("as written, with a blank at the end") << QString("027 083 066 ") << QList<int>{27, 83, 66};
    // Groups are found by position: three characters, then one that is skipped, so groups start at
    // 0, 4 and 8.
    QTest::newRow("separators are never looked at") << QString("027,083x066") << QList<int>{27, 83, 66};
    QTest::newRow("short last group") << QString("027 083 66") << QList<int>{27, 83, 66};
    QTest::newRow("one short group") << QString("12") << QList<int>{12};
    QTest::newRow("single digit after two groups") << QString("027 083 9") << QList<int>{27, 83, 9};
    QTest::newRow("zero and the largest") << QString("000 999") << QList<int>{0, 999};
    QTest::newRow("first character not a digit") << QString("x27") << QList<int>{};
    QTest::newRow("leading blank") << QString(" 027") << QList<int>{};
    QTest::newRow("leading sign") << QString("-01 002") << QList<int>{};
    QTest::newRow("empty") << QString("") << QList<int>{};
    QTest::newRow("a later group not starting with a digit ends it") << QString("027 083 +66") << QList<int>{27, 83};
    // The first three characters are "27 ", and the blank inside the group makes it invalid.
    // Reading stops there, so 83 is lost too.
    QTest::newRow("two-digit groups: a group ending in a blank ends it") << QString("27 83") << QList<int>{};
    // The bad group ends the reading for good: the valid 066 after it is not picked up.
    QTest::newRow("a group with a letter inside ends it, earlier codes kept")
        << QString("027 2x5 066") << QList<int>{27};
    // The prefix 0x switches a group to hex, but a leading zero alone does not mean octal: 027 is
    // 27.
    QTest::newRow("a group with a hex prefix reads as hex") << QString("0x1 027") << QList<int>{1, 27};
    QTest::newRow("more than ten groups keep the first ten")
        << QString("001 002 003 004 005 006 007 008 009 010 011 012")
        << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
}

void TestProtocolCodes::parseSequence()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, codes);

    const TProtocolSequence sequence = ParseSequenceText(text);
    QCOMPARE(codesOf(sequence), codes);
    // Nothing is stored past the codes counted.
    for (int i = sequence.Length; i < kSequenceCapacity; ++i)
        QCOMPARE(sequence.Codes[std::size_t(i)], 0);
}

void TestProtocolCodes::writeSequence_data()
{
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QString>("text");

    // A code takes four characters, three digits and a blank. The blank at the end is harmless on
    // reading, since no group follows it.
    QTest::newRow("three codes, blank after each") << QList<int>{27, 83, 66} << QString("027 083 066 ");
    QTest::newRow("empty sequence") << QList<int>{} << QString("");
    QTest::newRow("small codes get leading zeros") << QList<int>{0, 5, 42} << QString("000 005 042 ");
    QTest::newRow("largest code") << QList<int>{999} << QString("999 ");
}

void TestProtocolCodes::writeSequence()
{
    QFETCH(QList<int>, codes);
    QFETCH(QString, text);

    QCOMPARE(WriteSequenceText(sequenceOf(codes)), text);
}

void TestProtocolCodes::writtenTextReadsBack_data()
{
    QTest::addColumn<QList<int>>("codes");

    QTest::newRow("defaults") << QList<int>{27, 83, 66};
    QTest::newRow("empty") << QList<int>{};
    // Covers one, two and three digits, both ends of the range 0 to 999, and a full sequence of
    // ten codes, which makes 40 characters of text.
    QTest::newRow("ten codes across the range") << QList<int>{0, 1, 9, 10, 99, 100, 255, 256, 998, 999};
}

void TestProtocolCodes::writtenTextReadsBack()
{
    QFETCH(QList<int>, codes);

    // Compares code lists rather than text, because different texts can stand for the same codes.
    QCOMPARE(codesOf(ParseSequenceText(WriteSequenceText(sequenceOf(codes)))), codes);
}

QTEST_GUILESS_MAIN(TestProtocolCodes)
#include "tst_protocolcodes.moc"
