#pragma once

#include "tools/scheduleslot.h"

#include <QByteArray>
#include <QString>

namespace tessaly {

// The scheduling file (".sct"): 32 lines, slot 00 first, each
// "Month Day Year Hour Minute MsgNum" in decimal, ended by CR LF.

QByteArray ScheduleFileBytes(const TScheduleSlots &table);

struct ScheduleReading {
    bool Ok = true;
    int BadSlot = -1; // the slot holding the value that is no number
};

// Reads file bytes into table as a stream of numbers: six a slot, the rest
// of the line after the sixth skipped, 0 for every number past the end, each
// value kept as its low 16 bits. A run that is no decimal number stops the
// reading at its slot, which then holds what was read before it.
ScheduleReading ParseScheduleText(const QByteArray &bytes, TScheduleSlots &table);

// A scheduling file is 32 short lines; nothing larger than this is taken for one.
inline constexpr qint64 kMaxScheduleFileBytes = qint64(1) << 20;

// Reads the file at path into table. A file that does not exist leaves the
// slots as they are (a new file). False with the reason in error when the file
// cannot be read whole (a FIFO, a device or a folder in its place, or more
// than kMaxScheduleFileBytes) or holds a value that is no number; the slots are then
// unchanged.
bool ReadScheduleFile(const QString &path, TScheduleSlots &table, QString *error);

// Replaces the file atomically; false with the reason in error.
bool WriteScheduleFile(const QString &path, const TScheduleSlots &table, QString *error);

} // namespace tessaly
