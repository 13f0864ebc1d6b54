/*
 * Checks the text form of times and dates in entry fields, in several locales. One half turns a
 * value into text with TimeEntryText() or DateEntryText() and expects the matching reader to
 * return the same value. The other half feeds typed text to ReadTimeEntry() and ReadDateEntry(),
 * which return an empty optional for what is no time or date. Two-digit years are followed one
 * step further, into the frame that SetDateFrame() builds for the sign.
 */
#include "app/clockentrytext.h"
#include "message/signframes.h"

#include <QtTest>

using namespace tessaly;

namespace {

const QStringList kLocales = {
    QStringLiteral("C"),     QStringLiteral("en_US"), QStringLiteral("de_DE"), QStringLiteral("en_GB"),
    // The zone in brackets, before the time, beside a literal; a 12-hour
    // clock before the time; digits and letters of other scripts.
    QStringLiteral("fa_IR"), QStringLiteral("zh_CN"), QStringLiteral("bg_BG"), QStringLiteral("ko_KR"),
    QStringLiteral("ar_EG"), QStringLiteral("ja_JP"),
};

} // namespace

class TestClockEntryText : public QObject {
    Q_OBJECT
private slots:
    void shownTimeReadsBack_data();
    void shownTimeReadsBack();
    void shownDateReadsBack_data();
    void shownDateReadsBack();
    void typedTimes_data();
    void typedTimes();
    void typedDates_data();
    void typedDates();
    void typedTwoDigitYears_data();
    void typedTwoDigitYears();
};

void TestClockEntryText::shownTimeReadsBack_data()
{
    QTest::addColumn<QString>("locale");
    for (const QString &locale : kLocales)
        QTest::newRow(qPrintable(locale)) << locale;
}

void TestClockEntryText::shownTimeReadsBack()
{
    QFETCH(QString, locale);
    const QLocale l(locale);
    // Midnight and half past noon are the hours a 12-hour clock mixes up most easily, and 14:05:09
    // has parts below ten. For 23:59:59 the added second below wraps to 00:00:00, which is still a
    // valid time with another text.
    for (const QTime &time : {QTime(0, 0, 0), QTime(12, 30, 0), QTime(14, 5, 9), QTime(23, 59, 59)}) {
        const QString shown = TimeEntryText(time, l);
        QCOMPARE(ReadTimeEntry(shown, l), std::optional<QTime>(time));
        // The entry shows seconds: a time to the second reaches the sign.
        QVERIFY2(shown != TimeEntryText(time.addSecs(1), l), qPrintable(shown));
    }
}

void TestClockEntryText::shownDateReadsBack_data()
{
    QTest::addColumn<QString>("locale");
    for (const QString &locale : kLocales)
        QTest::newRow(qPrintable(locale)) << locale;
}

// 3 July would read back as 7 March if day and month changed places, and 1999 beside 2031 would
// expose a lost century.
void TestClockEntryText::shownDateReadsBack()
{
    QFETCH(QString, locale);
    const QLocale l(locale);
    // The leap day of 2000 is no date in 1900: a two-digit year would not read back.
    for (const QDate &date : {QDate(2000, 2, 29), QDate(2024, 7, 3), QDate(1999, 12, 31), QDate(2031, 1, 1)})
        QCOMPARE(ReadDateEntry(DateEntryText(date, l), l), std::optional<QDate>(date));
}

void TestClockEntryText::typedTimes_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTime>("time");
    // A default QTime is not valid; rows that carry it expect the reader to refuse the text.
    const QTime invalid;
    // Missing seconds are read as 0, not refused.
    QTest::newRow("de_DE without seconds") << "de_DE" << "14:30" << QTime(14, 30, 0);
    QTest::newRow("en_US without seconds") << "en_US" << "2:30 PM" << QTime(14, 30, 0);
    // A locale with a 12-hour clock also accepts a 24-hour time without AM or PM.
    QTest::newRow("en_US 24-hour") << "en_US" << "14:30:15" << QTime(14, 30, 15);
    QTest::newRow("en_US noon") << "en_US" << "12:30:00 PM" << QTime(12, 30, 0);
    // 12 AM is hour 0, while 12 PM in the row above stays hour 12.
    QTest::newRow("en_US midnight") << "en_US" << "12:00:00 AM" << QTime(0, 0, 0);
    QTest::newRow("C with blanks around") << "C" << "  09:05:01 " << QTime(9, 5, 1);
    // Text after the time makes the whole entry invalid; the zone is not skipped.
    QTest::newRow("C with the zone shown by the locale") << "C" << "09:05:01 UTC" << invalid;
    // Hour 24 is refused and does not wrap to midnight.
    QTest::newRow("hour 24") << "C" << "24:00:00" << invalid;
    QTest::newRow("letters") << "de_DE" << "abc" << invalid;
    QTest::newRow("empty") << "de_DE" << "" << invalid;
}

void TestClockEntryText::typedTimes()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QTime, time);
    const std::optional<QTime> read = ReadTimeEntry(text, QLocale(locale));
    QCOMPARE(read.has_value(), time.isValid());
    if (read)
        QCOMPARE(*read, time);
}

void TestClockEntryText::typedDates_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    // Only the last two digits of the year are compared here; typedTwoDigitYears() checks the
    // century. Since 0 is a real value, as in the year 2000, a refused text needs -1.
    QTest::addColumn<int>("yearInCentury"); // -1: not a date
    QTest::newRow("de_DE short form") << "de_DE" << "03.07.24" << 7 << 3 << 24;
    QTest::newRow("de_DE four digits") << "de_DE" << "03.07.2024" << 7 << 3 << 24;
    QTest::newRow("en_US short form") << "en_US" << "7/3/24" << 7 << 3 << 24;
    QTest::newRow("C") << "C" << "3 Jul 2000" << 7 << 3 << 0;
    QTest::newRow("no 31 June") << "de_DE" << "31.06.2024" << 0 << 0 << -1;
    QTest::newRow("words") << "en_US" << "tomorrow" << 0 << 0 << -1;
}

void TestClockEntryText::typedDates()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, yearInCentury);
    const std::optional<QDate> read = ReadDateEntry(text, QLocale(locale));
    QCOMPARE(read.has_value(), yearInCentury >= 0);
    if (read) {
        QCOMPARE(read->month(), month);
        QCOMPARE(read->day(), day);
        QCOMPARE(read->year() % 100, yearInCentury);
    }
}

// Two-digit years all belong to the 2000s: 00 is 2000, 26 is 2026 and 99 is 2099, not 1999. The
// leap day of 00 exists only under that reading, because 1900 had no 29 February.
void TestClockEntryText::typedTwoDigitYears_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QByteArray>("yearDigits");
    for (const auto &[locale, leapDay, firstOf99, lastOf26] :
         {std::tuple{"C", "29 Feb 00", "1 Jan 99", "31 Dec 26"}, {"en_US", "2/29/00", "1/1/99", "12/31/26"},
          {"de_DE", "29.02.00", "01.01.99", "31.12.26"}}) {
        QTest::addRow("%s leap day of 00", locale) << locale << leapDay << QDate(2000, 2, 29) << QByteArray("00");
        QTest::addRow("%s 1 January 99", locale) << locale << firstOf99 << QDate(2099, 1, 1) << QByteArray("99");
        QTest::addRow("%s 31 December 26", locale) << locale << lastOf26 << QDate(2026, 12, 31) << QByteArray("26");
    }
    QTest::newRow("en_US one-digit day and month") << "en_US" << "3/1/04" << QDate(2004, 3, 1) << QByteArray("04");
    QTest::newRow("en_US leap day of 04") << "en_US" << "2/29/04" << QDate(2004, 2, 29) << QByteArray("04");
    // 2001 is not a leap year, so the text is refused and not moved on to 1 March. The empty
    // digits of such rows are never compared.
    QTest::newRow("en_US no leap day in 01") << "en_US" << "2/29/01" << QDate() << QByteArray();
    QTest::newRow("de_DE no 30 February") << "de_DE" << "30.02.00" << QDate() << QByteArray();
    // A year has to have two or four digits; one digit or three are refused, even where the number
    // would be 0.
    QTest::newRow("de_DE one-digit year") << "de_DE" << "29.02.0" << QDate() << QByteArray();
    QTest::newRow("de_DE three-digit year") << "de_DE" << "29.02.000" << QDate() << QByteArray();
    QTest::newRow("en_US text after the year") << "en_US" << "2/29/00x" << QDate() << QByteArray();
    QTest::newRow("C unknown month") << "C" << "29 Foo 00" << QDate() << QByteArray();
}

void TestClockEntryText::typedTwoDigitYears()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QFETCH(QByteArray, yearDigits);
    const std::optional<QDate> read = ReadDateEntry(text, QLocale(locale));
    QCOMPARE(read.has_value(), date.isValid());
    // A refused text has no date to build a frame from, and reading the empty optional below would
    // be undefined.
    if (!read)
        return;
    QCOMPARE(*read, date);
    // The sign receives month, day and the year's two digits as typed.
    const QByteArray frame = SetDateFrame(*read);
    // Takes the two bytes before the frame's last one. For 2004 they must be 04, so the leading
    // zero may not get lost.
    QCOMPARE(frame.mid(frame.size() - 3, 2), yearDigits);
}

// Runs without an application object, since locale, time and date classes need none.
QTEST_APPLESS_MAIN(TestClockEntryText)
#include "tst_clockentrytext.moc"
