#pragma once

#include <QLocale>
#include <QString>

namespace tessaly {

// A count as the program's messages show it: decimal digits in groups of
// three, "12,009", whatever the desktop's language, so that every number of
// one message reads alike.
inline QString GroupedNumber(qint64 value)
{
    return QLocale(QLocale::English).toString(value);
}

} // namespace tessaly
