// The scheduler on a clock the test sets: which scene is recalled when, over
// days, midnights, edits, scene design and failing recalls.

#include "config/app_error.h"
#include "fake_clock.h"
#include "recording_prompter.h"
#include "schedule/u0_fa_thread.h"
#include "test_support.h"

#include <QtTest/QtTest>

namespace {

// Day 1 is Monday 2026-12-14 … day 7 Sunday; day 8 the Monday after.
QDateTime at(int day, const QString &time)
{
    // The format is picked by whether the text has a dot, so "10:00:00.500" keeps its milliseconds
    // and "09:00:00" parses without them; a time in the other shape would give an invalid QTime.
    // Adding `day` to the base date makes day 0 the Sunday before, so day 8 has dayOfWeek() 1
    // again.
    return QDateTime(QDate(2026, 12, 13).addDays(day),
                     QTime::fromString(time, time.contains('.') ? "hh:mm:ss.zzz" : "hh:mm:ss"));
}

// "001 1 10:00:00 T": number, weekday, start time, enabled (T/F).
TFA scene(const QString &text)
{
    // Expects exactly four space-separated fields in the order number, weekday, time, flag; extra
    // spaces between them are skipped.
    const QStringList f = text.split(' ', Qt::SkipEmptyParts);
    TFA e;
    e.fa_no = f[0];
    // The name is "场景" plus the number, which is why the notices read "001_场景001".
    e.fa_name = QStringLiteral("场景") + f[0];
    e.fa_day = f[1].toInt();
    e.fa_time = QTime::fromString(f[2], "hh:mm:ss");
    // Only an exact "T" enables the entry; "F" or anything else leaves it disabled.
    e.fa_enable = f[3] == QLatin1String("T");
    return e;
}

// A scheduler wired to recording hooks.
struct Rig
{
    // Entries keep the order of the comma-separated text, and that table order decides which of
    // two equal-time entries runs.
    explicit Rig(const QString &scenes)
    {
        for (const QString &s : scenes.split(',', Qt::SkipEmptyParts))
            table << scene(s.trimmed());
        SchedulerHooks hooks;
        // The recall hook throws AppError for any key listed in `failing`. Otherwise it records
        // "key weekday hh:mm:ss.zzz", read from the fake clock at the moment of the call, which is
        // the shape the expected lists use.
        hooks.recall = [this](const QString &key) {
            if (failing.contains(key))
                throw AppError(QStringLiteral("无法调用") + key);
            recalls << key + ' ' + QString::number(clock.now().date().dayOfWeek()) + ' '
                           + clock.now().time().toString("hh:mm:ss.zzz");
        };
        // While `brokenDesign` is set, every query of the design state throws instead of
        // answering.
        hooks.designing = [this] {
            if (!brokenDesign.isEmpty())
                throw AppError(brokenDesign);
            return designing;
        };
        hooks.notice = [this](const QString &text) { notices << text; };
        // Built last because the hooks capture `this`. A Rig must therefore stay where it is and
        // never be copied or moved after construction.
        scheduler = std::make_unique<Scheduler>(clock, table, prompter, hooks);
    }

    // "start 1 09:00:00", "tick 1 10:00:00.500", "refresh 1 09:31:00",
    // "edit 001 1 11:00:00 T", "design on|off", "fail 001".
    void step(const QString &s)
    {
        const QStringList f = s.split(' ', Qt::SkipEmptyParts);
        // "start" and "refresh" both set the clock and then rebuild the schedule; only "tick" runs
        // the check.
        if (f[0] == "start" || f[0] == "tick" || f[0] == "refresh") {
            clock.set(at(f[1].toInt(), f[2]));
            if (f[0] == "tick")
                scheduler->schedule_tick();
            else
                scheduler->schedule_refresh();
        } else if (f[0] == "edit") {
            // An edit changes only the test's table, replacing the entry with the same number or
            // appending a new one. The scheduler is not told, so the "an edit not yet refreshed"
            // row shows it has no effect until a refresh.
            const TFA e = scene(f.mid(1).join(' '));
            auto it = std::find_if(table.begin(), table.end(),
                                   [&](const TFA &t) { return t.fa_no == e.fa_no; });
            if (it == table.end())
                table << e;
            else
                *it = e;
        } else if (f[0] == "design") {
            designing = f[1] == "on";
        } else if (f[0] == "fail") {
            // Prefixed with "方案" so it matches the keys the recall hook receives.
            failing << QStringLiteral("方案") + f[1];
        } else {
            QFAIL(qPrintable("unknown step " + s));
        }
    }

    // Declared before `scheduler`, so the clock, table and prompter the scheduler was given are
    // destroyed after it.
    FakeClock clock;
    QVector<TFA> table;
    RecordingPrompter prompter;
    std::unique_ptr<Scheduler> scheduler;
    QStringList recalls;
    QStringList notices;
    QStringList failing;
    bool designing = false;
    QString brokenDesign; // thrown by every look at the design while set
};

} // namespace

class TestScheduler : public QObject
{
    Q_OBJECT
private slots:
    void recallsAtTheirTimes_data();
    void recallsAtTheirTimes();
    void dayListOrdersByTimeThenTable();
    void failedRecallIsReportedOnceAndTheNextRuns();
    void errorEndingATickIsShownOnceAndTheScheduleGoesOn();
    void recallDuringSceneDesignWaitsForItsEnd();
    void timerRunsTheCheckEverySecond();
};

void TestScheduler::recallsAtTheirTimes_data()
{
    QTest::addColumn<QString>("scenes");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected"); // key, weekday, time of the recall

    // The Sunday tick at 09:59:59.500 is still early, and the tick one second after the recall
    // does not repeat it. Weekday 7 is matched as Sunday.
    QTest::newRow("Monday 1, Sunday 7")
        << "001 1 10:00:00 T, 002 7 10:00:00 T"
        << QStringList{"start 1 09:00:00", "tick 1 10:00:00.500", "tick 7 09:59:59.500",
                       "tick 7 10:00:00.500", "tick 7 10:00:01.500"}
        << QStringList{"方案001 1 10:00:00.500", "方案002 7 10:00:00.500"};
    QTest::newRow("disabled never runs")
        << "001 1 10:00:00 F"
        << QStringList{"start 1 09:00:00", "tick 1 10:00:00.500", "tick 1 10:00:01.500",
                       "tick 1 23:00:00"}
        << QStringList{};
    // Both entries are due in the same second, but only the first in table order is recalled. The
    // other is not picked up by the next tick either.
    QTest::newRow("equal times: the first of the table")
        << "002 1 10:00:00 T, 001 1 10:00:00 T"
        << QStringList{"start 1 09:00:00", "tick 1 10:00:00.500", "tick 1 10:00:01.500"}
        << QStringList{"方案002 1 10:00:00.500"};
    // The 08:00 entry was already past at start and is not caught up. 09:59:59.999 is still before
    // 10:00, so only 002 runs.
    QTest::newRow("started at 09:00 between 08:00 and 10:00")
        << "001 1 08:00:00 T, 002 1 10:00:00 T"
        << QStringList{"start 1 09:00:00", "tick 1 09:00:01", "tick 1 09:59:59.999",
                       "tick 1 10:00:00.300"}
        << QStringList{"方案002 1 10:00:00.300"};
    // A tick at exactly 10:00:00.000 recalls nothing; an entry is due only once the clock is
    // strictly past its start time, here 1 ms later.
    QTest::newRow("never at exactly the start time")
        << "001 1 10:00:00 T"
        << QStringList{"start 1 09:00:00", "tick 1 10:00:00.000", "tick 1 10:00:00.001"}
        << QStringList{"方案001 1 10:00:00.001"};
    // Ticks late on Monday and early Tuesday find nothing due; Tuesday's entry waits for its own
    // time.
    QTest::newRow("nothing after the last scene until the next day")
        << "001 1 10:00:00 T, 002 2 08:00:00 T"
        << QStringList{"start 1 09:00:00", "tick 1 10:00:00.500", "tick 1 18:00:00",
                       "tick 1 23:59:59.500", "tick 2 00:00:00.500", "tick 2 07:59:59.500",
                       "tick 2 08:00:00.500", "tick 2 08:00:01.500"}
        << QStringList{"方案001 1 10:00:00.500", "方案002 2 08:00:00.500"};
    // The last Monday tick comes before 23:59:59, so the entry is carried over and recalled by the
    // first tick after midnight. It is recorded with weekday 2.
    QTest::newRow("one second before midnight, the next check after midnight")
        << "001 1 23:59:59 T"
        << QStringList{"start 1 23:00:00", "tick 1 23:59:58.900", "tick 2 00:00:00.100",
                       "tick 2 00:00:01.100"}
        << QStringList{"方案001 2 00:00:00.100"};
    // Recalled on Monday; the tick after midnight does not run it a second time.
    QTest::newRow("one second before midnight, checked in time")
        << "001 1 23:59:59 T"
        << QStringList{"start 1 23:00:00", "tick 1 23:59:59.500", "tick 2 00:00:00.500"}
        << QStringList{"方案001 1 23:59:59.500"};
    // Sunday's 23:59:59 entry is missed by the last Sunday tick. The first Monday tick recalls
    // both it and Monday's 00:00:00 entry, in that order.
    QTest::newRow("at midnight, Sunday into Monday")
        << "001 7 23:59:59 T, 002 1 00:00:00 T, 003 1 09:00:00 T"
        << QStringList{"start 7 22:00:00", "tick 7 23:59:58.999", "tick 8 00:00:00.200",
                       "tick 8 00:00:01.200", "tick 8 09:00:00.200"}
        << QStringList{"方案001 1 00:00:00.200", "方案002 1 00:00:00.200", "方案003 1 09:00:00.200"};
    // The clock jumps from 22:00:01 to 08:00 the next day. Monday's 23:00 entry and Tuesday's
    // 00:00 entry are skipped, not replayed.
    QTest::newRow("a clock set to the next morning runs nothing of the night")
        << "001 1 23:00:00 T, 002 2 00:00:00 T, 003 2 09:00:00 T"
        << QStringList{"start 1 22:00:00", "tick 1 22:00:01", "tick 2 08:00:00",
                       "tick 2 09:00:00.500"}
        << QStringList{"方案003 2 09:00:00.500"};
    // Entries one second apart do not shadow each other when each has its own tick.
    QTest::newRow("entries one second apart all run")
        << "001 1 10:00:00 T, 002 1 10:00:01 T, 003 1 11:00:00 T"
        << QStringList{"start 1 09:00:00", "tick 1 10:00:00.500", "tick 1 10:00:01.500",
                       "tick 1 10:00:02.500", "tick 1 11:00:00.500"}
        << QStringList{"方案001 1 10:00:00.500", "方案002 1 10:00:01.500", "方案003 1 11:00:00.500"};
    // The refresh at 09:31 picks up both edits. 001 now runs at 11:00, not 10:00, and the enabled
    // 002 runs at 10:30.
    QTest::newRow("an edit takes effect when the editor closes")
        << "001 1 10:00:00 T, 002 1 10:30:00 F"
        << QStringList{"start 1 09:00:00", "edit 001 1 11:00:00 T", "edit 002 1 10:30:00 T",
                       "refresh 1 09:31:00", "tick 1 10:00:00.500", "tick 1 10:30:00.500",
                       "tick 1 11:00:00.500"}
        << QStringList{"方案002 1 10:30:00.500", "方案001 1 11:00:00.500"};
    QTest::newRow("an edit not yet refreshed is not seen")
        << "001 1 10:00:00 T"
        << QStringList{"start 1 09:00:00", "edit 001 1 11:00:00 T", "tick 1 10:00:00.500",
                       "tick 1 11:00:00.500"}
        << QStringList{"方案001 1 10:00:00.500"};
}

// Each row builds a fresh Rig, so no state carries over between rows.
void TestScheduler::recallsAtTheirTimes()
{
    QFETCH(QString, scenes);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    Rig rig(scenes);
    for (const QString &s : steps)
        rig.step(s);
    QCOMPARE(rig.recalls, expected);
    // No row may raise any prompt; on failure the recorded prompt texts are printed.
    QVERIFY2(rig.prompter.entries.isEmpty(), qPrintable(rig.prompter.texts().join('\n')));
}

void TestScheduler::dayListOrdersByTimeThenTable()
{
    // Monday's list keeps only enabled weekday-1 entries (005 disabled, 004 on Tuesday) and sorts
    // them by time. Ties keep table order, so 002 comes before 006 and 001 before 003.
    Rig rig("001 1 12:00:00 T, 002 1 08:00:00 T, 003 1 12:00:00 T, 004 2 09:00:00 T, "
            "005 1 08:00:00 F, 006 1 08:00:00 T, 007 1 23:59:59 T");
    DayList list;
    list.daylist_init(rig.table, 1);
    QStringList keys;
    for (const TautoLinkNode &n : list.nodes())
        keys << n.fa_key + ' ' + n.fa_time.toString("hh:mm:ss");
    QCOMPARE(keys, (QStringList{"方案002 08:00:00", "方案006 08:00:00", "方案001 12:00:00",
                                "方案003 12:00:00", "方案007 23:59:59"}));

    // At 08:00:00.500 both 08:00 entries are already past, so the next entry is 001 at 12:00.
    rig.step("start 1 08:00:00.500");
    QString key;
    QTime time;
    QVERIFY(rig.scheduler->next_autofa(key, time));
    QCOMPARE(key, QStringLiteral("方案001"));
    QCOMPARE(rig.scheduler->next_fa_name(), QStringLiteral("方案001"));
    // After the last entry, next_autofa returns false and clears the key.
    rig.clock.set(at(1, "23:59:59.001"));
    QVERIFY(!rig.scheduler->next_autofa(key, time));
    QVERIFY(key.isEmpty());
    // Moving the clock to Tuesday without a tick or refresh leaves Monday's list in place, so
    // nothing is found.
    rig.clock.set(at(2, "00:00:00"));
    QVERIFY(!rig.scheduler->next_autofa(key, time)); // today's list is Monday's
}

void TestScheduler::failedRecallIsReportedOnceAndTheNextRuns()
{
    Rig rig("001 1 10:00:00 T, 002 1 10:30:00 T");
    rig.step("start 1 09:00:00");
    rig.step("fail 001");
    // The recall of 001 throws at 10:00:00.500 and is not retried on later ticks. 002 still runs
    // at its own time.
    for (const char *s : {"tick 1 10:00:00.500", "tick 1 10:00:01.500", "tick 1 10:29:59.500",
                             "tick 1 10:30:00.500", "tick 1 10:30:01.500"})
        rig.step(s);
    QCOMPARE(rig.recalls, QStringList{"方案002 1 10:30:00.500"});
    QCOMPARE(rig.prompter.texts(), QStringList{"无法调用方案001"});
    QCOMPARE(rig.prompter.entries.first().icon, Prompter::Icon::Error);
    // Each notice carries the entry's scheduled time, not the tick time, and the failed one ends
    // in "失败".
    QCOMPARE(rig.notices, (QStringList{"2026-12-14 10:00:00 定时调用场景 001_场景001 失败",
                                       "2026-12-14 10:30:00 定时调用场景 002_场景002"}));
    QVERIFY(rig.scheduler->nothing_due());
}

void TestScheduler::errorEndingATickIsShownOnceAndTheScheduleGoesOn()
{
    Rig rig("001 1 10:00:00 T, 002 1 11:00:00 T");
    rig.step("start 1 09:00:00");
    rig.brokenDesign = QStringLiteral("设计状态无法读取");
    // The design check throws on all three ticks, but the error is prompted only once.
    for (const char *s : {"tick 1 10:00:00.500", "tick 1 10:00:01.500", "tick 1 10:00:02.500"})
        rig.step(s);
    QVERIFY(rig.recalls.isEmpty());
    QCOMPARE(rig.prompter.texts(), QStringList{"设计状态无法读取"});
    QCOMPARE(rig.prompter.entries.first().icon, Prompter::Icon::Error);

    // The next check that gets through runs the entry that fell due.
    rig.brokenDesign.clear();
    // The entry that fell due during the failures is recalled late, on the first tick that gets
    // through.
    rig.step("tick 1 10:00:03.500");
    QCOMPARE(rig.recalls, QStringList{"方案001 1 10:00:03.500"});

    // The same failure after a good check is told again.
    rig.brokenDesign = QStringLiteral("设计状态无法读取");
    // Because a good check came in between, the same error is prompted again. 002 is then recalled
    // one second late.
    rig.step("tick 1 11:00:00.500");
    rig.brokenDesign.clear();
    rig.step("tick 1 11:00:01.500");
    QCOMPARE(rig.prompter.texts(), (QStringList{"设计状态无法读取", "设计状态无法读取"}));
    QCOMPARE(rig.recalls, (QStringList{"方案001 1 10:00:03.500", "方案002 1 11:00:01.500"}));
}

void TestScheduler::recallDuringSceneDesignWaitsForItsEnd()
{
    Rig rig("001 1 10:00:00 T, 002 1 10:00:30 T, 003 1 11:00:00 T");
    rig.step("start 1 09:00:00");
    rig.step("design on");
    // Due while design is open, 001 is held. The two ticks give a single information prompt, not
    // an error.
    rig.step("tick 1 10:00:00.500");
    rig.step("tick 1 10:00:01.500");
    QVERIFY(rig.recalls.isEmpty());
    QCOMPARE(rig.prompter.entries.size(), 1);
    QCOMPARE(rig.prompter.entries.first().text,
             QStringLiteral("定时场景 001_场景001（10:00:00）已到时间，正在进行场景设计，暂不调用；"
                            "保存或取消场景设计后立即调用。"));
    QCOMPARE(rig.prompter.entries.first().icon, Prompter::Icon::Information);

    // Saving the design refreshes the schedule: the held recall stays.
    rig.step("refresh 1 10:00:40");
    QCOMPARE(rig.scheduler->next_fa_name(), QStringLiteral("方案001"));
    rig.step("design off");
    // The held 001 runs on the first tick after design closes. 002 at 10:00:30 is never recalled,
    // and no further prompt appears.
    rig.step("tick 1 10:00:41.500");
    rig.step("tick 1 11:00:00.500");
    // 002 fell due while 001 waited: passed over, as after any late recall.
    QCOMPARE(rig.recalls, (QStringList{"方案001 1 10:00:41.500", "方案003 1 11:00:00.500"}));
    QCOMPARE(rig.prompter.entries.size(), 1);

    // A held recall whose scene the editor took off the schedule is dropped.
    Rig edited("001 1 10:00:00 T, 002 1 12:00:00 T");
    for (const char *s : {"start 1 09:00:00", "design on", "tick 1 10:00:00.500",
                             "edit 001 1 10:00:00 F", "refresh 1 10:05:00", "design off",
                             "tick 1 10:05:00.500", "tick 1 12:00:00.500"})
        edited.step(s);
    QCOMPARE(edited.recalls, QStringList{"方案002 1 12:00:00.500"});

    // A design still open when the day ends: the held recall is given up,
    // and the operator is told; the new day runs as usual.
    Rig overnight("001 1 22:00:00 T, 002 2 08:00:00 T");
    // The hold from Monday 22:00 is given up at the first tick after midnight, adding a second
    // prompt. Tuesday's 08:00 entry runs normally.
    for (const char *s : {"start 1 21:00:00", "design on", "tick 1 22:00:00.500",
                             "tick 2 00:00:00.500", "design off", "tick 2 00:00:01.500",
                             "tick 2 08:00:00.500"})
        overnight.step(s);
    QCOMPARE(overnight.recalls, QStringList{"方案002 2 08:00:00.500"});
    QCOMPARE(overnight.prompter.texts().size(), 2);
    QCOMPARE(overnight.prompter.texts().last(),
             QStringLiteral("定时场景 001_场景001（22:00:00）未调用：场景设计到当天结束仍未保存或取消。"));
    // Only the number of notices is checked here, not their texts.
    QCOMPARE(overnight.notices.size(), 3);
}

void TestScheduler::timerRunsTheCheckEverySecond()
{
    Rig rig("001 1 10:00:00 T");
    // The clock is set one second before the entry so start() does not find it already past.
    rig.clock.set(at(1, "09:59:59"));
    rig.scheduler->start();
    QVERIFY(rig.scheduler->isRunning());
    QCOMPARE(rig.scheduler->cur_weekday(), 1);
    rig.clock.set(at(1, "10:00:00.500"));
    // QTRY_COMPARE_WITH_TIMEOUT spins the event loop for up to five seconds so the scheduler's own
    // timer can tick and find the entry due.
    QTRY_COMPARE_WITH_TIMEOUT(rig.recalls.size(), 1, 5000);
    rig.scheduler->stop();
    QVERIFY(!rig.scheduler->isRunning());
}

QUELLIX_TEST_CORE_MAIN(TestScheduler)
#include "test_scheduler.moc"
