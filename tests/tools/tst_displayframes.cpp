/*
 * Compares, byte for byte, the frames built for static texts, numeric values, rate increments and
 * rate presets with frames written out by hand. Qt Test runs each slot once for each row of its
 * `_data` partner, and the rows bring both the arguments and the expected bytes. A frame opens
 * with STX (0x02) and the address digits, if an address is sent; it closes with ETX (0x03), except
 * for the preset, which closes with a carriage return (0x0D). The builders are plain functions, so
 * the rows share no state and can run in any order.
 */
#include "tools/displayframes.h"

#include <QtTest>

using namespace tessaly;

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Puts the lines into the fixed-size set that StaticFrame takes.
StaticTexts texts(const QList<QByteArray> &lines)
{
    StaticTexts all;
    // Both limits matter: a short list ends the loop before it is read past its end, and a long
    // one cannot write past kStaticLineCount.
    for (int i = 0; i < lines.size() && i < kStaticLineCount; ++i)
        all[std::size_t(i)] = lines[i];
    return all;
}

} // namespace

class TestDisplayFrames : public QObject {
    Q_OBJECT
private slots:
    void staticFrame_data();
    void staticFrame();
    void longestStaticLineFitsItsBound_data();
    void longestStaticLineFitsItsBound();
    void numericFrame_data();
    void numericFrame();
    void incrementFrame_data();
    void incrementFrame();
    void presetFrame_data();
    void presetFrame();
};

void TestDisplayFrames::staticFrame_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<bool>("threeDigits");
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("base 0, two digits, AB") << 0 << false << QList<QByteArray> {"AB"} << 1 << hex("023030414203");
    // Each line gets its own STX, address and ETX, and the address counts up from the base: 005
    // for A, 006 for B.
    QTest::newRow("base 5, three digits, A and B")
        << 5 << true << QList<QByteArray> {"A", "B"} << 2 << hex("023030354103023030364203");
    // 998 + 2 is 1000, of which three digits leave 000. The literals are split after \x02 because
    // a hex escape would otherwise swallow the digits that follow it.
    QTest::newRow("base 998, three digits, past 999")
        << 998 << true << QList<QByteArray> {"x", "y", "z"} << 3
        << QByteArray("\x02" "998x\x03\x02" "999y\x03\x02" "000z\x03");
    QTest::newRow("two digits of 150") << 150 << false << QList<QByteArray> {"A"} << 1 << QByteArray("\x02" "50A\x03");
    QTest::newRow("two digits of 950") << 950 << false << QList<QByteArray> {"A"} << 1 << QByteArray("\x02" "05A\x03");
    QTest::newRow("lines above the count are not sent")
        << 1 << false << QList<QByteArray> {"a", "b", "c", "d", "e", "f", "g", "h"} << 3
        << QByteArray("\x02" "01a\x03\x02" "02b\x03\x02" "03c\x03");
    // An empty text still sends its address, 02 30 37 03, and blanks around a text are part of it.
    QTest::newRow("empty text, blanks kept") << 7 << false << QList<QByteArray> {"", " x "} << 2
                                              << QByteArray("\x02" "07\x03\x02" "08 x \x03");
    // Eight pieces of five bytes each: STX, two address digits, T and ETX.
    QTest::newRow("all eight lines") << 0 << false << QList<QByteArray>(8, "T") << 8
                                     << QByteArray("\x02" "00T\x03\x02" "01T\x03\x02" "02T\x03\x02" "03T\x03"
                                                   "\x02" "04T\x03\x02" "05T\x03\x02" "06T\x03\x02" "07T\x03");
}

void TestDisplayFrames::staticFrame()
{
    QFETCH(int, base);
    QFETCH(bool, threeDigits);
    QFETCH(QList<QByteArray>, lines);
    QFETCH(int, count);
    QFETCH(QByteArray, frame);
    QCOMPARE(StaticFrame(base, threeDigits, texts(lines), count), frame);
}

void TestDisplayFrames::longestStaticLineFitsItsBound_data()
{
    QTest::addColumn<bool>("threeDigits");
    QTest::newRow("two digits") << false;
    QTest::newRow("three digits") << true;
}

// The longest text the sender lets through makes a line of exactly the
// bound, and eight of them fit the frame of 9,999 bytes.
void TestDisplayFrames::longestStaticLineFitsItsBound()
{
    QFETCH(bool, threeDigits);
    // The limit depends on the address width, since STX, the address digits and ETX count towards
    // the same bound: one more digit leaves one character less for the text.
    const QByteArray longest(StaticTextLimit(threeDigits), 'W');
    // Equality, not "at most", so a limit set one too low fails as well as one too high.
    QCOMPARE(StaticFrame(3, threeDigits, texts({longest}), 1).size(), kStaticLineBytes);
    QVERIFY(StaticFrame(3, threeDigits, texts(QList<QByteArray>(8, longest)), 8).size() <= 9999);
}

void TestDisplayFrames::numericFrame_data()
{
    QTest::addColumn<bool>("sendAddress");
    QTest::addColumn<int>("address");
    QTest::addColumn<bool>("threeDigits");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("frame");
    // The address 7 is passed but must not appear, because sendAddress is false.
    QTest::newRow("no address, 123") << false << 7 << true << QByteArray("123") << hex("0231323303");
    QTest::newRow("address 7, two digits, 5") << true << 7 << false << QByteArray("5") << hex("0230373503");
    QTest::newRow("address 7, three digits, 5") << true << 7 << true << QByteArray("5") << hex("023030373503");
    // Without a value the frame is still sent, with just the address between STX and ETX.
    QTest::newRow("empty value") << true << 7 << false << QByteArray() << hex("02303703");
    QTest::newRow("empty value, no address") << false << 0 << false << QByteArray() << hex("0203");
    QTest::newRow("two digits of 150") << true << 150 << false << QByteArray("1") << QByteArray("\x02" "501\x03");
    QTest::newRow("two digits of 950") << true << 950 << false << QByteArray("1") << QByteArray("\x02" "051\x03");
    QTest::newRow("value as typed") << false << 0 << false << QByteArray(" 1.5 ") << QByteArray("\x02 1.5 \x03");
}

void TestDisplayFrames::numericFrame()
{
    QFETCH(bool, sendAddress);
    QFETCH(int, address);
    QFETCH(bool, threeDigits);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, frame);
    QCOMPARE(NumericFrame(sendAddress, address, threeDigits, value), frame);
}

void TestDisplayFrames::incrementFrame_data()
{
    QTest::addColumn<RateIncrement>("increment");
    QTest::addColumn<QByteArray>("frame");
    // The fields are address, hours, minutes, seconds, tenths and hundredths. The first four take
    // two digits and the last two one: 01 01 02 03 4 5.
    QTest::newRow("1:02:03.45 to address 1") << RateIncrement {1, 1, 2, 3, 4, 5} << hex("023031303130323033343503");
    QTest::newRow("all zero") << RateIncrement {0, 0, 0, 0, 0, 0} << QByteArray("\x02" "0000000000\x03");
    // There is no carry: 99 minutes do not turn into 1 hour and 39 minutes.
    QTest::newRow("99 minutes are sent as 99") << RateIncrement {99, 99, 99, 99, 9, 9}
                                               << QByteArray("\x02" "9999999999\x03");
}

void TestDisplayFrames::incrementFrame()
{
    QFETCH(RateIncrement, increment);
    QFETCH(QByteArray, frame);
    QCOMPARE(RateIncrementFrame(increment), frame);
    // Ten digits plus STX and ETX. The line above has shown the built frame equal to this one, so
    // the length holds for both.
    QCOMPARE(frame.size(), 12);
}

void TestDisplayFrames::presetFrame_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("frame");
    // Blanks around the value are dropped: STX, "12", "500", carriage return.
    QTest::newRow("address 12, 500 with blanks") << 12 << QByteArray("  500 ") << hex("0231323530300D");
    QTest::newRow("empty") << 3 << QByteArray() << hex("0230330D");
    QTest::newRow("only blanks and control characters") << 3 << QByteArray(" \t\r\n ") << hex("0230330D");
    // The leading tab and the trailing 0x1F go, but the blank inside "1 000" stays.
    QTest::newRow("inner blanks kept") << 1 << QByteArray("\t1 000\x1F") << QByteArray("\x02" "011 000\r");
}

void TestDisplayFrames::presetFrame()
{
    QFETCH(int, address);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, frame);
    QCOMPARE(RatePresetFrame(address, text), frame);
}

// Needs no application object, as nothing here uses widgets or an event loop.
QTEST_APPLESS_MAIN(TestDisplayFrames)
#include "tst_displayframes.moc"
