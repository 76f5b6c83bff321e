// The activity log: the file format, rotation, and the entries the real main
// window writes for gestures, recalls, the schedule, log-ins and settings.
#include "../app/console_fixture.h"
#include "accessibility_check.h"
#include "remote/activity_log.h"
#include "remote/activity_viewer.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <QButtonGroup>
#include <QDialog>
#include <QFile>
#include <QJsonDocument>
#include <QTimeZone>

namespace {

// A fixed clock with milliseconds and an offset of eight hours, so the written time must show
// both.
class ZoneClock : public Clock
{
public:
    QDateTime now() const override
    {
        return QDateTime(QDate(2024, 3, 7), QTime(9, 30, 1, 250), QTimeZone(8 * 3600));
    }
};

// Parses each non-empty line of the file as one JSON object. A file that cannot be opened gives an
// empty list.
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
    void viewerFiltersAndExports();
};

// One entry must become one JSON line. Its time is ISO text with milliseconds and the +08:00
// offset. Fields the entry leaves unset are absent. Reading the directory back must give the same
// time and the same JSON.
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

// The test's arguments give a size of 1000 and a count of 3. The assertions need each file to stay
// within 1000 bytes, with activity.log plus .1 to .3 present and no .4. The scenes 001 to 100 are
// zero-padded so their order can be checked.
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
    // More than 20 entries shows that several rotated files were kept; fewer than 100 shows that
    // the oldest were dropped.
    QVERIFY(kept.size() > 20 && kept.size() < 100);
    // The kept entries must be an unbroken tail ending at 100. With 40 kept, the first is 100 - 40
    // + 1 = 61.
    for (int i = 0; i < kept.size(); ++i)
        QCOMPARE(kept[i].scene.toInt(), 100 - kept.size() + 1 + i);
}

// Four lines: one complete, one torn, one not JSON, and one whose time cannot be parsed. Reading
// keeps one and counts three skipped, so a bad time also drops its line.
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
    // A log directory that does not exist makes write return false. lastError must mention the
    // activity log by its Chinese name.
    ActivityLog log(dir.filePath(QStringLiteral("no-such-dir")), clock);
    ActivityEntry entry;
    entry.who = QStringLiteral("User");
    entry.op = QStringLiteral("splice");
    QVERIFY(!log.write(entry));
    QVERIFY2(log.lastError().contains(QStringLiteral("操作记录")), qPrintable(log.lastError()));
}

// Scene 001 is enabled and due at the fixture clock's day and time. Scene 002 is disabled. The log
// must show the recall first, then each later action in the order it was made.
void TestActivityLog::consoleLogsGesturesRecallsScheduleLoginsAndSettings()
{
    ConfigRecipe cfg;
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
    // Takes the recall's output off the screens, so each later read measures only one gesture.
    c.screens.read(22);

    // A refused and an accepted login are recorded directly. The session is then set, so later
    // actions are made as Administrator.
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
    // Every modal dialog is rejected, so the settings dialog opened by N12 closes without changes.
    // It is logged as "settings|unchanged" with its detail.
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

// Logs one splice through the console and one remote entry whose operation looks like a
// spreadsheet formula. The viewer is then checked inside the modal runner, which replaces the
// dialog's event loop.
void TestActivityLog::viewerFiltersAndExports()
{
    Console c;
    c.window->setSession({QStringLiteral("Administrator"), QStringLiteral("admin")});
    c.select(0, 1, 3, 1);
    c.trigger("N8");
    c.screens.read(22);
    // A remote caller chooses the path it asks for; it reaches the log as is.
    ActivityEntry remote;
    remote.who = QStringLiteral("remote 127.0.0.1");
    remote.op = QStringLiteral("=HYPERLINK(\"x\"),1");
    remote.outcome = QStringLiteral("refused");
    remote.reason = QStringLiteral("没有这个地址");
    c.window->recordActivity(remote);

    const QString csvPath = c.dir.filePath(QStringLiteral("export.csv"));
    bool shown = false;
    c.window->setModalRunner([&](QDialog &dialog) {
        auto *viewer = qobject_cast<ActivityViewer *>(&dialog);
        if (!viewer)
            return int(QDialog::Rejected);
        shown = true;
        // The checks run in an inner void lambda because QCOMPARE returns without a value on
        // failure, which the int-returning runner cannot do.
        [&] {
            QCOMPARE(viewer->windowTitle(), QStringLiteral("操作记录"));
            QTableWidget *table = viewer->table();
            // Two rows, newest first, so the remote entry is row 0 and the splice row 1.
            QCOMPARE(table->rowCount(), 2);
            QCOMPARE(table->item(0, 1)->text(), QStringLiteral("remote 127.0.0.1")); // newest first
            QCOMPARE(table->item(1, 2)->text(), QStringLiteral("拼接"));
            QCOMPARE(table->item(1, 3)->text(), QStringLiteral("5–8"));
            QCOMPARE(table->item(1, 6)->text(), QStringLiteral("已发送"));
            QCOMPARE(viewer->whoFilter()->count(), 3); // 全部, the two actors

            // Filtering by actor hides the remote row. Index 0, the "all" entry, clears that
            // filter before the text filter is tried on the reason.
            viewer->whoFilter()->setCurrentText(QStringLiteral("Administrator"));
            QVERIFY(table->isRowHidden(0) && !table->isRowHidden(1));
            viewer->whoFilter()->setCurrentIndex(0);
            viewer->textFilter()->setText(QStringLiteral("没有这个"));
            QVERIFY(!table->isRowHidden(0) && table->isRowHidden(1));

            // The file asker is replaced, so no file dialog opens. The export writes only the rows
            // the filter left visible.
            viewer->setFileAsker([&](QWidget *) { return csvPath; });
            viewer->exportButton()->click();
            const QByteArray csv = c.dir.readFile(QStringLiteral("export.csv"));
            QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
            const QList<QByteArray> lines = csv.mid(3).split('\n');
            // Splitting on '\n' yields the header, the single visible row and the empty text after
            // the final newline.
            QCOMPARE(lines.size(), 3); // header, the one row shown, the end
            QVERIFY(lines[0].startsWith(QStringLiteral("时间,操作者,操作").toUtf8()));
            // Quoted, and never a formula to a spreadsheet.
            QVERIFY2(lines[1].contains("remote 127.0.0.1,\"'=HYPERLINK(\"\"x\"\"),1\""), lines[1].constData());
            // The time column is accepted in any of its zone forms.
            QVERIFY(lines[1].contains("+08:00") || lines[1].contains("Z,") || lines[1].contains(":00,"));
            QUELLIX_VERIFY_ACCESSIBLE(viewer);
        }();
        return int(QDialog::Accepted);
    });
    c.trigger("NActivityLog");
    QVERIFY(shown);
    // Opening the viewer and exporting must not have prompted the user with anything.
    QVERIFY(c.prompter.entries.isEmpty());
}

QUELLIX_TEST_MAIN(TestActivityLog)
#include "test_activity_log.moc"
