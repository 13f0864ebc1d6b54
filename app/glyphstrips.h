#pragma once

#include <QImage>
#include <QString>

namespace tessaly {

// The glyph strips of the preview: one row of 12-pixel-high cells, one per
// character code from 32 up, 8 pixels wide in NormalGlyphs, 16 in WideGlyphs.
// Empty until loaded (or when loading failed).
extern QImage NormalGlyphs;
extern QImage WideGlyphs;

inline constexpr char kNormalGlyphsFile[] = "Normal.bmp";
inline constexpr char kWideGlyphsFile[] = "Wide.bmp";

// Loads "Normal.bmp" and then "Wide.bmp" from the folder given (with its
// trailing separator). Returns empty text when both loaded; otherwise the
// error of the first that failed ("Cannot open file <path>" or "Bitmap image
// is not valid"), and the strip after it is not loaded either.
QString LoadGlyphStrips(const QString &folder);

void ReleaseGlyphStrips();

} // namespace tessaly
