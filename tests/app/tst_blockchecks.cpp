/*
 * Runs one table of block texts through BlockTextRefusal and compares the message it returns with
 * the expected one, where an empty message means that the text is accepted. Each row supplies the
 * mode, the wide flag and the text, plus the sign width and the two field switches that go into a
 * TEnvSettings. Rows with two faults at once fix which check wins: length before backslash,
 * backslash before bar, time before date.
 */
#include "app/blockchecks.h"

#include <QtTest>

using namespace tessaly;

namespace {

// The messages are compared whole, so quotes, spacing and the final full stop count; kBar is the
// one that ends without a full stop.
const QString kEmpty = "There must be at least 1 character for this block.";
const QString kBackslash = "The character \"\\\" is reserved and cannot be used in a block.";
const QString kBar = "The character \"|\" is reserved. Only fields \"|Time|\",\"|Date|\",\"|TEMPF|\", and \"|TEMPC|\" are allowed";
const QString kTime = "The |Time| field is not enabled and cannot be used.";
const QString kDate = "The |Date| field is not enabled and cannot be used.";

// The number is the limit that applied to the text, which is not always the sign's width: a wide
// jump with SignWidth 16 is told 8.
QString tooLong(int limit)
{
    return QString("Text is too long for this block. Must be %1 characters or less.").arg(limit);
}

} // namespace

class TestBlockChecks : public QObject {
    Q_OBJECT
private slots:
    void refusal_data();
    void refusal();
};

void TestBlockChecks::refusal_data()
{
    // Values are streamed in the order of these columns and with their exact types, which is why
    // the block modes are cast to int.
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("wide");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("signWidth");
    QTest::addColumn<bool>("timeEnable");
    QTest::addColumn<bool>("dateEnable");
    QTest::addColumn<QString>("refusal"); // empty: the dialog may close

    QTest::newRow("plain scroll") << int(Scroll) << false << "HELLO" << 16 << false << false << "";
    QTest::newRow("empty scroll") << int(Scroll) << false << "" << 16 << false << false << kEmpty;
    QTest::newRow("empty wipe") << int(Wipe) << false << "" << 16 << false << false << kEmpty;
    // Scroll may run longer than the sign: 100 wide characters pass with SignWidth 16, where a
    // wide jump stops at 8.
    QTest::newRow("scroll of 100 has no width limit")
        << int(Scroll) << true << QString(100, 'A') << 16 << false << false << "";

    QTest::newRow("jump at the width") << int(Jump) << false << QString(16, 'A') << 16 << false << false << "";
    QTest::newRow("jump past the width") << int(Jump) << false << QString(17, 'A') << 16 << false << false
                                         << tooLong(16);
    QTest::newRow("wide jump at half") << int(Jump) << true << QString(8, 'A') << 16 << false << false << "";
    QTest::newRow("wide jump past half") << int(Jump) << true << QString(9, 'A') << 16 << false << false
                                         << tooLong(8);
    // The wide limit is half of SignWidth: 20 gives 10, so 11 characters are refused, and 24 gives
    // 12, so 12 pass.
    QTest::newRow("wide on 20 halves to 10") << int(Open) << true << QString(11, 'A') << 20 << false << false
                                             << tooLong(10);
    QTest::newRow("wide on 24 halves to 12") << int(Up) << true << QString(12, 'A') << 24 << false << false << "";
    // AB|TIME| counts as 2 + 6 = 8 characters, bars included, which just fits 16 / 2; one more
    // letter makes 9.
    QTest::newRow("a field counts with all its characters")
        << int(Down) << true << "AB|TIME|" << 16 << true << false << "";
    QTest::newRow("a field counts with all its characters, one more")
        << int(Down) << true << "ABC|TIME|" << 16 << true << false << tooLong(8);
    // 17 characters, the last one a backslash, break both rules, and the length message is the one
    // expected.
    QTest::newRow("length comes before backslash")
        << int(Jump) << false << QString(16, 'A') + "\\" << 16 << false << false << tooLong(16);

    QTest::newRow("backslash in scroll") << int(Scroll) << false << "A\\B" << 16 << false << false << kBackslash;
    QTest::newRow("backslash in wipe") << int(Wipe) << false << "A\\B" << 16 << false << false << kBackslash;
    QTest::newRow("backslash comes before bar") << int(Blink) << false << "|\\" << 16 << false << false << kBackslash;

    QTest::newRow("stray bar") << int(Scroll) << false << "A|B" << 16 << false << false << kBar;
    QTest::newRow("misspelt field") << int(Scroll) << false << "|TEMP|" << 16 << false << false << kBar;
    // One recognised field in the text is enough for the lone bar of A|B to pass as well.
    QTest::newRow("stray bar beside a field passes")
        << int(Scroll) << false << "A|B |TEMPF|" << 16 << false << false << "";
    QTest::newRow("celsius field needs no setting") << int(Jump) << false << "|tempc|" << 16 << false << false << "";

    // The date switch is on here, so only the time switch can cause the refusal.
    QTest::newRow("time field switched off") << int(Scroll) << false << "AT |TIME|" << 16 << false << true << kTime;
    QTest::newRow("time field in lower case switched off")
        << int(Jump) << false << "|time|" << 16 << false << true << kTime;
    QTest::newRow("time field switched on") << int(Jump) << false << "|Time|" << 16 << true << false << "";
    QTest::newRow("date field switched off") << int(Scroll) << false << "ON |date|" << 16 << true << false << kDate;
    // The date field stands first in the text and both switches are off, yet the time message is
    // expected: the order of the checks decides, not the position.
    QTest::newRow("time is checked before date")
        << int(Scroll) << false << "|DATE| |TIME|" << 16 << false << false << kTime;
    QTest::newRow("both fields switched on")
        << int(Scroll) << false << "|DATE| |TIME|" << 16 << true << true << "";

    // Pause and Comment are exempt: these rows are empty, hold reserved characters or run to 121
    // characters, and none is refused.
    QTest::newRow("empty pause") << int(Pause) << false << "" << 16 << false << false << "";
    QTest::newRow("pause ignores its text") << int(Pause) << false << "\\|TIME|" << 16 << false << false << "";
    QTest::newRow("empty comment") << int(Comment) << false << "" << 16 << false << false << "";
    QTest::newRow("comment with reserved characters")
        << int(Comment) << false << QString(120, '|') + "\\" << 16 << false << false << "";
}

void TestBlockChecks::refusal()
{
    QFETCH(int, mode);
    QFETCH(bool, wide);
    QFETCH(QString, text);
    TEnvSettings env;
    QFETCH(int, signWidth);
    QFETCH(bool, timeEnable);
    QFETCH(bool, dateEnable);
    env.SignWidth = signWidth;
    env.TimeEnable = timeEnable;
    env.DateEnable = dateEnable;
    const std::string refusal = BlockTextRefusal(TBlockMode(mode), wide, text.toStdString(), env);
    // The column holds a QString, and QTEST needs both sides to be of the same type, hence the
    // conversion.
    QTEST(QString::fromStdString(refusal), "refusal");
}

QTEST_GUILESS_MAIN(TestBlockChecks)
#include "tst_blockchecks.moc"
