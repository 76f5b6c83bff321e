/*
 * Recalls a scheduled scene through SceneRecall. The whole-wall unit frame is built and queued
 * from inside the recall's callback. The key is checked against the scene container first, so a
 * vanished scene fails before anything is touched.
 */
#include "schedule/scheduled_recall.h"

#include "comm/senders.h"
#include "config/app_error.h"
#include "config/config_document.h"
#include "config/runtime_model.h"
#include "scenes/roaming_store.h"
#include "scenes/scene_recall.h"
#include "wall/screen_frame.h"

#include <QCoreApplication>

namespace {

constexpr int BuildKind = 11;

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(ScheduledRecall)
};

} // namespace

void scheduledRecall(const QString &key, const ConfigDocument &doc, const Tmonitor &wall,
                     CommandSenders &senders, SceneRecall &scenes)
{
    if (doc.select(sceneContainerPath() + QLatin1Char('/') + key).isNull())
        throw AppError(Tr::tr("定时场景%1已不存在，跳过此次调用。").arg(key));

    // This records whether the callback ran, which decides how a later AppError is reported.
    bool checked = false;
    const auto queueUnitFrame = [&] {
        checked = true;
        // A failed build has been reported and leaves the previous built
        // list, which must not be queued again.
        const QString frame = frameItems({scheduledRecallUnitFrame(wall.row, wall.col)});
        if (senders.buildCommandList(BuildKind, frame)) {
            senders.logToMonitor(frame);
            senders.enqueueBuiltList();
        }
    };
    try {
        scenes.recall(key, queueUnitFrame);
    } catch (const AppError &e) {
        // Once the frame step has run, the error is passed on unchanged. Before that, it is
        // wrapped with the key and a skip notice.
        if (checked)
            throw;
        throw AppError(Tr::tr("定时场景%1无法调用，跳过此次调用：\n%2").arg(key, e.text()));
    }
}
