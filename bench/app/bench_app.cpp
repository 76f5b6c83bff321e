// Start-up of the console up to the login dialog, against the floor: a Qt
// program that only shows a dialog with one line of Chinese text (the font
// system's start-up, which the login dialog cannot avoid either). Each run
// is a fresh process on the offscreen platform; wall time from the spawn to
// the dialog shown, and peak RSS (wait4). The console and the floor are
// spawned in turns, one pair per iteration, so that other work on the
// machine weighs on both alike; medians, and their ratios:
//   time_vs_floor, rss_vs_floor   the console over the one-label floor.
// For the demo configuration and the largest one (32 x 32 wall, 999 scenes).
#include "large_config.h"
#include "bench_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace {

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

struct ChildRun
{
    double shownSeconds = 0; // spawn to the dialog shown
    double exitSeconds = 0;  // spawn to the process gone
    double maxRssMiB = 0;
    bool ok = false;
};

ChildRun spawn(const std::string &program, const std::string &argument)
{
    ChildRun run;
    int fds[2];
    if (pipe(fds) != 0)
        return run;
    const long long start = monotonicNs();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        if (argument.empty())
            execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
        else
            execl(program.c_str(), program.c_str(), argument.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string out;
    char buffer[256];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, size_t(n));
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const long long end = monotonicNs();
    const long long shown = std::atoll(out.c_str());
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && shown > start;
    run.shownSeconds = double(shown - start) / 1e9;
    run.exitSeconds = double(end - start) / 1e9;
    run.maxRssMiB = double(usage.ru_maxrss) / 1024.0;
    return run;
}

QTemporaryDir *g_demoDir = nullptr;
QTemporaryDir *g_largeDir = nullptr;

void copyDemo(const QString &target)
{
    const QDir demo(QStringLiteral(QUELLIX_DEMO_DIR));
    for (const QString &name : demo.entryList(QDir::Files))
        if (name != QLatin1String("CMakeLists.txt"))
            QFile::copy(demo.filePath(name), QDir(target).filePath(name));
}

void runPair(benchmark::State &state, const std::string &appDir)
{
    std::vector<double> times, rsses, exits, floorTimes, floorRsses;
    for (auto _ : state) {
        const ChildRun floor = spawn(QUELLIX_FLOOR_CHILD, "label");
        const ChildRun run = spawn(QUELLIX_CONSOLE_CHILD, appDir);
        if (!run.ok || !floor.ok) {
            state.SkipWithError("child failed");
            return;
        }
        state.SetIterationTime(run.shownSeconds);
        times.push_back(run.shownSeconds);
        rsses.push_back(run.maxRssMiB);
        exits.push_back(run.exitSeconds);
        floorTimes.push_back(floor.shownSeconds);
        floorRsses.push_back(floor.maxRssMiB);
    }
    const double time = bench::median(times), rss = bench::median(rsses);
    const double floorTime = bench::median(floorTimes), floorRss = bench::median(floorRsses);
    state.counters["to_dialog_ms"] = time * 1000;
    state.counters["to_exit_ms"] = bench::median(exits) * 1000;
    state.counters["peak_rss_MiB"] = rss;
    state.counters["floor_to_dialog_ms"] = floorTime * 1000;
    state.counters["floor_peak_rss_MiB"] = floorRss;
    state.counters["time_vs_floor"] = time / floorTime;
    state.counters["rss_vs_floor"] = rss / floorRss;
}

void BM_StartupDemo(benchmark::State &state)
{
    runPair(state, g_demoDir->path().toStdString());
}

void BM_StartupLarge(benchmark::State &state)
{
    runPair(state, g_largeDir->path().toStdString());
}

} // namespace

BENCHMARK(BM_StartupDemo)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_StartupLarge)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

int main(int argc, char **argv)
{
    // Every child runs on the offscreen platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir demo, large;
    copyDemo(demo.path());
    copyDemo(large.path());
    {
        QFile cfg(QDir(large.path()).filePath(QStringLiteral("cfg_ch.xml")));
        const QByteArray bytes = makeLargeConfig();
        if (!cfg.open(QIODevice::WriteOnly | QIODevice::Truncate) || cfg.write(bytes) != bytes.size())
            return 1;
    }
    g_demoDir = &demo;
    g_largeDir = &large;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
