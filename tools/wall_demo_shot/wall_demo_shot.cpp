// The console and the simulated wall side by side after a few switching
// gestures, or after the first scene of the scene list was recalled, offscreen,
// in one PNG:
//   wall_demo_shot [--recall] <output.png> [application directory]
// The application directory (default: the build's) is copied to a temporary
// folder first, so nothing is written to it; its sys.ini must map the ports
// to dev/COM<n>, as the demo's does.
#include "app/U1_main.h"
#include "app/group_bar.h"
#include "app/source_list.h"
#include "comm/senders.h"
#include "config/app_error.h"
#include "config/clock.h"
#include "config/launcher.h"
#include "config/prompter.h"
#include "look/console_style.h"
#include "tools/wallsim/sim_window.h"
#include "tools/wallsim/wall_config.h"
#include "tools/wallsim/wall_session.h"
#include "wall/picture_grid.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <functional>

using namespace wallsim;

namespace {

class PrintingPrompter : public Prompter
{
public:
    void message(const QString &text, const QString &caption, Icon) override
    {
        std::fprintf(stderr, "[%s] %s\n", qPrintable(caption), qPrintable(text));
        ++count;
    }
    bool confirm(const QString &text, const QString &caption) override
    {
        message(text, caption, Icon::Question);
        return false;
    }
    int count = 0;
};

class NoLauncher : public Launcher
{
public:
    bool startProgram(const QString &, const QStringList &, const QString &) override { return false; }
    bool restartSelf() override { return false; }
    bool openDocument(const QString &) override { return false; }
};

bool copyAppDir(const QString &from, const QString &to)
{
    const QDir src(from);
    const QStringList files = src.entryList({QStringLiteral("cfg_ch.xml"), QStringLiteral("sys.ini"),
                                             QStringLiteral("*.so"), QStringLiteral("*.gif")},
                                            QDir::Files);
    if (!files.contains(QStringLiteral("cfg_ch.xml")) || !files.contains(QStringLiteral("sys.ini")))
        return false;
    for (const QString &f : files)
        if (!QFile::copy(src.filePath(f), QDir(to).filePath(f)))
            return false;
    return true;
}

// One switching gesture: a range selected with the mouse, an entry of a
// source list dropped on it, and what the simulator must show afterwards.
struct Drop
{
    int c1, r1, c2, r2;
    SourceList *list;
    int row;
    std::function<bool()> applied;
};

void select(TF1_main &main, int c1, int r1, int c2, int r2)
{
    QWidget *surface = main.drawgrid1->panelParent();
    const QPoint from = main.drawgrid1->cellRect(c1, r1).center();
    const QPoint to = main.drawgrid1->cellRect(c2, r2).center();
    QTest::mousePress(surface, Qt::LeftButton, {}, from);
    QTest::mouseMove(surface, to);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, to);
}

// Screens of the range show `input` as one block and the matrix routes
// `channel` to every output wired to them.
bool shows(const WallModel &wall, int c1, int r1, int c2, int r2, int input, int channel)
{
    const Block block{r1, c1, r2, c2};
    const MatrixKind kind = input <= 7 ? MatrixKind::Av : MatrixKind::Vga;
    for (int r = r1; r <= r2; ++r) {
        for (int c = c1; c <= c2; ++c) {
            const int i = r * wall.config().columns + c;
            if (wall.screen(i).input != input || !(wall.screen(i).block == block))
                return false;
            const ScreenPicture p = wall.picture(i);
            if (p.output > 0 && wall.routedInput(kind, p.output) != channel)
                return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool recall = args.removeAll(QStringLiteral("--recall")) > 0;
    if (args.size() < 1 || args.size() > 2) {
        std::fprintf(stderr, "usage: wall_demo_shot [--recall] <output.png> [application directory]\n");
        return 2;
    }
    const QString out = args.at(0);
    const QString source = args.size() > 1 ? args.at(1) : QStringLiteral(WALL_DEMO_APPDIR);
    QTemporaryDir tmp;
    if (!tmp.isValid() || !copyAppDir(source, tmp.path())) {
        std::fprintf(stderr, "cannot copy the application directory %s\n", qPrintable(source));
        return 1;
    }
    const QString appDir = tmp.path() + QLatin1Char('/');

    look::applyConsoleLook(app);
    PrintingPrompter prompter;
    SystemClock clock;
    NoLauncher launcher;
    std::unique_ptr<WallSession> session;
    try {
        session = std::make_unique<WallSession>(loadWallConfig(appDir));
        session->openLinks(tmp.filePath(QStringLiteral("dev")));
    } catch (const AppError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
    SimWindow sim(*session);
    sim.show();

    TF1_main main(appDir, prompter, clock, launcher);
    try {
        main.FormCreate();
    } catch (const AppError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
    main.setSession({QStringLiteral("Administrator"), QString()});
    main.show();
    QTest::qWait(50);

    const WallModel &wall = session->model();
    const int columns = wall.config().columns;
    const int rows = wall.config().rows;
    if (columns < 4 || rows < 2 || main.AVlist->topLevelItemCount() < 12
        || main.VGAlist->topLevelItemCount() < 3) {
        std::fprintf(stderr, "the demo needs a wall of at least 2 x 4 screens and named inputs\n");
        return 1;
    }
    const int avMatrix = main.model().currentSourceCode;    // the checked AV button
    const int vgaMatrix = main.model().selectedVgaMatrix;   // the checked VGA button
    const QList<Drop> drops{
        // 003 on the top-left 2 x 2 screens, from the AV matrix.
        {0, 0, 1, 1, main.AVlist, 2,
         [&] { return shows(wall, 0, 0, 1, 1, avMatrix - 1, 3); }},
        // 003 of the VGA matrix on the top-right 2 x 2.
        {2, 0, 3, 1, main.VGAlist, 2,
         [&] { return shows(wall, 2, 0, 3, 1, vgaMatrix - 1, 3); }},
        // 012 of the AV matrix across the bottom row.
        {0, rows - 1, columns - 1, rows - 1, main.AVlist, 11,
         [&] { return shows(wall, 0, rows - 1, columns - 1, rows - 1, avMatrix - 1, 12); }},
    };
    if (recall) {
        if (main.falist->topLevelItemCount() < 1) {
            std::fprintf(stderr, "the demo needs a scene to recall\n");
            return 1;
        }
        // The scene list open in place of the AV sources, its entry chosen.
        for (CollapsibleGroup *g : main.groupBar->groups())
            g->setExpanded(g->content()->isAncestorOf(main.falist));
        main.falist->setCurrentItem(main.falist->topLevelItem(0));
        main.drawGrid1DragDrop(main.falist);
        auto sent = [&] {
            return main.senders().queuedCopies() == 0 && wall.pendingFrameCount() == 0;
        };
        if (!QTest::qWaitFor(sent, 10000)) {
            std::fprintf(stderr, "the simulator did not show the recalled scene\n");
            return 1;
        }
    }
    for (const Drop &d : recall ? QList<Drop>{} : drops) {
        select(main, d.c1, d.r1, d.c2, d.r2);
        d.list->setCurrentItem(d.list->topLevelItem(d.row));
        main.drawGrid1DragDrop(d.list);
        // A drop replaces what the send timer has not sent yet: let each finish.
        if (!QTest::qWaitFor(d.applied, 10000)) {
            std::fprintf(stderr, "the simulator did not show the drop of %s\n",
                         qPrintable(d.list->topLevelItem(d.row)->text(0)));
            return 1;
        }
    }
    // The selection of the last gesture stays; settle the last repaints.
    QTest::qWait(100);

    const QPixmap left = main.grab();
    const QPixmap right = sim.grab();
    constexpr int Gap = 16;
    QImage shot(left.width() + Gap + right.width() + 2 * Gap,
                std::max(left.height(), right.height()) + 2 * Gap, QImage::Format_RGB32);
    shot.fill(QColor(0x2b, 0x2f, 0x36));
    {
        QPainter p(&shot);
        p.drawPixmap(Gap, Gap, left);
        p.drawPixmap(Gap + left.width() + Gap, Gap, right);
    }
    if (!shot.save(out)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        return 1;
    }
    std::printf("%s\n", qPrintable(out));
    return prompter.count == 0 ? 0 : 1;
}
