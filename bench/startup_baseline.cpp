// The baseline of bench_startup: the least a Qt Widgets program with a main
// window, a menu bar and a status bar pays to its first paint. It links Qt
// alone, none of Tessaly's libraries, and is started the same way as the
// program it is compared with.

#include "bench/firstpaint.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("baseline"));
    window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
    window.statusBar()->addPermanentWidget(new QLabel(QStringLiteral("Ready")), 1);
    tessaly::bench::FirstPaintReporter reporter;
    window.installEventFilter(&reporter);
    window.showMaximized();
    return QApplication::exec();
}
