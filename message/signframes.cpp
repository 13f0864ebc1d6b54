/*
 * Builds the byte strings for the sign commands, each from an activate byte, an address, an escape
 * command and a run byte. Speed and rate frames take the outer bytes from the protocol table
 * through codedCommand(), and time and date frames use constants through fixedCommand(). The
 * configuration frame is put together on its own, as its address can have two or three digits.
 */
#include "message/signframes.h"

#include <cstdio>

namespace tessaly {

namespace {

char codeByte(const TProtocolCodes &codes, ProtocolCode::Index index)
{
    // Only the low byte goes out, so a table value of 260 is sent as 4.
    return static_cast<char>(codes[std::size_t(index)] & 0xFF);
}

// The frames of the speed and rate commands: the table's codes around the
// address and one escape command.
QByteArray codedCommand(int address, char letter, char digit, const TProtocolCodes &codes)
{
    QByteArray frame;
    frame += codeByte(codes, ProtocolCode::ActivateSign);
    frame += codeByte(codes, ProtocolCode::SignAddress);
    frame += FixedDigits(address, 3);
    frame += kEscapeByte;
    frame += letter;
    frame += digit;
    frame += codeByte(codes, ProtocolCode::SignRun);
    return frame;
}

// The frames with fixed bytes, to every sign: 4, 7, "000", ESC, the command, 18.
QByteArray fixedCommand(char letter, const QByteArray &digits)
{
    QByteArray frame;
    frame += kFixedActivateSign;
    frame += kFixedSignAddress;
    frame += "000";
    frame += kEscapeByte;
    frame += letter;
    frame += digits;
    frame += kFixedSignRun;
    return frame;
}

// The precision in the format is a minimum, so no digit is lost: "%2.2d" gives 07 for 7 and 123
// for 123, where FixedDigits() would give 23. An int takes at most 11 characters, which fits the
// buffer.
QByteArray printed(const char *format, int value)
{
    char text[16];
    const int length = std::snprintf(text, sizeof text, format, value);
    return QByteArray(text, length);
}

} // namespace

QByteArray FixedDigits(int n, int digits)
{
    int power = 1;
    for (int i = 0; i < digits; ++i)
        power *= 10;
    // Adding the power of ten keeps the leading zeros: 7 in three digits becomes 1007, and
    // dropping the first character leaves 007.
    return QByteArray::number(n + power).mid(1, digits);
}

QByteArray ScrollSpeedFrame(int address, int speed, const TProtocolCodes &codes)
{
    return codedCommand(address, 'H', char('0' + speed), codes);
}

QByteArray FlashRateFrame(int address, int rate, const TProtocolCodes &codes)
{
    return codedCommand(address, 'C', char('1' + rate), codes);
}

QByteArray SetTimeFrame(const QTime &time)
{
    return fixedCommand('E', FixedDigits(time.hour(), 2) + FixedDigits(time.minute(), 2)
                                 + FixedDigits(time.second(), 2));
}

QByteArray SetDateFrame(const QDate &date)
{
    // The year modulo 100, also for a year before 100 or a negative one.
    const int year = ((date.year() % 100) + 100) % 100;
    return fixedCommand('F', FixedDigits(date.month(), 2) + FixedDigits(date.day(), 2) + FixedDigits(year, 2));
}

QByteArray SignConfigurationFrame(const SignConfigurationValues &values)
{
    QByteArray frame;
    frame += kFixedActivateSign;
    frame += kFixedSignAddress;
    frame += printed(values.twoDigitAddress ? "%2.2d" : "%3.3d", values.currentAddress);
    frame += kEscapeByte;
    // New address 5, width 20 and baud index 3 give "X005 20 3".
    frame += 'X';
    frame += printed("%3.3d", values.newAddress);
    frame += ' ';
    frame += printed("%2.2d", values.width);
    frame += ' ';
    frame += printed("%1.1d", values.baudIndex);
    frame += kFixedSignRun;
    return frame;
}

} // namespace tessaly
