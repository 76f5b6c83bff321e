// Loading and saving the largest configuration the console is built for, and
// the floor a save cannot beat: writing and syncing as many bytes in the same
// directory. QUELLIX_BENCH_DIR chooses the directory (default: the system's
// temporary directory); compare save with the floor, not with the numbers of
// another disk.
//
// BM_SaveVsFloor takes both in turns in the same run: save, then the floor,
// one pair per iteration; medians of wall time (the sync is the disk's), and
// the save's CPU time on its own thread.
#include "config/config_document.h"
#include "large_config.h"
#include "bench_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

namespace {

struct Workspace
{
    QTemporaryDir dir;
    QString file;
    QByteArray bytes;

    Workspace()
        : dir(QDir(qEnvironmentVariableIsEmpty("QUELLIX_BENCH_DIR")
                       ? QDir::tempPath()
                       : qEnvironmentVariable("QUELLIX_BENCH_DIR"))
                  .filePath(QStringLiteral("bench_config-XXXXXX")))
    {
        file = dir.filePath(QStringLiteral("cfg_ch.xml"));
        bytes = makeLargeConfig();
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(file));
    }
};

Workspace &workspace()
{
    static Workspace w;
    return w;
}

void BM_Load(benchmark::State &state)
{
    Workspace &w = workspace();
    for (auto _ : state) {
        auto doc = ConfigDocument::load(w.file);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(state.iterations() * w.bytes.size());
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

// As the console loads it: the scenes' windows kept as text.
ConfigLoadOptions scenesKept()
{
    ConfigLoadOptions options;
    options.lazyContainer = QStringLiteral("/info/预设方案");
    return options;
}

void BM_Load_ScenesKept(benchmark::State &state)
{
    Workspace &w = workspace();
    for (auto _ : state) {
        auto doc = ConfigDocument::load(w.file, scenesKept());
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(state.iterations() * w.bytes.size());
}
BENCHMARK(BM_Load_ScenesKept)->Unit(benchmark::kMillisecond);

void BM_Serialize(benchmark::State &state)
{
    Workspace &w = workspace();
    const auto doc = ConfigDocument::load(w.file);
    for (auto _ : state) {
        QByteArray bytes = doc->serialize();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * w.bytes.size());
}
BENCHMARK(BM_Serialize)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State &state)
{
    Workspace &w = workspace();
    const auto doc = ConfigDocument::load(w.file);
    // One edit as an operator's would be, so each save has something to say.
    ConfigNode psw = doc->select(QStringLiteral("/info/PSW"));
    int n = 0;
    for (auto _ : state) {
        psw.setAttribute(QStringLiteral("Last"), QString::number(n++ % 2));
        doc->save();
    }
    state.SetBytesProcessed(state.iterations() * w.bytes.size());
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

// The floor: the same number of bytes written and synced in the same place.
bool writeSyncFloor(const Workspace &w)
{
    const QByteArray path = QFile::encodeName(w.dir.filePath(QStringLiteral("floor.bin")));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, w.bytes.constData(), size_t(w.bytes.size())) == w.bytes.size()
        && ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void BM_WriteSyncFloor(benchmark::State &state)
{
    Workspace &w = workspace();
    for (auto _ : state) {
        if (!writeSyncFloor(w)) {
            state.SkipWithError("cannot write the floor file");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * w.bytes.size());
}
BENCHMARK(BM_WriteSyncFloor)->Unit(benchmark::kMillisecond);

// Save and floor in turns; vs_floor = save / floor (wall time, medians). The
// document is loaded as the console loads it.
// `edit` makes the change that each save writes.
void saveVsFloor(benchmark::State &state,
                 const std::function<void(ConfigDocument &, int)> &edit)
{
    Workspace &w = workspace();
    const auto doc = ConfigDocument::load(w.file, scenesKept());
    int n = 0;
    std::vector<double> saveMs, saveCpuMs, floorMs;
    for (auto _ : state) {
        edit(*doc, n++);
        const double t0 = bench::clockMs(CLOCK_MONOTONIC);
        const double c0 = bench::clockMs(CLOCK_THREAD_CPUTIME_ID);
        doc->save();
        const double c1 = bench::clockMs(CLOCK_THREAD_CPUTIME_ID);
        const double t1 = bench::clockMs(CLOCK_MONOTONIC);
        if (!writeSyncFloor(w)) {
            state.SkipWithError("cannot write the floor file");
            break;
        }
        const double t2 = bench::clockMs(CLOCK_MONOTONIC);
        saveMs.push_back(t1 - t0);
        saveCpuMs.push_back(c1 - c0);
        floorMs.push_back(t2 - t1);
    }
    const double save = bench::median(saveMs), floor = bench::median(floorMs);
    state.counters["save_ms"] = save;
    state.counters["save_cpu_ms"] = bench::median(saveCpuMs);
    state.counters["floor_ms"] = floor;
    state.counters["vs_floor"] = save / floor;
    state.counters["bytes"] = double(w.bytes.size());
}

// The login's edit: one attribute of /info/PSW.
void BM_SaveVsFloor(benchmark::State &state)
{
    saveVsFloor(state, [](ConfigDocument &doc, int n) {
        doc.select(QStringLiteral("/info/PSW"))
            .setAttribute(QStringLiteral("Last"), QString::number(n % 2));
    });
}
BENCHMARK(BM_SaveVsFloor)->Unit(benchmark::kMillisecond)->Iterations(30);

// A window of a scene moved in the schedule editor, a different scene each
// time: the edit lands in the largest part of the file.
void BM_SaveVsFloor_Scene(benchmark::State &state)
{
    saveVsFloor(state, [](ConfigDocument &doc, int n) {
        doc.select(QStringLiteral("/info/预设方案/方案%1").arg(n % 999 + 1, 3, 10, QLatin1Char('0')))
            .child(n % 16)
            .setAttribute(QStringLiteral("x1"), QString::number(n));
    });
}
BENCHMARK(BM_SaveVsFloor_Scene)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

BENCHMARK_MAIN();
