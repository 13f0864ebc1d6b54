// Starts the real main window under a real X server (Xvfb), opens a message
// document the way an operator does, grabs the window from the screen and
// saves it as a PNG (the path given), so a person can look at the result.
// Exit code 0 when the picture was taken and shows something.

#include "app/mainform.h"
#include "app/mdichild.h"
#include "app/programmain.h"
#include "tests/support/fakeprompts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <cstdio>

using namespace tessaly;

namespace {

int fail(const char *what)
{
    std::fprintf(stderr, "screenshot: %s\n", what);
    return 1;
}

// A picture that is one flat colour means nothing was drawn.
bool showsSomething(const QImage &image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 7) {
            if (image.pixel(x, y) != first)
                return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2)
        return fail("usage: screenshot <output.png>");
    // A first run on a new machine: settings in a folder of their own.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());

    QApplication app(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return fail("needs the xcb platform (run under xvfb-run)");
    SetUpApplication();

    const QString messagePath = home.filePath(QStringLiteral("WELCOME.MSG"));
    {
        QFile file(messagePath);
        if (!file.open(QIODevice::WriteOnly))
            return fail("cannot write the sample message");
        file.write("Scroll \\Welcome to Tessaly\\.\r\n"
                   "Jump, Centered, \\|TIME|\\.\r\n"
                   "Pause for 4 seconds.\r\n"
                   "Blink, Wide, \\SALE\\.\r\n"
                   "Comment \"opening hours follow\".\r\n"
                   "Wipe \\Open 9 to 5\\ then Freeze.\r\n");
    }

    test::FakePrompts prompts;
    CreateForms();
    MainForm->showMaximized();
    if (!QTest::qWaitForWindowExposed(MainForm))
        return fail("the main window was never shown");

    prompts.fileNames.push_back(messagePath);
    MainForm->FileOpenItemClick();
    if (MainForm->documentCount() != 1)
        return fail("the document did not open");
    MainForm->activeDocument()->setSelected(1, true);
    // Let the window system and Qt paint everything before the grab.
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(10);
    }

    const QPixmap shot = MainForm->screen()->grabWindow(MainForm->winId());
    const QImage image = shot.toImage();
    if (image.isNull() || image.width() < 400 || image.height() < 300)
        return fail("the grab is empty or too small");
    if (!showsSomething(image))
        return fail("the grab is one flat colour");
    if (!shot.save(QString::fromLocal8Bit(argv[1]), "PNG"))
        return fail("cannot save the picture");
    if (!prompts.shown.isEmpty())
        std::fprintf(stderr, "screenshot: the program said: %s\n", qPrintable(prompts.texts().join(" / ")));
    DestroyForms();
    std::printf("screenshot: %dx%d saved to %s\n", image.width(), image.height(), argv[1]);
    return prompts.shown.isEmpty() ? 0 : 1;
}
