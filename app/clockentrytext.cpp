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

// Where the year's digits stand when text is read in format: the index of
// the year token and the text's span of its digits. Empty when the text does
// not follow the format's numbers, names and separators.
struct YearSpan {
    qsizetype token;
    qsizetype start;
    qsizetype length;
};

std::optional<YearSpan> findYear(const QString &text, const QStringList &tokens)
{
    const auto runOf = [&text](qsizetype from, qsizetype most, bool digits) {
        qsizetype end = from;
        while (end < text.size() && end - from < most && (digits ? text[end].isDigit() : text[end].isLetter()))
            ++end;
        return end - from;
    };
    std::optional<YearSpan> year;
    qsizetype pos = 0;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const QString &token = tokens[i];
        qsizetype length = 0;
        if (token.startsWith(QLatin1Char('\''))) {
            QString literal = token.mid(1);
            if (literal.endsWith(QLatin1Char('\'')))
                literal.chop(1);
            if (literal.isEmpty())
                literal = QStringLiteral("'");
            if (!QStringView(text).mid(pos).startsWith(literal, Qt::CaseInsensitive))
                return std::nullopt;
            length = literal.size();
        } else if (!token[0].isLetter()) {
            if (!QStringView(text).mid(pos).startsWith(token))
                return std::nullopt;
            length = token.size();
        } else if (token == QLatin1String("yy") || token == QLatin1String("yyyy")) {
            length = runOf(pos, 4, true);
            year = YearSpan{i, pos, length};
        } else if (token == QLatin1String("d") || token == QLatin1String("dd") || token == QLatin1String("M")
                   || token == QLatin1String("MM")) {
            length = runOf(pos, 2, true);
        } else if (token == QLatin1String("ddd") || token == QLatin1String("dddd") || token == QLatin1String("MMM")
                   || token == QLatin1String("MMMM")) {
            length = runOf(pos, text.size(), false);
        } else {
            return std::nullopt;
        }
        if (length == 0)
            return std::nullopt;
        pos += length;
    }
    if (pos != text.size())
        return std::nullopt;
    return year;
}

// A date whose year the operator typed in two digits. Such a year is read as
// 2000 + yy: the sign only ever receives those two digits, so the century
// matters only to whether the date exists, and in 2000 to 2099 every year
// divisible by four is a leap year, as the sign's own calendar expects (the
// locale alone would read 29 February 00 as a day of 1900, which has none).
// A fixed rule rather than a window around today, so the same text reads
// the same on any day.
std::optional<QDate> readTwoDigitYear(const QString &text, const QString &format, const QLocale &locale)
{
    QStringList tokens = formatTokens(format);
    const std::optional<YearSpan> year = findYear(text, tokens);
    if (!year || year->length != 2)
        return std::nullopt;
    tokens[year->token] = QStringLiteral("yyyy");
    QString fullYear = text;
    fullYear.insert(year->start, locale.toString(20));
    const QDate date = locale.toDate(fullYear, tokens.join(QString()));
    if (!date.isValid())
        return std::nullopt;
    return date;
}

bool hasTwoDigitYear(const QString &format)
{
    return formatTokens(format).contains(QStringLiteral("yy"));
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
    const QString entryFormat = DateEntryFormat(locale);
    QDate date = locale.toDate(entry, entryFormat);
    if (date.isValid())
        return date;
    if (const std::optional<QDate> typed = readTwoDigitYear(entry, entryFormat, locale))
        return typed;
    // Whatever else the locale reads in its short form, its two-digit year
    // moved into the same century.
    const QString shortFormat = locale.dateFormat(QLocale::ShortFormat);
    date = locale.toDate(entry, shortFormat);
    if (!date.isValid())
        return std::nullopt;
    return hasTwoDigitYear(shortFormat) ? date.addYears(100) : date;
}

} // namespace tessaly
