#include "app/clockentrytext.h"

#include <QStringList>

namespace tessaly {

namespace {

// A format split into runs of one pattern letter, quoted literals and other
// literal characters, so that a letter inside quotes is never taken for a
// pattern.
QStringList formatTokens(const QString &format)
{
    QStringList tokens;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        qsizetype end = i + 1;
        if (c == QLatin1Char('\'')) {
            while (end < format.size() && format[end] != QLatin1Char('\''))
                ++end;
            end = std::min(end + 1, format.size());
        } else if (c.isLetter()) {
            while (end < format.size() && format[end] == c)
                ++end;
        } else {
            while (end < format.size() && !format[end].isLetter() && format[end] != QLatin1Char('\''))
                ++end;
        }
        tokens << format.mid(i, end - i);
        i = end;
    }
    return tokens;
}

QString withoutTimeZone(const QString &format)
{
    QString result;
    for (const QString &token : formatTokens(format)) {
        if (!token.startsWith(QLatin1Char('t')))
            result += token;
    }
    // What stood around the zone: "(t)", "HH:mm:ss t", "t HH:mm:ss".
    result.replace(QLatin1String("()"), QString());
    return result.simplified();
}

QString withFourDigitYear(const QString &format)
{
    QString result;
    for (const QString &token : formatTokens(format))
        result += token == QLatin1String("yy") ? QStringLiteral("yyyy") : token;
    return result;
}

} // namespace

QString TimeEntryFormat(const QLocale &locale)
{
    return withoutTimeZone(locale.timeFormat(QLocale::LongFormat));
}

QString DateEntryFormat(const QLocale &locale)
{
    return withFourDigitYear(locale.dateFormat(QLocale::ShortFormat));
}

QString TimeEntryText(const QTime &time, const QLocale &locale)
{
    return locale.toString(time, TimeEntryFormat(locale));
}

QString DateEntryText(const QDate &date, const QLocale &locale)
{
    return locale.toString(date, DateEntryFormat(locale));
}

std::optional<QTime> ReadTimeEntry(const QString &text, const QLocale &locale)
{
    const QString entry = text.trimmed();
    for (const QString &format : {TimeEntryFormat(locale), withoutTimeZone(locale.timeFormat(QLocale::ShortFormat)),
                                  QStringLiteral("H:mm:ss"), QStringLiteral("H:mm")}) {
        const QTime time = locale.toTime(entry, format);
        if (time.isValid())
            return time;
    }
    return std::nullopt;
}

std::optional<QDate> ReadDateEntry(const QString &text, const QLocale &locale)
{
    const QString entry = text.trimmed();
    for (const QString &format : {DateEntryFormat(locale), locale.dateFormat(QLocale::ShortFormat)}) {
        const QDate date = locale.toDate(entry, format);
        if (date.isValid())
            return date;
    }
    return std::nullopt;
}

} // namespace tessaly
