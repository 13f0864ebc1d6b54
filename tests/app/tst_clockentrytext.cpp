#include "app/clockentrytext.h"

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
    const QTime invalid;
    QTest::newRow("de_DE without seconds") << "de_DE" << "14:30" << QTime(14, 30, 0);
    QTest::newRow("en_US without seconds") << "en_US" << "2:30 PM" << QTime(14, 30, 0);
    QTest::newRow("en_US 24-hour") << "en_US" << "14:30:15" << QTime(14, 30, 15);
    QTest::newRow("en_US noon") << "en_US" << "12:30:00 PM" << QTime(12, 30, 0);
    QTest::newRow("en_US midnight") << "en_US" << "12:00:00 AM" << QTime(0, 0, 0);
    QTest::newRow("C with blanks around") << "C" << "  09:05:01 " << QTime(9, 5, 1);
    QTest::newRow("C with the zone shown by the locale") << "C" << "09:05:01 UTC" << invalid;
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

QTEST_APPLESS_MAIN(TestClockEntryText)
#include "tst_clockentrytext.moc"
