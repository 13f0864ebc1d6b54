#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace tessaly {

// One entry of a sign's schedule: activate message MsgNum at Hour:Minute,
// every day (Month 99) or on one date.
struct TScheduleSlot {
    std::uint16_t Month = 0;
    std::uint16_t Day = 0;
    std::uint16_t Year = 0;
    std::uint16_t Hour = 0;
    std::uint16_t Minute = 0;
    std::uint16_t MsgNum = 0;
};

inline constexpr int kScheduleSlotCount = 32;
// Month for every day; with Hour at the same value the slot is empty.
inline constexpr std::uint16_t kEveryDay = 99;

using TScheduleSlots = std::array<TScheduleSlot, kScheduleSlotCount>;

// The schedule the scheduler edits, kept for the whole run; all zero at start.
extern TScheduleSlots ScheduleSlots;

inline bool IsEmptySlot(const TScheduleSlot &slot)
{
    return slot.Month == kEveryDay && slot.Hour == kEveryDay;
}

// Empties every slot (Month and Hour 99), keeping its other fields.
void EmptyAllSlots(TScheduleSlots &table);

// A slot's number, or a field of its line, with at least two digits: "04".
QString TwoDigits(int value);

// The line of slot k in the scheduler's list: "04 - Nothing in Slot",
// "04 - Everyday, Time: 07:05, Msg#:03" or
// "31 - Date: 12/25/99, Time: 08:00, Msg#: 200".
QString SlotLine(int k, const TScheduleSlot &slot);

} // namespace tessaly
