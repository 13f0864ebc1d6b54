#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace tessaly {

// Where the Window menu's commands put the document windows, in the
// coordinates of the frame's area.

// Tile: count windows one above the other in the area, each its full width
// and an equal share of its height (what is left over stays at the bottom).
QList<QRect> TileRects(const QSize &area, int count);

// Arrange Icons: the top-left corners of minimised windows of the given
// sizes, side by side from the area's bottom left, a new row above the last
// when the next one would not fit the width.
QList<QPoint> ArrangeIconPositions(const QSize &area, const QList<QSize> &sizes);

} // namespace tessaly
