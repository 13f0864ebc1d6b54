#pragma once

#include <QColor>
#include <QFont>

namespace tessaly {

// The document font built from the shared DisplayFont record. The record keeps
// face, size and colour; the style is the run's own: bold from start-up (the
// main window's font) until the Font command chooses a plain font.
QFont DisplayQFont();
QColor DisplayFontColor(const QColor &systemColor);

// Start-up: DisplayFont becomes a copy of the main window's font.
void InitDisplayFont();
// The Font command: face and size from the chosen font, the style cleared.
void SetDisplayFont(const QFont &chosen);

} // namespace tessaly
