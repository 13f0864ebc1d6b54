#include "tools/screenmodel.h"

#include <algorithm>
#include <cstring>

namespace tessaly {

namespace {

constexpr unsigned char kBackspace = 8;
constexpr unsigned char kTab = 9;
constexpr unsigned char kLineFeed = 10;
constexpr unsigned char kCarriageReturn = 13;
constexpr unsigned char kDelete = 127;
constexpr int kTabWidth = 8;

bool isPrintable(unsigned char byte)
{
    return (byte >= 32 && byte < kDelete) || byte >= 160;
}

} // namespace

QByteArray ShownByte(unsigned char byte)
{
    if (isPrintable(byte))
        return QByteArray(1, char(byte));
    QByteArray shown;
    if (byte >= 128) {
        // C1 controls: the high bit as "M-", then the control's own form.
        shown += "M-";
        byte &= 0x7f;
    }
    shown += '^';
    shown += char(byte ^ 0x40);
    return shown;
}

ScreenModel::ScreenModel()
{
    m_cells.fill(' ');
}

void ScreenModel::write(QByteArrayView bytes)
{
    for (const char byte : bytes)
        put(static_cast<unsigned char>(byte));
}

void ScreenModel::put(unsigned char byte)
{
    if (isPrintable(byte)) {
        putPrintable(char(byte));
        return;
    }
    markRow(m_row);
    switch (byte) {
    case kCarriageReturn:
        m_column = 0;
        m_wrapPending = false;
        return;
    case kLineFeed:
        lineFeed();
        return;
    case kBackspace:
        // Back onto the last cell written when the line is full, else one
        // cell to the left; nothing at the first column.
        if (m_wrapPending)
            m_wrapPending = false;
        else if (m_column > 0)
            --m_column;
        return;
    case kTab:
        if (!m_wrapPending)
            m_column = std::min(kColumns - 1, (m_column / kTabWidth + 1) * kTabWidth);
        return;
    default:
        break;
    }
    for (const char shown : ShownByte(byte))
        putPrintable(shown);
}

void ScreenModel::clear()
{
    m_cells.fill(' ');
    m_row = 0;
    m_column = 0;
    m_wrapPending = false;
    m_changed = {0, kRows - 1};
}

ScreenModel::ChangedRows ScreenModel::takeChangedRows()
{
    const ChangedRows changed = m_changed;
    m_changed = {kRows, -1};
    return changed;
}

void ScreenModel::putPrintable(char character)
{
    if (m_wrapPending) {
        m_wrapPending = false;
        m_column = 0;
        lineFeed();
    }
    markRow(m_row);
    m_cells[std::size_t(m_row * kColumns + m_column)] = character;
    if (m_column == kColumns - 1)
        m_wrapPending = true;
    else
        ++m_column;
}

void ScreenModel::lineFeed()
{
    m_wrapPending = false;
    // The cursor leaves this row: it is drawn again without it.
    markRow(m_row);
    if (m_row < kRows - 1) {
        ++m_row;
        markRow(m_row);
        return;
    }
    // The top row leaves the screen; the bottom row starts empty.
    std::memmove(m_cells.data(), m_cells.data() + kColumns, std::size_t(kColumns * (kRows - 1)));
    std::memset(m_cells.data() + kColumns * (kRows - 1), ' ', kColumns);
    m_changed = {0, kRows - 1};
}

void ScreenModel::markRow(int row)
{
    m_changed.first = std::min(m_changed.first, row);
    m_changed.last = std::max(m_changed.last, row);
}

} // namespace tessaly
