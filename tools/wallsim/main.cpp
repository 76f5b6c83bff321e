// wallsim: plays the video wall on pseudo-terminals so that the console can
// be tried, and tested, without the wall wired up.

#include "config/app_error.h"
#include "config/sys_ini.h"
#include "i18n/edition.h"
#include "tools/wallsim/headless_runner.h"
#include "tools/wallsim/signal_watcher.h"
#include "tools/wallsim/sim_window.h"
#include "tools/wallsim/sys_ini_ports.h"
#include "tools/wallsim/wall_config.h"
#include "tools/wallsim/wall_session.h"

#include <QCoreApplication>
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QMessageBox>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

namespace {
struct Tr
{
    // Gives Tr::tr() the context "Wallsim" for every string in this file.
    Q_DECLARE_TR_FUNCTIONS(Wallsim)
};
} // namespace

using namespace wallsim;

namespace {

QString caption() { return Tr::tr("屏幕墙模拟器"); }

// The first argument that is not an option: the application directory.
QString appDirArgument(int argc, char *argv[])
{
    // Scans raw argv before the parser exists, because the translation has to be chosen before the
    // help texts are built. The value after a separate --screenshot is skipped so that a file name
    // is not taken for the directory.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0)
            ++i;
        else if (argv[i][0] != '-')
            return QString::fromLocal8Bit(argv[i]);
    }
    return {};
}

int fail(bool headless, const QString &text)
{
    std::fprintf(stderr, "wallsim: %s\n", text.toUtf8().constData());
    if (!headless)
        QMessageBox::critical(nullptr, caption(), text);
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // --headless is checked on raw argv because it decides which application class is built, and
    // that must happen before any parsing.
    bool headless = false;
    for (int i = 1; i < argc; ++i)
        headless = headless || std::strcmp(argv[i], "--headless") == 0;
    std::unique_ptr<QCoreApplication> app(headless ? new QCoreApplication(argc, argv)
                                                   : new QApplication(argc, argv));
    QCoreApplication::setApplicationName(QStringLiteral("wallsim"));
    // In the console's language: English where its sys.ini asks for the English edition.
    std::optional<i18n::EnglishTranslation> english;
    // The English translation is set up before the parser texts below are translated, and it lives
    // until main returns.
    const QString dirArgument = appDirArgument(argc, argv);
    if (!dirArgument.isEmpty() && SysIni(dirArgument).englishEdition())
        english.emplace();

    QCommandLineParser parser;
    parser.setApplicationDescription(
        Tr::tr("屏幕墙模拟器：为配置中的每个串口建立伪终端，解码控制台发出的命令并显示屏幕墙的画面。\n"
               "无界面模式下，标准输入接受命令 state、flush、power-on、quit。"));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("appdir"),
                                 Tr::tr("应用程序目录（读取其中的 cfg_ch.xml）"));
    parser.addPositionalArgument(QStringLiteral("linkdir"),
                                 Tr::tr("串口链接 COM<n> 所在目录，默认 <appdir>/dev"),
                                 QStringLiteral("[linkdir]"));
    const QCommandLineOption headlessOpt(
        QStringLiteral("headless"),
        Tr::tr("无界面：每条解码的命令和画面变化输出一行到标准输出"));
    const QCommandLineOption sysIniOpt(
        QStringLiteral("write-sys-ini"),
        Tr::tr("把串口链接写入 <appdir>/sys.ini 的 [PORTS] 节"));
    const QCommandLineOption dumpOpt(QStringLiteral("dump-on-exit"),
                                     Tr::tr("退出时输出 STATE 行（无界面模式总是输出）"));
    const QCommandLineOption shotOpt(QStringLiteral("screenshot"),
                                     Tr::tr("退出时把窗口保存为图片（PNG）"),
                                     QStringLiteral("file"));
    parser.addOptions({headlessOpt, sysIniOpt, dumpOpt, shotOpt});
    // process() handles --help and unknown options itself, exiting before the argument check.
    parser.process(*app);

    const QStringList args = parser.positionalArguments();
    // Exactly one or two positional arguments are accepted: appdir and an optional linkdir.
    if (args.isEmpty() || args.size() > 2)
        return fail(headless, Tr::tr("用法：wallsim [--headless] [--write-sys-ini] "
                                             "[--dump-on-exit] <appdir> [linkdir]"));
    const QString appDir = QDir(args.at(0)).absolutePath();
    const QString linkDir = args.size() > 1 ? QDir(args.at(1)).absolutePath()
                                            : QDir(appDir).filePath(QStringLiteral("dev"));

    std::unique_ptr<WallSession> session;
    try {
        // Loading the config, opening the links and writing sys.ini share one try, so an AppError
        // from any of them ends the run with exit code 1. The sys.ini write comes after openLinks
        // so that the link paths exist.
        session = std::make_unique<WallSession>(loadWallConfig(appDir));
        session->openLinks(linkDir);
        if (parser.isSet(sysIniOpt)) {
            QMap<int, QString> devices;
            for (int com : session->ports())
                devices.insert(com, session->linkPath(com));
            writeSysIniPorts(appDir, devices);
        }
    } catch (const AppError &e) {
        return fail(headless, e.text());
    }

    // A termination signal ends the event loop like quit, so the state dump and the link removal
    // below still run.
    SignalWatcher signalWatcher;
    const bool dump = headless || parser.isSet(dumpOpt);
    std::unique_ptr<HeadlessRunner> runner;
    std::unique_ptr<SimWindow> window;
    if (headless) {
        runner = std::make_unique<HeadlessRunner>(*session);
        QObject::connect(runner.get(), &HeadlessRunner::quitRequested, app.get(),
                         &QCoreApplication::quit);
        // Announced only after quitRequested is connected, so a quit that arrives right after
        // READY is handled.
        runner->announce();
    } else {
        window = std::make_unique<SimWindow>(*session);
        window->setWindowTitle(caption() + QStringLiteral(" — ") + appDir);
        window->show();
    }
    QObject::connect(&signalWatcher, &SignalWatcher::terminationRequested, app.get(),
                     &QCoreApplication::quit);

    const int rc = app->exec();
    if (dump) {
        // Incomplete messages are settled before the STATE lines are printed, as printState does.
        session->flushAll();
        for (const QString &l : session->model().stateLines())
            writeLine(l);
    }
    // A failed screenshot is reported on standard error but does not change the exit code.
    if (window && parser.isSet(shotOpt) && !window->grab().save(parser.value(shotOpt)))
        std::fprintf(stderr, "wallsim: %s\n",
                     Tr::tr("无法保存图片 %1").arg(parser.value(shotOpt)).toUtf8().constData());
    // The window and the runner hold references to the session, so they are destroyed before it.
    window.reset();
    runner.reset();
    session.reset(); // removes the links
    return rc;
}
