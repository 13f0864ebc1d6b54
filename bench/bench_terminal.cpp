// The terminal window on a pseudo-terminal: our processor time per byte
// while a sign's stream arrives as fast as the kernel carries it (read,
// shown and painted), against 1.15 ms per byte on the line at 9,600 baud;
// and the processor share of a terminal left open with nothing arriving.
#include "bench/widgetbenchmarkmain.h"
#include "tests/support/pseudoterminal.h"
#include "tests/support/testenv.h"
#include "tools/terminalsession.h"
#include "tools/termwin.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <ctime>
#include <pty.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

using namespace tessaly;

namespace {

double cpuSeconds(clockid_t clock)
{
    timespec now {};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The processor time of the calling thread, in user space and in the kernel.
struct ThreadTimes {
    double user;
    double system;
};

ThreadTimes threadTimes()
{
    rusage usage {};
    getrusage(RUSAGE_THREAD, &usage);
    return {double(usage.ru_utime.tv_sec) + double(usage.ru_utime.tv_usec) / 1e6,
            double(usage.ru_stime.tv_sec) + double(usage.ru_stime.tv_usec) / 1e6};
}

double processCpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A sign's answers: text lines with the protocol's control bytes in them.
QByteArray signStream(qsizetype size)
{
    const QByteArray line = "\x01Z00\x02" "AAMESSAGE 0123456789 THE QUICK BROWN FOX \x1b" "b JUMPS\x04\r\n";
    QByteArray stream;
    while (stream.size() < size)
        stream += line;
    stream.truncate(size);
    return stream;
}

// The terminal window shown on COM3, a pseudo-terminal whose sign side the
// benchmark writes with blocking writes.
struct TerminalOnLine {
    TerminalOnLine()
    {
        char name[256] = {};
        if (::openpty(&master, &slave, name, nullptr, nullptr) != 0)
            return;
        // The port's lock file goes to the benchmark's folder, not the machine's.
        test::PseudoTerminal::KeepLocksIn(env);
        env.writeSettingsFile(QStringLiteral("ports.ini"),
                              QStringLiteral("[Ports]\nCOM3=%1\n").arg(QString::fromLocal8Bit(name)).toLocal8Bit());
        window.setPort(3, 9600);
        window.show();
        window.activateWindow();
        QCoreApplication::processEvents();
    }
    ~TerminalOnLine()
    {
        if (master >= 0)
            ::close(master);
        if (slave >= 0)
            ::close(slave);
    }
    bool isOpen() const { return window.session() && window.session()->isOpen(); }
    qint64 received() const { return window.session()->bytesReceived(); }

    test::TestEnv env;
    TTermWin window;
    int master = -1;
    int slave = -1;
};

void BM_TerminalDrinksAFastStream(benchmark::State &state)
{
    const qsizetype size = state.range(0);
    const QByteArray stream = signStream(size);
    double cpu = 0;
    double user = 0;
    double wall = 0;
    qint64 longestGapMs = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        TerminalOnLine terminal;
        if (!terminal.isOpen()) {
            state.SkipWithError("the port did not open");
            return;
        }
        const qint64 start = terminal.received();
        const double cpuStart = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        const ThreadTimes timesStart = threadTimes();
        QElapsedTimer elapsed;
        elapsed.start();
        std::thread writer([&] {
            qsizetype written = 0;
            while (written < stream.size()) {
                const ssize_t n = ::write(terminal.master, stream.constData() + written, size_t(stream.size() - written));
                if (n <= 0)
                    return;
                written += n;
            }
        });
        qint64 last = 0;
        while (terminal.received() - start < size) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            longestGapMs = std::max(longestGapMs, elapsed.elapsed() - last);
            last = elapsed.elapsed();
        }
        // The last paint too.
        QCoreApplication::processEvents();
        cpu += cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpuStart;
        user += threadTimes().user - timesStart.user;
        wall += double(elapsed.nsecsElapsed()) / 1e9;
        writer.join();
        bytes += size;
    }
    state.SetBytesProcessed(bytes);
    state.counters["cpu_us_per_byte"] = cpu / double(bytes) * 1e6;
    state.counters["user_us_per_byte"] = user / double(bytes) * 1e6;
    state.counters["wall_us_per_byte"] = wall / double(bytes) * 1e6;
    state.counters["longest_event_gap_ms"] = double(longestGapMs);
}

// Each byte alone, as they come at 9,600 baud: read, shown and painted
// before the next is written (the write is counted too).
void BM_TerminalByteByByte(benchmark::State &state)
{
    const QByteArray stream = signStream(state.range(0));
    double cpu = 0;
    double user = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        TerminalOnLine terminal;
        if (!terminal.isOpen()) {
            state.SkipWithError("the port did not open");
            return;
        }
        const double cpuStart = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        const ThreadTimes timesStart = threadTimes();
        for (const char byte : stream) {
            const qint64 before = terminal.received();
            if (::write(terminal.master, &byte, 1) != 1) {
                state.SkipWithError("the line took no byte");
                return;
            }
            while (terminal.received() == before)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            // And what that started (the screen is drawn on a short timer).
            QCoreApplication::processEvents();
        }
        cpu += cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpuStart;
        user += threadTimes().user - timesStart.user;
        bytes += stream.size();
    }
    state.SetBytesProcessed(bytes);
    state.counters["cpu_us_per_byte"] = cpu / double(bytes) * 1e6;
    // Without the kernel's share: the pseudo-terminal's own work for each
    // write and wake-up is counted on this thread too.
    state.counters["user_us_per_byte"] = user / double(bytes) * 1e6;
}

void BM_IdleWithTheWindowOpen(benchmark::State &state)
{
    constexpr int kWatchMs = 5000;
    double mainShare = 0;
    double processShare = 0;
    for (auto _ : state) {
        TerminalOnLine terminal;
        if (!terminal.isOpen()) {
            state.SkipWithError("the port did not open");
            return;
        }
        const double mainStart = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        const double processStart = processCpuSeconds();
        QEventLoop loop;
        QTimer::singleShot(kWatchMs, &loop, &QEventLoop::quit);
        loop.exec();
        mainShare += (cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - mainStart) / (kWatchMs / 1000.0);
        processShare += (processCpuSeconds() - processStart) / (kWatchMs / 1000.0);
    }
    state.counters["main_thread_share_of_a_core"] = mainShare / double(state.iterations());
    state.counters["process_share_of_a_core"] = processShare / double(state.iterations());
}

} // namespace

BENCHMARK(BM_TerminalDrinksAFastStream)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_TerminalByteByByte)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_IdleWithTheWindowOpen)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char **argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
