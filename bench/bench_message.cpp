// The cost of the block grammar and of the message encoder per byte.

#include "message/blockline.h"
#include "message/encoder.h"
#include "message/qeltglob.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace tessaly;

namespace {

std::string textOf(std::size_t length)
{
    std::string text;
    while (text.size() < length)
        text += "OPEN 24 HOURS, |TIME| ";
    text.resize(length);
    return text;
}

// A mix of the lines that a message document holds.
std::vector<std::string> typicalLines()
{
    return {
        "Scroll \\WELCOME TO THE SHOP\\.",
        "Jump, Wide, Centered, \\SALE |TIME|\\ then Freeze.",
        "Wipe, Wide, Flashing, Centered, \\" + textOf(100) + "\\.",
        "Pause for 10 seconds.",
        "Comment \"front door, left sign\".",
        "Blink, Flashing, \\OPEN\\.",
        "ERROR Scroll \\X\\.",
        "Jump, Flashing, Wide, \\out of order\\.",
    };
}

// A message that fills most of the 65,000-byte buffer: text blocks of every
// kind with fields and toggles, a pause after every tenth.
std::vector<std::string> fullMessage()
{
    static const char *const kinds[] = {"Scroll", "Jump", "Up", "Down", "Blink", "Open", "Wipe"};
    std::vector<std::string> lines;
    for (int i = 0; i < 700; ++i) {
        const std::string kind = kinds[i % 7];
        const std::string attributes = kind == "Scroll" ? ", Wide, Flashing," : ", Wide, Flashing, Centered,";
        lines.push_back(kind + attributes + " \\" + textOf(100) + "\\ then Freeze.");
        if (i % 10 == 9)
            lines.push_back("Pause for 4 seconds.");
    }
    return lines;
}

void BM_ParseBlockLine(benchmark::State &state)
{
    ProtocolCodes = ProtocolDefaults;
    const std::vector<std::string> lines = typicalLines();
    std::size_t bytes = 0;
    for (const std::string &line : lines)
        bytes += line.size();
    for (auto _ : state) {
        for (const std::string &line : lines) {
            ParseBlockLine(line);
            benchmark::DoNotOptimize(CurrentBlock.Mode);
        }
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(lines.size()));
}
BENCHMARK(BM_ParseBlockLine);

// One text block line by the length of its text, up to the 256-character window.
void BM_ParseBlockLineLength(benchmark::State &state)
{
    const std::string line = "Wipe, Wide, Flashing, Centered, \\" + textOf(std::size_t(state.range(0))) + "\\.";
    for (auto _ : state) {
        ParseBlockLine(line);
        benchmark::DoNotOptimize(CurrentBlock.Mode);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(line.size()));
}
BENCHMARK(BM_ParseBlockLineLength)->Arg(10)->Arg(100)->Arg(220);

void BM_EncodeMessage(benchmark::State &state)
{
    ProtocolCodes = ProtocolDefaults;
    const std::vector<std::string> lines = fullMessage();
    std::vector<char> buffer(kMessageBufferSize);
    EncodeResult result;
    for (auto _ : state) {
        result = EncodeMessage(buffer.data(), buffer.size(), lines, 5, 3, true, 3);
        benchmark::DoNotOptimize(buffer.data());
    }
    if (!result.Fits)
        state.SkipWithError("the benchmark message does not fit the buffer");
    state.counters["data_bytes"] = double(result.Size);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(result.Size));
}
BENCHMARK(BM_EncodeMessage);

} // namespace

BENCHMARK_MAIN();
