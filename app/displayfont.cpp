/*
 * Turns the shared DisplayFont record into Qt font and colour objects and writes a chosen font
 * back, keeping boldness in g_bold beside the record.
 */
#include "app/displayfont.h"

#include "message/qeltglob.h"

namespace tessaly {

namespace {

bool g_bold = true;

} // namespace

QFont DisplayQFont()
{
    QFont font(DisplayFont.Name.isEmpty() ? QStringLiteral("System") : DisplayFont.Name);
    font.setPointSize(DisplayFont.Size > 0 ? DisplayFont.Size : 10);
    font.setBold(g_bold);
    return font;
}

QColor DisplayFontColor(const QColor &systemColor)
{
    // Negative values name colours of the system; the text colour stands for them all.
    if (DisplayFont.Color < 0)
        return systemColor;
    const quint32 value = quint32(DisplayFont.Color);
    // Red is the low byte and blue the third: 0x0000FF gives pure red, 0xFF0000 pure blue.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

void InitDisplayFont()
{
    DisplayFont.Name = QStringLiteral("System");
    DisplayFont.Size = 10;
    DisplayFont.Color = 0; // black
    g_bold = true;
}

void SetDisplayFont(const QFont &chosen)
{
    DisplayFont.Name = chosen.family().left(kFontNameLength);
    // A font sized in pixels reports a point size of -1; the previous size then stays.
    if (chosen.pointSize() > 0)
        DisplayFont.Size = chosen.pointSize();
    g_bold = false;
}

} // namespace tessaly
