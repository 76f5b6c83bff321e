#include "schedule/scheduled_recall.h"

#include "comm/senders.h"
#include "config/app_error.h"
#include "config/config_document.h"
#include "config/runtime_model.h"
#include "wall/screen_frame.h"

#include <QCoreApplication>
#include <QVector>
#include <array>

namespace {

const QString SceneSection = QStringLiteral("预设方案");
const QString LiveStore = QStringLiteral("/info/漫游/M01");
constexpr int BuildKind = 11;

// A window's values in the order the live store gets them.
constexpr std::array<const char *, 8> WindowAttributes{"x1",     "y1",    "x2",   "y2",
                                                       "source", "multi", "ismy", "matrix_in"};

struct WindowCopy
{
    QString name;
    std::array<int, 8> values{};
};

QString tr(const char *text)
{
    return QCoreApplication::translate("ScheduledRecall", text);
}

QVector<WindowCopy> readScene(const ConfigDocument &doc, const QString &key)
{
    const ConfigNode scene = doc.select(QStringLiteral("/info/") + SceneSection + QLatin1Char('/') + key);
    if (scene.isNull())
        throw AppError(tr("定时场景%1已不存在，跳过此次调用。").arg(key));
    QVector<WindowCopy> windows;
    try {
        scene.intAttribute(QStringLiteral("monitor")); // the replay reads it
        for (const ConfigNode &child : scene.children()) {
            WindowCopy copy{child.name(), {}};
            for (size_t i = 0; i < WindowAttributes.size(); ++i)
                copy.values[i] = child.intAttribute(QLatin1String(WindowAttributes[i]));
            windows << copy;
        }
    } catch (const AppError &e) {
        throw AppError(tr("定时场景%1无法调用，跳过此次调用：\n%2").arg(key, e.text()));
    }
    return windows;
}

} // namespace

void scheduledRecall(const QString &key, ConfigDocument &doc, const Tmonitor &wall,
                     CommandSenders &senders, const SceneReplay &replay)
{
    const QVector<WindowCopy> windows = readScene(doc, key);
    ConfigNode live = doc.select(LiveStore);
    if (live.isNull())
        throw AppError(tr("配置文件缺少元素 %1").arg(LiveStore));

    // The whole-wall unit frame waits in the queue; the replay starts the
    // sender, so it goes out first. A failed build has been reported and
    // leaves the previous built list, which must not be queued again.
    const QString frame = frameItems({scheduledRecallUnitFrame(wall.row, wall.col)});
    if (senders.buildCommandList(BuildKind, frame)) {
        senders.logToMonitor(frame);
        senders.enqueueBuiltList();
    }

    while (live.childCount() > 0)
        live.removeChild(live.lastChild());
    doc.save();
    if (replay.freePanels)
        replay.freePanels();

    for (const WindowCopy &window : windows) {
        ConfigNode copy = live.appendChild(window.name);
        for (size_t i = 0; i < WindowAttributes.size(); ++i)
            copy.addAttribute(QLatin1String(WindowAttributes[i]), QString::number(window.values[i]));
    }
    doc.save();
    if (replay.runautofa)
        replay.runautofa(SceneSection, key);
}
