// The schedule end to end: the real main window on a clock the test sets,
// its serial lines on the simulator's pseudo-terminals, and a scene that
// falls due a moment after start.

#include "app/U1_main.h"
#include "config/config_document.h"
#include "fake_clock.h"
#include "pty.h"
#include "recording_prompter.h"
#include "schedule/u0_fa_thread.h"
#include "test_support.h"
#include "tests/app/app_fixture.h"
#include "tests/app/recording_launcher.h"
#include "tools/wallsim/wall_session.h"

using namespace wallsim;

class TestScheduleE2e : public QObject
{
    Q_OBJECT
private slots:
    void sceneDueAfterStartReachesTheWall();
};

void TestScheduleE2e::sceneDueAfterStartReachesTheWall()
{
    // Screens on COM1, AV matrix on COM2, VGA matrix on COM3; 2 × 4 screens.
    testsupport::TempAppDir dir;
    ConfigSpec cfg;
    cfg.rows = QStringLiteral("2");
    cfg.cols = QStringLiteral("4");
    cfg.commandDelay = QStringLiteral("5");
    cfg.screenCom = QStringLiteral("1");
    cfg.avCom = QStringLiteral("2");
    cfg.vgaCom = QStringLiteral("3");
    // Monday 10:00:01; the designed windows in the live store give way.
    cfg.scenes = QStringLiteral(
        R"(<方案001 monitor="0" name="早班" content="" begdate="1" begtime="10:00:01" enable="True">)"
        R"(<W001 x1="0" y1="0" x2="20" y2="20" source="1" matrix_in="3" ismy="0" multi="1"/>)"
        R"(</方案001>)");
    QByteArray xml = makeConfig(cfg);
    xml.replace("<漫游><M01/></漫游>",
                QByteArray(R"(<漫游><M01><W009 x1="1" y1="1" x2="2" y2="2" multi="1" source="1" )"
                           R"(matrix_in="1" ismy="0"/></M01></漫游>)"));
    dir.writeFile(QStringLiteral("cfg_ch.xml"), xml);

    WallSession session(loadWallConfig(dir.path()));
    QStringList log;
    QObject::connect(&session, &WallSession::logged,
                     [&](const LogEntry &e) { log << e.machine; });
    session.openLinks(dir.filePath(QStringLiteral("dev")));
    dir.writeFile(QStringLiteral("sys.ini"),
                  QByteArray("[LANGUAGE]\nLANGUAGE=CH\n\n")
                      + testsupport::portMapIni({{1, QStringLiteral("dev/COM1")},
                                                 {2, QStringLiteral("dev/COM2")},
                                                 {3, QStringLiteral("dev/COM3")}}));

    RecordingPrompter prompter;
    RecordingLauncher launcher;
    FakeClock clock(QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0)));
    TF1_main window(dir.path() + QLatin1Char('/'), prompter, clock, launcher);
    window.FormCreate();
    window.show();
    QVERIFY(window.scheduler());
    QCOMPARE(window.scheduler()->next_fa_name(), QStringLiteral("方案001"));

    clock.set(QDateTime(QDate(2026, 12, 14), QTime(10, 0, 1, 200)));
    // The whole-wall unit frame (8 units) on the AV matrix's line.
    QTRY_VERIFY_WITH_TIMEOUT(!log.filter(QStringLiteral("UNIT COM2")).isEmpty(), 5000);
    const QString unit = log.filter(QStringLiteral("UNIT COM2")).first();
    QVERIFY2(unit.contains(QStringLiteral("v=00 first=1 last=8 w=61")), qPrintable(unit));
    QCOMPARE(window.statusText(3), QStringLiteral("2026-12-14 10:00:01 定时调用场景 001_早班"));
    QVERIFY(window.scheduler()->nothing_due());

    const auto saved = ConfigDocument::load(dir.filePath(QStringLiteral("cfg_ch.xml")));
    const ConfigNode live = saved->select(QStringLiteral("/info/漫游/M01"));
    QCOMPARE(live.childCount(), 1);
    QCOMPARE(live.child(0).name(), QStringLiteral("W001"));

    QStringList complaints;
    for (const QString &l : log)
        if (l.startsWith(QLatin1String("ERROR")) || l.startsWith(QLatin1String("WARN")))
            complaints << l;
    QVERIFY2(complaints.isEmpty(), qPrintable(complaints.join('\n')));
    QVERIFY2(prompter.entries.isEmpty(), qPrintable(prompter.texts().join('\n')));
}

QUELLIX_TEST_MAIN(TestScheduleE2e)
#include "test_schedule_e2e.moc"
