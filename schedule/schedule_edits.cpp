/*
 * Writes the schedule editor's changes into the configuration document. Each writer looks up
 * /info/预设方案/方案<number>, changes or removes it, and saves at once. Day and time are checked before
 * the lookup, so bad input throws AppError even for a scene that no longer exists. A missing scene
 * returns false and saves nothing.
 */
#include "schedule/schedule_edits.h"

#include "config/app_error.h"
#include "config/config_document.h"

#include <QCoreApplication>
#include <QTime>

namespace {

ConfigNode sceneElement(const ConfigDocument &doc, const QString &sceneNumber)
{
    return doc.select(QStringLiteral("/info/预设方案/方案") + sceneNumber);
}

bool writeAttribute(ConfigDocument &doc, const QString &sceneNumber, const QString &name,
                    const QString &value)
{
    ConfigNode scene = sceneElement(doc, sceneNumber);
    if (scene.isNull())
        return false;
    scene.addAttribute(name, value);
    doc.save();
    return true;
}

// This gives the free functions below a tr() under the ScheduleEdits context.
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(ScheduleEdits)
};

} // namespace

bool writeSceneDay(ConfigDocument &doc, const QString &sceneNumber, const QString &day)
{
    bool ok = false;
    const int number = day.toInt(&ok);
    // The length test rejects texts that toInt accepts but that are not one digit, such as "07",
    // which parses to 7.
    if (!ok || number < 1 || number > 7 || day.size() != 1)
        throw AppError(Tr::tr("起动日期只能是1到7：%1").arg(day));
    return writeAttribute(doc, sceneNumber, QStringLiteral("begdate"), day);
}

bool writeSceneTime(ConfigDocument &doc, const QString &sceneNumber, const QString &time)
{
    if (!QTime::fromString(time, QStringLiteral("hh:mm:ss")).isValid())
        throw AppError(Tr::tr("起动时间不是时:分:秒：%1").arg(time));
    return writeAttribute(doc, sceneNumber, QStringLiteral("begtime"), time);
}

bool writeSceneEnabled(ConfigDocument &doc, const QString &sceneNumber, bool enabled)
{
    return writeAttribute(doc, sceneNumber, QStringLiteral("enable"),
                          enabled ? QStringLiteral("True") : QStringLiteral("False"));
}

bool deleteScene(ConfigDocument &doc, const QString &sceneNumber)
{
    const ConfigNode scene = sceneElement(doc, sceneNumber);
    if (scene.isNull())
        return false;
    // Removing the element from its parent drops the scene together with everything inside it.
    scene.parent().removeChild(scene);
    doc.save();
    return true;
}

QString deleteSceneQuestion(const QString &sceneNumber)
{
    return Tr::tr("您要删除方案%1吗？").arg(sceneNumber);
}
