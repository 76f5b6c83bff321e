// A scene recall on the largest configuration (32 x 32 wall, 999 scenes of
// 16 windows): the main window as the console builds it, its serial lines on
// pseudo-terminals, the real nodeprep.so and protocol driver, command_delay
// 20 ms. Each iteration drops a scene of the scene list on the grid and
// measures, on the GUI thread's own CPU clock, the time from the drop to the
// moment the first byte arrives on a line's master side (a reader thread
// samples the GUI thread's clock when it sees it). The floor is one
// command_delay: vs_command_delay = recall CPU time / 20 ms.
//
// Run: build/bench/bench/app/bench_recall (QT_QPA_PLATFORM=offscreen).
#include "app/U1_main.h"
#include "app/source_list.h"
#include "comm/senders.h"
#include "config/clock.h"
#include "config/launcher.h"
#include "config/prompter.h"
#include "large_config.h"
#include "bench_support.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <stdlib.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int CommandDelayMs = 20;

struct Pty
{
    int master = -1;
    QString slave;
    Pty()
    {
        master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
            qFatal("no pseudo-terminal");
        slave = QString::fromLocal8Bit(ptsname(master));
    }
    ~Pty() { ::close(master); }
};

// Drains the masters; once armed, notes the GUI thread's CPU clock and the
// monotonic clock at the first byte that arrives.
class FirstByteWatch
{
public:
    // Constructed on the GUI thread, whose event loop it wakes.
    FirstByteWatch(std::vector<int> masters, clockid_t guiClock)
        : m_masters(std::move(masters)), m_guiClock(guiClock),
          m_guiDispatcher(QAbstractEventDispatcher::instance()), m_thread([this] { run(); })
    {
    }
    ~FirstByteWatch()
    {
        m_stop = true;
        m_thread.join();
    }
    void arm()
    {
        m_seen = false;
        m_armed = true;
    }
    bool seen() const { return m_seen; }
    double guiCpuMs() const { return m_guiCpuMs; }
    double wallMs() const { return m_wallMs; }

private:
    void run()
    {
        std::vector<pollfd> fds;
        for (int m : m_masters)
            fds.push_back({m, POLLIN, 0});
        char buffer[4096];
        while (!m_stop) {
            if (poll(fds.data(), fds.size(), 50) <= 0)
                continue;
            bool got = false;
            for (const pollfd &p : fds)
                if ((p.revents & POLLIN) && ::read(p.fd, buffer, sizeof buffer) > 0)
                    got = true;
            if (got && m_armed && !m_seen) {
                m_guiCpuMs = bench::clockMs(m_guiClock);
                m_wallMs = bench::clockMs(CLOCK_MONOTONIC);
                m_armed = false;
                m_seen = true;
                m_guiDispatcher->wakeUp();
            }
        }
    }

    std::vector<int> m_masters;
    clockid_t m_guiClock;
    QAbstractEventDispatcher *m_guiDispatcher;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_armed{false};
    std::atomic<bool> m_seen{false};
    std::atomic<double> m_guiCpuMs{0};
    std::atomic<double> m_wallMs{0};
    std::thread m_thread;
};

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Waits in the event loop as the console does, asleep until an event comes:
// a loop that polled would put its own spinning on the GUI thread's clock.
// The watch wakes the loop when it sees the first byte; a timer ends the
// wait at the latest after timeoutMs.
void waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    QTimer limit;
    limit.setSingleShot(true);
    limit.start(timeoutMs);
    while (!done() && timer.elapsed() < timeoutMs)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void BM_SceneRecall16(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString appDir = dir.path() + QLatin1Char('/');
    for (const char *name : {"nodeprep.so", "AVmatrix.so", "VGAmatrix.so"})
        QFile::copy(QStringLiteral(QUELLIX_APP_DIR "/") + QLatin1String(name),
                    appDir + QLatin1String(name));
    // The large configuration on the sample drivers, at 20 ms a command.
    QByteArray cfg = makeLargeConfig();
    cfg.replace("prot=\"demo_av\"", "prot=\"AVmatrix\"");
    cfg.replace("command_delay=\"100\"", "command_delay=\"20\"");
    writeFile(appDir + QStringLiteral("cfg_ch.xml"), cfg);
    // The wall on COM1, the AV and VGA matrices share COM2.
    Pty screens, matrices;
    writeFile(appDir + QStringLiteral("sys.ini"),
              QStringLiteral("[PORTS]\nCOM1=%1\nCOM2=%2\n").arg(screens.slave, matrices.slave).toUtf8());

    clockid_t guiClock;
    pthread_getcpuclockid(pthread_self(), &guiClock);
    FirstByteWatch watch({screens.master, matrices.master}, guiClock);

    bench::StderrPrompter prompter;
    bench::NoLauncher launcher;
    SystemClock clock;
    TF1_main main(appDir, prompter, clock, launcher);
    main.FormCreate();
    main.resize(1920, 1080);
    main.show();
    QApplication::processEvents();
    if (main.senders().interval() != CommandDelayMs) {
        state.SkipWithError("command_delay is not 20 ms");
        return;
    }

    std::vector<double> cpuMs, wallMs, handlerMs;
    int scene = 0;
    for (auto _ : state) {
        // Whatever the last recall queued has gone out.
        waitUntil([&] { return main.senders().sendCursor() == nullptr; }, 30000);
        waitUntil([] { return false; }, 3 * CommandDelayMs);
        main.falist->setCurrentItem(main.falist->topLevelItem(scene++ * 97 % 999));
        watch.arm();
        const double cpu0 = bench::clockMs(CLOCK_THREAD_CPUTIME_ID);
        const double wall0 = bench::clockMs(CLOCK_MONOTONIC);
        main.drawGrid1DragDrop(main.falist);
        handlerMs.push_back(bench::clockMs(CLOCK_THREAD_CPUTIME_ID) - cpu0);
        waitUntil([&] { return watch.seen(); }, 5000);
        if (!watch.seen()) {
            state.SkipWithError("nothing arrived on the lines");
            return;
        }
        cpuMs.push_back(watch.guiCpuMs() - cpu0);
        wallMs.push_back(watch.wallMs() - wall0);
        state.SetIterationTime((watch.guiCpuMs() - cpu0) / 1e3);
    }
    const double cpu = bench::median(cpuMs);
    state.counters["drop_to_first_byte_cpu_ms"] = cpu;
    state.counters["drop_to_first_byte_wall_ms"] = bench::median(wallMs);
    // Of the CPU time, the drop's handler (the recall itself); the rest is
    // the repaint that follows and the send timer's first tick.
    state.counters["drop_handler_cpu_ms"] = bench::median(handlerMs);
    // The first recall after the start is also the first save of the run,
    // which prints every part of the file, and the first to read a scene's
    // windows.
    if (!cpuMs.empty()) {
        state.counters["first_drop_to_first_byte_cpu_ms"] = cpuMs.front();
        state.counters["first_drop_handler_cpu_ms"] = handlerMs.front();
    }
    state.counters["command_delay_ms"] = CommandDelayMs;
    state.counters["vs_command_delay"] = cpu / CommandDelayMs;
}

} // namespace

BENCHMARK(BM_SceneRecall16)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

QUELLIX_WIDGET_BENCHMARK_MAIN()
