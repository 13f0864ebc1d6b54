// Writes the preview's glyph strips "Normal.bmp" and "Wide.bmp" into the
// folder given as the only argument.
#include "data/glyphgen/glyphstrip.h"

#include <QDir>
#include <QImage>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: glyphgen <output folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "glyphgen: cannot create %s\n", argv[1]);
        return 1;
    }
    const struct {
        const char *fileName;
        bool wide;
    } strips[] = {{"Normal.bmp", false}, {"Wide.bmp", true}};
    for (const auto &strip : strips) {
        const QString path = folder.filePath(QString::fromLatin1(strip.fileName));
        // Stored with one bit per pixel and a palette of the two colours: the
        // same pixels, read at start-up in a tenth of the time of 24 bits.
        const QList<QRgb> colours{tessaly::GlyphStrip::darkColour().rgb(), tessaly::GlyphStrip::litColour().rgb()};
        const QImage image = tessaly::GlyphStrip::draw(strip.wide).convertToFormat(QImage::Format_Mono, colours);
        if (!image.save(path, "BMP")) {
            std::fprintf(stderr, "glyphgen: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
