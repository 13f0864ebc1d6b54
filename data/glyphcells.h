#pragma once

namespace tessaly {

// The layout of a glyph strip, shared by the tool that draws the strips and
// the preview that draws from them: one row of cells kGlyphCellHeight pixels
// high, one cell per character code from kGlyphFirstCode up, each
// kGlyphNormalWidth pixels wide in the normal strip and kGlyphWideWidth in
// the wide one.
inline constexpr int kGlyphCellHeight = 12;
inline constexpr int kGlyphNormalWidth = 8;
inline constexpr int kGlyphWideWidth = 16;
inline constexpr int kGlyphFirstCode = 32;

} // namespace tessaly
