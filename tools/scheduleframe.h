#pragma once

#include "tools/scheduleslot.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace tessaly {

// Bounds of the schedule frame, each with a terminating NUL: a group of
// eight slot records (the last group with the closing byte), the frame.
inline constexpr std::size_t kScheduleGroupSize = 250;
inline constexpr std::size_t kScheduleFrameSize = 1200;

struct ScheduleFrame {
    QByteArray Bytes;  // without the terminating NUL
    QString Refusal;   // set, and Bytes empty, when the frame would not fit
};

// The frame that sends all 32 slots to one sign: 4, 7, the address with at
// least three digits, for each slot ESC "M" and the slot number and its six
// fields with at least two digits, blank-separated, then 18. The bytes are
// fixed: they do not follow the protocol code table.
// Values beyond the dialog's ranges (from a file) can make a group of eight
// records too long for a sign; such a frame is refused, naming the slot
// whose record crosses the bound.
ScheduleFrame BuildScheduleFrame(const TScheduleSlots &table, std::int32_t signAddress);

} // namespace tessaly
