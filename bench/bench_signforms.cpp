// The forms of the sign and display commands: what creating one at start-up
// costs (the dialog alone: its controls wait for the first showing), and
// what making its controls costs when it is first shown.

#include "app/configdialog.h"
#include "app/datedlg1.h"
#include "app/fshdlg.h"
#include "app/getpassdlg.h"
#include "app/scrdlg.h"
#include "app/timedlg1.h"
#include "tools/numericdlg.h"
#include "tools/progratedialog.h"
#include "tools/staticdialog.h"

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

using namespace tessaly;

namespace {

template <typename Form>
void BM_Create(benchmark::State &state)
{
    QWidget owner;
    for (auto _ : state) {
        Form form(&owner);
        benchmark::DoNotOptimize(&form);
    }
}

template <typename Form>
void BM_CreateAndMakeControls(benchmark::State &state)
{
    QWidget owner;
    for (auto _ : state) {
        Form form(&owner);
        form.ensureBuilt();
        benchmark::DoNotOptimize(&form);
    }
}

#define FORM(Form)                                                                                                     \
    BENCHMARK_TEMPLATE(BM_Create, Form)->Unit(benchmark::kMicrosecond);                                                \
    BENCHMARK_TEMPLATE(BM_CreateAndMakeControls, Form)->Unit(benchmark::kMicrosecond)

FORM(TScrDlg);
FORM(TFshdlg);
FORM(TTimeDlg1);
FORM(TDateDlg1);
FORM(TGetPassDlg);
FORM(TConfigDialog);
FORM(TStaticDialog);
FORM(TNumericDlg);
FORM(TProgRateDialog);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
