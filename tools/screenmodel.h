#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <array>

namespace tessaly {

// How the terminals show a byte: the character itself when it is printable
// Latin-1 (32 to 126, 160 to 255), else its caret form: "^" and the character
// 64 away for the controls 0 to 31 and DEL (^M for 13, ^[ for 27, ^? for
// 127), with "M-" in front for the controls 128 to 159 (M-^[ for 155). The
// terminal window shows a sign's control bytes so, and Terminal Assist every
// key it sends, since neither has a glyph of its own.
QByteArray ShownByte(unsigned char byte);

// The character screen of the terminal window: 25 rows of 80 8-bit cells and
// a cursor, written as a plain teletype. Printable bytes (Latin-1) go to the
// cursor, which wraps after column 80 and scrolls the screen at row 25; CR,
// LF, BS and TAB move the cursor; every other control byte is shown in caret
// form (ShownByte), since a sign's answers are made of control bytes and an
// operator must see them.
class ScreenModel {
public:
    static constexpr int kColumns = 80;
    static constexpr int kRows = 25;

    ScreenModel();

    // Shows bytes as they arrive from the line or are echoed from the keyboard.
    void write(QByteArrayView bytes);
    void put(unsigned char byte);
    // Empties the screen and puts the cursor home.
    void clear();

    // The 80 cells of a row (blanks are spaces).
    QByteArrayView row(int row) const
    {
        return QByteArrayView(m_cells.data() + row * kColumns, kColumns);
    }
    char cell(int row, int column) const { return m_cells[std::size_t(row * kColumns + column)]; }
    int cursorRow() const { return m_row; }
    int cursorColumn() const { return m_column; }

    // The rows changed (cells or cursor) since the last call, as a range;
    // first > last when nothing changed.
    struct ChangedRows {
        int first;
        int last;
        bool isEmpty() const { return first > last; }
    };
    ChangedRows takeChangedRows();

private:
    void putPrintable(char character);
    void lineFeed();
    void markRow(int row);

    std::array<char, std::size_t(kColumns * kRows)> m_cells;
    int m_row = 0;
    int m_column = 0;
    // The last column has been written: the next printable byte starts a new
    // line first, so a line of exactly 80 characters and its CR LF leave no
    // empty line between.
    bool m_wrapPending = false;
    ChangedRows m_changed {0, kRows - 1};
};

} // namespace tessaly
