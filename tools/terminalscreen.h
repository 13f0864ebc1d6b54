#pragma once

#include "tools/screenmodel.h"

#include <QFont>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace tessaly {

class ClockTimer;

// Paints a terminal's character screen in a fixed-pitch font, silver on
// black, one 8 x 12 pixel cell per character, with a blinking block cursor;
// and hands each key typed on it to its owner as the byte it sends.
class TerminalScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCellWidth = 8;
    static constexpr int kCellHeight = 12;
    static constexpr int kBlinkMs = 550;
    // What arrives is drawn at most this often: a sign's bytes come one by
    // one, and drawing each alone would cost far more than the eye can see.
    static constexpr int kDrawDelayMs = 15;

    // The screen is not owned and must outlive the widget.
    TerminalScreen(ScreenModel &screen, QWidget *parent = nullptr);

    // Draws the rows that changed since the last call, within kDrawDelayMs.
    void screenChanged();

    // Each key typed that has a byte to send.
    std::function<void(unsigned char byte)> onKey;

    // The cell rectangle of a row and column.
    static QRect cellRect(int row, int column);
    bool cursorShown() const { return m_cursorShown; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    // Tab is a key of the terminal, not a move to the next control.
    bool focusNextPrevChild(bool next) override;

private:
    void drawChanges();
    void blink();
    void restartBlink();
    void updateCursorCell();

    ScreenModel &m_screen;
    QFont m_font;
    int m_baseline = 0;
    ClockTimer *m_blinkTimer = nullptr;
    bool m_cursorShown = true;
    // Where the cursor was last drawn, to draw that cell again without it.
    int m_cursorRow = 0;
    int m_cursorColumn = 0;
    QTimer m_drawTimer;
    // Rows changed and not drawn yet; first > last when none.
    int m_changedFirst = ScreenModel::kRows;
    int m_changedLast = -1;
};

} // namespace tessaly
