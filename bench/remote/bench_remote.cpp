// The HTTP API under load, against the real main window (offscreen) on the
// demo configuration, its lines on pseudo-terminals:
// - GET /status: requests per second from one keep-alive client, with the
//   lateness of a 10 ms timer on the GUI thread meanwhile (how responsive
//   the console stays while it answers);
// - POST /scenes/1/recall: from the request's first byte written to the
//   first byte of the recall on the screens' line.
// The client runs on its own thread with blocking sockets; the console runs
// the event loop on the main thread, as it does in use.
#include "app/U1_main.h"
#include "app/source_list.h"
#include "config/clock.h"
#include "config/launcher.h"
#include "config/prompter.h"
#include "remote/remote_server.h"
#include "bench_support.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

const QByteArray Token = "bench-token-5d1f0a9c3e7b2468";

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// One pseudo-terminal: the console opens the slave, the bench reads the master.
struct Pty
{
    Pty()
    {
        master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        grantpt(master);
        unlockpt(master);
        slave = QString::fromLocal8Bit(ptsname(master));
        // Held open so the line stays up while the console reopens it.
        holder = open(ptsname(master), O_RDWR | O_NOCTTY);
        termios raw{};
        tcgetattr(holder, &raw);
        cfmakeraw(&raw);
        tcsetattr(holder, TCSANOW, &raw);
    }
    ~Pty()
    {
        close(holder);
        close(master);
    }
    // Everything that arrives until the line has been quiet for `quietMs`.
    void drain(int quietMs)
    {
        char buffer[4096];
        pollfd p{master, POLLIN, 0};
        while (poll(&p, 1, quietMs) > 0)
            if (read(master, buffer, sizeof buffer) <= 0)
                break;
    }
    // The monotonic time of the next byte's arrival, or -1 after `timeoutMs`.
    long long firstByteNs(int timeoutMs)
    {
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0)
            return -1;
        const long long at = monotonicNs();
        char byte;
        (void)read(master, &byte, 1);
        return at;
    }
    int master = -1;
    int holder = -1;
    QString slave;
};

struct Bench
{
    Bench()
    {
        const QDir built(QStringLiteral(QUELLIX_BUILT_APP_DIR));
        for (const QString &name : built.entryList(QDir::Files)) {
            if (name == QLatin1String("sys.ini") || name == QLatin1String("activity.log")
                || name.startsWith(QLatin1String("QUELLIX")))
                continue;
            QFile::copy(built.filePath(name), dir.filePath(name));
        }
        port = 0;
        {
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost, 0);
            port = probe.serverPort();
        }
        QFile ini(dir.filePath(QStringLiteral("sys.ini")));
        ini.open(QIODevice::WriteOnly);
        ini.write("[PORTS]\nCOM1=" + screens.slave.toLocal8Bit() + "\nCOM2=" + av.slave.toLocal8Bit()
                  + "\nCOM3=" + vga.slave.toLocal8Bit() + "\n\n[REMOTE]\nPORT="
                  + QByteArray::number(port) + "\nTOKEN=" + Token + "\n");
        ini.close();
        window = std::make_unique<TF1_main>(dir.path() + QLatin1Char('/'), prompter, clock, launcher);
        window->FormCreate();
        window->setSession({QStringLiteral("Administrator"), QString()});
        window->show();
        QApplication::processEvents();
    }

    QTemporaryDir dir;
    Pty screens, av, vga;
    quint16 port = 0;
    bench::StderrPrompter prompter{true};
    SystemClock clock;
    bench::NoLauncher launcher;
    std::unique_ptr<TF1_main> window;
};

Bench *rig = nullptr;

// Connected to the console, again if the server closed the connection.
bool ensureConnected(QTcpSocket &socket, quint16 port, int *connects)
{
    if (socket.state() == QAbstractSocket::ConnectedState)
        return true;
    socket.abort();
    socket.connectToHost(QHostAddress::LocalHost, port);
    ++*connects;
    return socket.waitForConnected(5000);
}

// One request, kept alive when the server keeps it; false when no whole
// 200 answer came.
bool roundTrip(QTcpSocket &socket, quint16 port, const QByteArray &request, int *connects)
{
    if (!ensureConnected(socket, port, connects))
        return false;
    socket.write(request);
    socket.waitForBytesWritten(5000);
    QByteArray answer;
    while (true) {
        const int end = answer.indexOf("\r\n\r\n");
        if (end >= 0) {
            const int at = answer.toLower().indexOf("content-length:");
            const int length = answer.mid(at + 15, answer.indexOf('\r', at) - at - 15).trimmed().toInt();
            if (answer.size() >= end + 4 + length)
                return answer.startsWith("HTTP/1.1 200");
        }
        if (!socket.waitForReadyRead(5000))
            return false;
        answer += socket.readAll();
    }
}

QByteArray request(const char *method, const char *path)
{
    return QByteArray(method) + ' ' + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer "
        + Token + "\r\nContent-Length: 0\r\n\r\n";
}

// Runs `client` on its own thread while the GUI thread's event loop runs,
// measuring how late a 10 ms timer fires meanwhile.
template<typename Client>
std::vector<double> runWithGui(Client client)
{
    std::vector<double> lateMs;
    std::atomic<bool> done{false};
    QThread *thread = QThread::create([&] {
        client();
        done = true;
    });
    QElapsedTimer clock;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        lateMs.push_back(std::max(0.0, clock.nsecsElapsed() / 1e6 - 10.0));
        clock.restart();
    });
    clock.start();
    tick.start();
    thread->start();
    while (!done)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    thread->wait();
    delete thread;
    return lateMs;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * (values.size() - 1) + 0.5))];
}

void BM_StatusRequests(benchmark::State &state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        long long elapsed = 0;
        int failures = 0;
        int connects = 0;
        const std::vector<double> late = runWithGui([&] {
            QTcpSocket socket;
            const QByteArray get = request("GET", "/api/v1/status");
            const long long start = monotonicNs();
            for (int i = 0; i < count; ++i)
                failures += roundTrip(socket, rig->port, get, &connects) ? 0 : 1;
            elapsed = monotonicNs() - start;
        });
        state.SetIterationTime(elapsed / 1e9);
        state.counters["requests_per_s"] = count / (elapsed / 1e9);
        state.counters["failed"] = failures;
        state.counters["connections"] = connects;
        state.counters["gui_timer_late_p99_ms"] = percentile(late, 0.99);
        state.counters["gui_timer_late_max_ms"] = percentile(late, 1.0);
    }
}

// The previous recall's bytes all out, the sender idle again.
void waitForQuietLines()
{
    rig->screens.drain(400);
    rig->av.drain(0);
    rig->vga.drain(0);
}

// Medians of the recalls' first bytes, and how late the GUI's timer got.
void reportFirstBytes(benchmark::State &state, const std::vector<double> &latencies, int failures,
                      const std::vector<double> &late)
{
    state.SetIterationTime(percentile(latencies, 0.5) / 1e3);
    state.counters["recalls"] = double(latencies.size());
    state.counters["failed"] = failures;
    state.counters["first_byte_p50_ms"] = percentile(latencies, 0.5);
    state.counters["first_byte_p99_ms"] = percentile(latencies, 0.99);
    state.counters["first_byte_max_ms"] = percentile(latencies, 1.0);
    state.counters["gui_timer_late_max_ms"] = percentile(late, 1.0);
}

void BM_RecallToFirstByte(benchmark::State &state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        std::vector<double> latencies;
        int failures = 0;
        const std::vector<double> late = runWithGui([&] {
            QTcpSocket socket;
            int connects = 0;
            const QByteArray post = request("POST", "/api/v1/scenes/1/recall");
            for (int i = 0; i < count; ++i) {
                waitForQuietLines();
                if (!ensureConnected(socket, rig->port, &connects)) {
                    ++failures;
                    continue;
                }
                const long long start = monotonicNs();
                socket.write(post);
                socket.flush();
                const long long first = rig->screens.firstByteNs(5000);
                if (first < 0) {
                    ++failures;
                    continue;
                }
                latencies.push_back((first - start) / 1e6);
                QByteArray answer;
                while (!answer.contains("}") && socket.waitForReadyRead(5000))
                    answer += socket.readAll();
                if (!answer.startsWith("HTTP/1.1 200"))
                    ++failures;
            }
        });
        reportFirstBytes(state, latencies, failures, late);
    }
}

// The same recall by the operator's gesture: scene 001 of the scene list
// dropped on the grid, for comparison.
void BM_GestureRecallToFirstByte(benchmark::State &state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        std::vector<double> latencies;
        int failures = 0;
        const std::vector<double> late = runWithGui([&] {
            for (int i = 0; i < count; ++i) {
                waitForQuietLines();
                const long long start = monotonicNs();
                QMetaObject::invokeMethod(rig->window.get(), [] {
                    TF1_main &w = *rig->window;
                    w.falist->setCurrentItem(w.falist->topLevelItem(0));
                    w.drawGrid1DragDrop(w.falist);
                });
                const long long first = rig->screens.firstByteNs(5000);
                if (first < 0)
                    ++failures;
                else
                    latencies.push_back((first - start) / 1e6);
            }
        });
        reportFirstBytes(state, latencies, failures, late);
    }
}

BENCHMARK(BM_StatusRequests)->Arg(5000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecallToFirstByte)->Arg(50)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GestureRecallToFirstByte)->Arg(50)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Bench b;
    rig = &b;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rig = nullptr;
    return 0;
}
