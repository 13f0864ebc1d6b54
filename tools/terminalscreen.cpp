/*
 * Paints the 25 by 80 cells of a ScreenModel with a blinking block cursor and hands typed bytes to
 * onKey. Whoever writes to the model calls screenChanged afterwards; it collects the changed rows
 * and starts a short timer, and drawChanges then asks for one repaint of the whole range.
 * paintEvent reads the cells straight from the model, which must therefore outlive this widget.
 * Focus and enabled changes start or stop the blinking.
 */
#include "tools/terminalscreen.h"

#include "platform/clocktimer.h"
#include "tools/keybyte.h"
#include "tools/screenmodel.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace tessaly {

namespace {

const QColor kInk(192, 192, 192); // silver
const QColor kGround(Qt::black);

// A fixed-pitch font whose characters fit a cell, spaced to exactly its width.
QFont cellFont()
{
    QFont font(QStringLiteral("Monospace"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(TerminalScreen::kCellHeight - 1);
    const qreal advance = QFontMetricsF(font).horizontalAdvance(QLatin1Char('M'));
    // The spacing makes up the difference to the cell: an advance of 7.2 in a cell 8 wide adds 0.8
    // after each character, so a row drawn as one string stays on the cell grid.
    font.setLetterSpacing(QFont::AbsoluteSpacing, TerminalScreen::kCellWidth - advance);
    font.setKerning(false);
    return font;
}

} // namespace

TerminalScreen::TerminalScreen(ScreenModel &screen, QWidget *parent)
    : QWidget(parent)
    , m_screen(screen)
    , m_font(cellFont())
{
    setMinimumSize(ScreenModel::kColumns * kCellWidth, ScreenModel::kRows * kCellHeight);
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background before a paint, so paintEvent must fill the whole exposed
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    const QFontMetricsF metrics(m_font);
    // Centres the font's height in the cell: with a cell of 16, a height of 14 and an ascent of
    // 11, the baseline lies at 1 + 11 = 12.
    m_baseline = int(std::lround((kCellHeight - metrics.height()) / 2 + metrics.ascent()));
    m_blinkTimer = new ClockTimer(this);
    m_blinkTimer->setInterval(kBlinkMs);
    connect(m_blinkTimer, &ClockTimer::timeout, this, &TerminalScreen::blink);
    m_drawTimer.setSingleShot(true);
    m_drawTimer.setInterval(kDrawDelayMs);
    connect(&m_drawTimer, &QTimer::timeout, this, &TerminalScreen::drawChanges);
}

QRect TerminalScreen::cellRect(int row, int column)
{
    return QRect(column * kCellWidth, row * kCellHeight, kCellWidth, kCellHeight);
}

void TerminalScreen::screenChanged()
{
    // Taking the range resets it in the model, so it is merged here until it is drawn: rows 3 to 4
    // and then row 10 give 3 to 10.
    const ScreenModel::ChangedRows rows = m_screen.takeChangedRows();
    if (!rows.isEmpty()) {
        m_changedFirst = std::min(m_changedFirst, rows.first);
        m_changedLast = std::max(m_changedLast, rows.last);
    }
    // The cursor shows where it went, and blinks from there.
    m_cursorShown = true;
    // Restarts a running interval so that the cursor stays lit for a full one; a stopped timer
    // stays stopped.
    if (m_blinkTimer->isActive())
        m_blinkTimer->start();
    // A pending draw is not put off, or a steady stream of bytes would keep the screen from being
    // drawn.
    if (!m_drawTimer.isActive())
        m_drawTimer.start();
}

void TerminalScreen::drawChanges()
{
    if (m_changedFirst <= m_changedLast)
        update(0, m_changedFirst * kCellHeight, width(), (m_changedLast - m_changedFirst + 1) * kCellHeight);
    // An empty range, first above last, chosen so that the next min and max take over the new rows
    // unchanged.
    m_changedFirst = ScreenModel::kRows;
    m_changedLast = -1;
    updateCursorCell();
}

void TerminalScreen::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    painter.fillRect(area, kGround);
    painter.setFont(m_font);
    painter.setPen(kInk);
    const int firstRow = std::max(0, area.top() / kCellHeight);
    // The widget can be taller than the grid; the bound keeps row() within the model's cells.
    const int lastRow = std::min(ScreenModel::kRows - 1, area.bottom() / kCellHeight);
    for (int row = firstRow; row <= lastRow; ++row) {
        const QByteArrayView cells = m_screen.row(row);
        // Trailing spaces are left out, since the ground colour already covers them.
        int end = int(cells.size());
        while (end > 0 && cells[end - 1] == ' ')
            --end;
        if (end > 0)
            painter.drawText(QPoint(0, row * kCellHeight + m_baseline),
                             QString::fromLatin1(cells.data(), end));
    }
    // Remembered so that updateCursorCell can repaint this cell once the cursor has moved away.
    m_cursorRow = m_screen.cursorRow();
    m_cursorColumn = m_screen.cursorColumn();
    if (m_cursorShown && isEnabled()) {
        const QRect cursor = cellRect(m_cursorRow, m_cursorColumn);
        if (area.intersects(cursor)) {
            // The cursor is its cell in swapped colours, so the character under it stays readable.
            painter.fillRect(cursor, kInk);
            painter.setPen(kGround);
            painter.drawText(QPoint(cursor.left(), cursor.top() + m_baseline),
                             QString(QLatin1Char(m_screen.cell(m_cursorRow, m_cursorColumn))));
        }
    }
}

void TerminalScreen::keyPressEvent(QKeyEvent *event)
{
    const std::optional<unsigned char> byte = KeyByte(*event);
    if (byte && onKey)
        onKey(*byte);
    // A key without a byte goes on to the default handling; one with a byte ends here, even when
    // onKey is not set.
    if (!byte)
        QWidget::keyPressEvent(event);
    update();
}

void TerminalScreen::keyReleaseEvent(QKeyEvent *event)
{
    QWidget::keyReleaseEvent(event);
    update();
}

bool TerminalScreen::focusNextPrevChild(bool)
{
    // Refusing the focus move lets Tab arrive in keyPressEvent like other keys.
    return false;
}

void TerminalScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        restartBlink();
        update();
    }
}

void TerminalScreen::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    restartBlink();
}

void TerminalScreen::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    restartBlink();
}

void TerminalScreen::restartBlink()
{
    // The cursor blinks only while the terminal takes keys and has them; a
    // closed or unfocused terminal runs no timer.
    m_cursorShown = true;
    if (isEnabled() && hasFocus())
        m_blinkTimer->start();
    else
        m_blinkTimer->stop();
    updateCursorCell();
}

void TerminalScreen::blink()
{
    m_cursorShown = !m_cursorShown;
    updateCursorCell();
}

void TerminalScreen::updateCursorCell()
{
    // The cell the cursor was drawn on, and the one it is on now.
    update(cellRect(m_cursorRow, m_cursorColumn));
    update(cellRect(m_screen.cursorRow(), m_screen.cursorColumn()));
}

} // namespace tessaly
