#include "app/previewplay.h"

#include "message/qeltglob.h"
#include "tests/support/testenv.h"

#include <QPainter>
#include <QtTest>

using namespace tessaly;
using tessaly::test::TestEnv;

namespace {

constexpr int kFirstCode = 32;
constexpr int kLastCode = 127; // the fixture strips end here

// A glyph strip whose every pixel tells where it came from: red is the
// character code, green the column inside its cell, blue the row, plus 128
// in the wide strip.
QImage fixtureStrip(int cellWidth)
{
    const int cells = kLastCode - kFirstCode + 1;
    QImage strip(cells * cellWidth, 12, QImage::Format_RGB32);
    for (int x = 0; x < strip.width(); ++x) {
        for (int y = 0; y < 12; ++y)
            strip.setPixel(x, y, qRgb(kFirstCode + x / cellWidth, x % cellWidth, y + (cellWidth == 16 ? 128 : 0)));
    }
    return strip;
}

// The preview playing its own list of lines on a sign of the given width.
struct Rig {
    TestEnv env;
    std::vector<std::string> lines;
    PreviewPlay play{lines};
    int ticks = 0;

    explicit Rig(const QStringList &blockLines, int signWidth = 16, bool glyphs = true)
    {
        EnvSettings.SignWidth = signWidth;
        for (const QString &line : blockLines)
            lines.push_back(line.toStdString());
        if (glyphs)
            play.setGlyphs(fixtureStrip(8), fixtureStrip(16));
        play.activate();
        play.start();
    }

    void tick(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            play.tick();
            ++ticks;
        }
    }
    // Ticks until the play ends; returns the tick on which it ended.
    int runToEnd(int limit = 100000)
    {
        while (play.PreviewRunning && ticks < limit)
            tick();
        return ticks;
    }
    // Ticks until the status reads the given text; returns that tick.
    int tickUntilStatus(const QString &status, int limit = 100000)
    {
        while (play.status() != status && ticks < limit)
            tick();
        return ticks;
    }
};

// What the sign shows, read back from the fixture's pixels: one character
// per cell whose first column is on the display, "~" for pixels no glyph
// ever reached. Wide cells read as their character in lower case.
QString shown(const QImage &display)
{
    QString text;
    for (int x = 0; x < display.width(); ++x) {
        const QRgb p = display.pixel(x, 0);
        if (qAlpha(p) == 0) {
            text += QLatin1Char('~');
            x += 7;
            continue;
        }
        if (qGreen(p) != 0)
            continue;
        const QChar c = QLatin1Char(char(qRed(p)));
        text += qBlue(p) >= 128 ? c.toLower() : c;
    }
    return text;
}

// x of the first column of the first cell showing character c, or -1.
int cellX(const QImage &display, char c)
{
    for (int x = 0; x < display.width(); ++x) {
        const QRgb p = display.pixel(x, 0);
        if (qAlpha(p) != 0 && qRed(p) == uchar(c) && qGreen(p) == 0)
            return x;
    }
    return -1;
}

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

} // namespace

class TestPreviewPlay : public QObject {
    Q_OBJECT
private slots:
    void playEnds_data();
    void playEnds();
    void leadingPauseDelaysFirstBlock();
    void stillBlockStatusPerMode_data();
    void stillBlockStatusPerMode();
    void stillLayout_data();
    void stillLayout();
    void blinkFollowsFiveTickPhase_data();
    void blinkFollowsFiveTickPhase();
    void scrollRunMovesFourPixelsPerTick();
    void scrollHaltsWhenCellFullyEntered();
    void emptyScrollBlockReplacesEarlierHalt();
    void scrollWithFreezeStopsAtRightEdge();
    void scrollRunLongerThanTenThousandCellsPlaysWhole();
    void haltLongerThan255Seconds();
    void haltDeepInALongRun();
    void cellsLeavingAtTheLeftAreCut();
    void startRestartsFromFirstLine();
    void startDropsCommentsAndBadLines();
    void renderedPixelsMatchGlyphCells();
    void missingStripsDrawNothing();
};

// When the play ends, with what status, and what the sign is left showing.
void TestPreviewPlay::playEnds_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("endTick");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("display");

    QTest::newRow("nothing to play") << QStringList{} << 1 << "Stopped..." << blanks(16);
    QTest::newRow("only comments")
        << QStringList{"Comment \"a\".", "Comment \"b\"."} << 1 << "Stopped..." << blanks(16);
    // Taken on tick 1, shown for 24 ticks, requested on 26, end found on 27.
    QTest::newRow("one still block") << QStringList{"Jump \\HI\\."} << 27 << "Stopped..."
                                     << "HI" + blanks(14);
    QTest::newRow("pauses to the end add 12 ticks a second")
        << QStringList{"Jump \\HI\\.", "Pause for 2 seconds.", "Pause for 4 seconds."} << 27 + 72
        << "Stopped..." << "HI" + blanks(14);
    QTest::newRow("freeze ignores its pauses and ends the play")
        << QStringList{"Up \\HI\\ then Freeze.", "Pause for 10 seconds.", "Jump \\NO\\."} << 27
        << "Frozen..." << "HI" + blanks(14);
    QTest::newRow("two still blocks")
        << QStringList{"Jump \\A\\.", "Wipe \\B\\."} << 27 + 26 << "Stopped..." << "B" + blanks(15);
}

void TestPreviewPlay::playEnds()
{
    QFETCH(QStringList, lines);
    QFETCH(int, endTick);
    Rig rig(lines);
    QCOMPARE(rig.runToEnd(), endTick);
    QTEST(rig.play.status(), "status");
    QTEST(shown(rig.play.display()), "display");
}

void TestPreviewPlay::leadingPauseDelaysFirstBlock()
{
    Rig rig({"Pause for 2 seconds.", "Jump \\GO\\."});
    rig.tick();
    QCOMPARE(rig.play.status(), QString("Pause Block"));
    QCOMPARE(shown(rig.play.display()), blanks(16));
    // The next block is taken on tick t + 12 s + 2.
    QCOMPARE(rig.tickUntilStatus("Jump Block"), 1 + 24 + 2);
    QCOMPARE(shown(rig.play.display()), "GO" + blanks(14));
}

void TestPreviewPlay::stillBlockStatusPerMode_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("status");
    QTest::newRow("jump") << "Jump \\X\\." << "Jump Block";
    QTest::newRow("up") << "Up \\X\\." << "Up Block";
    QTest::newRow("down") << "Down \\X\\." << "Down Block";
    QTest::newRow("blink") << "Blink \\X\\." << "Blink Block";
    QTest::newRow("open") << "Open \\X\\." << "Open Block";
    QTest::newRow("wipe") << "Wipe \\X\\." << "Wipe Block";
}

void TestPreviewPlay::stillBlockStatusPerMode()
{
    QFETCH(QString, line);
    Rig rig({line});
    rig.tick();
    QTEST(rig.play.status(), "status");
    // Every mode is shown still, the same for its whole time.
    rig.tick(24);
    QCOMPARE(shown(rig.play.display()), "X" + blanks(15));
    QCOMPARE(rig.runToEnd(), 27);
}

void TestPreviewPlay::stillLayout_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("signWidth");
    QTest::addColumn<QString>("display");

    QTest::newRow("left aligned") << "Jump \\AB\\." << 16 << "AB" + blanks(14);
    QTest::newRow("centred") << "Jump, Centered, \\AB\\." << 16 << blanks(7) + "AB" + blanks(7);
    QTest::newRow("centred wide") << "Jump, Wide, Centered, \\AB\\." << 16
                                  << blanks(6) + "ab" + blanks(6);
    QTest::newRow("left aligned too long is cut at the right")
        << "Jump \\0123456789ABCDEFGH\\." << 16 << "0123456789ABCDEF";
    // 64 - 20 * 4 = -16: two characters are cut at the left, two at the right.
    QTest::newRow("centred too long is cut at both sides")
        << "Jump, Centered, \\0123456789ABCDEFGHIJ\\." << 16 << "23456789ABCDEFGH";
    QTest::newRow("fields show as their letters") << "Open \\|TIME|\\." << 16 << "|TIME|" + blanks(10);
    QTest::newRow("character beyond the strip shows blank")
        << QString::fromLatin1("Jump \\A\xE9" "B\\.") << 16 << "A B" + blanks(13);
    QTest::newRow("wider sign") << "Jump, Centered, \\AB\\." << 24 << blanks(11) + "AB" + blanks(11);
}

void TestPreviewPlay::stillLayout()
{
    QFETCH(QString, line);
    QFETCH(int, signWidth);
    TestEnv env;
    EnvSettings.SignWidth = signWidth;
    std::vector<std::string> lines{line.toLatin1().toStdString()};
    PreviewPlay play(lines);
    play.setGlyphs(fixtureStrip(8), fixtureStrip(16));
    play.activate();
    play.start();
    play.tick();
    QCOMPARE(play.displayWidth(), signWidth * 8);
    QTEST(shown(play.display()), "display");
}

void TestPreviewPlay::blinkFollowsFiveTickPhase_data()
{
    QTest::addColumn<int>("tick");
    QTest::addColumn<bool>("visible");
    QTest::newRow("tick 1") << 1 << true;
    QTest::newRow("tick 4") << 4 << true;
    QTest::newRow("tick 5") << 5 << false;
    QTest::newRow("tick 9") << 9 << false;
    QTest::newRow("tick 10") << 10 << true;
    QTest::newRow("tick 14") << 14 << true;
    QTest::newRow("tick 15") << 15 << false;
}

void TestPreviewPlay::blinkFollowsFiveTickPhase()
{
    QFETCH(int, tick);
    QFETCH(bool, visible);
    Rig rig({"Blink, Flashing, \\X\\.", "Pause for 2 seconds."});
    rig.tick(tick);
    QCOMPARE(shown(rig.play.display()), (visible ? "X" : " ") + blanks(15));

    // A block that is not flashing never blinks, whatever its mode.
    Rig steady({"Blink \\X\\.", "Pause for 2 seconds."});
    steady.tick(tick);
    QCOMPARE(shown(steady.play.display()), "X" + blanks(15));
}

void TestPreviewPlay::scrollRunMovesFourPixelsPerTick()
{
    // Two Scroll blocks form one run of 2 + 2 cells and 16 blank cells.
    Rig rig({"Scroll \\AB\\.", "Scroll, Wide, \\CD\\.", "Jump \\J\\."});
    rig.tick();
    QCOMPARE(rig.play.status(), QString("Scroll Block"));
    QCOMPARE(shown(rig.play.display()), blanks(16)); // taken just outside the right edge
    rig.tick(2);
    QCOMPARE(cellX(rig.play.display(), 'A'), 120);   // fully entered on the third tick
    rig.tick(2);
    QCOMPARE(cellX(rig.play.display(), 'A'), 112);
    QCOMPARE(cellX(rig.play.display(), 'B'), 120);   // no gap between the blocks' cells
    rig.tick(4);
    QCOMPARE(cellX(rig.play.display(), 'C'), 112);   // a wide cell takes 16 pixels
    QCOMPARE(shown(rig.play.display()), blanks(12) + "ABc");

    // The run is 2*8 + 2*16 + 16*8 = 176 pixels: its end reaches the right edge
    // after 176 / 4 moves, and the next block is taken on the following tick.
    QCOMPARE(rig.tickUntilStatus("Jump Block"), 1 + 176 / 4 + 1);
}

void TestPreviewPlay::scrollHaltsWhenCellFullyEntered()
{
    Rig rig({"Scroll \\AB\\.", "Pause for 4 seconds.", "Scroll \\CD\\."});
    rig.tick(5);
    QCOMPARE(cellX(rig.play.display(), 'B'), 120);   // B has just fully entered
    const QImage atHalt = rig.play.display();
    rig.tick(48);
    QCOMPARE(rig.play.display(), atHalt);            // halted for 4 * 12 ticks
    rig.tick();
    QCOMPARE(cellX(rig.play.display(), 'B'), 116);   // and on it goes
    QCOMPARE(cellX(rig.play.display(), 'C'), 124);   // right behind B, half in
    // The run (4 + 16 cells, 160 pixels) ends after 40 moves and the halt.
    QCOMPARE(rig.runToEnd(), 1 + 40 + 48 + 1);
    QCOMPARE(rig.play.status(), QString("Stopped..."));
}

void TestPreviewPlay::emptyScrollBlockReplacesEarlierHalt()
{
    // The empty block has no cell of its own; its pauses replace the halt
    // stored on the last cell before it.
    Rig rig({"Scroll \\A\\.", "Pause for 2 seconds.", "Scroll \\\\.", "Pause for 4 seconds."});
    rig.tick(3);
    QCOMPARE(cellX(rig.play.display(), 'A'), 120);
    const QImage atHalt = rig.play.display();
    rig.tick(48);
    QCOMPARE(rig.play.display(), atHalt);
    rig.tick();
    QCOMPARE(cellX(rig.play.display(), 'A'), 116);
}

void TestPreviewPlay::scrollWithFreezeStopsAtRightEdge()
{
    Rig rig({"Scroll \\AB\\ then Freeze.", "Pause for 10 seconds.", "Jump \\NO\\."});
    // No blank tail: the run ends when B's right edge reaches the display's.
    QCOMPARE(rig.runToEnd(), 1 + 4 + 1);
    QCOMPARE(rig.play.status(), QString("Frozen..."));
    QCOMPARE(shown(rig.play.display()), blanks(14) + "AB");
}

void TestPreviewPlay::scrollRunLongerThanTenThousandCellsPlaysWhole()
{
    QStringList lines;
    for (int i = 0; i < 60; ++i)
        lines << "Scroll \\" + QString(199, QLatin1Char('a' + i % 26)) + QString::number(i % 10) + "\\.";
    Rig rig(lines); // 12,000 cells and the tail
    // The last character comes in whole: its cell reaches the right edge.
    const int lastInTicks = 1 + 12000 * 8 / 4;
    rig.tick(lastInTicks);
    QCOMPARE(cellX(rig.play.display(), '9'), 120);
    QCOMPARE(rig.runToEnd(), 1 + (12000 + 16) * 8 / 4 + 1);
}

void TestPreviewPlay::haltLongerThan255Seconds()
{
    QStringList lines{"Scroll \\A\\."};
    for (int i = 0; i < 5; ++i)
        lines << "Pause for 60 seconds.";
    Rig rig(lines);
    rig.tick(3);
    const QImage atHalt = rig.play.display();
    rig.tick(300 * 12);
    QCOMPARE(rig.play.display(), atHalt);
    rig.tick();
    QCOMPARE(cellX(rig.play.display(), 'A'), 116);
}

void TestPreviewPlay::haltDeepInALongRun()
{
    QStringList lines;
    for (int i = 0; i < 60; ++i) {
        lines << "Scroll \\" + QString(200, QLatin1Char('a' + i % 26)) + "\\.";
        if (i == 49)
            lines << "Pause for 2 seconds.";
    }
    Rig rig(lines);
    // Cell 9,999 (the last "x" of block 50) has fully entered after 10,000 * 8 / 4 moves.
    const int haltTick = 1 + 10000 * 8 / 4;
    rig.tick(haltTick);
    const QImage atHalt = rig.play.display();
    QCOMPARE(shown(atHalt), QString(16, QLatin1Char('x')));
    QCOMPARE(qRed(atHalt.pixel(127, 0)), int('x'));
    QCOMPARE(qGreen(atHalt.pixel(127, 0)), 7);
    // Two seconds of twelve ticks stand still, then the run moves on by 4
    // pixels, the first columns of block 51's "y" coming in at the right.
    rig.tick(24);
    QCOMPARE(rig.play.display(), atHalt);
    rig.tick();
    QCOMPARE(qRed(rig.play.display().pixel(124, 0)), int('y'));
    QCOMPARE(qGreen(rig.play.display().pixel(124, 0)), 0);
    QCOMPARE(qGreen(rig.play.display().pixel(123, 0)), 7);
    QCOMPARE(rig.runToEnd(), 1 + (12000 + 16) * 8 / 4 + 24 + 1);
}

void TestPreviewPlay::cellsLeavingAtTheLeftAreCut()
{
    Rig rig({"Scroll, Wide, \\AB\\."});
    // After 34 moves the run starts at x = -8: the right half of the wide A
    // stands at the left edge, then B and the blank tail.
    rig.tick(1 + 34);
    const QImage &display = rig.play.display();
    for (int x = 0; x < 8; ++x) {
        const QRgb p = display.pixel(x, 3);
        QCOMPARE(qRed(p), int('A'));
        QCOMPARE(qGreen(p), 8 + x);
        QCOMPARE(qBlue(p), 128 + 3);
    }
    QCOMPARE(cellX(display, 'B'), 8);
    QCOMPARE(shown(display), "b" + blanks(13)); // A has its first column off the display
}

void TestPreviewPlay::startRestartsFromFirstLine()
{
    Rig rig({"Jump \\ONE\\.", "Jump \\TWO\\."});
    rig.tickUntilStatus("Jump Block");
    rig.tick(30);
    QCOMPARE(shown(rig.play.display()), "TWO" + blanks(13));
    rig.play.stop();
    QCOMPARE(rig.play.status(), QString("Stopped..."));
    rig.tick(5);
    QCOMPARE(shown(rig.play.display()), "TWO" + blanks(13)); // stopped ticks do nothing

    rig.play.start();
    QCOMPARE(shown(rig.play.display()), blanks(16));
    rig.tick();
    QCOMPARE(shown(rig.play.display()), "ONE" + blanks(13));
}

void TestPreviewPlay::startDropsCommentsAndBadLines()
{
    Rig rig({"Comment \"x\".", "Jump \\A\\.", "nonsense", "ERROR Jump \\B\\.", "Pause for 2 seconds."});
    QCOMPARE(rig.lines, (std::vector<std::string>{"Jump \\A\\.", "Pause for 2 seconds."}));
    // The pause is counted with the block before it.
    QCOMPARE(rig.runToEnd(), 27 + 24);

    // A second Start finds the same list and plays it the same way.
    rig.play.start();
    QCOMPARE(rig.lines, (std::vector<std::string>{"Jump \\A\\.", "Pause for 2 seconds."}));
    const int restartedAt = rig.ticks;
    QCOMPARE(rig.runToEnd() - restartedAt, 27 + 24);
}

void TestPreviewPlay::renderedPixelsMatchGlyphCells()
{
    // Normal and wide cells, and a flashing one on a blank phase (ticks 15 to 19).
    Rig rig({"Scroll \\AB\\.", "Scroll, Wide, \\W\\.", "Scroll, Flashing, \\F\\."});
    rig.tick(15);

    const QImage normal = fixtureStrip(8);
    const QImage wide = fixtureStrip(16);
    QImage expected(128, 12, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&expected);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int x = 0; x < 128; x += 8)
        painter.drawImage(QPoint(x, 0), normal, QRect(0, 0, 8, 12));
    painter.drawImage(QPoint(72, 0), normal, QRect(('A' - 32) * 8, 0, 8, 12));
    painter.drawImage(QPoint(80, 0), normal, QRect(('B' - 32) * 8, 0, 8, 12));
    painter.drawImage(QPoint(88, 0), wide, QRect(('W' - 32) * 16, 0, 16, 12));
    painter.end();
    QCOMPARE(rig.play.display(), expected);
}

void TestPreviewPlay::missingStripsDrawNothing()
{
    Rig rig({"Jump \\A\\.", "Scroll \\B\\."}, 16, false);
    QCOMPARE(rig.runToEnd(), 27 + (1 + 16) * 2 + 1);
    QCOMPARE(shown(rig.play.display()), QString(16, QLatin1Char('~')));
}

QTEST_GUILESS_MAIN(TestPreviewPlay)
#include "tst_previewplay.moc"
