// Small pieces every benchmark program shares: clocks, medians, the
// prompter and launcher a console needs when nobody is there to answer, and
// the main() of the programs that build widgets.
#pragma once

#include "config/launcher.h"
#include "config/prompter.h"

#include <QString>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace bench {

// Milliseconds on `clock` (CLOCK_MONOTONIC, CLOCK_THREAD_CPUTIME_ID, ...).
inline double clockMs(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Messages go to stderr; questions get the answer given at construction.
class StderrPrompter : public Prompter
{
public:
    explicit StderrPrompter(bool answer = false) : m_answer(answer) {}
    void message(const QString &text, const QString &, Icon) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
    bool confirm(const QString &, const QString &) override { return m_answer; }

private:
    bool m_answer;
};

class NoLauncher : public Launcher
{
public:
    bool startProgram(const QString &, const QStringList &, const QString &) override { return false; }
    bool restartSelf() override { return false; }
    bool openDocument(const QString &) override { return false; }
};

} // namespace bench

// main() of a benchmark program that builds widgets: Qt on the offscreen
// platform, then the benchmarks (needs <QApplication> and benchmark.h).
#define QUELLIX_WIDGET_BENCHMARK_MAIN()                                                    \
    int main(int argc, char **argv)                                                        \
    {                                                                                      \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                           \
        QApplication app(argc, argv);                                                      \
        benchmark::Initialize(&argc, argv);                                                \
        benchmark::RunSpecifiedBenchmarks();                                               \
        benchmark::Shutdown();                                                             \
        return 0;                                                                          \
    }
