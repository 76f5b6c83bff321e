#include "config/runtime_model.h"

#include "config/app_error.h"
#include "config/config_document.h"
#include "config/naming.h"
#include "config/value_format.h"

#include <QCoreApplication>

#include <iterator>
#include <optional>

namespace {
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(RuntimeModel)
};
} // namespace


namespace {

// The file format's bounds on the sizes the model allocates from.
constexpr int MaxWallSide = 32;
constexpr int MaxChannels = 1024;

ConfigNode requireElement(const ConfigDocument &doc, const QString &path)
{
    const ConfigNode node = doc.select(path);
    if (node.isNull())
        throw AppError(Tr::tr("配置文件缺少元素 %1").arg(path));
    return node;
}

int boundedInt(const ConfigNode &node, const QString &attribute, int min, int max)
{
    const int value = node.intAttribute(attribute);
    if (value < min || value > max)
        throw AppError(Tr::tr("元素 %1 的属性 %2 的值 %3 超出范围 %4 … %5")
                           .arg(node.path(), attribute)
                           .arg(value)
                           .arg(min)
                           .arg(max));
    return value;
}

void readSys(TsysValues &sys, const ConfigNode &node)
{
    TsysValues values;
    values.hasSys = true;
    values.corpname = node.attribute(QStringLiteral("corpname"));
    values.title = node.attribute(QStringLiteral("Title"));
    // Never used: a value that is no number ("55℃") is kept as 0, not refused.
    values.temperature =
        parseInteger(node.attribute(QStringLiteral("temperature"))).value_or(0);
    // A zero interval would make a send timer never pace anything sensibly;
    // an unset delay keeps the timers' built-in 100 ms.
    if (node.hasAttribute(QStringLiteral("command_delay")))
        values.command_delay = boundedInt(node, QStringLiteral("command_delay"), 1, 60000);
    sys = values;
}

void readWallGroup(Tmonitor &monitor, const ConfigNode &group)
{
    monitor.screen_port = group.intAttribute(QStringLiteral("com"));
    monitor.row = boundedInt(group, QStringLiteral("row"), 1, MaxWallSide);
    monitor.col = boundedInt(group, QStringLiteral("col"), 1, MaxWallSide);
    monitor.av_matrix = group.attribute(QStringLiteral("AVjz"));
    monitor.vga_matrix = group.attribute(QStringLiteral("RGBjz"));
    monitor.screen_baud = group.attribute(QStringLiteral("baud"));
    monitor.enable = group.boolAttribute(QStringLiteral("enable"));
}

// Only the wall's own matrix (`inUse`) is driven by the console; a value of
// another matrix that does not parse reads as 0 or false rather than
// stopping the start.
QVector<Tavjz> readMatrices(const ConfigNode &container, const QString &inUse)
{
    QVector<Tavjz> table;
    const QList<ConfigNode> children = container.children();
    table.reserve(children.size());
    for (const ConfigNode &m : children) {
        Tavjz rec;
        rec.name = m.name();
        rec.desc = m.attribute(QStringLiteral("desc"));
        rec.prot = m.attribute(QStringLiteral("prot"));
        if (rec.name == inUse) {
            rec.jzin = boundedInt(m, QStringLiteral("jzin"), 0, MaxChannels);
            rec.jzout = boundedInt(m, QStringLiteral("jzout"), 0, MaxChannels);
            rec.enable = m.boolAttribute(QStringLiteral("enable"));
        } else {
            auto lenient = [&](const QString &attribute) {
                const int v = parseInteger(m.attribute(attribute)).value_or(0);
                return v >= 0 && v <= MaxChannels ? v : 0;
            };
            rec.jzin = lenient(QStringLiteral("jzin"));
            rec.jzout = lenient(QStringLiteral("jzout"));
            rec.enable = parseBoolean(m.attribute(QStringLiteral("enable"))).value_or(false);
        }
        table.append(rec);
    }
    return table;
}

// The unit attributes, in the order the screen settings write them. One that
// is absent takes the value the screen settings would create for it; one that
// is present must be a number.
constexpr const char *UnitAttributes[] = {"myno", "AV01", "AV02", "AV03", "AV04", "AV05",
                                          "AV06", "AV07", "AV08", "VGA01", "VGA02"};

// The unit number an element name stands for: "U05" is 5 and "U100" is 100,
// as fixedWidthNumber(u, 2) writes them; 0 for any other name ("U5", "U005").
int unitNumberOf(QStringView name)
{
    if (name.size() < 3 || name.size() > 10 || name.front() != u'U')
        return 0;
    const QStringView digits = name.sliced(1);
    if (digits.size() > 2 && digits.front() == u'0')
        return 0;
    int number = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return 0;
        number = number * 10 + (c.unicode() - u'0');
    }
    return number;
}

void readUnit(Tmonitor_jz &rec, const ConfigNode &unit, int u, int unitCount)
{
    auto defaultOut = [&](int k) { return u + (k - 1) * unitCount; };
    if (unit.isNull()) {
        rec.av_show = u;
        rec.vga_show = u;
        rec.myno = 0;
        for (int k = 1; k <= 8; ++k)
            rec.wiring[k].av_out = defaultOut(k);
        rec.wiring[1].vga_out = defaultOut(1);
        rec.wiring[2].vga_out = defaultOut(2);
        return;
    }
    std::optional<int> values[std::size(UnitAttributes)];
    unit.optionalIntAttributes(UnitAttributes, values);
    rec.myno = values[0].value_or(0);
    for (int k = 1; k <= 8; ++k)
        rec.wiring[k].av_out = values[k].value_or(defaultOut(k));
    rec.wiring[1].vga_out = values[9].value_or(defaultOut(1));
    rec.wiring[2].vga_out = values[10].value_or(defaultOut(2));
    rec.av_show = rec.wiring[1].av_out;
    rec.vga_show = rec.wiring[1].vga_out;
}

} // namespace

void sys_init(RuntimeModel &model, const ConfigDocument &doc)
{
    // Everything is read into locals first, so that a value that does not
    // parse leaves the model as it was.
    TsysValues sys = model.sys;
    if (const ConfigNode node = doc.select(QStringLiteral("/info/SYS")))
        readSys(sys, node);

    const ConfigNode monitors = requireElement(doc, QStringLiteral("/info/monitor"));
    const ConfigNode group = monitors.child(0);
    if (group.isNull())
        throw AppError(Tr::tr("配置文件的元素 /info/monitor 没有屏组元素"));
    Tmonitor monitor = model.monitor;
    readWallGroup(monitor, group);

    const QVector<Tavjz> av =
        readMatrices(requireElement(doc, QStringLiteral("/info/AVJZ")), monitor.av_matrix);
    const QVector<TRGBjz> vga =
        readMatrices(requireElement(doc, QStringLiteral("/info/RGBJZ")), monitor.vga_matrix);

    // Unit elements live under the wall group of index 0, always "M01".
    const QString groupPath =
        QStringLiteral("/info/monitor/M") + fixedWidthNumber(model.currentWallGroup + 1, 2);
    const int unitCount = monitor.row * monitor.col;
    // Unit u is the first element named "U" + fixedWidthNumber(u, 2), as a
    // path lookup would find it; one pass over the group's children.
    QVector<ConfigNode> unitElements(unitCount);
    if (const ConfigNode groupElement = doc.select(groupPath)) {
        for (const ConfigNode &child : groupElement.children()) {
            const int u = unitNumberOf(child.name());
            if (u >= 1 && u <= unitCount && unitElements[u - 1].isNull())
                unitElements[u - 1] = child;
        }
    }
    QVector<Tmonitor_jz> units = model.units;
    units.resize(unitCount);
    for (int i = 0; i < unitCount; ++i) {
        const int u = i + 1;
        Tmonitor_jz &rec = units[i];
        rec.no = u;
        rec.spliced = false;
        const ConfigNode &element = unitElements[i];
        readUnit(rec, element, u, unitCount);
    }

    model.sys = sys;
    model.monitor = monitor;
    model.avMatrices = av;
    model.vgaMatrices = vga;
    model.units = units;
}
