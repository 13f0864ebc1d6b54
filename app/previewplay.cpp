/*
 * Plays message lines tick by tick into an image. Each tick either starts the next block, counts
 * down a wait, moves a scroll run or marks the block as finished. The block being played is held
 * in the shared CurrentBlock, which every parse overwrites, so code that looks ahead must parse
 * the current line again before anything is drawn. Glyphs have to be set before activate, which
 * draws the first blank cells, and start must come before tick has any effect.
 */
#include "app/previewplay.h"

#include "data/glyphcells.h"
#include "message/qeltglob.h"

#include <algorithm>
#include <cstring>

namespace tessaly {

namespace {

constexpr int kCellHeight = kGlyphCellHeight;
constexpr int kNormalWidth = kGlyphNormalWidth;
constexpr int kWideWidth = kGlyphWideWidth;
// A still block without pauses lasts 26 ticks: one draws it, 24 count down and one asks for the
// next block.
constexpr int kStillTicks = 24;   // how long a still block stays before its pauses
constexpr int kTicksPerSecond = 12;
// Must divide both cell widths: a halt starts only when a cell's right edge lands exactly on the
// display's edge.
constexpr int kScrollStep = 4;    // pixels per tick
// The counter runs from 4 down to 0 and the next tick flips the phase, so it changes every 5
// ticks.
constexpr int kBlinkTicks = 4;
constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;

QString modeStatus(TBlockMode mode)
{
    switch (mode) {
    case Jump: return QStringLiteral("Jump Block");
    case Up: return QStringLiteral("Up Block");
    case Down: return QStringLiteral("Down Block");
    case Blink: return QStringLiteral("Blink Block");
    case Open: return QStringLiteral("Open Block");
    case Wipe: return QStringLiteral("Wipe Block");
    case Pause: return QStringLiteral("Pause Block");
    default: return QString();
    }
}

} // namespace

// Keeps a reference, so the vector must outlive this object.
PreviewPlay::PreviewPlay(std::vector<std::string> &lines)
    : m_lines(lines)
{
}

QImage PreviewPlay::prepareStrip(const QImage &strip, int cellWidth)
{
    // A strip without a whole blank cell cannot draw anything.
    if (strip.isNull() || strip.width() < cellWidth || strip.height() < kCellHeight)
        return QImage();
    // drawGlyph copies raw pixels, so strips and display must share one format.
    return strip.convertToFormat(kFormat);
}

void PreviewPlay::setGlyphs(const QImage &normalGlyphs, const QImage &wideGlyphs)
{
    m_normalGlyphs = prepareStrip(normalGlyphs, kNormalWidth);
    m_wideGlyphs = prepareStrip(wideGlyphs, kWideWidth);
}

void PreviewPlay::activate()
{
    PreviewRunning = false;
    m_status = QStringLiteral("Stopped...");
    m_signWidth = std::max(0, int(EnvSettings.SignWidth));
    const int width = m_signWidth * kNormalWidth;
    if (m_display.width() != width) {
        m_display = width > 0 ? QImage(width, kCellHeight, kFormat) : QImage();
        m_display.fill(Qt::transparent);
    }
    ClearDisplay();
}

void PreviewPlay::start()
{
    ClearDisplay();
    NeedNextBlock = true;
    PreviewFrozen = false;
    PreviewRunning = true;
    WaitTicks = 0;
    CurrentLineIndex = 0;
    BlinkPhase = false;
    BlinkCounter = kBlinkTicks;
    NextLineIndex = 0;

    // Comments, invalid lines and lines marked as errors are never played.
    std::erase_if(m_lines, [](const std::string &line) {
        // This removes lines from the caller's own vector and leaves CurrentBlock overwritten;
        // StartNextBlock parses again before drawing.
        ParseBlockLine(line);
        return CurrentBlock.Mode == Comment || CurrentBlock.Mode < 0;
    });
}

void PreviewPlay::stop()
{
    PreviewRunning = false;
    m_status = QStringLiteral("Stopped...");
}

void PreviewPlay::tick()
{
    if (!PreviewRunning)
        return;

    if (BlinkCounter == 0) {
        BlinkCounter = kBlinkTicks;
        BlinkPhase = !BlinkPhase;
    } else {
        --BlinkCounter;
    }

    // Tested before WaitTicks, so a finished block gives way at once; StartNextBlock resets any
    // wait left over.
    if (NeedNextBlock) {
        if (StartNextBlock()) {
            PreviewRunning = false;
            m_status = PreviewFrozen ? QStringLiteral("Frozen...") : QStringLiteral("Stopped...");
        } else {
            DrawBlock(true);
        }
    } else if (WaitTicks > 0) {
        --WaitTicks;
        // Redrawn so that flashing text keeps blinking; false keeps the redraw from starting a
        // scroll halt again.
        DrawBlock(false);
    } else if (CurrentBlock.Mode == Scroll) {
        // A run of 80 pixels plus 128 of trailing blanks on a 128-pixel display moves from 128 to
        // -80 in 52 steps, when its text has just left. A frozen run has no blanks and stops at
        // 48, with its text still showing.
        ScrollX -= kScrollStep;
        DrawBlock(true);
        if (DrawX <= displayWidth())
            NeedNextBlock = true;
    } else {
        NeedNextBlock = true;
    }
}

void PreviewPlay::parseLine(int index) const
{
    ParseBlockLine(m_lines[std::size_t(index)]);
}

// Returns true when the play is over, either at the end of the lines or after a frozen block.
bool PreviewPlay::StartNextBlock()
{
    NeedNextBlock = false;
    WaitTicks = 0;
    // Returning before ClearDisplay leaves the last block on the display.
    if (NextLineIndex > lineCount() - 1 || PreviewFrozen)
        return true;

    ClearDisplay();
    CurrentLineIndex = NextLineIndex;
    parseLine(CurrentLineIndex);

    switch (CurrentBlock.Mode) {
    case Jump:
    case Up:
    case Down:
    case Blink:
    case Open:
    case Wipe:
        // The frozen block still gets its own ticks; the play ends when the next block is asked
        // for.
        PreviewFrozen = CurrentBlock.Freeze;
        ++NextLineIndex;
        WaitTicks = kStillTicks;
        CollectFollowingPauses();
        break;
    case Pause:
        // Reached by pauses that no earlier block has gathered, such as one at the start of the
        // message.
        ++NextLineIndex;
        WaitTicks = CurrentBlock.Seconds * kTicksPerSecond;
        break;
    case Scroll:
        BuildScrollRun();
        if (!PreviewFrozen) {
            for (int k = 0; k < m_signWidth; ++k)
                appendCell(' ', false, false);
        }
        ScrollX = displayWidth();
        // BuildScrollRun may leave another line parsed, while tick and DrawBlock need the mode to
        // be Scroll.
        parseLine(CurrentLineIndex);
        break;
    default:
        // Start filtered out everything else; a line that is none of these
        // is passed over like a block that shows nothing.
        ++NextLineIndex;
        break;
    }
    return false;
}

// Adds the pauses that follow to WaitTicks and steps past them: a still block with a 3-second
// pause waits 24 + 36 = 60 ticks.
void PreviewPlay::CollectFollowingPauses()
{
    if (PreviewFrozen)
        return;
    while (NextLineIndex < lineCount()) {
        parseLine(NextLineIndex);
        if (CurrentBlock.Mode != Pause)
            break;
        WaitTicks += CurrentBlock.Seconds * kTicksPerSecond;
        ++NextLineIndex;
    }
    parseLine(CurrentLineIndex);
}

// CellCount, not the vectors' size, tells how many entries belong to the run. A normal, a wide and
// a normal cell end at 8, 24 and 32.
void PreviewPlay::appendCell(unsigned char c, bool flash, bool wide)
{
    const std::size_t k = std::size_t(CellCount);
    const std::int32_t end = (k == 0 ? 0 : m_cellEnd[k - 1]) + (wide ? kWideWidth : kNormalWidth);
    if (k == CellChars.size()) {
        CellChars.push_back(c);
        CellFlash.push_back(flash);
        CellWide.push_back(wide);
        CellPauseAfter.push_back(0);
        m_cellEnd.push_back(end);
    } else {
        CellChars[k] = c;
        CellFlash[k] = flash;
        CellWide[k] = wide;
        CellPauseAfter[k] = 0;
        m_cellEnd[k] = end;
    }
    ++CellCount;
}

// Joins consecutive Scroll blocks into one run, beginning with the current line. WaitTicks serves
// as the sum of each block's pauses and is zero again on return, so the run starts moving at once.
void PreviewPlay::BuildScrollRun()
{
    CellCount = 0;
    while (NextLineIndex < lineCount()) {
        WaitTicks = 0;
        parseLine(NextLineIndex);
        if (CurrentBlock.Mode != Scroll || PreviewFrozen)
            return;
        const bool flash = CurrentBlock.Flashing;
        const bool wide = CurrentBlock.Wide;
        for (const char c : CurrentBlock.Text)
            appendCell(static_cast<unsigned char>(c), flash, wide);
        ++NextLineIndex;
        if (CurrentBlock.Freeze)
            PreviewFrozen = true;
        // May parse the run's first line again, so this block's text and flags have to be read
        // before it.
        CollectFollowingPauses();
        if (CellCount > 0)
            CellPauseAfter[std::size_t(CellCount - 1)] = WaitTicks / kTicksPerSecond;
    }
    WaitTicks = 0;
}

// Stepped is true for a new block or position, false for a redraw during a wait.
void PreviewPlay::DrawBlock(bool Stepped)
{
    if (CurrentBlock.Mode == Scroll) {
        drawScrollRun(Stepped);
        return;
    }

    const int width = displayWidth();

    if (Stepped)
        m_status = modeStatus(CurrentBlock.Mode);
    if (CurrentBlock.Mode == Pause)
        return;

    const bool wide = CurrentBlock.Wide;
    const int length = int(CurrentBlock.Text.size());
    // Five normal characters on 128 pixels start at 64 - 5 * 4 = 44. Text that is too long gives a
    // negative start, which drawGlyph clips.
    if (CurrentBlock.Centered)
        DrawX = width / 2 - length * (wide ? kWideWidth / 2 : kNormalWidth / 2);
    else
        DrawX = 0;
    const bool blank = BlinkPhase && CurrentBlock.Flashing;
    for (const char ch : CurrentBlock.Text) {
        drawGlyph(blank ? ' ' : static_cast<unsigned char>(ch), wide, DrawX);
        DrawX += wide ? kWideWidth : kNormalWidth;
    }
}

// The scroll run with its first cell at ScrollX: every cell that overlaps the
// display is drawn, DrawX ends at the right end of the run, and on a step the
// cell whose right edge has just reached the display's right edge starts its
// halt, once.
void PreviewPlay::drawScrollRun(bool Stepped)
{
    const int width = displayWidth();
    const auto ends = m_cellEnd.begin();
    const auto endsEnd = ends + CellCount;
    DrawX = CellCount > 0 ? ScrollX + m_cellEnd[std::size_t(CellCount - 1)] : ScrollX;

    // The first cell whose right edge lies right of the display's left edge.
    for (auto it = std::upper_bound(ends, endsEnd, -ScrollX); it != endsEnd; ++it) {
        const std::size_t cell = std::size_t(it - ends);
        const int w = CellWide[cell] ? kWideWidth : kNormalWidth;
        const int x = ScrollX + *it - w;
        if (x >= width)
            break;
        const unsigned char c = (CellFlash[cell] && BlinkPhase) ? ' ' : CellChars[cell];
        drawGlyph(c, CellWide[cell], x);
    }

    if (!Stepped || CellCount == 0)
        return;
    m_status = QStringLiteral("Scroll Block");
    // At ScrollX 120 on a 128-pixel display the search is for an edge at 8, the end of a normal
    // first cell.
    const auto atEdge = std::lower_bound(ends, endsEnd, width - ScrollX);
    if (atEdge != endsEnd && ScrollX + *atEdge == width) {
        const std::size_t cell = std::size_t(atEdge - ends);
        if (CellPauseAfter[cell] > 0) {
            WaitTicks = CellPauseAfter[cell] * kTicksPerSecond;
            CellPauseAfter[cell] = 0;
        }
    }
}

// Draws the normal strip's blank cell, so without that strip the display stays unchanged.
void PreviewPlay::ClearDisplay()
{
    for (int k = 0; k < m_signWidth; ++k)
        drawGlyph(' ', false, k * kNormalWidth);
}

void PreviewPlay::drawGlyph(unsigned char c, bool wide, int x)
{
    const QImage &strip = wide ? m_wideGlyphs : m_normalGlyphs;
    if (strip.isNull() || m_display.isNull())
        return;
    const int w = wide ? kWideWidth : kNormalWidth;
    // A character without a whole cell in the strip shows the blank.
    int sourceX = (int(c) - kGlyphFirstCode) * w;
    // Column 0 holds the blank, and prepareStrip has made sure that it is whole.
    if (c < kGlyphFirstCode || sourceX + w > strip.width())
        sourceX = 0;

    // Clips at both sides: a normal cell at x = -4 copies its last 4 columns to columns 0 to 3.
    const int left = std::max(x, 0);
    const int right = std::min(x + w, m_display.width());
    if (left >= right)
        return;
    const std::size_t bytes = std::size_t(right - left) * 4;
    const int from = sourceX + (left - x);
    for (int row = 0; row < kCellHeight; ++row) {
        const uchar *src = strip.constScanLine(row) + std::size_t(from) * 4;
        uchar *dst = m_display.scanLine(row) + std::size_t(left) * 4;
        std::memcpy(dst, src, bytes);
    }
}

} // namespace tessaly
