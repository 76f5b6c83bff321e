// The schedule end to end: the real main window on a clock the test sets,
// its serial lines on the simulator's pseudo-terminals, and a scene that
// falls due a moment after start; also one that falls due while the
// operator designs a scene.

#include "app/U1_main.h"
#include "app/U3_psw.h"
#include "app/console_start.h"
#include "comm/u4_monitor.h"
#include "config/config_document.h"
#include "fake_clock.h"
#include "pty.h"
#include "recording_prompter.h"
#include "schedule/u0_fa_thread.h"
#include "scenes/scene_design.h"
#include "test_support.h"
#include "tests/app/app_fixture.h"
#include "tests/app/grid_selection.h"
#include "tests/app/recording_launcher.h"
#include "tests/wallsim/simulated_wall.h"
#include "tools/wallsim/wall_session.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QScopeGuard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest/QtTest>

using namespace wallsim;

namespace {

// Monday 14 December 2026.
QDateTime monday(int h, int m, int s, int ms = 0)
{
    return QDateTime(QDate(2026, 12, 14), QTime(h, m, s, ms));
}

// 方案001 at 10:00:01 on Mondays: W001 fixed over unit 1 with AV input 3,
// W002 fixed over units 6–7 with VGA input 5 (source 9: VGA1 of the screens).
const QString Scenes = QStringLiteral(
    R"(<方案001 monitor="0" name="早班" content="" begdate="1" begtime="10:00:01" enable="True">)"
    R"(<W001 x1="0" y1="0" x2="20" y2="20" source="1" matrix_in="3" ismy="0" multi="1"/>)"
    R"(<W002 x1="180" y1="103" x2="530" y2="190" source="9" matrix_in="5" ismy="0" multi="1"/>)"
    R"(</方案001>)");

// A 2 × 4 wall whose screens (COM1), AV matrix (COM2) and VGA matrix (COM3)
// are the simulator's lines, and the console on them (unless the test starts
// it itself).
struct Wall
{
    explicit Wall(const QString &scenes = Scenes, bool withWindow = true)
    {
        ConfigRecipe cfg = simulatedWallRecipe();
        cfg.scenes = scenes;
        QByteArray xml = makeConfig(cfg);
        // A window left in the live store from before: the recall replaces it.
        xml.replace("<漫游><M01/></漫游>",
                    QByteArray(R"(<漫游><M01><W009 x1="1" y1="1" x2="2" y2="2" multi="1" )"
                               R"(source="1" matrix_in="1" ismy="0"/></M01></漫游>)"));
        dir.writeFile(QStringLiteral("cfg_ch.xml"), xml);
        for (const char *picture : {"bk1.gif", "empty.gif"}) {
            QFile built(testsupport::builtAppDir() + QLatin1Char('/') + QLatin1String(picture));
            if (built.open(QIODevice::ReadOnly))
                dir.writeFile(QLatin1String(picture), built.readAll());
        }

        session = openSimulatedWall(dir, log);
        if (!withWindow)
            return;

        window = std::make_unique<TF1_main>(dir.path() + QLatin1Char('/'), prompter, clock,
                                            launcher);
        window->FormCreate();
        window->show();
    }

    QStringList lines(const QString &start) const
    {
        QStringList out;
        for (const QString &l : log)
            if (l.startsWith(start))
                out << l;
        return out;
    }
    QStringList state(const QString &start) const
    {
        QStringList out;
        for (const QString &l : session->model().stateLines())
            if (l.startsWith(start))
                out << l;
        return out;
    }
    QStringList liveStore() const
    {
        const auto saved = ConfigDocument::load(dir.filePath(QStringLiteral("cfg_ch.xml")));
        QStringList names;
        for (const ConfigNode &w : saved->select(QStringLiteral("/info/漫游/M01")).children())
            names << w.name();
        return names;
    }
    void trigger(const char *action)
    {
        window->findChild<QAction *>(QLatin1String(action))->trigger();
    }

    testsupport::TempAppDir dir;
    QStringList log;
    std::unique_ptr<WallSession> session;
    RecordingPrompter prompter;
    RecordingLauncher launcher;
    FakeClock clock{monday(10, 0, 0)};
    std::unique_ptr<TF1_main> window;
};

} // namespace

class TestScheduleE2e : public QObject
{
    Q_OBJECT
private slots:
    void sceneDueAfterStartReachesTheWall();
    void sceneDueDuringDesignWaitsForItsEnd();
    void brokenSceneIsSkippedAndTheNextRuns();
    void sceneDueDuringTheLoginReachesTheWall();
};

void TestScheduleE2e::sceneDueAfterStartReachesTheWall()
{
    Wall wall;
    QVERIFY(wall.window->scheduler() && wall.window->scheduler()->isRunning());
    QCOMPARE(wall.window->scheduler()->next_fa_name(), QStringLiteral("方案001"));
    wall.window->drawGrid1KeyDown(); // Ctrl+F8: the serial monitor
    QVERIFY(wall.window->serialMonitor());

    wall.clock.set(monday(10, 0, 1, 200));
    // Three frames and one or two routes a window.
    QTRY_VERIFY_WITH_TIMEOUT(wall.lines(QStringLiteral("FRAME ")).size() == 6
                                 && wall.lines(QStringLiteral("ROUTE ")).size() == 3,
                             5000);
    QCOMPARE(wall.session->model().pendingFrameCount(), 0);

    // The whole-wall unit frame first, on the AV matrix's line, which the
    // simulator's log names as the scheduled recall.
    const QStringList units = wall.lines(QStringLiteral("UNIT "));
    QCOMPARE(units.size(), 1);
    QVERIFY2(units.first().startsWith(QStringLiteral("UNIT COM2 recall-prelude v=00 first=1 last=8 w=61")),
             qPrintable(units.first()));
    QCOMPARE(wall.lines(QStringLiteral("RECALL ")).size(), 1);
    QVERIFY(wall.log.indexOf(units.first()) < wall.log.indexOf(wall.lines(QStringLiteral("FRAME ")).first()));
    // Then the scene: its screens' frames on COM1 and its routes on the
    // matrices' lines, the windows in the scene's order.
    const QStringList frames = wall.lines(QStringLiteral("FRAME "));
    QVERIFY2(!frames.isEmpty() && frames.first().startsWith(QStringLiteral("FRAME COM1 ")),
             qPrintable(frames.join('\n')));
    QCOMPARE(wall.lines(QStringLiteral("ROUTE ")),
             (QStringList{"ROUTE COM2 in=3 out=1", "ROUTE COM3 in=5 out=6", "ROUTE COM3 in=5 out=7"}));
    const QStringList screens = wall.state(QStringLiteral("STATE SCREEN"));
    QVERIFY2(screens.at(0).contains(QStringLiteral("input=0:AV1 block=0,0-0,0"))
                 && screens.at(0).contains(QStringLiteral("matrix=AV out=1 in=3")), qPrintable(screens.at(0)));
    for (int i : {5, 6})
        QVERIFY2(screens.at(i).contains(QStringLiteral("block=1,1-1,2"))
                     && screens.at(i).contains(QStringLiteral("input=8:VGA1"))
                     && screens.at(i).contains(QStringLiteral("matrix=VGA out=%1 in=5").arg(i + 1)),
                 qPrintable(screens.at(i)));
    QCOMPARE(wall.state(QStringLiteral("STATE MATRIX")),
             (QStringList{"STATE MATRIX AV out=1 in=3", "STATE MATRIX VGA out=6 in=5",
                          "STATE MATRIX VGA out=7 in=5"}));

    // The status bar and the serial monitor say which scene, and when.
    const QString told = QStringLiteral("2026-12-14 10:00:01 定时调用场景 001_早班");
    QCOMPARE(wall.window->statusText(3), told);
    QVERIFY(wall.window->serialMonitor()->textArea()->toPlainText().split('\n').contains(told));
    QVERIFY(wall.window->scheduler()->nothing_due());
    QCOMPARE(wall.liveStore(), (QStringList{"W001", "W002"}));

    QStringList complaints = wall.lines(QStringLiteral("ERROR")) + wall.lines(QStringLiteral("WARN"));
    QVERIFY2(complaints.isEmpty(), qPrintable(complaints.join('\n')));
    QVERIFY2(wall.prompter.entries.isEmpty(), qPrintable(wall.prompter.texts().join('\n')));

    // Closing the window stops the schedule.
    wall.window->close();
    QVERIFY(!wall.window->scheduler());
}

void TestScheduleE2e::sceneDueDuringDesignWaitsForItsEnd()
{
    Wall wall;
    // The operator designs: the store is emptied, one splice is recorded.
    wall.trigger("N35");
    QVERIFY(wall.window->model().sceneDesignMode);
    QVERIFY2(wall.prompter.entries.isEmpty(), qPrintable(wall.prompter.texts().join('\n')));
    selectCells(*wall.window->drawgrid1, 0, 1, 1, 1);
    wall.trigger("N8");
    QTRY_VERIFY_WITH_TIMEOUT(!wall.lines(QStringLiteral("APPLY")).isEmpty(), 5000);
    QCOMPARE(wall.liveStore(), QStringList{"W001"});
    const QByteArray recorded = wall.dir.readFile(QStringLiteral("cfg_ch.xml"));
    wall.log.clear();

    // Due while designing: nothing is sent or replaced; the operator is told.
    wall.clock.set(monday(10, 0, 1, 200));
    QTRY_COMPARE_WITH_TIMEOUT(wall.prompter.entries.size(), 1, 5000);
    QCOMPARE(wall.prompter.entries.first().text,
             QStringLiteral("定时场景 001_早班（10:00:01）已到时间，正在进行场景设计，暂不调用；"
                            "保存或取消场景设计后立即调用。"));
    QCOMPARE(wall.window->statusText(3), wall.prompter.entries.first().text);
    // Later checks keep it waiting, and say nothing more.
    for (int s : {2, 3, 5}) {
        wall.clock.set(monday(10, 0, s));
        wall.window->scheduler()->schedule_tick();
    }
    QCOMPARE(wall.prompter.entries.size(), 1);
    QVERIFY(wall.lines(QStringLiteral("UNIT ")).isEmpty());
    QCOMPARE(wall.dir.readFile(QStringLiteral("cfg_ch.xml")), recorded);
    QVERIFY(wall.window->model().sceneDesignMode);

    // Saved: the design is a scene of its own, then the held recall runs.
    QTimer::singleShot(0, [] {
        QWidget *dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        dialog->findChild<QLineEdit *>(QStringLiteral("namedt"))->setText(QStringLiteral("设计"));
        dialog->findChild<QPushButton *>(QStringLiteral("RzButton1"))->click();
    });
    wall.trigger("N33");
    QVERIFY(!wall.window->model().sceneDesignMode);
    const auto saved = ConfigDocument::load(wall.dir.filePath(QStringLiteral("cfg_ch.xml")));
    const ConfigNode design = saved->select(QStringLiteral("/info/预设方案/方案002"));
    QVERIFY(!design.isNull());
    QCOMPARE(design.childCount(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(wall.lines(QStringLiteral("ROUTE ")).size() == 3, 5000);
    QCOMPARE(wall.lines(QStringLiteral("UNIT COM2 recall-prelude")).size(), 1);
    QCOMPARE(wall.liveStore(), (QStringList{"W001", "W002"}));
    QCOMPARE(wall.window->statusText(3), QStringLiteral("2026-12-14 10:00:05 定时调用场景 001_早班"));
    QCOMPARE(wall.prompter.entries.size(), 1);
}

void TestScheduleE2e::brokenSceneIsSkippedAndTheNextRuns()
{
    // 方案001 at 10:00:01 has a window without x2; 方案002 follows at 10:00:03.
    Wall wall(QStringLiteral(
        R"(<方案001 monitor="0" name="坏" content="" begdate="1" begtime="10:00:01" enable="True">)"
        R"(<W001 x1="0" y1="0" y2="20" source="1" matrix_in="3" ismy="0" multi="1"/></方案001>)"
        R"(<方案002 monitor="0" name="好" content="" begdate="1" begtime="10:00:03" enable="True">)"
        R"(<W001 x1="0" y1="0" x2="20" y2="20" source="1" matrix_in="3" ismy="0" multi="1"/></方案002>)"));
    const QByteArray before = wall.dir.readFile(QStringLiteral("cfg_ch.xml"));

    for (int s : {1, 2}) {
        wall.clock.set(monday(10, 0, s, 500));
        wall.window->scheduler()->schedule_tick();
    }
    QCOMPARE(wall.prompter.texts(),
             QStringList{QStringLiteral("定时场景方案001无法调用，跳过此次调用：\n"
                                        "元素 /info/预设方案/方案001/W001 缺少属性 x2")});
    QCOMPARE(wall.prompter.entries.first().icon, Prompter::Icon::Error);
    QCOMPARE(wall.window->statusText(3), QStringLiteral("2026-12-14 10:00:01 定时调用场景 001_坏 失败"));
    QCOMPARE(wall.dir.readFile(QStringLiteral("cfg_ch.xml")), before);
    QCOMPARE(wall.window->scheduler()->next_fa_name(), QStringLiteral("方案002"));

    wall.clock.set(monday(10, 0, 3, 500));
    wall.window->scheduler()->schedule_tick();
    QTRY_VERIFY_WITH_TIMEOUT(wall.lines(QStringLiteral("FRAME ")).size() == 3, 5000);
    // Nothing of the broken scene went out, not even its unit frame.
    QCOMPARE(wall.lines(QStringLiteral("UNIT ")).size(), 1);
    QCOMPARE(wall.lines(QStringLiteral("ROUTE ")), QStringList{"ROUTE COM2 in=3 out=1"});
    QCOMPARE(wall.window->statusText(3), QStringLiteral("2026-12-14 10:00:03 定时调用场景 002_好"));
    QCOMPARE(wall.prompter.entries.size(), 1);
}


// The console as the program starts it: the scene falls due while the login
// dialog is open, before the main window has its widgets; it reaches the
// wall then, and the window built after the login shows what was told.
void TestScheduleE2e::sceneDueDuringTheLoginReachesTheWall()
{
    Wall wall(Scenes, false);
    const QString told = QStringLiteral("2026-12-14 10:00:01 定时调用场景 001_早班");
    bool builtAtRecall = true;
    QString statusAtRecall;
    QString panelShown;
    QStringList storeShown;
    ConsoleHooks hooks;
    hooks.loginShown = [&](Tf3_psw &d) {
        const auto login = qScopeGuard([&] {
            d.userBox()->setCurrentIndex(0);
            d.passwordEdit()->setText(QStringLiteral("admin"));
            QTest::mouseClick(d.okButton(), Qt::LeftButton);
        });
        TF1_main *window = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *main = qobject_cast<TF1_main *>(w))
                window = main;
        QVERIFY(window && window->scheduler());
        wall.clock.set(monday(10, 0, 1, 200));
        QTRY_VERIFY_WITH_TIMEOUT(wall.lines(QStringLiteral("FRAME ")).size() == 6
                                     && wall.lines(QStringLiteral("ROUTE ")).size() == 3,
                                 5000);
        builtAtRecall = window->widgetsBuilt();
        statusAtRecall = window->statusText(3);
    };
    hooks.mainShown = [&](TF1_main &w) {
        panelShown = w.findChild<QLabel *>(QStringLiteral("StatusPanel3"))->text();
        storeShown = wall.liveStore();
        w.close();
    };
    const int code = runConsole(*qApp, wall.dir.path() + QLatin1Char('/'), wall.launcher,
                                wall.prompter, wall.clock, hooks);
    QCOMPARE(code, 0);
    QVERIFY(!builtAtRecall);
    QCOMPARE(statusAtRecall, told);
    QCOMPARE(panelShown, told);
    QCOMPARE(storeShown, (QStringList{"W001", "W002"}));
    QCOMPARE(wall.lines(QStringLiteral("UNIT COM2 recall-prelude")).size(), 1);
    QCOMPARE(wall.lines(QStringLiteral("ROUTE ")),
             (QStringList{"ROUTE COM2 in=3 out=1", "ROUTE COM3 in=5 out=6", "ROUTE COM3 in=5 out=7"}));
    QCOMPARE(wall.state(QStringLiteral("STATE MATRIX")),
             (QStringList{"STATE MATRIX AV out=1 in=3", "STATE MATRIX VGA out=6 in=5",
                          "STATE MATRIX VGA out=7 in=5"}));
    QStringList complaints = wall.lines(QStringLiteral("ERROR")) + wall.lines(QStringLiteral("WARN"));
    QVERIFY2(complaints.isEmpty(), qPrintable(complaints.join('\n')));
    QVERIFY2(wall.prompter.entries.isEmpty(), qPrintable(wall.prompter.texts().join('\n')));
}

QUELLIX_TEST_MAIN(TestScheduleE2e)
#include "test_schedule_e2e.moc"
