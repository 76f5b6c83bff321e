// commnode_init on the command strings of a 32 x 32 wall.

#include "comm/command_list.h"
#include "comm/node_library.h"
#include "comm/shared_library.h"
#include "wall/screen_frame.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Side = 32;

// A source drop on the whole wall: input select, splice and trailer frames,
// then one switching pair for each of the 1024 screens, as one item.
QByteArray wallDropCommand()
{
    const GridRange whole{0, 0, Side - 1, Side - 1};
    QString command = frameItems({screenFrame(ScreenCommand::InputSelect, whole, Side, 2),
                                  screenFrame(ScreenCommand::Splice, whole, Side, 0),
                                  screenFrame(ScreenCommand::Trailer, whole, Side)});
    for (int output = 1; output <= Side * Side; ++output)
        command += QStringLiteral("3*%1%").arg(output);
    command += QLatin1Char('_');
    return command.toUtf8();
}

// 1024 unit frames, one item each: the per-node cost of byte items.
QByteArray unitFramesCommand()
{
    QString command;
    for (int unit = 1; unit <= Side * Side; ++unit)
        command += frameItems({deletedWindowUnitFrame(unit, unit)});
    return command.toUtf8();
}

void runInit(benchmark::State &state, int kind, const QByteArray &command, int expectedNodes)
{
    const SharedLibrary library = SharedLibrary::openCommandNodeLibrary(
        QStringLiteral(QUELLIX_APP_DIR "/") + QString::fromLatin1(NodeLibrary::FileName));
    const auto init = library.function<commnode_init_fn>(COMMNODE_INIT_SYMBOL);
    CommandNodeOwner owner;
    owner.setReporter([&](const QString &m) { state.SkipWithError(qPrintable(m)); });
    for (auto _ : state)
        benchmark::DoNotOptimize(init(kind, owner.owner(), command.constData()));
    if (owner.nodeCount() != expectedNodes)
        state.SkipWithError("unexpected node count");
    state.SetBytesProcessed(int64_t(state.iterations()) * command.size());
    state.counters["nodes"] = owner.nodeCount();
    state.counters["chars"] = double(command.size());
}

void BM_InitWallDrop(benchmark::State &state)
{
    runInit(state, 12, wallDropCommand(), 4);
}
BENCHMARK(BM_InitWallDrop);

void BM_InitUnitFrames(benchmark::State &state)
{
    runInit(state, 11, unitFramesCommand(), Side * Side);
}
BENCHMARK(BM_InitUnitFrames);

// What a build costs the console: load, version check, call, unload.
void BM_BuildWithLoad(benchmark::State &state)
{
    const QByteArray command = wallDropCommand();
    const QString text = QString::fromUtf8(command);
    const NodeLibrary library{QStringLiteral(QUELLIX_APP_DIR)};
    CommandNodeOwner owner;
    for (auto _ : state)
        benchmark::DoNotOptimize(library.build(12, owner, text));
    state.SetBytesProcessed(int64_t(state.iterations()) * command.size());
}
BENCHMARK(BM_BuildWithLoad);

} // namespace

BENCHMARK_MAIN();
