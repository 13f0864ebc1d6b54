// Draws the program's pictures into the folder given as the only argument:
// toolbar/<button>.png and toolbar/<button>-disabled.png, about/about.jpg,
// icons/tessaly.png with icons/tessaly-<size>.png, and icons/tessaly.svg.
#include "data/artgen/ledart.h"
#include "data/artgen/toolbarart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cstdio>

namespace {

// Makes the file's folder first, since QImage::save() does not create folders. A quality of -1
// leaves the choice to the image writer. A failure is reported with its path and returned, so the
// run can go on.
bool save(const QImage &image, const QString &path, const char *format, int quality = -1)
{
    if (!QDir().mkpath(QFileInfo(path).path()) || !image.save(path, format, quality)) {
        std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // The JPEG writer is a plugin; the application object lets it be found.
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: artgen <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    bool ok = true;

    // The names come from the same table that button() searches, so no null image arises here.
    for (const QString &name : tessaly::ToolbarArt::buttonNames()) {
        const QImage enabled = tessaly::ToolbarArt::button(name);
        // The &= still calls save() after an earlier failure, so one run attempts every picture
        // and reports all that failed.
        ok &= save(enabled, out.filePath(QStringLiteral("toolbar/%1.png").arg(name)), "PNG");
        ok &= save(tessaly::ToolbarArt::disabled(enabled),
                   out.filePath(QStringLiteral("toolbar/%1-disabled.png").arg(name)), "PNG");
    }

    ok &= save(tessaly::LedArt::aboutPicture(), out.filePath(QStringLiteral("about/about.jpg")), "JPEG", 92);

    ok &= save(tessaly::LedArt::icon(256), out.filePath(QStringLiteral("icons/tessaly.png")), "PNG");
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        ok &= save(tessaly::LedArt::icon(size), out.filePath(QStringLiteral("icons/tessaly-%1.png").arg(size)), "PNG");
    // The SVG is opened without making its folder. It relies on the PNG saves above having created
    // icons, so it must come after them.
    QFile svg(out.filePath(QStringLiteral("icons/tessaly.svg")));
    if (!svg.open(QIODevice::WriteOnly) || svg.write(tessaly::LedArt::iconSvg()) < 0) {
        std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(svg.fileName()));
        ok = false;
    }
    return ok ? 0 : 1;
}
