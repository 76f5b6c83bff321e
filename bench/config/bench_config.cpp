// Loading and saving the largest configuration the console is built for, and
// the floor a save cannot beat: writing and syncing as many bytes in the same
// directory. QUELLIX_BENCH_DIR chooses the directory (default: the system's
// temporary directory); compare save with the floor, not with the numbers of
// another disk.
#include "config/config_document.h"
#include "large_config.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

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
void BM_WriteSyncFloor(benchmark::State &state)
{
    Workspace &w = workspace();
    const QByteArray path = QFile::encodeName(w.dir.filePath(QStringLiteral("floor.bin")));
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, w.bytes.constData(), size_t(w.bytes.size())) != w.bytes.size()
            || ::fsync(fd) != 0) {
            state.SkipWithError("cannot write the floor file");
            break;
        }
        ::close(fd);
    }
    state.SetBytesProcessed(state.iterations() * w.bytes.size());
}
BENCHMARK(BM_WriteSyncFloor)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
