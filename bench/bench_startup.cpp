// Start-up of the program to the first paint of its main window, against
// startup_baseline (a separate program with a main window, a menu bar and a
// status bar that links Qt alone), both started the same way on the same
// machine in the same run: wall time, and instructions counted by callgrind
// when valgrind is installed, with their ratio. A 100,000-line message
// document: opening, scrolling to its end, saving; and a document of eight
// 1 MB lines: opening and repainting.
//
// The program under test is this one started again as a child ("--child"),
// which builds the application as the program entry does. Without a display
// the whole benchmark starts itself again under xvfb-run when that is
// installed, so the figures are those of a real X server; otherwise it runs
// on the offscreen platform and says so.

#include "app/mainform.h"
#include "app/mdichild.h"
#include "app/programmain.h"
#include "bench/firstpaint.h"
#include "platform/ui/operatorprompts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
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

int runChild(int argc, char *argv[])
{
    QApplication app(argc, argv);
    bench::FirstPaintReporter reporter;
    SetUpApplication();
    CreateForms();
    MainForm->installEventFilter(&reporter);
    MainForm->showMaximized();
    const int result = QApplication::exec();
    DestroyForms();
    return result;
}

QString g_self;     // this program
QString g_baseline; // startup_baseline, beside it

struct Child {
    QString program;
    QStringList arguments;
};

Child programUnderTest() { return {g_self, {QStringLiteral("--child")}}; }
Child baseline() { return {g_baseline, {}}; }

QProcessEnvironment childEnvironment(const QTemporaryDir &home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    return environment;
}

void startChild(benchmark::State &state, const Child &child)
{
    QTemporaryDir home;
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(childEnvironment(home));
        QElapsedTimer clock;
        clock.start();
        process.start(child.program, child.arguments);
        bool painted = false;
        while (!painted && process.waitForReadyRead(10000))
            painted = process.readAll().contains("painted");
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        process.waitForFinished(10000);
        if (!painted) {
            state.SkipWithError("the child never painted its window");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

// The instructions a child executes from its start to its first paint and
// exit, as callgrind counts them (all threads); 0 when it could not count.
double countInstructions(const Child &child)
{
    QTemporaryDir home;
    QProcess process;
    process.setProcessEnvironment(childEnvironment(home));
    process.start(QStringLiteral("valgrind"), QStringList{QStringLiteral("--tool=callgrind"),
                                                          QStringLiteral("--callgrind-out-file=/dev/null"), child.program}
                                                  + child.arguments);
    const qint64 pid = process.processId();
    if (!process.waitForFinished(300000) || process.exitCode() != 0)
        return 0;
    // The child's own count: a process forked inside it reports its own.
    const QRegularExpression collected(QStringLiteral(R"(==%1== Collected\s*:\s*(\d+))").arg(pid));
    const QRegularExpressionMatch match = collected.match(QString::fromLocal8Bit(process.readAllStandardError()));
    return match.hasMatch() ? match.captured(1).toDouble() : 0;
}

double g_baselineInstructions = 0;
double g_programInstructions = 0;

void instructions(benchmark::State &state, const Child &child, double *count)
{
    for (auto _ : state)
        *count = countInstructions(child);
    if (*count == 0) {
        state.SkipWithError("no instruction count: is valgrind installed?");
        return;
    }
    state.counters["Minstructions"] = *count / 1e6;
}

void BM_StartupBaseline(benchmark::State &state) { startChild(state, baseline()); }
void BM_StartupTessaly(benchmark::State &state) { startChild(state, programUnderTest()); }
void BM_StartupInstructionsBaseline(benchmark::State &state)
{
    instructions(state, baseline(), &g_baselineInstructions);
}
void BM_StartupInstructionsTessaly(benchmark::State &state)
{
    instructions(state, programUnderTest(), &g_programInstructions);
    if (g_baselineInstructions > 0 && g_programInstructions > 0)
        state.counters["ratio"] = g_programInstructions / g_baselineInstructions;
}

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

BENCHMARK(BM_StartupBaseline)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartupTessaly)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartupInstructionsBaseline)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupInstructionsTessaly)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open100kLineMessage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open8LinesOf1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint8LinesOf1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scroll100kLineMessageToEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save100kLineMessage)->Unit(benchmark::kMillisecond);

int main(int argc, char *argv[])
{
    if (argc >= 2 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argc, argv);
    // Without a display: on a real X server of its own when there is one to
    // start, else on the offscreen platform (for the children too).
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        if (!QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty()) {
            std::vector<char *> arguments{const_cast<char *>("xvfb-run"), const_cast<char *>("-a"),
                                          const_cast<char *>("-s"), const_cast<char *>("-screen 0 1280x800x24")};
            arguments.insert(arguments.end(), argv, argv + argc);
            arguments.push_back(nullptr);
            execvp("xvfb-run", arguments.data());
        }
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    std::printf("Platform: %s%s\n", qPrintable(QGuiApplication::platformName()),
                QGuiApplication::platformName() == QLatin1String("xcb") ? "" : " (not on Xvfb or X: start-up figures differ)");
    g_self = QCoreApplication::applicationFilePath();
    g_baseline = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("startup_baseline"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
