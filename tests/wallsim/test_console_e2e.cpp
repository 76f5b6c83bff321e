// The console and the simulated wall in one process: the real main window
// offscreen sends through the real nodeprep.so and sample drivers onto the
// simulator's pseudo-terminals, and the simulator's model says what the
// wall and its matrices show.

#include "app/U1_main.h"
#include "app/source_list.h"
#include "config/clock.h"
#include "pty.h"
#include "recording_prompter.h"
#include "test_support.h"
#include "tests/app/app_fixture.h"
#include "tests/app/grid_selection.h"
#include "tests/app/recording_launcher.h"
#include "tests/wallsim/simulated_wall.h"
#include "tools/wallsim/wall_session.h"
#include "wall/picture_grid.h"

#include <QAction>
#include <QButtonGroup>
#include <QAbstractButton>

using namespace wallsim;

namespace {

// A wall of 2 rows and 4 columns: screens on COM1, AV matrix on COM2, VGA
// matrix on COM3, the ports mapped to the simulator's links in dev/. Without
// unit elements, unit u is fed by output u + 8 (k - 1) of AV matrix k.
struct Rig
{
    explicit Rig(const QString &scenes = QString())
    {
        ConfigRecipe cfg = simulatedWallRecipe();
        cfg.scenes = scenes;
        cfg.avIn = QStringLiteral("<P003>摄像机</P003><P005>会议室</P005>");
        dir.writeFile(QStringLiteral("cfg_ch.xml"), makeConfig(cfg));

        session = openSimulatedWall(dir, log);

        window = std::make_unique<TF1_main>(dir.path() + QLatin1Char('/'), prompter, clock,
                                            launcher);
        window->FormCreate();
        window->show();
    }

    void select(int c1, int r1, int c2, int r2) { selectCells(*window->drawgrid1, c1, r1, c2, r2); }

    const WallModel &wall() const { return session->model(); }
    const ScreenState &screen(int number) const { return wall().screen(number - 1); }
    QMap<int, int> avRoutes() const { return wall().crosspoints(MatrixKind::Av); }

    // Messages the simulator found wrong with what arrived.
    QStringList complaints() const
    {
        QStringList out;
        for (const QString &l : log)
            if (l.startsWith(QLatin1String("ERROR")) || l.startsWith(QLatin1String("WARN")))
                out << l;
        return out;
    }

    testsupport::TempAppDir dir;
    QStringList log;
    // The session outlives the window: the console closes its ports first.
    std::unique_ptr<WallSession> session;
    RecordingPrompter prompter;
    RecordingLauncher launcher;
    SystemClock clock;
    std::unique_ptr<TF1_main> window;
};

Block single(int number)
{
    const int r = (number - 1) / 4, c = (number - 1) % 4;
    return Block{r, c, r, c};
}

} // namespace

class TestConsoleE2e : public QObject
{
    Q_OBJECT
private slots:
    void dropSpliceAndInitialSceneReachTheWall();
    void recalledSceneReachesTheWall();
};

void TestConsoleE2e::dropSpliceAndInitialSceneReachTheWall()
{
    Rig rig;
    QVERIFY2(rig.prompter.entries.isEmpty(), qPrintable(rig.prompter.texts().join('\n')));

    // An AV drop of the named channel 003 with AV2 on units 2 and 3 (row 0,
    // columns 1 .. 2): AV2 input, one block, outputs 10 and 11 carry input 3.
    rig.select(1, 0, 2, 0);
    rig.window->avButtons->button(2)->click();
    QCOMPARE(rig.window->AVlist->topLevelItem(2)->text(0), QStringLiteral("003_摄像机"));
    rig.window->AVlist->setCurrentItem(rig.window->AVlist->topLevelItem(2));
    rig.window->drawGrid1DragDrop(rig.window->AVlist);

    const QMap<int, int> routed{{10, 3}, {11, 3}};
    QTRY_COMPARE(rig.avRoutes(), routed);
    const Block drop{0, 1, 0, 2};
    QTRY_VERIFY(rig.screen(2).block == drop && rig.screen(3).block == drop);
    for (int number : {2, 3}) {
        QCOMPARE(rig.screen(number).input, 1);
        const ScreenPicture p = rig.wall().picture(number - 1);
        QCOMPARE(p.kind, ScreenPicture::Matrix);
        QCOMPARE(p.output, number + 8);
        QCOMPARE(p.label, QStringLiteral("003 摄像机"));
        QCOMPARE(rig.window->model().units.at(number - 1).caption, QStringLiteral("AV矩阵 003 通道"));
    }
    for (int number : {1, 4, 5, 6, 7, 8}) {
        QCOMPARE(rig.screen(number).input, -1);
        QVERIFY(rig.screen(number).block == single(number));
    }
    QVERIFY(rig.wall().crosspoints(MatrixKind::Vga).isEmpty());

    // A splice of row 1: one block over units 5 .. 8; inputs and routes stay.
    rig.select(0, 1, 3, 1);
    rig.window->findChild<QAction *>(QStringLiteral("N8"))->trigger();
    const Block row1{1, 0, 1, 3};
    QTRY_VERIFY(rig.screen(5).block == row1 && rig.screen(8).block == row1);
    for (int number : {5, 6, 7, 8}) {
        QVERIFY(rig.screen(number).block == row1);
        QCOMPARE(rig.screen(number).input, -1);
    }
    QVERIFY(rig.screen(2).block == drop && rig.screen(3).block == drop);
    QCOMPARE(rig.avRoutes(), routed);

    // The initial scene: every screen on AV1 and on its own; the matrices keep
    // their crosspoints, so the screens show what outputs 1 .. 8 carry: none.
    rig.window->findChild<QAction *>(QStringLiteral("N10"))->trigger();
    auto initial = [&] {
        for (int number = 1; number <= 8; ++number)
            if (rig.screen(number).input != 0 || !(rig.screen(number).block == single(number)))
                return false;
        return true;
    };
    QTRY_VERIFY(initial());
    QCOMPARE(rig.avRoutes(), routed);
    for (int number = 1; number <= 8; ++number) {
        const ScreenPicture p = rig.wall().picture(number - 1);
        QCOMPARE(p.inputName, QStringLiteral("AV1"));
        QCOMPARE(p.output, number);
        QCOMPARE(p.input, 0);
        QVERIFY(p.label.isEmpty());
    }

    QCOMPARE(rig.wall().pendingFrameCount(), 0);
    QVERIFY2(rig.complaints().isEmpty(), qPrintable(rig.complaints().join('\n')));
    QVERIFY2(rig.prompter.entries.isEmpty(), qPrintable(rig.prompter.texts().join('\n')));
}

void TestConsoleE2e::recalledSceneReachesTheWall()
{
    // Channel 3 on units 2 and 3 through AV2, row 1 spliced, and a movable
    // window with channel 5 over unit 1 (its matrix part only).
    Rig rig(QStringLiteral(
        R"(<方案001 monitor="0" name="大厅" content="" begdate="1" begtime="00:00:00" enable="0">)"
        R"(<W001 x1="178" y1="0" x2="532" y2="99" source="2" matrix_in="3" ismy="0" multi="1"/>)"
        R"(<W002 x1="0" y1="101" x2="710" y2="200" source="0" matrix_in="0" ismy="0" multi="1"/>)"
        R"(<W003 x1="0" y1="0" x2="176" y2="99" source="2" matrix_in="5" ismy="1" multi="1"/>)"
        R"(</方案001>)"));
    rig.window->falist->setCurrentItem(rig.window->falist->topLevelItem(0));
    rig.window->drawGrid1DragDrop(rig.window->falist);

    const QMap<int, int> routed{{9, 5}, {10, 3}, {11, 3}};
    QTRY_COMPARE(rig.avRoutes(), routed);
    const Block drop{0, 1, 0, 2};
    const Block row1{1, 0, 1, 3};
    QTRY_VERIFY(rig.screen(8).block == row1);
    for (int number : {2, 3}) {
        QVERIFY(rig.screen(number).block == drop);
        QCOMPARE(rig.screen(number).input, 1);
        QCOMPARE(rig.wall().picture(number - 1).label, QStringLiteral("003 摄像机"));
    }
    for (int number : {5, 6, 7, 8})
        QVERIFY(rig.screen(number).block == row1);
    // Unit 1 is left to its own input: a movable window sends no frames.
    QCOMPARE(rig.screen(1).input, -1);
    QVERIFY(rig.screen(1).block == single(1));

    // The log names each window's block, in the scene's order.
    QStringList applied;
    for (const QString &line : rig.log)
        if (line.startsWith(QLatin1String("APPLY")))
            applied << line;
    QCOMPARE(applied, (QStringList{"APPLY block=0,1-0,2 frames=2", "APPLY block=1,0-1,3 frames=1"}));
    QCOMPARE(rig.wall().pendingFrameCount(), 0);
    QVERIFY2(rig.complaints().isEmpty(), qPrintable(rig.complaints().join('\n')));
    QVERIFY2(rig.prompter.entries.isEmpty(), qPrintable(rig.prompter.texts().join('\n')));
}

QUELLIX_TEST_MAIN(TestConsoleE2e)
#include "test_console_e2e.moc"
