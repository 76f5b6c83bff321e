// How the send timers pace commands on the wire. 200 one-byte nodes go
// through CommandSenders to a pseudo-terminal whose master side a reader
// thread timestamps (CLOCK_MONOTONIC; real-time priority when allowed, so
// that the measuring side is not what runs late). Senders: Timer4 alone
// (direct), Timer1 alone (queued), or both at once, half the nodes each.
// With load=1 two busy processes run beside it for the whole run.
//
// What it aims for: no short gap at all (send_short_gaps 0, send_min_gap_ms
// at least command_delay, whatever the load), and the 99th percentile of
// lateness (interval - command_delay) at most 2 ms on a quiet machine.
//
// Reported per run, for the arrivals on the pty's master side and (send_*)
// for the moments the writes had been handed to the device:
//   min_gap_ms   shortest interval between two consecutive writes
//   short_gaps   intervals shorter than command_delay
//   p50_late_ms, p99_late_ms  median and 99th percentile of lateness
//   max_late_ms  the latest one
//   mean_ratio   mean interval / command_delay
// The kernel hands what was written to a pty over to its master side from a
// worker thread, which a loaded machine delays by a few milliseconds now and
// then; the arrivals can then show a short gap between writes that left a
// full interval apart. The send_* figures are the senders' own pacing.
// Run: build/bench/bench/comm_pacing/bench_comm_pacing

#include "comm/command_list.h"
#include "comm/senders.h"
#include "comm/serial_channels.h"
#include "comm/serial_port_line.h"
#include "config/prompter.h"
#include "config/runtime_model.h"
#include "config/sys_ini.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/wait.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int NodeCount = 200;

enum class Senders { Direct = 0, Queued = 1, Both = 2 };

class SilentPrompter : public Prompter
{
public:
    void message(const QString &text, const QString &, Icon) override
    {
        qWarning("%s", qUtf8Printable(text));
    }
    bool confirm(const QString &, const QString &) override { return true; }
};

double monotonicMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// The real line, noting when each write has been handed to the device: the
// send side's own pacing, apart from the delivery through the pty and the
// reader.
class StampedLine : public SerialPortLine
{
public:
    StampedLine(DeviceResolver resolver, std::vector<double> &stamps)
        : SerialPortLine(std::move(resolver)), m_stamps(stamps) {}
    void write(const QByteArray &bytes) override
    {
        SerialPortLine::write(bytes);
        m_stamps.push_back(monotonicMs());
    }

private:
    std::vector<double> &m_stamps;
};

class StampedFactory : public SerialLineFactory
{
public:
    StampedFactory(SysIni ini, std::vector<double> &stamps) : m_ini(std::move(ini)), m_stamps(stamps) {}
    std::unique_ptr<SerialLine> create() override
    {
        const SysIni ini = m_ini;
        return std::make_unique<StampedLine>([ini](int port) { return ini.portDevice(port); },
                                             m_stamps);
    }

private:
    SysIni m_ini;
    std::vector<double> &m_stamps;
};

struct Pty
{
    int master = -1;
    int slave = -1; // kept open so the master never reads end-of-file
    QString path;
    Pty()
    {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        char name[256] = {};
        if (master < 0 || grantpt(master) || unlockpt(master) || ptsname_r(master, name, sizeof name))
            std::abort();
        slave = ::open(name, O_RDWR | O_NOCTTY);
        path = QString::fromLocal8Bit(name);
    }
    ~Pty()
    {
        ::close(master);
        ::close(slave);
    }
};

// Two processes that spin until this object goes away.
class BusyLoad
{
public:
    explicit BusyLoad(bool on)
    {
        for (int i = 0; on && i < 2; ++i) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                volatile unsigned long spins = 0;
                for (;;)
                    spins = spins + 1;
            }
            if (pid > 0)
                m_pids.push_back(pid);
        }
    }
    ~BusyLoad()
    {
        for (pid_t pid : m_pids) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }

private:
    std::vector<pid_t> m_pids;
};

// Arrival time of every byte read from the master, until `count` arrived
// or `stop` is set.
std::vector<double> readArrivals(int fd, int count, std::atomic<int> &arrived,
                                 const std::atomic<bool> &stop, std::atomic<bool> &realTime)
{
    sched_param param{};
    param.sched_priority = 10;
    realTime = pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;
    std::vector<double> times;
    times.reserve(size_t(count));
    char buffer[256];
    while (int(times.size()) < count && !stop) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0)
            continue;
        const double now = monotonicMs();
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        for (ssize_t i = 0; i < n; ++i)
            times.push_back(now);
        arrived = int(times.size());
    }
    return times;
}

Tcommlinknode *buildChain(CommandNodeOwner &owner, int first, int count)
{
    Tcommlinknode *head = nullptr, *tail = nullptr;
    for (int i = first; i < first + count; ++i) {
        Tcommlinknode *n = owner.createNode(COMMNODE_PAYLOAD_BYTES, QByteArray(1, char(i)), 0);
        (tail ? tail->next : head) = n;
        tail = n;
    }
    return head;
}

struct Figures
{
    double minGap = 0, shortGaps = 0, p50Late = 0, p99Late = 0, maxLate = 0, meanRatio = 0;
};

Figures figures(const std::vector<double> &stamps, int delay)
{
    Figures f;
    std::vector<double> late;
    for (size_t i = 1; i < stamps.size(); ++i) {
        const double gap = stamps[i] - stamps[i - 1];
        late.push_back(gap - delay);
        if (gap < delay)
            f.shortGaps += 1;
    }
    if (late.empty())
        return f;
    std::sort(late.begin(), late.end());
    auto percentile = [&](double p) { return late[size_t(std::ceil(p * double(late.size()))) - 1]; };
    f.minGap = late.front() + delay;
    f.p50Late = percentile(0.5);
    f.p99Late = percentile(0.99);
    f.maxLate = late.back();
    f.meanRatio = (stamps.back() - stamps.front()) / double(late.size()) / delay;
    return f;
}

void report(benchmark::State &state, const char *prefix, const Figures &f)
{
    const std::string p(prefix);
    state.counters[p + "min_gap_ms"] = f.minGap;
    state.counters[p + "short_gaps"] = f.shortGaps;
    state.counters[p + "p50_late_ms"] = f.p50Late;
    state.counters[p + "p99_late_ms"] = f.p99Late;
    state.counters[p + "max_late_ms"] = f.maxLate;
    if (!*prefix)
        state.counters["mean_ratio"] = f.meanRatio;
}

void BM_Pacing(benchmark::State &state)
{
    const int delay = int(state.range(0));
    const auto senderMode = Senders(state.range(1));
    const bool loaded = state.range(2) != 0;

    QTemporaryDir dir;
    Pty pty;
    QFile ini(dir.filePath(QStringLiteral("sys.ini")));
    if (!ini.open(QIODevice::WriteOnly))
        std::abort();
    ini.write("[PORTS]\nCOM1=" + pty.path.toUtf8() + "\n");
    ini.close();

    SilentPrompter prompter;
    SerialChannels channels;
    Tmonitor wall;
    wall.screen_port = wall.av_port = wall.vga_port = 1;
    wall.enable = true;
    wall.screen_baud = QStringLiteral("115200");
    std::vector<double> writes;
    StampedFactory factory(SysIni(dir.path()), writes);
    channels.open(wall, factory, prompter);
    CommandSenders senders(dir.path(), channels, prompter);
    senders.setInterval(delay);

    std::vector<double> arrivals;
    std::atomic<bool> realTime{false};
    for (auto _ : state) {
        writes.clear();
        CommandNodeOwner &owner = senders.buildOwner();
        owner.freeAll();
        // Direct nodes go through the built list, queued ones through copies.
        const int direct = senderMode == Senders::Direct ? NodeCount
                           : senderMode == Senders::Both ? NodeCount / 2
                                                         : 0;
        Tcommlinknode *directHead = buildChain(owner, 0, direct);
        if (direct < NodeCount) {
            senders.setBuiltHead(buildChain(owner, direct, NodeCount - direct));
            senders.enqueueBuiltList();
        }
        senders.setBuiltHead(directHead);

        BusyLoad load(loaded);
        std::atomic<bool> stop{false};
        std::atomic<int> arrived{0};
        std::thread reader(
            [&] { arrivals = readArrivals(pty.master, NodeCount, arrived, stop, realTime); });
        const double start = monotonicMs();
        if (senderMode != Senders::Direct)
            senders.startQueuedSending(CommandSenders::QueueTimer::Timer1);
        if (senderMode != Senders::Queued)
            senders.startDirectSending();
        // An idle event loop as in the program, the send timers firing in it;
        // a coarse check ends it once every byte is there.
        QEventLoop loop;
        const QDeadlineTimer deadline(qint64(NodeCount) * (delay + 20) + 5000);
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            if (arrived == NodeCount || deadline.hasExpired())
                loop.quit();
        });
        check.start(50);
        loop.exec();
        stop = true;
        reader.join();
        state.SetIterationTime((monotonicMs() - start) / 1e3);
        if (int(arrivals.size()) != NodeCount) {
            state.SkipWithError("not every node arrived");
            return;
        }
    }
    report(state, "", figures(arrivals, delay));
    report(state, "send_", figures(writes, delay));
    state.counters["reader_rt"] = realTime ? 1 : 0;
}

} // namespace

BENCHMARK(BM_Pacing)
    ->ArgNames({"delay_ms", "senders", "load"})
    ->Args({100, int(Senders::Direct), 0})
    ->Args({100, int(Senders::Queued), 0})
    ->ArgsProduct({{20}, {int(Senders::Direct), int(Senders::Queued), int(Senders::Both)}, {0, 1}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
