#pragma once

#include "data/glyphcells.h"

#include <QColor>
#include <QImage>

namespace tessaly {

// Draws the preview's glyph strips from the dot font: one row of cells, 12
// pixels high, for the character codes 32 to 255 in order, a lit dot in the
// LED colour on the dark face of an unlit sign.
class GlyphStrip {
public:
    static constexpr int kNormalCellWidth = kGlyphNormalWidth;
    static constexpr int kWideCellWidth = kGlyphWideWidth;   // every dot doubled horizontally

    static QColor litColour();
    static QColor darkColour();

    // The strip with cells of kNormalCellWidth or kWideCellWidth pixels.
    static QImage draw(bool wide);
};

} // namespace tessaly
