/*
 * Renders the dot font into one horizontal strip of cells, normal or with doubled dots, by filling
 * it with the dark colour and then setting just the lit pixels.
 */
#include "data/glyphgen/glyphstrip.h"

#include "data/glyphgen/dotfont.h"

namespace tessaly {

// The shared constants tell a reader of the strip where a cell lies, so a font of another size has
// to fail the build.
static_assert(DotFont::kCellHeight == kGlyphCellHeight && DotFont::kFirstCode == kGlyphFirstCode
                  && DotFont::kCellWidth == kGlyphNormalWidth,
              "the dot font fills the cells of the glyph strips");

QColor GlyphStrip::litColour()
{
    return QColor(255, 48, 16);
}

QColor GlyphStrip::darkColour()
{
    return QColor(40, 8, 6);
}

QImage GlyphStrip::draw(bool wide)
{
    const int cellWidth = wide ? kWideCellWidth : kNormalCellWidth;
    const int dotWidth = cellWidth / DotFont::kCellWidth;
    const int cells = DotFont::kLastCode - DotFont::kFirstCode + 1;
    QImage strip(cells * cellWidth, DotFont::kCellHeight, QImage::Format_RGB32);
    strip.fill(darkColour());
    const QRgb lit = litColour().rgb();
    // The counter is an int because an unsigned char could never pass 255 and the loop would not
    // end.
    for (int code = DotFont::kFirstCode; code <= DotFont::kLastCode; ++code) {
        const DotFont::Cell cell = DotFont::cell(static_cast<unsigned char>(code));
        // Code 65 starts at (65 - 32) * 8 = 264 in the normal strip.
        const int left = (code - DotFont::kFirstCode) * cellWidth;
        for (int row = 0; row < DotFont::kCellHeight; ++row) {
            for (int column = 0; column < DotFont::kCellWidth; ++column) {
                if (!DotFont::isLit(cell, column, row))
                    continue;
                for (int d = 0; d < dotWidth; ++d)
                    strip.setPixel(left + column * dotWidth + d, row, lit);
            }
        }
    }
    return strip;
}

} // namespace tessaly
