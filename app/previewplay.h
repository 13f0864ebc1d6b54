#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace tessaly {

// The play of the message preview: a state machine advanced one tick at a
// time that draws glyph cells into an image of the simulated one-line sign.
// The preview dialog owns the timer and shows the image; everything that a
// tick decides and draws is here, so it can be stepped without a clock.
class PreviewPlay {
public:
    // Plays the given lines (the program passes PreviewLines); Start removes
    // from them the lines that are not played.
    explicit PreviewPlay(std::vector<std::string> &lines);

    // The glyph strips: one row of cells 12 pixels high in character-code
    // order from the blank (32), 8 pixels wide in the normal strip and 16 in
    // the wide one. A null image is a strip that was not loaded: it draws nothing.
    void setGlyphs(const QImage &normalGlyphs, const QImage &wideGlyphs);

    // Prepares the display for a new showing: SignWidth from EnvSettings sizes
    // it, the play is idle and the display cleared.
    void activate();
    // Start: begins the play at the first line with a cleared display.
    void start();
    // Stop: the play ends; the display keeps what it shows.
    void stop();
    // One tick of the timer (the caller sets the timer's period).
    void tick();

    bool StartNextBlock();
    void CollectFollowingPauses();
    void BuildScrollRun();
    void DrawBlock(bool Stepped);
    void ClearDisplay();

    // The display: SignWidth * 8 pixels wide, 12 high; transparent where no
    // glyph was ever drawn.
    const QImage &display() const { return m_display; }
    int displayWidth() const { return m_display.width(); }
    int signWidth() const { return m_signWidth; }
    // The status text under the display.
    const QString &status() const { return m_status; }

    bool PreviewRunning = false;
    bool NeedNextBlock = false;
    bool PreviewFrozen = false;
    std::int32_t WaitTicks = 0;
    bool BlinkPhase = false;
    std::int32_t BlinkCounter = 0;
    std::int32_t NextLineIndex = 0;
    std::int32_t CurrentLineIndex = 0;
    std::int32_t ScrollX = 0;
    std::int32_t DrawX = 0;
    std::int32_t CellCount = 0;

    // The scroll run, one entry per cell. The storage grows with the run, so a
    // run of any length is played whole; it is kept between runs and ticks
    // allocate nothing. A halt is kept in full seconds, however many Pause
    // blocks follow one Scroll block. Only appendCell adds cells.
    std::vector<unsigned char> CellChars;
    std::vector<bool> CellFlash;
    std::vector<bool> CellWide;
    std::vector<std::int32_t> CellPauseAfter;

private:
    void appendCell(unsigned char c, bool flash, bool wide);
    void drawScrollRun(bool Stepped);
    int lineCount() const { return int(m_lines.size()); }
    void parseLine(int index) const;
    void drawGlyph(unsigned char c, bool wide, int x);
    static QImage prepareStrip(const QImage &strip, int cellWidth);

    // Per cell of the run, the x of its right edge counted from the run's
    // first cell: strictly rising, so a tick finds the cells on the display
    // and the cell at its right edge by search, whatever the run's length.
    std::vector<std::int32_t> m_cellEnd;

    std::vector<std::string> &m_lines;
    QImage m_normalGlyphs;
    QImage m_wideGlyphs;
    QImage m_display;
    int m_signWidth = 0;
    QString m_status;
};

} // namespace tessaly
