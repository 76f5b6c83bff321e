// How evenly the send timers pace commands on the wire. 200 one-byte nodes
// go through CommandSenders to a pseudo-terminal whose master side a reader
// thread timestamps (CLOCK_MONOTONIC). Reported per run:
//   mean_ratio  mean interval between arrivals / command_delay (aim 1 +- 1 %)
//   p99_dev_ms  99th percentile of |interval - command_delay| (aim <= 2 ms)
//   p50_dev_ms  its median
//   send_p99_dev_ms  the same for the moments the writes were handed to the
//               line, before the pty and the reader thread
//   max_dev_ms  the largest deviation seen
// Run: build/<dir>/bench/comm_pacing/bench_comm_pacing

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
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int NodeCount = 200;

class SilentPrompter : public Prompter
{
public:
    void message(const QString &text, const QString &, Icon) override
    {
        qWarning("%s", qUtf8Printable(text));
    }
    bool confirm(const QString &, const QString &) override { return true; }
};

double monotonicMs();

// The real line, noting when each write is handed to it: the send side's
// own pacing, apart from the delivery through the pty and the reader.
class StampedLine : public SerialPortLine
{
public:
    StampedLine(DeviceResolver resolver, std::vector<double> &stamps)
        : SerialPortLine(std::move(resolver)), m_stamps(stamps) {}
    void write(const QByteArray &bytes) override
    {
        m_stamps.push_back(monotonicMs());
        SerialPortLine::write(bytes);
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

double monotonicMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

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

// Arrival time of every byte read from the master, until `count` arrived
// or `stop` is set.
std::vector<double> readArrivals(int fd, int count, std::atomic<int> &arrived,
                                 const std::atomic<bool> &stop)
{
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

void BM_Pacing(benchmark::State &state)
{
    const int delay = int(state.range(0));
    const bool queued = state.range(1) != 0;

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

    std::vector<double> intervals;
    std::vector<double> sendIntervals;
    for (auto _ : state) {
        writes.clear();
        CommandNodeOwner &owner = senders.buildOwner();
        owner.freeAll();
        Tcommlinknode *head = nullptr, *tail = nullptr;
        for (int i = 0; i < NodeCount; ++i) {
            Tcommlinknode *n = owner.createNode(COMMNODE_PAYLOAD_BYTES, QByteArray(1, char(i)), 0);
            (tail ? tail->next : head) = n;
            tail = n;
        }
        senders.setBuiltHead(head);

        std::atomic<bool> stop{false};
        std::atomic<int> arrived{0};
        std::vector<double> arrivals;
        std::thread reader(
            [&] { arrivals = readArrivals(pty.master, NodeCount, arrived, stop); });
        const double start = monotonicMs();
        if (queued) {
            senders.enqueueBuiltList();
            senders.startQueuedSending(CommandSenders::QueueTimer::Timer1);
        } else {
            senders.startDirectSending();
        }
        // An idle event loop as in the program, the send timers firing in it;
        // a coarse check ends it once every byte is there.
        QEventLoop loop;
        const QDeadlineTimer deadline(qint64(NodeCount) * (delay + 5) + 2000);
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
        for (size_t i = 1; i < arrivals.size(); ++i)
            intervals.push_back(arrivals[i] - arrivals[i - 1]);
        for (size_t i = 1; i < writes.size(); ++i)
            sendIntervals.push_back(writes[i] - writes[i - 1]);
    }

    struct Figures
    {
        double meanRatio, p50, p99, max;
    };
    auto figures = [delay](const std::vector<double> &values) {
        double sum = 0;
        std::vector<double> deviations;
        for (double interval : values) {
            sum += interval;
            deviations.push_back(std::abs(interval - delay));
        }
        std::sort(deviations.begin(), deviations.end());
        auto percentile = [&](double p) {
            return deviations[size_t(std::ceil(p * double(deviations.size()))) - 1];
        };
        return Figures{sum / double(values.size()) / delay, percentile(0.5), percentile(0.99),
                       deviations.back()};
    };
    const Figures wire = figures(intervals);
    const Figures send = figures(sendIntervals);
    state.counters["mean_ratio"] = wire.meanRatio;
    state.counters["p50_dev_ms"] = wire.p50;
    state.counters["p99_dev_ms"] = wire.p99;
    state.counters["max_dev_ms"] = wire.max;
    state.counters["send_p99_dev_ms"] = send.p99;
    state.counters["intervals"] = double(intervals.size());
}

} // namespace

BENCHMARK(BM_Pacing)
    ->ArgNames({"delay_ms", "queued"})
    ->Args({100, 0})
    ->Args({100, 1})
    ->Args({20, 0})
    ->Args({20, 1})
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
