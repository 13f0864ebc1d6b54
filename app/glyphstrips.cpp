#include "app/glyphstrips.h"

#include <QFile>
#include <QImageReader>

namespace tessaly {

QImage NormalGlyphs;
QImage WideGlyphs;

namespace {

QString loadStrip(const QString &path, QImage *strip)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Cannot open file %1").arg(path);
    QImageReader reader(&file, "bmp");
    QImage image = reader.read();
    if (image.isNull())
        return QStringLiteral("Bitmap image is not valid");
    *strip = std::move(image);
    return QString();
}

} // namespace

QString LoadGlyphStrips(const QString &folder)
{
    QString error = loadStrip(folder + QLatin1String(kNormalGlyphsFile), &NormalGlyphs);
    if (error.isEmpty())
        error = loadStrip(folder + QLatin1String(kWideGlyphsFile), &WideGlyphs);
    return error;
}

void ReleaseGlyphStrips()
{
    NormalGlyphs = QImage();
    WideGlyphs = QImage();
}

} // namespace tessaly
