/*
 * Builds the byte frames for static, numeric and rate displays: STX, the address digits where they
 * are sent, the payload, then ETX or CR. StaticFrame does not look at lengths, so its texts must
 * first have passed CheckStaticTexts with the same line count and address width.
 */
#include "tools/displayframes.h"

#include "message/groupednumber.h"
#include "message/signframes.h"

#include <algorithm>

namespace tessaly {

namespace {

constexpr char kStx = 2;
constexpr char kEtx = 3;
constexpr char kCr = 13;

int addressDigits(bool threeDigits)
{
    return threeDigits ? 3 : 2;
}

} // namespace

int StaticTextLimit(bool threeDigits)
{
    // The 2 stands for STX and ETX; a three-digit address leaves one character less than a
    // two-digit one.
    return kStaticLineBytes - 2 - addressDigits(threeDigits);
}

StaticRefusal CheckStaticTexts(bool threeDigits, const StaticTexts &texts, int lineCount)
{
    const int count = std::min(lineCount, kStaticLineCount);
    const int framing = 2 + addressDigits(threeDigits);
    const int lineLimit = StaticTextLimit(threeDigits);
    qint64 otherLines = 0;
    for (int k = 1; k < count; ++k) {
        const qint64 length = texts[std::size_t(k)].size();
        if (length > lineLimit) {
            return {k, QStringLiteral("Line %1 is too long to send: it has %2 characters, and a static display "
                                      "takes at most %3 on one line.")
                           .arg(k + 1)
                           .arg(GroupedNumber(length), GroupedNumber(lineLimit))};
        }
        otherLines += length + framing;
    }
    // Lines 2 to N fit their bound, so line 1 takes what the frame leaves.
    const qint64 firstLimit = kStaticFrameBytes - otherLines - framing;
    const qint64 first = texts[0].size();
    if (count > 0 && first > firstLimit) {
        return {0, QStringLiteral("Line 1 is too long to send: it has %1 characters, and it can have at most %2, "
                                  "since a static message of all the lines sent takes at most %3 bytes.")
                       .arg(GroupedNumber(first), GroupedNumber(firstLimit), GroupedNumber(kStaticFrameBytes))};
    }
    return {};
}

QByteArray StaticFrame(int base, bool threeDigits, const StaticTexts &texts, int lineCount)
{
    QByteArray frame;
    for (int k = 0; k < lineCount && k < kStaticLineCount; ++k) {
        frame += kStx;
        // Addresses count up from base: base 5 with three lines gives 5, 6 and 7.
        frame += FixedDigits(base + k, addressDigits(threeDigits));
        frame += texts[std::size_t(k)];
        frame += kEtx;
    }
    return frame;
}

QByteArray NumericFrame(bool sendAddress, int address, bool threeDigits, const QByteArray &value)
{
    QByteArray frame(1, kStx);
    if (sendAddress)
        frame += FixedDigits(address, addressDigits(threeDigits));
    frame += value;
    frame += kEtx;
    return frame;
}

QByteArray RateIncrementFrame(const RateIncrement &increment)
{
    QByteArray frame(1, kStx);
    // No separators are sent, so the fields are told apart by position and width alone.
    frame += FixedDigits(increment.address, 2);
    frame += FixedDigits(increment.hours, 2);
    frame += FixedDigits(increment.minutes, 2);
    frame += FixedDigits(increment.seconds, 2);
    frame += FixedDigits(increment.tenths, 1);
    frame += FixedDigits(increment.hundredths, 1);
    frame += kEtx;
    return frame;
}

QByteArray TrimmedPresetText(const QByteArray &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Blanks and control bytes up to 32 go. The cast keeps bytes from 128 up, which would be
    // negative where char is signed and be trimmed as well.
    while (begin < end && quint8(text[begin]) <= ' ')
        ++begin;
    while (end > begin && quint8(text[end - 1]) <= ' ')
        --end;
    return text.mid(begin, end - begin);
}

QByteArray RatePresetFrame(int address, const QByteArray &text)
{
    QByteArray frame(1, kStx);
    frame += FixedDigits(address, 2);
    frame += TrimmedPresetText(text);
    frame += kCr;
    return frame;
}

} // namespace tessaly
