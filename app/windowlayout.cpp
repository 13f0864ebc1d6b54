/*
 * Works out window positions from sizes alone, with y growing downwards from the area's top; it
 * moves no window.
 */
#include "app/windowlayout.h"

namespace tessaly {

QList<QRect> TileRects(const QSize &area, int count)
{
    QList<QRect> rects;
    if (count <= 0)
        return rects;
    const int height = area.height() / count;
    for (int i = 0; i < count; ++i)
        rects.append(QRect(0, i * height, area.width(), height));
    return rects;
}

QList<QPoint> ArrangeIconPositions(const QSize &area, const QList<QSize> &sizes)
{
    QList<QPoint> positions;
    int left = 0;
    int bottom = area.height();
    for (const QSize &size : sizes) {
        // The test for left > 0 lets a window wider than the area start a row without first
        // skipping an empty one.
        if (left > 0 && left + size.width() > area.width()) {
            left = 0;
            bottom -= size.height();
        }
        positions.append(QPoint(left, bottom - size.height()));
        left += size.width();
    }
    return positions;
}

} // namespace tessaly
