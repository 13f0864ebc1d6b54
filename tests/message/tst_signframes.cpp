/*
 * Checks the byte frames that drive a sign against expected bytes written out by hand. Each data
 * row gives the arguments of one frame function and the exact frame, so a wrong code, digit count
 * or order shows as a difference. The frames share one layout: an activation code, an address
 * code, the address digits, 27, a letter for the command, its data and a closing run code. Nothing
 * is kept between calls, so the tests need no set-up and no fixed order.
 */
#include "message/signframes.h"

#include <QtTest>

#include <initializer_list>

using namespace tessaly;

namespace {

// Bytes given by their decimal codes, as the frames are written down.
QByteArray b(std::initializer_list<int> codes)
{
    QByteArray bytes;
    // The cast keeps the low byte of a code, so each number in a list gives exactly one byte, zero
    // included.
    for (int code : codes)
        bytes.append(char(code));
    return bytes;
}

// Sets the three codes that frame a command and leaves the rest at their defaults, so a difference
// in the frame can only come from these three.
TProtocolCodes codesWith(int activate, int address, int run)
{
    TProtocolCodes codes = ProtocolDefaults;
    codes[ProtocolCode::ActivateSign] = activate;
    codes[ProtocolCode::SignAddress] = address;
    codes[ProtocolCode::SignRun] = run;
    return codes;
}

// What a consumer of sign data sends of a frame: the bytes before its first zero.
QByteArray sent(const QByteArray &frame)
{
    // The constructor from a char pointer stops at the first zero byte. QByteArray ends its data
    // with a zero, so a frame without one inside comes back whole.
    return QByteArray(frame.constData());
}

} // namespace

class TestSignFrames : public QObject {
    Q_OBJECT
private slots:
    void fixedDigits_data();
    void fixedDigits();
    void speedAndRate_data();
    void speedAndRate();
    void zeroCodeEndsTheSpeedAndRateFrames_data();
    void zeroCodeEndsTheSpeedAndRateFrames();
    void setTime_data();
    void setTime();
    void setDate_data();
    void setDate();
    void signConfiguration_data();
    void signConfiguration();
};

// The expected texts follow one rule: add 10, 100 or 1000 for one, two or three digits, drop the
// first character of the sum and keep as many as asked. 7 gives 107 and so "07", while 950 gives
// 1050 and so "05", which are not its last two digits.
void TestSignFrames::fixedDigits_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("7, two digits") << 7 << 2 << QByteArray("07");
    QTest::newRow("0, three digits") << 0 << 3 << QByteArray("000");
    QTest::newRow("99, three digits") << 99 << 3 << QByteArray("099");
    QTest::newRow("150, two digits: its last two") << 150 << 2 << QByteArray("50");
    QTest::newRow("950, two digits: characters 2 and 3 of 1050") << 950 << 2 << QByteArray("05");
    QTest::newRow("1006, two digits") << 1006 << 2 << QByteArray("10");
    QTest::newRow("1000, three digits") << 1000 << 3 << QByteArray("000");
    QTest::newRow("9, one digit") << 9 << 1 << QByteArray("9");
}

void TestSignFrames::fixedDigits()
{
    QFETCH(int, n);
    QFETCH(int, digits);
    QFETCH(QByteArray, text);
    QCOMPARE(FixedDigits(n, digits), text);
}

void TestSignFrames::speedAndRate_data()
{
    QTest::addColumn<bool>("flash");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("value");
    QTest::addColumn<TProtocolCodes>("codes");
    QTest::addColumn<QByteArray>("frame");
    const TProtocolCodes defaults = ProtocolDefaults;
    // 48 48 53 is the address as the text "005", 72 is the letter H and 50 the digit 2. Numbers
    // travel as characters and not as byte values.
    QTest::newRow("speed, address 5, speed 2") << false << 5 << 2 << defaults << b({4, 7, 48, 48, 53, 27, 72, 50, 18});
    QTest::newRow("speed 0 is the digit 0") << false << 0 << 0 << defaults << b({4, 7, 48, 48, 48, 27, 72, 48, 18});
    QTest::newRow("speed 3, address 99") << false << 99 << 3 << defaults << b({4, 7, 48, 57, 57, 27, 72, 51, 18});
    // The rate is sent one higher than it is given, so 0 becomes the digit 1 (49). The speed goes
    // out as it is. The letter for the rate is C (67).
    QTest::newRow("rate 0 is the digit 1") << true << 0 << 0 << defaults << b({4, 7, 48, 48, 48, 27, 67, 49, 18});
    QTest::newRow("rate 2 is the digit 3") << true << 12 << 2 << defaults << b({4, 7, 48, 49, 50, 27, 67, 51, 18});
    QTest::newRow("speed with the table's own codes") << false << 5 << 1 << codesWith(1, 2, 3)
                                                      << b({1, 2, 48, 48, 53, 27, 72, 49, 3});
    // 0x105 becomes 5, 0x207 becomes 7 and 0x312 becomes 0x12, which is 18.
    QTest::newRow("only the low byte of a code") << true << 1 << 1 << codesWith(0x105, 0x207, 0x312)
                                                 << b({5, 7, 48, 48, 49, 27, 67, 50, 18});
}

void TestSignFrames::speedAndRate()
{
    QFETCH(bool, flash);
    QFETCH(int, address);
    QFETCH(int, value);
    QFETCH(TProtocolCodes, codes);
    QFETCH(QByteArray, frame);
    QCOMPARE(flash ? FlashRateFrame(address, value, codes) : ScrollSpeedFrame(address, value, codes), frame);
}

// A code whose low byte is 0 puts a zero into the frame, and whoever reads it as a C string stops
// there. 256 has the low byte 0 as well, so only the activation byte before it goes out.
void TestSignFrames::zeroCodeEndsTheSpeedAndRateFrames_data()
{
    QTest::addColumn<TProtocolCodes>("codes");
    QTest::addColumn<QByteArray>("sentSpeed");
    QTest::addColumn<QByteArray>("sentRate");
    QTest::newRow("ActivateSign 0: nothing") << codesWith(0, 7, 18) << QByteArray() << QByteArray();
    QTest::newRow("SignAddress 256: one byte") << codesWith(4, 256, 18) << b({4}) << b({4});
    QTest::newRow("SignRun 0: all but the last byte")
        << codesWith(4, 7, 0) << b({4, 7, 48, 48, 53, 27, 72, 50}) << b({4, 7, 48, 48, 53, 27, 67, 50});
}

void TestSignFrames::zeroCodeEndsTheSpeedAndRateFrames()
{
    QFETCH(TProtocolCodes, codes);
    QFETCH(QByteArray, sentSpeed);
    QFETCH(QByteArray, sentRate);
    // Speed 2 and rate 1 both end in the digit 2 (50), since the rate is raised by one.
    QCOMPARE(sent(ScrollSpeedFrame(5, 2, codes)), sentSpeed);
    QCOMPARE(sent(FlashRateFrame(5, 1, codes)), sentRate);
}

void TestSignFrames::setTime_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QByteArray>("frame");
    // The time rows expect the address 000 and the command letter E (69). The first row spells out
    // all bytes, the others build on this head.
    const QByteArray head = b({4, 7}) + "000" + b({27, 69});
    QTest::newRow("2:05:09 in the afternoon") << QTime(14, 5, 9) << b({4, 7, 48, 48, 48, 27, 69, 49, 52, 48, 53, 48, 57, 18});
    QTest::newRow("midnight") << QTime(0, 0, 0) << head + "000000" + b({18});
    QTest::newRow("half past noon, no 12-hour clock") << QTime(12, 30, 0) << head + "123000" + b({18});
    // The fraction is cut and not rounded, which would turn 23:59:59.999 into midnight.
    QTest::newRow("milliseconds dropped") << QTime(23, 59, 59, 999) << head + "235959" + b({18});
}

void TestSignFrames::setTime()
{
    QFETCH(QTime, time);
    QFETCH(QByteArray, frame);
    QCOMPARE(SetTimeFrame(time), frame);
}

void TestSignFrames::setDate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QByteArray>("frame");
    const QByteArray head = b({4, 7}) + "000" + b({27, 70});
    // The order is month, day, two-digit year: 3 July 2024 is sent as "070324".
    QTest::newRow("3 July 2024") << QDate(2024, 7, 3) << b({4, 7, 48, 48, 48, 27, 70, 48, 55, 48, 51, 50, 52, 18});
    QTest::newRow("2000 is 00") << QDate(2000, 12, 31) << head + "123100" + b({18});
    QTest::newRow("1999 is 99") << QDate(1999, 1, 1) << head + "010199" + b({18});
    QTest::newRow("leap day") << QDate(2000, 2, 29) << head + "022900" + b({18});
}

void TestSignFrames::setDate()
{
    QFETCH(QDate, date);
    QFETCH(QByteArray, frame);
    QCOMPARE(SetDateFrame(date), frame);
}

void TestSignFrames::signConfiguration_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("twoDigits");
    QTest::addColumn<int>("newAddress");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("baud");
    QTest::addColumn<QByteArray>("frame");
    // After the letter X (88) come the new address in three digits, the width and the baud index,
    // with single blanks between them: "X005 16 3". Index 3 stands for 1200 baud.
    QTest::newRow("address 0 to 5, width 16, 1200 baud")
        << 0 << false << 5 << 16 << 3 << b({4, 7, 48, 48, 48, 27, 88, 48, 48, 53, 32, 49, 54, 32, 51, 18});
    // The two-digit choice affects only the current address, here "07". The new address keeps
    // three digits, "012".
    QTest::newRow("two digits, address 7 to 12, width 20, 9600 baud")
        << 7 << true << 12 << 20 << 6 << b({4, 7, 48, 55, 27, 88, 48, 49, 50, 32, 50, 48, 32, 54, 18});
    // An address too large for two digits is sent in full. Cut to two, 150 would become "50" and
    // name another sign.
    QTest::newRow("150 keeps three digits with two asked")
        << 150 << true << 0 << 10 << 0 << b({4, 7}) + "150" + b({27}) + "X000 10 0" + b({18});
    QTest::newRow("255 to 255, width 50, 150 baud")
        << 255 << false << 255 << 50 << 0 << b({4, 7}) + "255" + b({27}) + "X255 50 0" + b({18});
}

void TestSignFrames::signConfiguration()
{
    QFETCH(int, current);
    QFETCH(bool, twoDigits);
    QFETCH(int, newAddress);
    QFETCH(int, width);
    QFETCH(int, baud);
    QFETCH(QByteArray, frame);
    // The values are given by position, so their order must match the members of the structure:
    // current address, two-digit choice, new address, width, baud index.
    QCOMPARE(SignConfigurationFrame({current, twoDigits, newAddress, width, baud}), frame);
}

// No application object is made, as building frames needs neither an event loop nor a GUI.
QTEST_APPLESS_MAIN(TestSignFrames)
#include "tst_signframes.moc"
