/*
 * Replaces the live store with a saved scene's windows and replays them onto the wall. recall
 * reads the scene, runs the caller's prelude, then clears the store and panels, copies the windows
 * in, saves, and hands over to runautofa. runautofa rebuilds panels for movable windows and queues
 * every placement. Both hold a SendQueuedOnExit, so the queue is started with Timer1 on each exit,
 * whether by return or throw.
 */
#include "scenes/scene_recall.h"

#include "comm/senders.h"
#include "config/app_error.h"
#include "config/config_document.h"
#include "scenes/roaming_store.h"
#include "scenes/roaming_windows.h"
#include "scenes/wall_geometry.h"

#include <QCoreApplication>

namespace {
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(SceneRecall)
};
} // namespace

namespace {

// Starts sending whatever waits in the queue when the scope ends, however
// it ends.
class SendQueuedOnExit
{
public:
    explicit SendQueuedOnExit(CommandSenders &senders) : m_senders(senders) {}
    // Runs during stack unwinding as well, so a throw still sends what was queued before it.
    ~SendQueuedOnExit() { m_senders.startQueuedSending(CommandSenders::QueueTimer::Timer1); }
    SendQueuedOnExit(const SendQueuedOnExit &) = delete;
    SendQueuedOnExit &operator=(const SendQueuedOnExit &) = delete;

private:
    CommandSenders &m_senders;
};

} // namespace

SceneRecall::SceneRecall(ConfigDocument &doc, RuntimeModel &model, RoamingWindows &roaming,
                         CommandSenders &senders)
    : m_doc(doc), m_model(model), m_roaming(roaming), m_senders(senders)
{
}

void SceneRecall::recall(const QString &sceneName, const std::function<void()> &prelude)
{
    SendQueuedOnExit send(m_senders);
    const QString path = sceneContainerPath() + QLatin1Char('/') + sceneName;
    const ConfigNode scene = m_doc.select(path);
    if (scene.isNull())
        throw AppError(Tr::tr("场景“%1”不在配置文件中（%2）").arg(sceneName, sceneContainerPath()));
    // Read now, before the store changes, as runautofa reads it again later.
    scene.intAttribute(QStringLiteral("monitor")); // the replay reads it
    // Every record is read into memory before the store is touched.
    const QList<RoamingRecord> windows = readRecords(scene);
    ConfigNode store = liveStore(m_doc);
    if (prelude)
        prelude();

    // The store is saved empty once, then saved again holding the scene's windows.
    clearContainer(store);
    m_doc.save();
    m_roaming.freePanels();
    copyWindowsToStore(windows, store);
    m_doc.save();
    runautofa(QStringLiteral("预设方案"), sceneName);
}

void SceneRecall::dropFromList(const QString &itemText)
{
    // The first three characters of the entry are the scene number: "005_大厅" recalls 方案005.
    recall(QStringLiteral("方案") + itemText.left(3));
}

void SceneRecall::runautofa(const QString &section, const QString &key)
{
    SendQueuedOnExit send(m_senders);
    const ConfigNode scene = m_doc.select(QStringLiteral("/info/") + section + QLatin1Char('/') + key);
    if (scene.isNull())
        return;
    // One wall group: the scene's group is read to check it, the store is M01's.
    scene.intAttribute(QStringLiteral("monitor"));
    // Windows come from the live store rather than the scene element, so the replay uses what
    // recall has just copied.
    const QList<RoamingRecord> windows = readRecords(liveStore(m_doc));
    for (const RoamingRecord &window : windows) {
        if (window.ismy == 1)
            m_roaming.makePanel(window);
        m_roaming.fwmydisplay(window, blockOfRect(m_model, window.rect()));
    }
}
