// The serial path's own cost and its processor use while output cannot
// drain, through TransmitSignData and the real sending status dialog on a
// pseudo-terminal.
#include "bench/widgetbenchmarkmain.h"
#include "link/commstat1.h"
#include "link/transmitsigndata.h"
#include "message/qeltglob.h"
#include "platform/clocktimer.h"
#include "platform/systemclock.h"
#include "platform/ui/operatorprompts.h"
#include "tests/support/pseudoterminal.h"
#include "tests/support/testenv.h"

#include <QDialog>

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <pthread.h>
#include <thread>

using namespace tessaly;

namespace {

// The real clock, except that the dialog's first tick comes at once: the
// 1 s before it is a fixed wait, not a cost of the path.
class ImmediateFirstTickClock : public SystemClock {
protected:
    void startTimer(ClockTimer *timer, int) override { SystemClock::startTimer(timer, 0); }
};

// Real modal dialogs; message boxes are answered at once and counted.
class QuietPrompts : public WidgetPrompts {
public:
    QuietPrompts() { SetPrompts(this); }
    ~QuietPrompts() override { SetPrompts(nullptr); }
    Answer message(QWidget *, Icon, Buttons, const QString &, const QString &) override
    {
        ++messages;
        return Answer::Ok;
    }
    int messages = 0;
};

double threadCpuSeconds(clockid_t clock)
{
    timespec now {};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

constexpr qsizetype kMessageBytes = 64999;

QByteArray signData(int length)
{
    QByteArray data;
    for (int i = 0; i < length; ++i)
        data.append(char(1 + i % 255));
    return data;
}

void BM_SerialPathPerByte(benchmark::State &state)
{
    test::TestEnv env;
    ImmediateFirstTickClock clock;
    SetProgramClock(&clock);
    QuietPrompts prompts;
    TCommStat1 dialog;
    CommStat1 = &dialog;
    CommSettings.CommPort = 1;
    CommSettings.CommBaud = 6;
    const QByteArray data = signData(int(kMessageBytes));
    double cpu = 0;
    double wall = 0;
    for (auto _ : state) {
        test::PseudoTerminal line;
        line.mapAs(env, 1);
        line.startReading();
        const double cpuStart = threadCpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        const auto wallStart = std::chrono::steady_clock::now();
        const bool failed = TransmitSignData(data.constData());
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        cpu += threadCpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpuStart;
        benchmark::DoNotOptimize(failed);
        state.PauseTiming();
        while (line.received().size() < data.size())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (line.stopReading() != data || failed || prompts.messages)
            state.SkipWithError("the data did not arrive whole");
        state.ResumeTiming();
    }
    const double bytes = double(state.iterations()) * double(data.size());
    state.SetBytesProcessed(int64_t(bytes));
    state.counters["cpu_us_per_byte"] = cpu / bytes * 1e6;
    state.counters["wall_us_per_byte"] = wall / bytes * 1e6;
    CommStat1 = nullptr;
    SetProgramClock(nullptr);
}
void BM_CpuWhileOutputCannotDrain(benchmark::State &state)
{
    test::TestEnv env;
    QuietPrompts prompts;
    TCommStat1 dialog;
    CommStat1 = &dialog;
    CommSettings.CommPort = 1;
    CommSettings.CommBaud = 6;
    const QByteArray data = signData(64999);
    constexpr double kWatchSeconds = 3.0;
    double share = 0;
    for (auto _ : state) {
        test::PseudoTerminal line; // nobody reads: the terminal's buffer fills and stays full
        line.mapAs(env, 1);
        clockid_t mainCpu {};
        pthread_getcpuclockid(pthread_self(), &mainCpu);
        std::thread watcher([&] {
            // The first tick comes after 1 s; the buffer is full soon after.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            const double start = threadCpuSeconds(mainCpu);
            std::this_thread::sleep_for(std::chrono::duration<double>(kWatchSeconds));
            share += (threadCpuSeconds(mainCpu) - start) / kWatchSeconds;
            // The line vanishes: the run ends.
            line.closeMaster();
        });
        TransmitSignData(data.constData());
        watcher.join();
    }
    state.counters["cpu_share_of_a_core"] = share / double(state.iterations());
    CommStat1 = nullptr;
}

} // namespace

BENCHMARK(BM_SerialPathPerByte)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_CpuWhileOutputCannotDrain)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char **argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
