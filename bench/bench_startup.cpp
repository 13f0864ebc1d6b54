// Start-up of the program to its first shown main window, against a bare
// QMainWindow program started the same way on the same machine in the same
// run; a 100,000-line message document: opening, scrolling to its end,
// saving; and a document of eight 1 MB lines: opening and repainting.
//
// The start-up cases start this program again as a child ("--child tessaly",
// "--child bare", or "--child text": a bare window with a menu bar and a
// status line) and time, from the parent, the span from starting the
// process to the child's report that its main window is exposed.

#include "app/mainform.h"
#include "app/mdichild.h"
#include "app/programmain.h"
#include "platform/ui/operatorprompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace tessaly;

namespace {

// Opens the file named, answers every message box with OK and every other
// question with Cancel, so nothing waits for a person.
class ScriptedPrompts : public OperatorPrompts {
public:
    ScriptedPrompts() { SetPrompts(this); }
    ~ScriptedPrompts() override { SetPrompts(nullptr); }
    Answer message(QWidget *, Icon, Buttons, const QString &, const QString &) override { return Answer::Ok; }
    std::optional<QString> openFileName(QWidget *, const FileDialogOptions &) override { return fileName; }
    std::optional<QString> saveFileName(QWidget *, const FileDialogOptions &) override { return std::nullopt; }
    std::optional<QFont> font(QWidget *, const QFont &) override { return std::nullopt; }
    int exec(QDialog *) override { return 0; }
    QString fileName;
};

// Reports once, on standard output, that a window is exposed, and quits.
class ExposeReporter : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
            std::fputs("shown\n", stdout);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        }
        return false;
    }
};

int runChild(int argc, char *argv[], const char *kind)
{
    QApplication app(argc, argv);
    ExposeReporter reporter;
    if (std::strcmp(kind, "tessaly") == 0) {
        SetUpApplication();
        CreateForms();
        MainForm->showMaximized();
        MainForm->windowHandle()->installEventFilter(&reporter);
        const int result = QApplication::exec();
        DestroyForms();
        return result;
    }
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("bare"));
    if (std::strcmp(kind, "text") == 0) {
        // The least a window with words in it pays: the font database and
        // the first glyphs, which the bare window never needs.
        window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
        window.statusBar()->addPermanentWidget(new QLabel(QStringLiteral("Ready")), 1);
    }
    window.showMaximized();
    window.windowHandle()->installEventFilter(&reporter);
    return QApplication::exec();
}

QString g_program;

void startChild(benchmark::State &state, const char *kind)
{
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    for (auto _ : state) {
        QProcess child;
        child.setProcessEnvironment(environment);
        QElapsedTimer clock;
        clock.start();
        child.start(g_program, {QStringLiteral("--child"), QLatin1String(kind)});
        bool shown = false;
        while (!shown && child.waitForReadyRead(10000))
            shown = child.readAll().contains("shown");
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        child.waitForFinished(10000);
        if (!shown) {
            state.SkipWithError("the child never showed its window");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_StartupBareMainWindow(benchmark::State &state) { startChild(state, "bare"); }
void BM_StartupMainWindowWithMenu(benchmark::State &state) { startChild(state, "text"); }
void BM_StartupTessaly(benchmark::State &state) { startChild(state, "tessaly"); }

// A message of 100,000 block lines of mixed kinds.
std::vector<std::string> largeMessage()
{
    static const char *const kinds[] = {"Scroll \\", "Jump, Centered, \\", "Blink, Wide, \\", "Wipe \\"};
    std::vector<std::string> lines;
    lines.reserve(100000);
    for (int i = 0; i < 100000; ++i) {
        if (i % 10 == 9)
            lines.emplace_back("Pause for 4 seconds.");
        else
            lines.push_back(std::string(kinds[i % 4]) + "Line " + std::to_string(i) + " of the big message\\.");
    }
    return lines;
}

// Eight block lines of 1 MB each: a damaged or foreign file, which must open
// and paint as fast as an ordinary one.
std::vector<std::string> longLineMessage()
{
    std::vector<std::string> lines;
    for (int i = 0; i < 8; ++i)
        lines.push_back("Scroll \\" + std::string(std::size_t(1) << 20, char('A' + i)) + "\\.");
    return lines;
}

struct LargeDocument {
    explicit LargeDocument(const std::vector<std::string> &lines)
    {
        QFile file(dir.filePath(QStringLiteral("BIG.MSG")));
        file.open(QIODevice::WriteOnly);
        for (const std::string &line : lines) {
            file.write(line.data(), qint64(line.size()));
            file.write("\r\n");
        }
        prompts.fileName = file.fileName();
        SetUpApplication();
        CreateForms();
        MainForm->resize(1024, 768);
        MainForm->show();
        QCoreApplication::processEvents();
    }
    ~LargeDocument() { DestroyForms(); }

    TMDIChild *open()
    {
        MainForm->FileOpenItemClick();
        TMDIChild *document = MainForm->activeDocument();
        // Until it has painted, it has not opened for the operator.
        document->MDIListBox->repaint();
        return document;
    }

    QTemporaryDir dir;
    ScriptedPrompts prompts;
};

void openMessage(benchmark::State &state, const std::vector<std::string> &lines)
{
    LargeDocument big(lines);
    for (auto _ : state) {
        TMDIChild *document = big.open();
        benchmark::DoNotOptimize(document->lineCount());
        state.PauseTiming();
        document->close();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_Open100kLineMessage(benchmark::State &state) { openMessage(state, largeMessage()); }
void BM_Open8LinesOf1MB(benchmark::State &state) { openMessage(state, longLineMessage()); }

// A repaint of an open document, as each scroll or uncovering of it does.
void BM_Repaint8LinesOf1MB(benchmark::State &state)
{
    LargeDocument big(longLineMessage());
    TMDIChild *document = big.open();
    for (auto _ : state)
        document->MDIListBox->repaint();
}

void BM_Scroll100kLineMessageToEnd(benchmark::State &state)
{
    LargeDocument big(largeMessage());
    TMDIChild *document = big.open();
    QScrollBar *bar = document->MDIListBox->verticalScrollBar();
    bool down = true;
    for (auto _ : state) {
        bar->setValue(down ? bar->maximum() : 0);
        document->MDIListBox->repaint();
        down = !down;
    }
}

void BM_Save100kLineMessage(benchmark::State &state)
{
    LargeDocument big(largeMessage());
    TMDIChild *document = big.open();
    for (auto _ : state) {
        document->Modified = true;
        MainForm->FileSaveItemClick();
        benchmark::DoNotOptimize(document->Modified);
    }
}

} // namespace

BENCHMARK(BM_StartupBareMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartupMainWindowWithMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartupTessaly)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Open100kLineMessage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open8LinesOf1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint8LinesOf1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scroll100kLineMessageToEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save100kLineMessage)->Unit(benchmark::kMillisecond);

int main(int argc, char *argv[])
{
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argc, argv, argv[2]);
    // The in-process cases need widgets; without a display they use the
    // offscreen platform, as the child processes then do too.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    g_program = QCoreApplication::applicationFilePath();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
