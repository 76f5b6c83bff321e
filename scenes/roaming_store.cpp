/*
 * Reads and writes the roaming-window and scene records in the config document. Numbering looks
 * for the next free three-digit name under a container. readRecord turns an element into a checked
 * RoamingRecord. A scene is a copy of the live store's windows, and copyWindowsToStore turns one
 * back into store elements. Failures are reported as AppError with a translated message.
 */
#include "scenes/roaming_store.h"

#include "config/app_error.h"
#include "config/config_document.h"
#include "config/naming.h"
#include "config/value_format.h"

#include <QCoreApplication>

namespace {
// Gives tr() the RoamingStore translation context without needing a QObject.
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(RoamingStore)
};
} // namespace

namespace {

// Attribute names shared by the reader and every writer, so all of them spell each name the same
// way.
const QString X1 = QStringLiteral("x1");
const QString Y1 = QStringLiteral("y1");
const QString X2 = QStringLiteral("x2");
const QString Y2 = QStringLiteral("y2");
const QString Multi = QStringLiteral("multi");
const QString Source = QStringLiteral("source");
const QString MatrixIn = QStringLiteral("matrix_in");
const QString Ismy = QStringLiteral("ismy");

// A path that selects nothing becomes an AppError naming the path.
ConfigNode required(const ConfigDocument &doc, const QString &path)
{
    const ConfigNode node = doc.select(path);
    if (node.isNull())
        throw AppError(Tr::tr("配置文件缺少元素 %1").arg(path));
    return node;
}

// The next number after the container's last child, skipping names that are
// taken further up (a scene list reordered by hand), never past `last`.
int nextFreeNumber(const ConfigNode &container, const QString &prefix, int last,
                   const QString &limitMessage)
{
    // Children W001, W003, W002: the last child gives 3, W003 is taken, so the result is 4. Only
    // names that are taken are skipped; gaps lower down are not reused.
    int number = nextChildNumber(container, prefix);
    while (number <= last && !container.child(prefix + fixedWidthNumber(number, 3)).isNull())
        ++number;
    // If every number up to 999 is taken the loop leaves at 1000, which is refused here.
    if (number > last)
        throw AppError(limitMessage);
    return number;
}

void addInteger(ConfigNode &element, const QString &name, int value)
{
    element.addAttribute(name, QString::number(value));
}

} // namespace

int RoamingRecord::number() const
{
    // mid(1) skips the one-letter prefix; a tail that does not parse gives 0.
    return parseInteger(QStringView(name).mid(1)).value_or(0);
}

QString liveStorePath()
{
    return QStringLiteral("/info/漫游/M01");
}

QString sceneContainerPath()
{
    return QStringLiteral("/info/预设方案");
}

QString windowName(int number)
{
    return QLatin1Char('W') + fixedWidthNumber(number, 3);
}

QString sceneName(int number)
{
    return QStringLiteral("方案") + fixedWidthNumber(number, 3);
}

ConfigNode liveStore(const ConfigDocument &doc)
{
    return required(doc, liveStorePath());
}

ConfigNode sceneContainer(const ConfigDocument &doc)
{
    return required(doc, sceneContainerPath());
}

RoamingRecord readRecord(const ConfigNode &element)
{
    RoamingRecord r;
    r.name = element.name();
    r.x1 = element.intAttribute(X1);
    r.y1 = element.intAttribute(Y1);
    r.x2 = element.intAttribute(X2);
    r.y2 = element.intAttribute(Y2);
    r.multi = element.intAttribute(Multi);
    r.source = element.intAttribute(Source);
    r.matrix_in = element.intAttribute(MatrixIn);
    r.ismy = element.intAttribute(Ismy);
    // multi is the only value whose range is checked here; the other attributes are taken as read.
    if (r.multi < 0 || r.multi > 2)
        throw AppError(Tr::tr("%1 的属性 multi 为“%2”，只能是 0、1 或 2")
                           .arg(element.path())
                           .arg(r.multi));
    return r;
}

QList<RoamingRecord> readRecords(const ConfigNode &container)
{
    QList<RoamingRecord> records;
    for (const ConfigNode &child : container.children())
        records << readRecord(child);
    return records;
}

int nextWindowNumber(const ConfigNode &store)
{
    return nextFreeNumber(store, QStringLiteral("W"), LastWindowNumber,
                          Tr::tr("漫游窗口的编号已用到 W999，不能再增加设计操作。"
                                         "请先删除所有操作。"));
}

QString nextSceneName(const ConfigNode &scenes)
{
    return sceneName(nextFreeNumber(scenes, QStringLiteral("方案"), LastSceneNumber,
                                    Tr::tr("场景的编号已用到 方案999，不能再保存新场景。"
                                                   "请先删除最后一个场景。")));
}

ConfigNode appendWindow(ConfigNode &store, int number, const QRect &rect, int multi, int source,
                        int matrixIn)
{
    // Appended at the end, so the store keeps the order in which windows were made. x2 and y2 are
    // written one past the last pixel, the form RoamingRecord::rect reads back.
    ConfigNode w = store.appendChild(windowName(number));
    addInteger(w, X1, rect.x());
    addInteger(w, Y1, rect.y());
    addInteger(w, X2, rect.x() + rect.width());
    addInteger(w, Y2, rect.y() + rect.height());
    addInteger(w, Multi, multi);
    addInteger(w, Source, source);
    addInteger(w, MatrixIn, matrixIn);
    addInteger(w, Ismy, 0);
    return w;
}

void clearContainer(ConfigNode &container)
{
    // Removing from the end keeps each index valid for the next removal.
    for (int i = container.childCount() - 1; i >= 0; --i)
        container.removeChild(container.child(i));
}

ConfigNode appendSceneFromStore(ConfigNode &scenes, const QString &name,
                                const QString &description, const ConfigNode &store)
{
    // Both lists come from the same children in the same order, so windows[i] and records[i]
    // describe one element.
    const QList<ConfigNode> windows = store.children();
    const QList<RoamingRecord> records = readRecords(store);

    ConfigNode scene = scenes.appendChild(name);
    addInteger(scene, QStringLiteral("monitor"), 0);
    scene.addAttribute(QStringLiteral("name"), description);
    scene.addAttribute(QStringLiteral("content"), QString());
    addInteger(scene, QStringLiteral("begdate"), 1);
    scene.addAttribute(QStringLiteral("begtime"), QStringLiteral("00:00:00"));
    addInteger(scene, QStringLiteral("enable"), 0);

    for (int i = 0; i < windows.size(); ++i) {
        const RoamingRecord &r = records[i];
        // The copy keeps the window's own name, W-number included.
        ConfigNode copy = scene.appendChild(r.name);
        // The edges are copied as the attribute text found in the store, not rewritten from the
        // parsed integers.
        for (const QString &edge : {X1, Y1, X2, Y2})
            copy.addAttribute(edge, windows[i].attribute(edge));
        addInteger(copy, Source, r.source);
        addInteger(copy, MatrixIn, r.matrix_in);
        addInteger(copy, Ismy, r.ismy);
        addInteger(copy, Multi, r.multi);
    }
    return scene;
}

void copyWindowsToStore(const QList<RoamingRecord> &windows, ConfigNode &store)
{
    // Appends after whatever the store already holds; nothing is removed first.
    for (const RoamingRecord &r : windows) {
        ConfigNode copy = store.appendChild(r.name);
        addInteger(copy, X1, r.x1);
        addInteger(copy, Y1, r.y1);
        addInteger(copy, X2, r.x2);
        addInteger(copy, Y2, r.y2);
        addInteger(copy, Source, r.source);
        addInteger(copy, Multi, r.multi);
        addInteger(copy, Ismy, r.ismy);
        addInteger(copy, MatrixIn, r.matrix_in);
    }
}
