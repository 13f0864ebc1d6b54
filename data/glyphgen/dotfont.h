#pragma once

#include <array>
#include <cstdint>

namespace tessaly {

// The dot-matrix font of the simulated sign: one cell of 8 x 12 dots for every
// character code, drawn the way a 5 x 7 LED matrix shows it. Capitals and
// ascenders stand on rows 3 to 9 (the baseline is row 9), descenders use rows
// 10 and 11, accents over capitals rows 0 and 1; columns 1 to 5 hold the
// glyph, so two neighbouring cells leave three dark columns between letters.
class DotFont {
public:
    static constexpr int kCellWidth = 8;
    static constexpr int kCellHeight = 12;
    static constexpr int kFirstCode = 32;
    static constexpr int kLastCode = 255;
    static constexpr int kBaseline = 9;

    // One row per dot row; bit 7 is the leftmost column.
    using Cell = std::array<std::uint8_t, kCellHeight>;

    // The cell of a character code. Codes below 32 are blank; the control
    // codes 128 to 159 show a hollow box.
    static Cell cell(unsigned char code);
    static bool isLit(const Cell &cell, int column, int row);
};

} // namespace tessaly
