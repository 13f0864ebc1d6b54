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
        if (!tessaly::GlyphStrip::draw(strip.wide).save(path, "BMP")) {
            std::fprintf(stderr, "glyphgen: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
