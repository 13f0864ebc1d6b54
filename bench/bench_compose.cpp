// The cost of one preview tick of a long scroll run, and of Pre-Check on a
// large document.

#include "app/blockcommands.h"
#include "app/clipboardlines.h"
#include "app/mdichild.h"
#include "app/previewplay.h"
#include "bench/widgetbenchmarkmain.h"
#include "message/qeltglob.h"
#include "platform/ui/operatorprompts.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace tessaly;

namespace {

// Answers every message box with OK and every dialog with Cancel, so the
// commands' reports wait for no one.
class SilentPrompts : public OperatorPrompts {
public:
    SilentPrompts() { SetPrompts(this); }
    ~SilentPrompts() override { SetPrompts(nullptr); }
    Answer message(QWidget *, Icon, Buttons, const QString &, const QString &) override { return Answer::Ok; }
    std::optional<QString> openFileName(QWidget *, const FileDialogOptions &) override { return std::nullopt; }
    std::optional<QString> saveFileName(QWidget *, const FileDialogOptions &) override { return std::nullopt; }
    std::optional<QFont> font(QWidget *, const QFont &) override { return std::nullopt; }
    int exec(QDialog *) override { return 0; }
};

QImage strip(int cellWidth)
{
    QImage image(96 * cellWidth, 12, QImage::Format_RGB32);
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < 12; ++y)
            image.setPixel(x, y, qRgb(x / cellWidth, x % cellWidth, y));
    }
    return image;
}

// Scroll blocks of mixed attributes, each followed by a pause, whose cells
// with the blank tail come to the given number.
std::vector<std::string> scrollRun(int cells, int signWidth)
{
    static const char *const heads[] = {"Scroll \\", "Scroll, Wide, \\", "Scroll, Flashing, \\",
                                        "Scroll, Wide, Flashing, \\"};
    std::vector<std::string> lines;
    int left = cells - signWidth;
    for (int i = 0; left > 0; ++i) {
        const int length = std::min(left, 200);
        lines.push_back(heads[i % 4] + std::string(std::size_t(length), char('A' + i % 26)) + "\\.");
        if (i % 3 == 0)
            lines.push_back("Pause for 2 seconds.");
        left -= length;
    }
    return lines;
}

// One tick while the run scrolls through the middle of its length (halts
// are used up on the way there, so every measured tick moves and draws).
void BM_PreviewScrollTick(benchmark::State &state)
{
    ResetQeltGlob();
    EnvSettings.SignWidth = 24;
    std::vector<std::string> lines = scrollRun(int(state.range(0)), EnvSettings.SignWidth);
    PreviewPlay play(lines);
    play.setGlyphs(strip(8), strip(16));
    play.activate();
    auto rewind = [&] {
        play.start();
        play.tick();
        for (int i = 0; i < play.CellCount; ++i)
            play.CellPauseAfter[std::size_t(i)] = 0;
        play.ScrollX = -play.CellCount * 6;
    };
    rewind();
    for (auto _ : state) {
        play.tick();
        if (play.NeedNextBlock || !play.PreviewRunning) {
            state.PauseTiming();
            rewind();
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(play.display().constBits());
    }
    state.counters["cells"] = double(play.CellCount);
}
BENCHMARK(BM_PreviewScrollTick)->Arg(10001)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A document of the given number of lines, one in eight of them bad and one
// in eight already marked.
std::vector<std::string> documentLines(int count)
{
    const std::vector<std::string> mix{
        "Scroll \\WELCOME TO THE SHOP\\.",
        "Jump, Wide, Centered, \\SALE |TIME|\\ then Freeze.",
        "Wipe, Wide, Flashing, Centered, \\OPEN 24 HOURS, EVERY DAY OF THE WEEK\\.",
        "Pause for 10 seconds.",
        "Comment \"front door, left sign\".",
        "Blink, Flashing, \\OPEN\\.",
        "ERROR Scroll \\X\\.",
        "Jump, Flashing, Wide, \\out of order\\.",
    };
    std::vector<std::string> lines;
    lines.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        lines.push_back(mix[std::size_t(i) % mix.size()]);
    return lines;
}

void BM_PreCheck(benchmark::State &state)
{
    ResetQeltGlob();
    SilentPrompts prompts;
    TMDIChild document;
    const std::vector<std::string> lines = documentLines(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        document.setLines(lines);
        state.ResumeTiming();
        PreCheckMessage(document);
    }
}
BENCHMARK(BM_PreCheck)->Arg(100000)->Unit(benchmark::kMillisecond);

// Paste of a large clipboard text (10,666 one-character lines) before a line
// in the middle of a large document.
void BM_PasteLarge(benchmark::State &state)
{
    ResetQeltGlob();
    SilentPrompts prompts;
    TMDIChild document;
    const std::vector<std::string> lines = documentLines(int(state.range(0)));
    std::string text;
    for (int i = 0; i < 10666; ++i)
        text += "A\r\n";
    WriteClipboardText(text);
    const int middle = int(lines.size() / 2);
    for (auto _ : state) {
        state.PauseTiming();
        document.setLines(lines);
        document.setSelected(middle, true);
        document.setCurrentLine(middle);
        state.ResumeTiming();
        PasteBeforeCurrent(document);
    }
    state.counters["lines"] = double(document.lineCount());
}
BENCHMARK(BM_PasteLarge)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
