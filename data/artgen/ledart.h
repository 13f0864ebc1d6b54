#pragma once

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QString>

class QPainter;

namespace tessaly {

// The pictures of the program that show an LED sign: the program icon (a
// panel whose lit dots form a T), as pixels and as SVG, and the about box's
// picture of a sign standing on its posts with the name in lit dots.
class LedArt {
public:
    static QImage icon(int size);
    static QByteArray iconSvg();
    static QImage aboutPicture();   // 126 x 160

    // Draws a text in the sign's dot font with the dots pitch pixels apart,
    // its first dot row (the cap height) at topLeft; returns its width.
    static double drawDotText(QPainter &painter, const QString &text, QPointF topLeft, double pitch);
    static int dotTextColumns(const QString &text);
};

} // namespace tessaly
