// The console's start-up up to the login dialog: runs the program's own
// start-up function on the application directory given as the argument and
// ends as soon as the login dialog is shown, printing the monotonic clock
// at that moment (nanoseconds) on stdout.
#include "app/U3_psw.h"
#include "app/console_start.h"
#include "config/clock.h"
#include "config/launcher.h"
#include "config/prompter.h"
#include "bench_support.h"

#include <QApplication>
#include <cstdio>
#include <ctime>

namespace {

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <application directory>\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    bench::StderrPrompter prompter;
    bench::NoLauncher launcher;
    SystemClock clock;
    ConsoleHooks hooks;
    hooks.loginShown = [](Tf3_psw &dialog) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
        dialog.reject();
    };
    return runConsole(app, QString::fromLocal8Bit(argv[1]) + QLatin1Char('/'), launcher, prompter,
                      clock, hooks);
}
