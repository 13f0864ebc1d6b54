/*
 * Holds the key names and default values of the protocol settings and converts code sequences to
 * and from their text form. The tables are matched by position alone, and both conversions work on
 * three-digit groups, each with one separator.
 */
#include "message/protocolcodes.h"

#include "message/blockline.h"

namespace tessaly {

const std::array<const char *, kProtocolCodeCount> ProtocolKeyNames = {
    "ActivateSign", "SignAddress", "MessageNumber", "SignRun", "ScrollSpeed", "SetTime", "SetDate",
    "Time", "Date", "Pause", "Center", "Freeze", "Jump", "Up", "Down", "Wipe", "Blink", "Open",
    "WideToggle", "FlashToggle", "ClearMessage",
};

// Same order as ProtocolCode::Index and ProtocolKeyNames; a value out of place would silently
// belong to another key.
const TProtocolCodes ProtocolDefaults = {
    4, 7, 10, 18, 25, 22, 67, 22, 3, 16, 2, 27, 9, 11, 14, 31, 29, 30, 28, 15, 24,
};

const std::array<const char *, kSequenceCount> SequenceKeyNames = {"SetScrollSpeed", "SetFlashRate"};
const std::array<const char *, kSequenceCount> SequenceDefaults = {"027 083 066", "027 083 069"};

TProtocolSequence ParseSequenceText(const QString &text)
{
    TProtocolSequence sequence;
    const QByteArray bytes = text.toLatin1();
    for (qsizetype p = 0; p < bytes.size() && sequence.Length < kSequenceCapacity; p += 4) {
        const char first = bytes.at(p);
        if (first < '0' || first > '9')
            break;
        std::int32_t code = 0;
        // The last group may be shorter than three characters: 027 08 gives 27 and 8.
        if (!ReadInteger(std::string_view(bytes.constData() + p, std::size_t(qMin<qsizetype>(3, bytes.size() - p))), &code))
            break;
        sequence.Codes[sequence.Length++] = code;
    }
    return sequence;
}

QString WriteSequenceText(const TProtocolSequence &sequence)
{
    QString text;
    for (int i = 0; i < sequence.Length && i < kSequenceCapacity; ++i) {
        // Adding 1000 keeps the leading zeros: 27 becomes 1027, and dropping the first digit
        // leaves 027. This holds for codes from 0 to 999; the 64-bit sum cannot overflow.
        text += QString::number(qint64(sequence.Codes[std::size_t(i)]) + 1000).mid(1, 3);
        text += QLatin1Char(' ');
    }
    return text;
}

} // namespace tessaly
