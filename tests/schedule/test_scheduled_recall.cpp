// The scheduled recall in the real main window on pseudo-terminals: the
// whole-wall unit frame goes out first on the AV matrix's line, then the
// scene exactly as the scenes' own recall sends it; the live store is the
// scene's; a scene it cannot recall changes and sends nothing.

#include "comm/senders.h"
#include "config/app_error.h"
#include "config/config_document.h"
#include "config/runtime_model.h"
#include "scenes/roaming_store.h"
#include "schedule/scheduled_recall.h"
#include "scenes/roaming_windows.h"
#include "scenes/scene_recall.h"
#include "tests/app/console_fixture.h"
#include "wall/screen_frame.h"

#include <QRegularExpression>
#include <QtTest/QtTest>

namespace {

const QString Head =
    R"(<%1 monitor="0" name="%2" content="" begdate="1" begtime="10:00:00" enable="True">)";
// W001 movable over units 2–3 with AV input 3 (its matrix part only is
// sent), W002 fixed over the second row, spliced.
const QString Hall = Head.arg("方案002", "大厅")
                     + R"(<W001 x1="178" y1="0" x2="532" y2="99" source="2" matrix_in="3" ismy="1" multi="1"/>)"
                       R"(<W002 x1="0" y1="101" x2="710" y2="200" source="0" matrix_in="0" ismy="0" multi="1"/>)"
                       "</方案002>";
const QString Empty = Head.arg("方案001", "空") + "</方案001>";
const QByteArray W002Frames = QByteArray::fromHex("A57E0205080400AAAAAA70A57E11050804AAAAAAAAB7");
// 2 × 4 screens: NN = 08, check 08 ^ 50 = 58.
const QByteArray UnitFrame = QByteArray::fromHex("B200003001086158");

ConfigRecipe withScenes(const QString &scenes)
{
    ConfigRecipe cfg;
    cfg.scenes = scenes;
    return cfg;
}

struct Rig : Console
{
    explicit Rig(const QString &scenes) : Console(withScenes(scenes))
    {
        // A window the operator recorded, as a design leaves it.
        ConfigNode store = liveStore(window->document());
        appendWindow(store, 5, QRect(1, 1, 1, 1), 1, 1, 1);
        window->document().save();
        // What the start-up said of a scene it could not list.
        prompter.clear();
    }

    void recall(const QString &key)
    {
        scheduledRecall(key, window->document(), window->model().monitor, window->senders(),
                        window->sceneRecall());
    }

    // The live store as saved, one window a line.
    QStringList savedStore() const
    {
        const QString xml = QString::fromUtf8(dir.readFile(QStringLiteral("cfg_ch.xml")));
        const QRegularExpression store(QStringLiteral("<M01>(.*?)</M01>"),
                                       QRegularExpression::DotMatchesEverythingOption);
        QStringList out;
        const QRegularExpression element(QStringLiteral("<W\\d+[^>]*>"));
        auto it = element.globalMatch(store.match(xml).captured(1));
        while (it.hasNext())
            out << it.next().captured(0).replace(QStringLiteral(" />"), QStringLiteral("/>"));
        return out;
    }
};

} // namespace

class TestScheduledRecall : public QObject
{
    Q_OBJECT
private slots:
    void unitFrameFirstThenTheScene();
    void sameBytesAsTheScenesOwnRecall();
    void unusableSceneChangesNothing_data();
    void unusableSceneChangesNothing();
};

void TestScheduledRecall::unitFrameFirstThenTheScene()
{
    Rig rig(Empty + Hall);
    rig.recall(QStringLiteral("方案002"));

    QCOMPARE(hex(rig.av.read(8)), hex(UnitFrame));
    QCOMPARE(rig.av.read(10), QByteArray("3V10.3V11."));
    QCOMPARE(hex(rig.screens.read(22)), hex(W002Frames));
    QCOMPARE(rig.savedStore(),
             (QStringList{R"(<W001 x1="178" y1="0" x2="532" y2="99" source="2" multi="1" ismy="1" matrix_in="3"/>)",
                          R"(<W002 x1="0" y1="101" x2="710" y2="200" source="0" multi="1" ismy="0" matrix_in="0"/>)"}));
    const QList<TTransPnl *> panels = rig.window->roamingWindows().panels();
    QCOMPARE(panels.size(), 1); // the movable window
    QCOMPARE(panels.first()->caption(), QStringLiteral("1"));
    QCOMPARE(rig.window->model().currentWallGroup, 0);
    QVERIFY2(rig.prompter.entries.isEmpty(), qPrintable(rig.prompter.texts().join('\n')));

    // A scene without windows empties the store and sends the unit frame only.
    rig.recall(QStringLiteral("方案001"));
    QCOMPARE(hex(rig.av.read(8)), hex(UnitFrame));
    QVERIFY(rig.savedStore().isEmpty());
    QVERIFY(rig.window->roamingWindows().panels().isEmpty());
    QVERIFY(rig.av.readFor(100).isEmpty());
    QVERIFY(rig.screens.readFor(100).isEmpty());
}

void TestScheduledRecall::sameBytesAsTheScenesOwnRecall()
{
    // The scene dropped from the list, then scheduled: the same bytes on
    // each line and the same store, the unit frame apart.
    Rig rig(Empty + Hall);
    rig.drop(rig.window->falist, 1);
    const QByteArray handAv = rig.av.read(10);
    const QByteArray handScreens = rig.screens.read(22);
    const QStringList handStore = rig.savedStore();
    rig.recall(QStringLiteral("方案002"));
    QCOMPARE(hex(rig.av.read(8)), hex(UnitFrame));
    QCOMPARE(rig.av.read(10), handAv);
    QCOMPARE(hex(rig.screens.read(22)), hex(handScreens));
    QCOMPARE(rig.savedStore(), handStore);
    QVERIFY(rig.prompter.entries.isEmpty());
}

void TestScheduledRecall::unusableSceneChangesNothing_data()
{
    QTest::addColumn<QString>("scenes");
    QTest::addColumn<QString>("expected"); // the whole message, or a part after "："

    const QString head = Head.arg("方案001", "a");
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
    try {
        rig.recall(QStringLiteral("方案001"));
        QFAIL("no error");
    } catch (const AppError &e) {
        QVERIFY2(e.text().contains(expected), qPrintable(e.text()));
        QVERIFY2(e.text().startsWith(QStringLiteral("定时场景方案001")), qPrintable(e.text()));
        QVERIFY2(e.text().contains(QStringLiteral("跳过此次调用")), qPrintable(e.text()));
    }
    QCOMPARE(rig.dir.readFile(QStringLiteral("cfg_ch.xml")), before);
    QCOMPARE(rig.window->senders().queuedCopies(), 0);
    QVERIFY(rig.av.readFor(100).isEmpty());
    QVERIFY(rig.screens.readFor(100).isEmpty());
    QVERIFY(rig.prompter.entries.isEmpty());
}

QUELLIX_TEST_MAIN(TestScheduledRecall)
#include "test_scheduled_recall.moc"
