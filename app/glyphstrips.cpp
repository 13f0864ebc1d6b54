/*
 * Reads each glyph strip whole into memory, decodes it and stores it in its shared image; error
 * text travels back, and empty text means success.
 */
#include "app/glyphstrips.h"

#include "platform/regularfile.h"

#include <QBuffer>
#include <QImageReader>

namespace tessaly {

QImage NormalGlyphs;
QImage WideGlyphs;

namespace {

QString loadStrip(const QString &path, QImage *strip)
{
    const RegularFileBytes file = ReadRegularFile(path, kMaxDataFileBytes);
    if (file.missing() || file.status == RegularFileBytes::Status::CannotOpen)
        return QStringLiteral("Cannot open file %1").arg(path);
    if (!file.ok())
        return file.error;
    QBuffer buffer;
    // The data must be set before opening, as QBuffer ignores setData() while it is open.
    buffer.setData(file.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    QImage image = reader.read();
    // The shared image is replaced only after a good decode, so a failed load leaves the earlier
    // one.
    if (image.isNull())
        return QStringLiteral("Bitmap image is not valid");
    *strip = std::move(image);
    return QString();
}

} // namespace

QString LoadGlyphStrips(const QString &folder)
{
    QString error = loadStrip(folder + QLatin1String(kNormalGlyphsFile), &NormalGlyphs);
    // If this second load fails, NormalGlyphs stays loaded.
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
