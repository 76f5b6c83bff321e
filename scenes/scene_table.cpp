/*
 * Reads the scene elements under /info/预设方案 into the TFA table that the scene list and scheduler
 * use, and formats an entry's list text.
 */
#include "scenes/scene_table.h"

#include "config/app_error.h"
#include "config/config_document.h"

#include <QCoreApplication>

namespace {
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(SceneTable)
};
} // namespace

namespace {

TFA readScene(const ConfigNode &scene)
{
    TFA entry;
    // The two characters of 方案 are skipped, so 方案001 gives 001.
    entry.fa_no = scene.name().mid(2, 3);
    entry.fa_monitor = scene.intAttribute(QStringLiteral("monitor"));
    entry.fa_content = scene.attribute(QStringLiteral("content"));
    entry.fa_name = scene.attribute(QStringLiteral("name"));
    entry.fa_day = scene.intAttribute(QStringLiteral("begdate"));
    entry.fa_time = scene.timeAttribute(QStringLiteral("begtime"));
    entry.fa_enable = scene.boolAttribute(QStringLiteral("enable"));
    return entry;
}

} // namespace

QStringList reloadSceneTable(QVector<TFA> &table, const ConfigDocument &doc)
{
    static const QString root = QStringLiteral("/info/预设方案");
    const ConfigNode container = doc.select(root);
    if (container.isNull())
        throw AppError(Tr::tr("配置文件缺少元素 %1").arg(root));

    const QList<ConfigNode> scenes = container.children();
    QStringList skipped;
    // The table is cleared only once the container is found, so a missing container leaves the old
    // table intact.
    table.clear();
    table.reserve(scenes.size());
    for (const ConfigNode &scene : scenes) {
        try {
            // A scene that fails to convert adds its message and is skipped, while later scenes
            // still load.
            table.append(readScene(scene));
        } catch (const AppError &e) {
            skipped << e.text();
        }
    }
    return skipped;
}

QString sceneListText(const TFA &entry)
{
    return entry.fa_no + QLatin1Char('_') + entry.fa_name;
}
