// The scheduled recall on a real document and the real nodeprep.so: what
// the live store, the file on disk and the send queue hold afterwards, and
// that a scene it cannot recall changes nothing.

#include "comm/senders.h"
#include "comm/serial_channels.h"
#include "config/app_error.h"
#include "config/config_document.h"
#include "config/runtime_model.h"
#include "recording_prompter.h"
#include "schedule/scheduled_recall.h"
#include "test_support.h"
#include "tests/app/app_fixture.h"
#include "tests/comm/node_text.h"

#include <QtTest/QtTest>

namespace {

const QString Scenes = QStringLiteral(
    R"(<方案001 monitor="0" name="空" content="" begdate="1" begtime="10:00:00" enable="True"/>)"
    R"(<方案002 monitor="0" name="大厅" content="" begdate="1" begtime="10:00:00" enable="True">)"
    R"(<W001 x1="0" y1="0" x2="80" y2="40" source="1" matrix_in="3" ismy="0" multi="1"/>)"
    R"(<W003 x1="80" y1="0" x2="160" y2="40" source="9" matrix_in="12" ismy="1" multi="0"/>)"
    R"(</方案002>)");
const QString Design = QStringLiteral(
    R"(<W001 x1="1" y1="1" x2="2" y2="2" multi="1" source="1" matrix_in="1" ismy="0"/>)"
    R"(<W002 x1="3" y1="3" x2="4" y2="4" multi="1" source="1" matrix_in="2" ismy="0"/>)");

struct Rig
{
    explicit Rig(const QString &scenes = Scenes, bool withLibraries = true) : dir(withLibraries)
    {
        ConfigSpec cfg;
        cfg.scenes = scenes;
        QByteArray xml = makeConfig(cfg);
        xml.replace("<漫游><M01/></漫游>", ("<漫游><M01>" + Design + "</M01></漫游>").toUtf8());
        dir.writeFile(QStringLiteral("cfg_ch.xml"), xml);
        doc = ConfigDocument::load(dir.filePath(QStringLiteral("cfg_ch.xml")));
        wall.row = 2;
        wall.col = 3;
        senders.setMonitorHook([this](const QString &line) { events << "monitor " + line; });
        replay.freePanels = [this] { events << QStringLiteral("free panels"); };
        replay.runautofa = [this](const QString &section, const QString &key) {
            events << "runautofa " + section + ' ' + key;
        };
    }

    QStringList liveStore() const
    {
        QStringList out;
        const ConfigNode live = doc->select(QStringLiteral("/info/漫游/M01"));
        for (const ConfigNode &w : live.children()) {
            QString line = w.name();
            for (const char *a : {"x1", "y1", "x2", "y2", "source", "multi", "ismy", "matrix_in"})
                line += ' ' + w.attribute(QLatin1String(a));
            out << line;
        }
        return out;
    }

    void recall(const QString &key)
    {
        scheduledRecall(key, *doc, wall, senders, replay);
    }

    testsupport::TempAppDir dir;
    std::unique_ptr<ConfigDocument> doc;
    Tmonitor wall;
    RecordingPrompter prompter;
    SerialChannels channels;
    CommandSenders senders{dir.path(), channels, prompter};
    SceneReplay replay;
    QStringList events;
};

} // namespace

class TestScheduledRecall : public QObject
{
    Q_OBJECT
private slots:
    void replacesTheLiveStoreAndQueuesTheUnitFrameFirst();
    void unusableSceneChangesNothing_data();
    void unusableSceneChangesNothing();
    void failedFrameBuildStillRecallsTheScene();
};

void TestScheduledRecall::replacesTheLiveStoreAndQueuesTheUnitFrameFirst()
{
    Rig rig;
    rig.recall(QStringLiteral("方案002"));

    // 2 × 3 screens: NN = 06, check 06 ^ 50 = 56; not A5, so the AV line.
    QCOMPARE(describe(rig.senders.queueHead()), QStringList{"1:B:B200003001066156"});
    QVERIFY(!rig.senders.isActive(CommandSenders::QueueTimer::Timer1));
    QCOMPARE(rig.events, (QStringList{"monitor B200003001066156_", "free panels",
                                      "runautofa 预设方案 方案002"}));
    const QStringList expected{"W001 0 0 80 40 1 1 0 3", "W003 80 0 160 40 9 0 1 12"};
    QCOMPARE(rig.liveStore(), expected);
    // Saved, with the values in the order a copy into the store takes.
    const QByteArray onDisk = rig.dir.readFile(QStringLiteral("cfg_ch.xml"));
    QVERIFY(onDisk.contains(
        R"(<W003 x1="80" y1="0" x2="160" y2="40" source="9" multi="0" ismy="1" matrix_in="12" />)"));
    QVERIFY(!onDisk.contains("W002"));
    QVERIFY(rig.prompter.entries.isEmpty());

    // A scene without windows empties the store.
    rig.events.clear();
    rig.recall(QStringLiteral("方案001"));
    QVERIFY(rig.liveStore().isEmpty());
    QCOMPARE(rig.events.last(), QStringLiteral("runautofa 预设方案 方案001"));
}

void TestScheduledRecall::unusableSceneChangesNothing_data()
{
    QTest::addColumn<QString>("scenes");
    QTest::addColumn<QString>("expected"); // in the message

    const QString head = R"(<方案001 monitor="0" name="a" content="" begdate="1" begtime="10:00:00" enable="True">)";
    QTest::newRow("deleted") << QString() << "定时场景方案001已不存在，跳过此次调用。";
    QTest::newRow("window without ismy")
        << head + R"(<W001 x1="0" y1="0" x2="8" y2="4" source="1" matrix_in="3" multi="1"/></方案001>)"
        << "ismy";
    QTest::newRow("matrix_in not a number")
        << head + R"(<W001 x1="0" y1="0" x2="8" y2="4" source="1" matrix_in="三" ismy="0" multi="1"/></方案001>)"
        << "三";
    QTest::newRow("scene without monitor")
        << R"(<方案001 name="a" content="" begdate="1" begtime="10:00:00" enable="True"/>)"
        << "monitor";
}

void TestScheduledRecall::unusableSceneChangesNothing()
{
    QFETCH(QString, scenes);
    QFETCH(QString, expected);
    Rig rig(scenes);
    const QByteArray before = rig.dir.readFile(QStringLiteral("cfg_ch.xml"));
    const QStringList store = rig.liveStore();
    try {
        rig.recall(QStringLiteral("方案001"));
        QFAIL("no error");
    } catch (const AppError &e) {
        QVERIFY2(e.text().contains(expected), qPrintable(e.text()));
        QVERIFY2(e.text().contains(QStringLiteral("方案001")), qPrintable(e.text()));
    }
    QCOMPARE(rig.liveStore(), store);
    QCOMPARE(rig.dir.readFile(QStringLiteral("cfg_ch.xml")), before);
    QVERIFY(rig.senders.queueHead() == nullptr);
    QVERIFY(rig.events.isEmpty());
}

void TestScheduledRecall::failedFrameBuildStillRecallsTheScene()
{
    Rig rig(Scenes, false); // no nodeprep.so
    rig.recall(QStringLiteral("方案002"));
    QCOMPARE(rig.prompter.entries.size(), 1);
    QVERIFY(rig.senders.queueHead() == nullptr);
    QCOMPARE(rig.liveStore().size(), 2);
    QCOMPARE(rig.events.last(), QStringLiteral("runautofa 预设方案 方案002"));
}

QUELLIX_TEST_MAIN(TestScheduledRecall)
#include "test_scheduled_recall.moc"
