#include "tools/scheduleframe.h"

#include "message/protocolcodes.h"

namespace tessaly {

namespace {

constexpr int kSlotsPerGroup = 8;

// The decimal digits of value, with leading zeros to at least width digits
// and a minus sign in front of them.
QByteArray digits(std::int64_t value, int width)
{
    QByteArray text = QByteArray::number(value < 0 ? -value : value);
    if (text.size() < width)
        text.prepend(QByteArray(width - text.size(), '0'));
    return value < 0 ? '-' + text : text;
}

QByteArray slotRecord(int k, const TScheduleSlot &slot)
{
    QByteArray record;
    record += kEscapeByte;
    record += 'M';
    record += digits(k, 2);
    for (std::uint16_t field : {slot.Month, slot.Day, slot.Year, slot.Hour, slot.Minute, slot.MsgNum}) {
        record += ' ';
        record += digits(field, 2);
    }
    return record;
}

} // namespace

ScheduleFrame BuildScheduleFrame(const TScheduleSlots &table, std::int32_t signAddress)
{
    ScheduleFrame frame;
    QByteArray &bytes = frame.Bytes;
    bytes += kFixedActivateSign;
    bytes += kFixedSignAddress;
    bytes += digits(signAddress, 3);
    // The header takes at most 13 bytes, four full groups 996: the frame
    // itself always fits when its groups do.
    for (int group = 0; group < kScheduleSlotCount / kSlotsPerGroup; ++group) {
        const int first = group * kSlotsPerGroup;
        const int last = first + kSlotsPerGroup - 1;
        QByteArray records;
        int longest = first;
        qsizetype longestSize = 0;
        for (int k = first; k <= last; ++k) {
            const QByteArray record = slotRecord(k, table[std::size_t(k)]);
            if (record.size() > longestSize) {
                longest = k;
                longestSize = record.size();
            }
            records += record;
        }
        // The last group carries the closing byte.
        const std::size_t size = std::size_t(records.size()) + (last == kScheduleSlotCount - 1 ? 1 : 0);
        if (size >= kScheduleGroupSize) {
            frame.Bytes.clear();
            frame.Refusal = QStringLiteral("The schedule cannot be sent: slot %1 holds values beyond the scheduler's "
                                           "ranges, and with them the records of slots %2 to %3 take %4 bytes, "
                                           "more than the %5 a sign takes for eight slots.")
                                .arg(TwoDigits(longest), TwoDigits(first), TwoDigits(last),
                                     QString::number(size), QString::number(kScheduleGroupSize - 1));
            return frame;
        }
        bytes += records;
    }
    bytes += kFixedSignRun;
    return frame;
}

} // namespace tessaly
