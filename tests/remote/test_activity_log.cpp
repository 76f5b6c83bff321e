// The activity log: the file format, rotation, and the entries the real main
// window writes for gestures, recalls, the schedule, log-ins and settings.
#include "../app/console_fixture.h"
#include "remote/activity_log.h"

#include <QButtonGroup>
#include <QDialog>
#include <QFile>
#include <QJsonDocument>
#include <QTimeZone>

namespace {

class ZoneClock : public Clock
{
public:
    QDateTime now() const override
    {
        return QDateTime(QDate(2024, 3, 7), QTime(9, 30, 1, 250), QTimeZone(8 * 3600));
    }
};

QList<QJsonObject> lines(const QString &path)
{
    QList<QJsonObject> out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray &line : file.readAll().split('\n'))
        if (!line.isEmpty())
            out << QJsonDocument::fromJson(line).object();
    return out;
}

// who, op, outcome of each entry, for comparing a run in one line.
QStringList summary(const QList<ActivityEntry> &entries)
{
    QStringList out;
    for (const ActivityEntry &e : entries)
        out << e.who + QLatin1Char('|') + e.op + QLatin1Char('|') + e.outcome;
    return out;
}

} // namespace

class TestActivityLog : public QObject
{
    Q_OBJECT
private slots:
    void oneObjectPerLineWithItsZone();
    void rotationKeepsAFewFiles();
    void unreadableLinesAreSkippedAndUnwritableLogSaysWhy();
    void consoleLogsGesturesRecallsScheduleLoginsAndSettings();
};

void TestActivityLog::oneObjectPerLineWithItsZone()
{
    testsupport::TempAppDir dir(false);
    ZoneClock clock;
    ActivityLog log(dir.path(), clock);
    ActivityEntry entry;
    entry.who = QStringLiteral("Administrator");
    entry.op = QStringLiteral("route AV");
    entry.first = 2;
    entry.last = 3;
    entry.matrix = 2;
    entry.input = 3;
    entry.outcome = QStringLiteral("sent");
    QVERIFY(log.write(entry));
    // Written through: readable at once by anyone, without closing anything.
    const QList<QJsonObject> written = lines(dir.filePath(QStringLiteral("activity.log")));
    QCOMPARE(written.size(), 1);
    QCOMPARE(written[0].value("time").toString(), QStringLiteral("2024-03-07T09:30:01.250+08:00"));
    QCOMPARE(written[0].value("who").toString(), QStringLiteral("Administrator"));
    QCOMPARE(written[0].value("first").toInt(), 2);
    QVERIFY(!written[0].contains("scene")); // what an operation does not name is left out

    const QList<ActivityEntry> read = ActivityLog::read(dir.path());
    QCOMPARE(read.size(), 1);
    QCOMPARE(read[0].time, clock.now());
    QCOMPARE(read[0].toJson(), written[0]);
}

void TestActivityLog::rotationKeepsAFewFiles()
{
    testsupport::TempAppDir dir(false);
    ZoneClock clock;
    ActivityLog log(dir.path(), clock, 1000, 3);
    for (int i = 1; i <= 100; ++i) {
        ActivityEntry entry;
        entry.who = QStringLiteral("schedule");
        entry.op = QStringLiteral("recall");
        entry.scene = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        QVERIFY(log.write(entry));
    }
    for (const char *name : {"activity.log", "activity.log.1", "activity.log.2", "activity.log.3"}) {
        QFileInfo file(dir.filePath(QLatin1String(name)));
        QVERIFY2(file.exists() && file.size() <= 1000, name);
    }
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("activity.log.4"))));
    // What is kept is the newest, in order, without a gap or a torn line.
    const QList<ActivityEntry> kept = ActivityLog::read(dir.path());
    QVERIFY(kept.size() > 20 && kept.size() < 100);
    for (int i = 0; i < kept.size(); ++i)
        QCOMPARE(kept[i].scene.toInt(), 100 - kept.size() + 1 + i);
}

void TestActivityLog::unreadableLinesAreSkippedAndUnwritableLogSaysWhy()
{
    testsupport::TempAppDir dir(false);
    dir.writeFile(QStringLiteral("activity.log"),
                  "{\"time\":\"2024-03-07T09:30:00+08:00\",\"who\":\"User\",\"op\":\"splice\"}\n"
                  "{\"who\":\"half a line"
                  "\nnot json\n{\"time\":\"x\",\"who\":\"User\",\"op\":\"split\"}\n");
    int skipped = 0;
    QCOMPARE(ActivityLog::read(dir.path(), &skipped).size(), 1);
    QCOMPARE(skipped, 3);

    ZoneClock clock;
    ActivityLog log(dir.filePath(QStringLiteral("no-such-dir")), clock);
    ActivityEntry entry;
    entry.who = QStringLiteral("User");
    entry.op = QStringLiteral("splice");
    QVERIFY(!log.write(entry));
    QVERIFY2(log.lastError().contains(QStringLiteral("操作记录")), qPrintable(log.lastError()));
}

void TestActivityLog::consoleLogsGesturesRecallsScheduleLoginsAndSettings()
{
    ConfigSpec cfg;
    // Due on the fixture clock's weekday (Thursday) at its time, 09:30.
    cfg.scenes = QStringLiteral(
        R"(<方案001 monitor="0" name="早班" content="" begdate="4" begtime="09:30:00" enable="1">)"
        R"(<W001 x1="0" y1="101" x2="710" y2="200" source="0" matrix_in="0" ismy="0" multi="1"/></方案001>)"
        R"(<方案002 monitor="0" name="晚班" content="" begdate="1" begtime="00:00:00" enable="0">)"
        R"(<W001 x1="0" y1="0" x2="176" y2="99" source="0" matrix_in="0" ismy="0" multi="1"/></方案002>)");
    Console c(cfg);
    // The scheduled recall comes at the scheduler's first check after 09:30.
    c.clock.at = c.clock.at.addSecs(1);
    QTRY_VERIFY(!ActivityLog::read(c.dir.path()).isEmpty());
    c.screens.read(22);

    c.window->recordLogin(QStringLiteral("User"), LoginResult::WrongPassword);
    c.window->recordLogin(QStringLiteral("Administrator"), LoginResult::Accepted);
    c.window->setSession({QStringLiteral("Administrator"), QStringLiteral("admin")});

    c.select(1, 0, 2, 0);
    c.window->avButtons->button(2)->click();
    c.drop(c.window->AVlist, 2);
    QCOMPARE(c.screens.read(33).size(), 33);
    c.select(0, 1, 3, 1);
    c.trigger("N8");
    QCOMPARE(c.screens.read(22).size(), 22);
    c.click("RzButton2"); // power off units 5..8
    c.screens.read(11);
    c.drop(c.window->falist, 1);
    QCOMPARE(c.screens.read(22).size(), 22);
    c.trigger("N35"); // scene design: the next drop is recorded
    c.select(0, 0, 0, 0);
    c.trigger("N9");
    c.screens.read(22);
    c.trigger("N36");
    c.window->setModalRunner([](QDialog &) { return int(QDialog::Rejected); });
    c.trigger("N12");

    const QList<ActivityEntry> entries = ActivityLog::read(c.dir.path());
    QCOMPARE(summary(entries),
             (QStringList{"schedule|recall|sent", "User|login|refused", "Administrator|login|ok",
                          "Administrator|route AV|sent", "Administrator|splice|sent",
                          "Administrator|power off|sent", "Administrator|recall|sent",
                          "Administrator|split|recorded", "Administrator|settings|unchanged"}));
    QCOMPARE(entries[0].scene, QStringLiteral("001"));
    QCOMPARE(entries[1].reason, QStringLiteral("密码错误!"));
    QCOMPARE(entries[3].first, 2);
    QCOMPARE(entries[3].last, 3);
    QCOMPARE(entries[3].matrix, 2);
    QCOMPARE(entries[3].input, 3);
    QCOMPARE(entries[4].first, 5);
    QCOMPARE(entries[4].last, 8);
    QCOMPARE(entries[6].scene, QStringLiteral("002"));
    QCOMPARE(entries[8].detail, QStringLiteral("系统设置"));
    // No password in the log, whatever was typed or stored.
    QVERIFY(!c.dir.readFile(QStringLiteral("activity.log")).contains("admin\""));
}

QUELLIX_TEST_MAIN(TestActivityLog)
#include "test_activity_log.moc"
