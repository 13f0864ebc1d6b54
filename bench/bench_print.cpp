// Printing a 10,000-line document through the real printer layer to a raw
// queue of a private print spooler: the time from the start of the job to
// the job accepted by the spooler, the time of drawing the pages alone, and
// the process's peak memory. Uses the spooler that CUPS_SERVER names, or
// starts one of its own with scripts/cups-test-server.sh (and stops it).
#include "app/printdocument.h"
#include "platform/cupsprinter.h"

#include <QApplication>
#include <QFont>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace tessaly;

namespace {

constexpr int kLines = 10000;

std::vector<std::string> documentLines()
{
    std::vector<std::string> lines;
    lines.reserve(kLines);
    for (int i = 0; i < kLines; ++i)
        lines.push_back("SCROLL   WELCOME TO THE SHOW, LINE " + std::to_string(i + 1) + " OF THE PROGRAMME");
    return lines;
}

double peakMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

const QFont &printFont()
{
    static const QFont font(QStringLiteral("DejaVu Sans"), 10, QFont::Bold);
    return font;
}

// Print to the job accepted by the spooler.
void BM_PrintDocumentToFileQueue(benchmark::State &state)
{
    const std::vector<std::string> lines = documentLines();
    CupsPrinter printer;
    printer.setPrinterName(QStringLiteral("Tessaly-A"));
    for (auto _ : state)
        PrintDocument(printer, QStringLiteral("BENCH.MSG"), lines, printFont(), Qt::black);
    state.counters["lines"] = kLines;
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_PrintDocumentToFileQueue)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same pages drawn, the job then abandoned: the program's own share.
class DrawOnlyPrinter : public CupsPrinter {
public:
    void endDoc() override { abort(); }
};

void BM_DrawDocumentPagesOnly(benchmark::State &state)
{
    const std::vector<std::string> lines = documentLines();
    DrawOnlyPrinter printer;
    printer.setPrinterName(QStringLiteral("Tessaly-A"));
    for (auto _ : state)
        PrintDocument(printer, QStringLiteral("BENCH.MSG"), lines, printFont(), Qt::black);
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_DrawDocumentPagesOnly)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::unique_ptr<QTemporaryDir> spooler;
    const QString script = QStringLiteral(TESSALY_SOURCE_DIR "/scripts/cups-test-server.sh");
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER")) {
        spooler = std::make_unique<QTemporaryDir>();
        QProcess start;
        start.start(script, {QStringLiteral("start"), spooler->path()});
        if (!start.waitForFinished(30000) || start.exitCode() != 0) {
            std::fprintf(stderr, "bench_print: no private spooler: %s\n", start.readAllStandardError().constData());
            return 1;
        }
        qputenv("CUPS_SERVER", start.readAllStandardOutput().trimmed());
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (spooler)
        QProcess::execute(script, {QStringLiteral("stop"), spooler->path()});
    return 0;
}
