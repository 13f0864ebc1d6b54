// The serial path through TransmitSignData and the real sending status
// dialog: on an emulated UART line at 9,600 baud, elapsed time against the
// line time and processor use per byte; on a pseudo-terminal, the write
// path alone (its output queue always reads empty); and processor use while
// output cannot drain. The IP list to five loopback signs that never end
// the connection, against the pacing's n x (5 + d / 101) s.
#include "bench/widgetbenchmarkmain.h"
#include "link/commstat1.h"
#include "link/transmitsigndata.h"
#include "message/qeltglob.h"
#include "platform/clocktimer.h"
#include "platform/systemclock.h"
#include "platform/ui/operatorprompts.h"
#include "tests/link/signlistener.h"
#include "tests/support/emulatedserialline.h"
#include "tests/support/faketcpclient.h"
#include "tests/support/pseudoterminal.h"
#include "tests/support/testenv.h"

#include <QDialog>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>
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

// Settings in a temporary folder, the clock with its first tick at once, a
// quiet operator; the sending dialog is installed for the rig's lifetime.
struct Rig {
    explicit Rig(TCommStat1 &dialog)
    {
        SetProgramClock(&clock);
        CommStat1 = &dialog;
    }
    ~Rig()
    {
        CommStat1 = nullptr;
        SetProgramClock(nullptr);
    }
    test::TestEnv env;
    ImmediateFirstTickClock clock;
    QuietPrompts prompts;
};

void BM_SerialPathPerByte(benchmark::State &state)
{
    TCommStat1 dialog;
    Rig rig(dialog);
    test::TestEnv &env = rig.env;
    QuietPrompts &prompts = rig.prompts;
    CommSettings.CommPort = 1;
    CommSettings.CommBaud = 6;
    const QByteArray data = signData(int(kMessageBytes));
    double cpu = 0;
    double wall = 0;
    for (auto _ : state) {
        test::PseudoTerminal line;
        line.mapAs(env, 1);
        line.startReading();
        const double cpuStart = threadCpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const auto wallStart = std::chrono::steady_clock::now();
        const bool failed = TransmitSignData(data.constData());
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        cpu += threadCpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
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
    state.SetLabel("pty queue always reads empty: write path only; cpu includes the reader");
}

// 2,000 bytes at 9,600 baud, 2 stop bits, on a line that keeps each byte
// queued until its last stop bit has gone out.
void BM_SerialLineRate(benchmark::State &state)
{
    test::EmulatedSerialLine line;
    test::FakeTcpClient client;
    TCommStat1 dialog(line, client);
    Rig rig(dialog);
    CommSettings.CommPort = 1;
    CommSettings.CommBaud = 6;
    const QByteArray data = signData(2000);
    double cpu = 0;
    double wall = 0;
    double lineTime = 0;
    double longestGap = 0;
    double busy = 0;
    for (auto _ : state) {
        const double cpuStart = threadCpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const auto wallStart = std::chrono::steady_clock::now();
        const bool failed = TransmitSignData(data.constData());
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        cpu += threadCpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
        lineTime += std::chrono::duration<double>(line.byteTime() * data.size()).count();
        longestGap = std::max(longestGap, std::chrono::duration<double>(line.longestGap()).count());
        busy += std::chrono::duration<double>(line.busySpan()).count();
        if (line.sent() != data || failed || rig.prompts.messages || line.writesWhileQueued())
            state.SkipWithError("the data did not go out whole, a byte at a time");
    }
    const double bytes = double(state.iterations()) * double(data.size());
    state.counters["ratio_to_line_time"] = wall / lineTime;
    state.counters["busy_ratio"] = busy / lineTime;
    state.counters["cpu_us_per_byte"] = cpu / bytes * 1e6;
    state.counters["longest_gap_us"] = longestGap * 1e6;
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

// Five signs that read everything and never end the connection, 300 bytes each.
void BM_IPListFiveSilentSigns(benchmark::State &state)
{
    TCommStat1 dialog;
    Rig rig(dialog);
    CommSettings.CommPort = 10;
    constexpr int kBytes = 300;
    const QByteArray data = signData(kBytes);
    double wall = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<test::SignListener>> signs;
        quint16 port = 0;
        QStringList addresses;
        for (int i = 0; i < 5; ++i) {
            addresses << QStringLiteral("127.0.0.%1").arg(2 + i);
            signs.push_back(std::make_unique<test::SignListener>(addresses.last(), port));
            signs.back()->setEnding(test::SignListener::Ending::Never);
            port = signs.back()->port();
        }
        dialog.status().setSignPort(port);
        CommSettings.IPList = addresses;
        const auto wallStart = std::chrono::steady_clock::now();
        TransmitSignData(data.constData());
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        for (const auto &sign : signs) {
            if (sign->connections().size() != 1 || sign->connections().first().received() != data)
                state.SkipWithError("a sign did not get the data");
        }
    }
    const double paced = 5.0 * (5 + kBytes / 101);
    state.counters["seconds"] = wall / double(state.iterations());
    state.counters["ratio_to_pacing"] = wall / double(state.iterations()) / paced;
}

} // namespace

BENCHMARK(BM_SerialLineRate)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_IPListFiveSilentSigns)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_SerialPathPerByte)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_CpuWhileOutputCannotDrain)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char **argv)
{
    std::printf("Note: a pseudo-terminal's output queue always reads empty, so BM_SerialPathPerByte measures only "
                "the write path; BM_SerialLineRate's emulated line keeps each byte queued for its line time.\n");
    return RunWidgetBenchmarks(argc, argv);
}
