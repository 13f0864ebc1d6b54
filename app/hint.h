#pragma once

#include <QString>

namespace tessaly {

// A hint has a short part (the tooltip) and a long part (the status line),
// separated by "|"; a hint without "|" is both.
inline QString ShortHint(const QString &hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.left(bar);
}

inline QString LongHint(const QString &hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}

} // namespace tessaly
