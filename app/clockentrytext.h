#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

#include <optional>

namespace tessaly {

// The texts of the set time and set date entries in the locale's own forms,
// and their reading back. Each entry reads every form it shows.

// The locale's long time format without its time-zone name, which a time
// of day has no use for and which the locale cannot read back.
QString TimeEntryFormat(const QLocale &locale);
// The locale's short date format with the year in four digits, so that a
// shown date reads back in its own century.
QString DateEntryFormat(const QLocale &locale);

QString TimeEntryText(const QTime &time, const QLocale &locale);
QString DateEntryText(const QDate &date, const QLocale &locale);

// A time of day in the entry's form or the locale's short form (a time
// without seconds has second 0), or the 24-hour "13:05:09" and "13:05";
// blanks around it are ignored. Empty when none of them reads it.
std::optional<QTime> ReadTimeEntry(const QString &text, const QLocale &locale);
// A date in the entry's form or the locale's short date form. A year typed
// in two digits (in either form) is read as 2000 + yy.
std::optional<QDate> ReadDateEntry(const QString &text, const QLocale &locale);

} // namespace tessaly
