/*
 * Holds the schedule table and writes its slots as the text lines of the scheduler's list.
 */
#include "tools/scheduleslot.h"

namespace tessaly {

// A zeroed slot is not an empty one: until EmptyAllSlots runs, slot 4 reads "04 - Date: 00/00/00,
// Time: 00:00, Msg#: 00".
TScheduleSlots ScheduleSlots {};

void EmptyAllSlots(TScheduleSlots &table)
{
    for (TScheduleSlot &slot : table) {
        slot.Month = kEveryDay;
        slot.Hour = kEveryDay;
    }
}

QString TwoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString SlotLine(int k, const TScheduleSlot &slot)
{
    // Tested before the everyday case, since an empty slot has Month 99 too.
    if (IsEmptySlot(slot))
        return QStringLiteral("%1 - Nothing in Slot").arg(TwoDigits(k));
    if (slot.Month == kEveryDay) {
        return QStringLiteral("%1 - Everyday, Time: %2:%3, Msg#:%4")
            .arg(TwoDigits(k), TwoDigits(slot.Hour), TwoDigits(slot.Minute), TwoDigits(slot.MsgNum));
    }
    return QStringLiteral("%1 - Date: %2/%3/%4, Time: %5:%6, Msg#: %7")
        .arg(TwoDigits(k), TwoDigits(slot.Month), TwoDigits(slot.Day), TwoDigits(slot.Year), TwoDigits(slot.Hour),
             TwoDigits(slot.Minute), TwoDigits(slot.MsgNum));
}

} // namespace tessaly
