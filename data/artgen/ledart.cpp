/*
 * Paints an LED sign as an icon, as the same icon in SVG text, and as a small scene with a sign on
 * posts. icon() and iconSvg() render one geometry separately, so a change of margin, pitch, radius
 * or edge belongs in both. aboutPicture() composes its scene back to front and calls icon() and
 * drawDotText() for its parts. The glyphs come from DotFont and the LED colours from GlyphStrip;
 * no state is kept between calls.
 */
#include "data/artgen/ledart.h"

#include "data/glyphgen/dotfont.h"
#include "data/glyphgen/glyphstrip.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace tessaly {

namespace {

// The icon's panel: 7 x 7 dots, the top row and the middle column lit.
constexpr int kIconDots = 7;

bool iconDotLit(int column, int row)
{
    // Integer division gives column 3 of 0 to 6, so three columns remain on either side of the
    // stem.
    return row == 0 || column == kIconDots / 2;
}

const QColor kPanel(27, 31, 39);
const QColor kPanelEdge(70, 78, 92);

// Dot rows of the font that a line of text uses: cap height to descenders.
constexpr int kTextTopRow = 3;
// Twelve cell rows less the three above the capitals leave nine, cell rows 3 to 11.
constexpr int kTextRows = DotFont::kCellHeight - kTextTopRow;
// Of a cell's eight columns the glyph uses 1 to 5; text here keeps one dark
// column between letters.
constexpr int kGlyphFirstColumn = 1;
constexpr int kGlyphColumns = 5;

// Unlit dots stay just visible: the sign's face shows its grid.
const QColor kUnlitIconDot = GlyphStrip::darkColour().lighter(170);
const QColor kUnlitTextDot = GlyphStrip::darkColour().lighter(125);

// The caller must have set Qt::NoPen, or the dots get an outline. Only the brush is set here, and
// it stays changed.
void drawDot(QPainter &painter, QPointF centre, double radius, bool lit, const QColor &unlit)
{
    painter.setBrush(lit ? GlyphStrip::litColour() : unlit);
    painter.drawEllipse(centre, radius, radius);
}

} // namespace

QImage LedArt::icon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double margin = size / 16.0;
    const QRectF panel(margin, margin, size - 2 * margin, size - 2 * margin);
    painter.setPen(QPen(kPanelEdge, qMax(1.0, size / 48.0)));
    painter.setBrush(kPanel);
    painter.drawRoundedRect(panel, size / 8.0, size / 8.0);
    painter.setPen(Qt::NoPen);
    // Dividing by one more than the dot count leaves a full pitch between the panel's edge and the
    // outermost centres. At size 256 the panel is 224 wide, the pitch 28, and the centres run from
    // 44 to 212.
    const double pitch = panel.width() / (kIconDots + 1);
    for (int row = 0; row < kIconDots; ++row) {
        for (int column = 0; column < kIconDots; ++column) {
            const QPointF centre(panel.left() + pitch * (column + 1), panel.top() + pitch * (row + 1));
            drawDot(painter, centre, pitch * 0.36, iconDotLit(column, row), kUnlitIconDot);
        }
    }
    return image;
}

QByteArray LedArt::iconSvg()
{
    // The same drawing on a 256 unit square.
    const double size = 256;
    const double margin = size / 16.0;
    const double side = size - 2 * margin;
    const double pitch = side / (kIconDots + 1);
    QByteArray svg;
    svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n";
    // Both %1 markers take the margin. The corner radius of 32 is size / 8 written out, so it does
    // not follow a change of size.
    svg += QStringLiteral("  <rect x=\"%1\" y=\"%1\" width=\"%2\" height=\"%2\" rx=\"32\" ry=\"32\" fill=\"%3\" "
                          "stroke=\"%4\" stroke-width=\"%5\"/>\n")
               .arg(margin).arg(side).arg(kPanel.name(), kPanelEdge.name()).arg(size / 48.0)
               .toUtf8();
    const QString lit = GlyphStrip::litColour().name();
    const QString dark = kUnlitIconDot.name();
    for (int row = 0; row < kIconDots; ++row) {
        for (int column = 0; column < kIconDots; ++column) {
            svg += QStringLiteral("  <circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\"/>\n")
                       .arg(margin + pitch * (column + 1))
                       .arg(margin + pitch * (row + 1))
                       .arg(pitch * 0.36)
                       .arg(iconDotLit(column, row) ? lit : dark)
                       .toUtf8();
        }
    }
    svg += "</svg>\n";
    return svg;
}

int LedArt::dotTextColumns(const QString &text)
{
    // Seven letters take 7 * 6 - 1 = 41 columns, as the last has no gap after it. Without the
    // empty case the result would be -1.
    return text.isEmpty() ? 0 : int(text.size()) * (kGlyphColumns + 1) - 1;
}

double LedArt::drawDotText(QPainter &painter, const QString &text, QPointF topLeft, double pitch)
{
    painter.setPen(Qt::NoPen);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside Latin-1 becomes code 0, whose cell is blank: it shows only unlit
        // dots but still takes its width.
        const DotFont::Cell cell = DotFont::cell(static_cast<unsigned char>(text.at(i).toLatin1()));
        for (int row = 0; row < kTextRows; ++row) {
            for (int column = 0; column < kGlyphColumns; ++column) {
                // Half a pitch moves from the corner of the dot's square to its centre. The sixth
                // column of each letter is stepped over, so no unlit dots appear in the gap.
                const QPointF centre(topLeft.x() + pitch * (i * (kGlyphColumns + 1) + column + 0.5),
                                     topLeft.y() + pitch * (row + 0.5));
                const bool lit = DotFont::isLit(cell, kGlyphFirstColumn + column, kTextTopRow + row);
                drawDot(painter, centre, pitch * (lit ? 0.48 : 0.36), lit, kUnlitTextDot);
            }
        }
    }
    return pitch * dotTextColumns(text);
}

QImage LedArt::aboutPicture()
{
    const int width = 126;
    const int height = 160;
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    // An evening sky over a strip of ground.
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0.0, QColor(12, 18, 40));
    sky.setColorAt(0.85, QColor(52, 66, 104));
    // The new image has undefined pixels, so this fill has to cover all of it.
    painter.fillRect(image.rect(), sky);
    painter.fillRect(QRectF(0, 148, width, 12), QColor(30, 48, 30));

    // The program's mark above the sign.
    const QImage mark = icon(44);
    painter.drawImage(QPointF((width - mark.width()) / 2.0, 8), mark);

    // The sign on its two posts.
    const QString name = QStringLiteral("Tessaly");
    const double pitch = 2.5;
    const double textWidth = pitch * dotTextColumns(name);
    const double textHeight = pitch * kTextRows;
    // Two pitches of border surround the text. For the name, 102.5 wide, the face starts at x 6.75
    // and is 112.5 wide, which centres it in 126.
    const QRectF face((width - textWidth) / 2.0 - 2 * pitch, 66, textWidth + 4 * pitch, textHeight + 4 * pitch);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(96, 100, 108));
    // The posts come first, so that the sign's outline covers their upper ends.
    painter.drawRect(QRectF(face.left() + 14, face.bottom(), 5, 148 - face.bottom()));
    painter.drawRect(QRectF(face.right() - 19, face.bottom(), 5, 148 - face.bottom()));
    painter.setPen(QPen(QColor(110, 114, 124), 2));
    painter.setBrush(QColor(20, 6, 5));
    painter.drawRoundedRect(face.adjusted(-2, -2, 2, 2), 3, 3);
    drawDotText(painter, name, QPointF(face.left() + 2 * pitch, face.top() + 2 * pitch), pitch);

    // Its light on the ground.
    painter.setPen(Qt::NoPen);
    QColor glow = GlyphStrip::litColour();
    glow.setAlpha(40);
    painter.setBrush(glow);
    painter.drawEllipse(QPointF(width / 2.0, 150), 40, 4);
    painter.end();
    return image;
}

} // namespace tessaly
