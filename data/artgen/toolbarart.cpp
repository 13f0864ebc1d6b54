/*
 * Draws the 25 x 25 pixel button pictures from plain lines and polygons and a few shared shapes: a
 * sheet, a badge, an arrow, a sign board. button() looks a name up in kButtons, prepares a
 * transparent image with an antialiased painter, and hands that painter to the entry's drawing
 * function. The functions paint back to front, and the shared shapes leave their pen and brush
 * behind, so code after them sets its own. disabled() works on the pixels of a finished picture.
 */
#include "data/artgen/toolbarart.h"

#include "data/glyphgen/dotfont.h"
#include "data/glyphgen/glyphstrip.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <functional>
#include <utility>

namespace tessaly {

namespace {

const QColor kOutline(64, 64, 72);
const QColor kPaper(250, 250, 246);
const QColor kTextLine(120, 130, 150);
const QColor kFolderBack(214, 160, 40);
const QColor kFolderFront(246, 204, 92);
const QColor kBlue(52, 100, 190);
const QColor kGreen(40, 150, 60);
const QColor kRed(208, 44, 32);
const QColor kWood(150, 96, 50);
const QColor kMetal(160, 164, 172);
const QColor kSignFace(24, 10, 8);

QPen outline(double width = 1.0)
{
    return QPen(kOutline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A sheet with lines of text on it.
void page(QPainter &p, const QRectF &sheet, int lines, const QColor &ink = kTextLine)
{
    p.setPen(outline());
    p.setBrush(kPaper);
    p.drawRect(sheet);
    p.setPen(QPen(ink, 1));
    for (int i = 0; i < lines; ++i) {
        // The lines are three pixels apart and stop short of the lower edge, so the count is an
        // upper limit. On document()'s sheet, 2.5 to 21.5, they fall at 5.5 to 17.5; the sixth, at
        // 20.5, lies beyond 19.5 and is dropped.
        const double y = sheet.top() + 3 + i * 3;
        if (y > sheet.bottom() - 2)
            break;
        p.drawLine(QPointF(sheet.left() + 2, y), QPointF(sheet.right() - (i % 2 ? 4 : 2), y));
    }
}

// A message document: a sheet of block lines.
void document(QPainter &p)
{
    page(p, QRectF(3.5, 2.5, 14, 19), 6);
}

// A round badge at the lower right: the sign of what a block command does.
void badge(QPainter &p, const QColor &colour)
{
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(colour);
    p.drawEllipse(QPointF(17.5, 17.5), 6, 6);
}

void plusBadge(QPainter &p)
{
    badge(p, kGreen);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(14.5, 17.5), QPointF(20.5, 17.5));
    p.drawLine(QPointF(17.5, 14.5), QPointF(17.5, 20.5));
}

// The two points must differ, because the direction is found by dividing by their distance.
void arrow(QPainter &p, QPointF from, QPointF to, const QColor &colour, double width)
{
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    const QPointF along = to - from;
    const double length = std::hypot(along.x(), along.y());
    const QPointF unit = along / length;
    const QPointF normal(-unit.y(), unit.x());
    // The shaft stops inside the head, so its flat end does not show at the tip. For width 2 this
    // is 4.4: the shaft ends 4.4 before the tip, while the triangle starts 6.16 before it and
    // spreads 4.4 to each side.
    const double head = width * 2.2;
    p.drawLine(from, to - unit * head);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF{to, to - unit * head * 1.4 + normal * head, to - unit * head * 1.4 - normal * head});
}

// A small LED sign board; lit says which of its dots are on.
void signBoard(QPainter &p, const QRectF &board, const std::function<bool(int, int)> &lit)
{
    p.setPen(outline());
    p.setBrush(kSignFace);
    p.drawRect(board);
    p.setPen(Qt::NoPen);
    // Dots are one pixel wide on a grid of two, inside the border. A board of 17 x 11 holds 8
    // columns and 5 rows.
    const int columns = int((board.width() - 1) / 2);
    const int rows = int((board.height() - 1) / 2);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            p.setBrush(lit(column, row) ? GlyphStrip::litColour() : GlyphStrip::darkColour().lighter(180));
            p.drawRect(QRectF(board.left() + 1.5 + column * 2, board.top() + 1.5 + row * 2, 1, 1));
        }
    }
}

void openButton(QPainter &p)
{
    p.setPen(outline());
    p.setBrush(kFolderBack);
    QPainterPath back;
    back.moveTo(2.5, 20.5);
    back.lineTo(2.5, 5.5);
    back.lineTo(8.5, 5.5);
    back.lineTo(10.5, 7.5);
    back.lineTo(19.5, 7.5);
    back.lineTo(19.5, 20.5);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(kFolderFront);
    p.drawPolygon(QPolygonF{{2.5, 20.5}, {6.5, 11.5}, {23.5, 11.5}, {19.5, 20.5}});
    arrow(p, QPointF(15, 9), QPointF(21, 3), kGreen, 1.5);
}

void saveButton(QPainter &p)
{
    p.setPen(outline());
    p.setBrush(kBlue);
    QPainterPath disk;
    disk.moveTo(3.5, 3.5);
    disk.lineTo(19.5, 3.5);
    disk.lineTo(21.5, 5.5);
    disk.lineTo(21.5, 21.5);
    disk.lineTo(3.5, 21.5);
    disk.closeSubpath();
    p.drawPath(disk);
    p.setBrush(kMetal);
    p.drawRect(QRectF(7.5, 3.5, 10, 6));
    p.setBrush(kOutline);
    p.drawRect(QRectF(14, 4.5, 2, 4));
    page(p, QRectF(6.5, 13.5, 12, 8), 2);
}

void printButton(QPainter &p)
{
    page(p, QRectF(7.5, 2.5, 10, 8), 2);
    // The body covers the lower end of the sheet fed in, and the printed sheet, drawn last, covers
    // the body.
    p.setPen(outline());
    p.setBrush(kMetal);
    p.drawRoundedRect(QRectF(2.5, 9.5, 20, 9), 2, 2);
    p.setBrush(kGreen);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(19, 12.5), 1.2, 1.2);
    page(p, QRectF(6.5, 15.5, 12, 7), 2);
}

void cutButton(QPainter &p)
{
    p.setPen(QPen(kMetal.darker(130), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 3), QPointF(15.5, 15));
    p.drawLine(QPointF(17, 3), QPointF(9.5, 15));
    p.setPen(QPen(kRed, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(8, 18.5), 3.5, 3.5);
    p.drawEllipse(QPointF(17, 18.5), 3.5, 3.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kOutline);
    // The blades cross at about (12.5, 10.2), so the rivet sits on the crossing.
    p.drawEllipse(QPointF(12.5, 10.5), 1.2, 1.2);
}

void copyButton(QPainter &p)
{
    page(p, QRectF(3.5, 2.5, 11, 14), 4);
    page(p, QRectF(10.5, 8.5, 11, 14), 4, kBlue);
}

void clipboard(QPainter &p)
{
    p.setPen(outline());
    p.setBrush(kWood);
    p.drawRoundedRect(QRectF(3.5, 4.5, 14, 18), 1.5, 1.5);
    p.setBrush(kMetal);
    p.drawRoundedRect(QRectF(7.5, 2.5, 6, 4), 1, 1);
}

void pasteButton(QPainter &p)
{
    clipboard(p);
    page(p, QRectF(10.5, 9.5, 11, 13), 4);
}

void pasteAddButton(QPainter &p)
{
    clipboard(p);
    page(p, QRectF(6.5, 8.5, 9, 8), 2);
    plusBadge(p);
}

void exitButton(QPainter &p)
{
    p.setPen(outline());
    p.setBrush(kOutline.lighter(180));
    p.drawRect(QRectF(4.5, 2.5, 11, 20));
    p.setBrush(kWood);
    p.drawPolygon(QPolygonF{{4.5, 2.5}, {11.5, 5.5}, {11.5, 23.5}, {4.5, 22.5}});
    p.setPen(Qt::NoPen);
    p.setBrush(kFolderFront);
    p.drawEllipse(QPointF(10, 13), 1, 1);
    arrow(p, QPointF(13, 13), QPointF(23.5, 13), kGreen, 2);
}

// The sign showing part of a message: the dots of "Hi".
bool messageDot(int column, int row)
{
    const QString text = QStringLiteral("Hi");
    if (row < 0 || row > 4)
        return false;
    // Each letter takes four sign columns with no gap added: columns 0 to 3 show H, 4 to 7 show i,
    // and columns further right stay dark.
    const int glyph = column / 4;
    if (glyph >= text.size())
        return false;
    // Rows 2 to 6 of the glyph's body, every other column of the cell's five.
    const DotFont::Cell cell = DotFont::cell(static_cast<unsigned char>(text.at(glyph).toLatin1()));
    // The integer division turns columns 0, 1, 2, 3 into font columns 1, 2, 3, 5, which keeps the
    // glyph's first and last column.
    const int fontColumn = 1 + (column % 4) * 4 / 3;
    // The extra row / 2 skips font rows: 0 to 4 become 3, 4, 6, 7 and 9, from the top of the
    // capitals to the baseline.
    return DotFont::isLit(cell, fontColumn, 3 + row + row / 2);
}

void sendButton(QPainter &p)
{
    signBoard(p, QRectF(6.5, 2.5, 17, 11), [](int column, int row) { return messageDot(column, row); });
    p.setPen(QPen(kMetal.darker(120), 2));
    p.drawLine(QPointF(10, 14), QPointF(10, 23));
    p.drawLine(QPointF(20, 14), QPointF(20, 23));
    arrow(p, QPointF(1, 19), QPointF(16, 19), kBlue, 2);
}

void activateButton(QPainter &p)
{
    signBoard(p, QRectF(2.5, 2.5, 19, 11), [](int column, int row) { return (column + row) % 2 == 0; });
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(kGreen);
    p.drawEllipse(QPointF(12, 18.5), 5.5, 5.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF{{10, 15.5}, {15.5, 18.5}, {10, 21.5}});
}

void addBlockButton(QPainter &p)
{
    document(p);
    plusBadge(p);
}

void insertBlockButton(QPainter &p)
{
    // page() spaces its lines evenly, so this sheet is drawn directly to leave a gap at 12 for the
    // blue line and the arrow.
    p.setPen(outline());
    p.setBrush(kPaper);
    p.drawRect(QRectF(8.5, 2.5, 14, 19));
    p.setPen(QPen(kTextLine, 1));
    for (const double y : {5.5, 8.5, 15.5, 18.5})
        p.drawLine(QPointF(10.5, y), QPointF(20.5, y));
    p.setPen(QPen(kBlue, 1));
    p.drawLine(QPointF(10.5, 12), QPointF(20.5, 12));
    arrow(p, QPointF(1, 12), QPointF(11, 12), kGreen, 2);
}

void editBlockButton(QPainter &p)
{
    document(p);
    // A pencil across the sheet.
    p.setPen(outline());
    p.setBrush(kFolderFront);
    // The tip and the red end each share two corners with this body, so no gap opens between the
    // pieces if they are moved together.
    const QPolygonF body{{21.5, 8.5}, {23.5, 10.5}, {13.5, 20.5}, {11.5, 18.5}};
    p.drawPolygon(body);
    p.setBrush(kPaper.darker(115));
    p.drawPolygon(QPolygonF{{11.5, 18.5}, {13.5, 20.5}, {10, 22}});
    p.setBrush(kRed);
    p.drawPolygon(QPolygonF{{21.5, 8.5}, {23.5, 10.5}, {24.5, 9.5}, {22.5, 7.5}});
}

void deleteBlocksButton(QPainter &p)
{
    document(p);
    badge(p, kRed);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(15, 15), QPointF(20, 20));
    p.drawLine(QPointF(20, 15), QPointF(15, 20));
}

void helpButton(QPainter &p)
{
    p.setPen(QPen(kBlue.darker(140), 1));
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(12.5, 12.5), 11, 11);
    // A question mark: a hook, its stem and the dot.
    QPainterPath hook;
    hook.moveTo(8.5, 9.5);
    // Qt counts angles anticlockwise from three o'clock, so this runs clockwise from the left,
    // over the top and round to -70 degrees, just right of the bottom. From there the curve leads
    // down into the stem.
    hook.arcTo(QRectF(8.5, 5, 8, 8), 180, -250);
    hook.quadTo(QPointF(12.5, 13.5), QPointF(12.5, 16));
    p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(12.5, 19.5), 1.6, 1.6);
}

using Drawing = void (*)(QPainter &);

// The order here is the order of buttonNames(). The strings also become the file names of the
// pictures, and toolButtonImage() builds its path from a button's name, so renaming an entry
// changes the path it needs.
const std::pair<const char *, Drawing> kButtons[] = {
    {"OpenBtn", openButton},
    {"SaveBtn", saveButton},
    {"SpeedButton9", printButton},
    {"CutBtn", cutButton},
    {"CopyBtn", copyButton},
    {"PasteBtn", pasteButton},
    {"SpeedButton8", pasteAddButton},
    {"ExitBtn", exitButton},
    {"SpeedButton2", sendButton},
    {"SpeedButton1", activateButton},
    {"SpeedButton3", addBlockButton},
    {"SpeedButton4", insertBlockButton},
    {"SpeedButton5", editBlockButton},
    {"SpeedButton6", deleteBlocksButton},
    {"SpeedButton7", helpButton},
};

} // namespace

QStringList ToolbarArt::buttonNames()
{
    QStringList names;
    for (const auto &button : kButtons)
        names << QLatin1String(button.first);
    return names;
}

QImage ToolbarArt::button(const QString &name)
{
    for (const auto &button : kButtons) {
        if (name != QLatin1String(button.first))
            continue;
        QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        button.second(painter);
        painter.end();
        return image;
    }
    return QImage();
}

QImage ToolbarArt::disabled(const QImage &enabled)
{
    // Grey, lighter and softer: the shapes stay readable, the colour goes.
    QImage image = enabled.convertToFormat(QImage::Format_ARGB32);
    // ARGB32 holds straight alpha, so the grey can be written unscaled; a premultiplied format
    // would need it multiplied by alpha. scanLine() detaches, so the caller's image keeps its
    // pixels. A null image has no rows and comes back null.
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            // Black becomes 110 and white 230, which shrinks the contrast to less than half.
            const int grey = 110 + qGray(pixel) * 120 / 255;
            const int alpha = qAlpha(pixel);
            // Opaque 255 becomes 191. An alpha of 1 would round down to 0, so the lower limit
            // keeps a faint pixel from vanishing, while a clear one stays clear.
            line[x] = qRgba(grey, grey, grey, alpha == 0 ? 0 : qMax(1, alpha * 3 / 4));
        }
    }
    return image;
}

} // namespace tessaly
