// Start-up of the console up to the login dialog, against a Qt program that
// only shows an empty dialog (the floor), for the demo configuration and the
// largest one (32 x 32 wall, 999 scenes): each run is a fresh process on the
// offscreen platform; wall time to the dialog and peak RSS (wait4) per run.
// A second floor shows one line of text in its dialog: the fixed cost of
// starting the font system, which the login dialog cannot avoid.
// Also the repaint of a 32 x 32 wall grid.
#include "config/runtime_model.h"
#include "large_config.h"
#include "wall/picture_grid.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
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
std::map<std::string, std::pair<double, double>> g_means; // time, RSS per case

void copyDemo(const QString &target)
{
    const QDir demo(QStringLiteral(QUELLIX_DEMO_DIR));
    for (const QString &name : demo.entryList(QDir::Files))
        if (name != QLatin1String("CMakeLists.txt"))
            QFile::copy(demo.filePath(name), QDir(target).filePath(name));
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Medians, since other work on the machine makes single runs jump.
void runCase(benchmark::State &state, const std::string &name, const std::string &program,
             const std::string &appDir)
{
    std::vector<double> times, rsses, exits;
    for (auto _ : state) {
        const ChildRun run = spawn(program, appDir);
        if (!run.ok) {
            state.SkipWithError("child failed");
            return;
        }
        state.SetIterationTime(run.shownSeconds);
        times.push_back(run.shownSeconds);
        rsses.push_back(run.maxRssMiB);
        exits.push_back(run.exitSeconds);
    }
    const double time = median(times);
    const double rss = median(rsses);
    g_means[name] = {time, rss};
    state.counters["to_dialog_ms"] = time * 1000;
    state.counters["to_exit_ms"] = median(exits) * 1000;
    state.counters["peak_rss_MiB"] = rss;
    const auto floor = g_means.find("floor");
    if (floor != g_means.end() && name != "floor") {
        state.counters["time_vs_floor"] = time / floor->second.first;
        state.counters["rss_vs_floor"] = rss / floor->second.second;
    }
    const auto labelled = g_means.find("floor_label");
    if (labelled != g_means.end() && name != "floor" && name != "floor_label") {
        state.counters["time_vs_label_floor"] = time / labelled->second.first;
        state.counters["rss_vs_label_floor"] = rss / labelled->second.second;
    }
}

void BM_StartupFloor(benchmark::State &state)
{
    runCase(state, "floor", QUELLIX_FLOOR_CHILD, std::string());
}

void BM_StartupFloorWithLabel(benchmark::State &state)
{
    runCase(state, "floor_label", QUELLIX_FLOOR_CHILD, "label");
}

void BM_StartupDemo(benchmark::State &state)
{
    runCase(state, "demo", QUELLIX_CONSOLE_CHILD, g_demoDir->path().toStdString());
}

void BM_StartupLarge(benchmark::State &state)
{
    runCase(state, "large", QUELLIX_CONSOLE_CHILD, g_largeDir->path().toStdString());
}

// A 32 x 32 wall with every cell captioned and some blocks spliced.
void BM_GridRepaint32x32(benchmark::State &state)
{
    RuntimeModel model;
    model.monitor.row = model.monitor.col = 32;
    model.units.resize(32 * 32);
    for (int i = 0; i < model.units.size(); ++i) {
        Tmonitor_jz &u = model.units[i];
        u.no = i + 1;
        u.av_show = i + 1;
        u.vga_show = i + 1;
        u.caption = QStringLiteral("%1_AV矩阵的输入通道").arg(i % 1024 + 1, 3, 10, QLatin1Char('0'));
        u.spliced = (i / 32) % 4 < 2;
        u.edge_left = i % 2 == 0;
        u.edge_top = (i / 32) % 2 == 0;
        u.edge_right = i % 2 == 1;
        u.edge_bottom = (i / 32) % 2 == 1;
    }
    tpictureGrid grid;
    grid.setRuntimeModel(&model);
    grid.setGridSize(32, 32);
    const int cellWidth = int(state.range(0));
    const int cellHeight = int(state.range(1));
    grid.setCellSize(cellWidth, cellHeight);
    grid.resize(grid.gridExtent());
    QImage target(grid.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        grid.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["px"] = double(grid.width()) * grid.height();
}

} // namespace

BENCHMARK(BM_StartupFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_StartupFloorWithLabel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_StartupDemo)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_StartupLarge)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
// The designed grid (687 x 442) and a full-HD window's grid.
BENCHMARK(BM_GridRepaint32x32)->Args({19, 11})->Args({40, 24})->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Every child and the grid run on the offscreen platform.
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
