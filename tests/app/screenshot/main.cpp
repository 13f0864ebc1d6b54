// Starts the real main window under a real X server (Xvfb), opens a message
// document the way an operator does, and saves what the screen shows as PNGs,
// so a person can look at the result: the main window with the document
// (the path given), and beside it, named after it, the window with its
// Message menu open (-menu), the about box (-about), the environment
// dialog (-environment) and the network printer dialog listing three
// printers (-netprinters). It also checks the caption that the window system
// shows.
// Exit code 0 when every picture was taken and shows something.

#include "app/aboutbox.h"
#include "app/envdlg.h"
#include "app/mainform.h"
#include "app/mdichild.h"
#include "app/programmain.h"
#include "link/pservdlg.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/recordingprinter.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QProcess>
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

// The screen's pixels inside a rectangle (global coordinates) once the
// window system and Qt have painted it: two grabs in a row that agree and
// show something. A null image when that never happens.
QImage settledGrab(const QRect &area)
{
    QImage last;
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents();
        const QImage image = QGuiApplication::primaryScreen()
                                 ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                                 .toImage();
        if (!image.isNull() && showsSomething(image) && image == last)
            return image;
        last = image;
        QTest::qWait(20);
    }
    return QImage();
}

// The settled pixels of a rectangle saved as a PNG.
bool grab(const QRect &area, const QString &path)
{
    const QImage image = settledGrab(area);
    if (image.isNull() || !image.save(path, "PNG")) {
        std::fprintf(stderr, "screenshot: no picture for %s\n", qPrintable(path));
        return false;
    }
    std::printf("screenshot: %dx%d saved to %s\n", image.width(), image.height(), qPrintable(path));
    return true;
}

QString besides(const QString &path, const char *suffix)
{
    const QFileInfo info(path);
    return info.dir().filePath(info.completeBaseName() + QLatin1String(suffix) + QStringLiteral(".png"));
}

// A dialog as the operator sees it over the main window (shown, not run modally).
bool grabDialog(QDialog *dialog, const QString &path)
{
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog))
        return fail("a dialog was never shown") == 0;
    const bool ok = grab(dialog->frameGeometry(), path);
    dialog->hide();
    return ok;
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
    const QString output = QString::fromLocal8Bit(argv[1]);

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
    // Three installed printers for the network printer dialog.
    test::RecordingPrinter printer;
    printer.names = {QStringLiteral("Front-Office"), QStringLiteral("Sign-Shop"), QStringLiteral("Warehouse")};
    CreateForms();
    MainForm->showMaximized();
    if (!QTest::qWaitForWindowExposed(MainForm))
        return fail("the main window was never shown");

    prompts.fileNames.push_back(messagePath);
    MainForm->FileOpenItemClick();
    if (MainForm->documentCount() != 1)
        return fail("the document did not open");
    MainForm->activeDocument()->setSelected(1, true);

    // The caption as the window system holds it: the program's own, with
    // nothing added (xwininfo, where installed, reads it back).
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(MainForm->winId())});
    if (xwininfo.waitForFinished(10000) && xwininfo.exitCode() == 0
        && !xwininfo.readAllStandardOutput().contains("\"Tessaly Version 2.50\"")) {
        return fail("the window system shows another caption than \"Tessaly Version 2.50\"");
    }

    const QRect window = MainForm->frameGeometry();
    bool ok = grab(window, output);

    // The Message menu open, as after a click on its title.
    MainForm->menuBar()->setActiveAction(MainForm->Message1->menuAction());
    if (!QTest::qWaitForWindowExposed(MainForm->Message1))
        return fail("the Message menu never opened");
    ok &= grab(window.united(MainForm->Message1->frameGeometry()), besides(output, "-menu"));
    MainForm->Message1->hide();

    ok &= grabDialog(AboutBox, besides(output, "-about"));
    EnvDlg->FormActivate();
    ok &= grabDialog(EnvDlg, besides(output, "-environment"));
    PServDlg->Data = "\x04\x07" "000";
    ok &= grabDialog(PServDlg, besides(output, "-netprinters"));
    if (PServDlg->ListBox1->count() != 3)
        return fail("the network printer dialog does not list the three printers");
    PServDlg->Data = nullptr;

    if (!prompts.shown.isEmpty())
        std::fprintf(stderr, "screenshot: the program said: %s\n", qPrintable(prompts.texts().join(" / ")));
    DestroyForms();
    return ok && prompts.shown.isEmpty() ? 0 : 1;
}
