/*
 * Loads the parts of cfg_ch.xml the simulator uses into a WallConfig. These are the first child of
 * /info/monitor as the wall group (size, line, enable flag, description, aspect), the organisation
 * name, the AV and VGA matrices the group names, and the matrix outputs wired to each screen unit.
 * A missing group or an unusable size throws AppError. Other oddities are collected in warnings
 * for the operator. Units without their own element get the console's default wiring.
 */
#include "tools/wallsim/wall_config.h"

#include "config/app_error.h"
#include "config/config_document.h"
#include "config/naming.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(WallsimConfig)
};
} // namespace

namespace wallsim {

namespace {

// A missing attribute counts as 0; a malformed one is an error naming it.
int intOrZero(const ConfigNode &node, const QString &name)
{
    // A whitespace-only value counts as missing, just like an absent attribute.
    if (!node.hasAttribute(name) || node.attribute(name).trimmed().isEmpty())
        return 0;
    return node.intAttribute(name);
}

// An empty element name returns a matrix that is not present, with no warning. Otherwise it looks
// up /info/<container>/<element>. If that element is absent, a warning is recorded and the matrix
// stays not present, so its line is not simulated.
MatrixConfig readMatrix(const ConfigDocument &doc, const QString &container, const QString &element,
                        const QString &inputs, QStringList &warnings)
{
    MatrixConfig m;
    m.element = element;
    if (element.isEmpty())
        return m;
    const QString path = QStringLiteral("/info/%1/%2").arg(container, element);
    const ConfigNode node = doc.select(path);
    if (!node) {
        warnings << Tr::tr("配置中没有矩阵 %1，其串口不模拟").arg(path);
        return m;
    }
    m.present = true;
    m.com = intOrZero(node, QStringLiteral("com"));
    m.inputs = intOrZero(node, QStringLiteral("jzin"));
    m.outputs = intOrZero(node, QStringLiteral("jzout"));
    const ConfigNode names = node.child(inputs);
    if (names) {
        // Only children named P plus a number with non-empty text become names. For example, P003
        // maps input 3 to its text; a bare P, non-numeric suffixes and blank texts are skipped.
        for (const ConfigNode &p : names.children()) {
            bool ok = false;
            const int n = p.name().mid(1).toInt(&ok);
            if (p.name().startsWith(QLatin1Char('P')) && ok && !p.text().isEmpty())
                m.inputNames.insert(n, p.text());
        }
    }
    return m;
}

} // namespace

QString MatrixConfig::inputLabel(MatrixKind kind, int input) const
{
    // When the input has no configured name, a generic AV or VGA input label is used. For example,
    // input 3 of AV without a name gives 003 followed by that generic text.
    const QString name =
        inputNames.value(input, kind == MatrixKind::Av ? Tr::tr("AV矩阵的输入通道")
                                                       : Tr::tr("VGA矩阵的输入通道"));
    return fixedWidthNumber(input, 3) + QLatin1Char(' ') + name;
}

// For unit u of N, AV input k takes matrix output u + (k-1)·N, and the two VGA inputs take u and u
// + N. For example, unit 2 of 6 gets AV outputs 2, 8, 14 … 44 and VGA outputs 2 and 8. Index 0 of
// each array stays 0.
UnitWiring WallConfig::defaultWiring(int unitNumber, int unitCount)
{
    UnitWiring w;
    for (int k = 1; k <= 8; ++k)
        w.av[k] = unitNumber + (k - 1) * unitCount;
    w.vga[1] = unitNumber;
    w.vga[2] = unitNumber + unitCount;
    return w;
}

WallConfig WallConfig::withDefaults(int rows, int columns)
{
    WallConfig c;
    c.rows = rows;
    c.columns = columns;
    // Units are numbered from 1 to rows·columns, matching the one-based numbers used by
    // defaultWiring.
    for (int u = 1; u <= rows * columns; ++u)
        c.units.append(defaultWiring(u, rows * columns));
    return c;
}

WallConfig loadWallConfig(const QString &appDir)
{
    const QString file = QDir(appDir).filePath(QStringLiteral("cfg_ch.xml"));
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(Tr::tr("无法打开配置文件 %1：%2").arg(file, f.errorString()));
    // Only what the simulator reads is required; the console checks the rest.
    const std::unique_ptr<ConfigDocument> doc = ConfigDocument::fromBytes(f.readAll(), file);

    const ConfigNode monitors = doc->select(QStringLiteral("/info/monitor"));
    // The wall group is the first child of /info/monitor, whatever its name.
    const ConfigNode group = monitors ? monitors.child(0) : ConfigNode();
    if (!group)
        throw AppError(Tr::tr("配置文件 %1 中没有屏组元素 /info/monitor/M01").arg(file));

    WallConfig c;
    c.rows = group.intAttribute(QStringLiteral("row"));
    c.columns = group.intAttribute(QStringLiteral("col"));
    // Each side is limited to 1..64, so a wall has at most 4096 units.
    if (c.rows < 1 || c.columns < 1 || c.rows > 64 || c.columns > 64)
        throw AppError(Tr::tr("配置文件 %1 中屏组 %2 的行列数无效：row=%3 col=%4")
                           .arg(file, group.path())
                           .arg(c.rows)
                           .arg(c.columns));
    if (c.unitCount() > 255 || c.columns > 255)
        c.warnings << Tr::tr("屏幕数超过255，帧中的单元号只取低8位");
    c.screenCom = intOrZero(group, QStringLiteral("com"));
    // A missing enable attribute means enabled. A disabled group still loads and is only reported.
    c.enabled = !group.hasAttribute(QStringLiteral("enable"))
                || group.boolAttribute(QStringLiteral("enable"));
    if (!c.enabled)
        c.warnings
            << Tr::tr("屏组 %1 未启用（enable），控制台不会打开串口").arg(group.name());
    c.description = group.attribute(QStringLiteral("desc"));
    const double width = group.attribute(QStringLiteral("width")).toDouble();
    const double high = group.attribute(QStringLiteral("high")).toDouble();
    // The aspect comes from width/high only when both are positive, clamped to 0.25..4. For
    // example, 1920 by 1080 gives about 1.78, and 100 by 10 gives 4.
    if (width > 0 && high > 0)
        c.unitAspect = qBound(0.25, width / high, 4.0);
    if (const ConfigNode sys = doc->select(QStringLiteral("/info/SYS")))
        c.organisation = sys.attribute(QStringLiteral("corpname"));

    c.av = readMatrix(*doc, QStringLiteral("AVJZ"), group.attribute(QStringLiteral("AVjz")),
                      QStringLiteral("AVin"), c.warnings);
    c.vga = readMatrix(*doc, QStringLiteral("RGBJZ"), group.attribute(QStringLiteral("RGBjz")),
                       QStringLiteral("RGBin"), c.warnings);

    const int n = c.unitCount();
    for (int u = 1; u <= n; ++u) {
        // A missing U<nn> element falls back to the default wiring for that unit number.
        const ConfigNode unit = group.child(QLatin1Char('U') + fixedWidthNumber(u, 2));
        if (!unit) {
            c.units.append(WallConfig::defaultWiring(u, n));
            continue;
        }
        UnitWiring w;
        // Each missing AV01..AV08 or VGA01..VGA02 attribute leaves that screen input unwired (0).
        for (int k = 1; k <= 8; ++k)
            w.av[k] = intOrZero(unit, QStringLiteral("AV") + fixedWidthNumber(k, 2));
        for (int k = 1; k <= 2; ++k)
            w.vga[k] = intOrZero(unit, QStringLiteral("VGA") + fixedWidthNumber(k, 2));
        c.units.append(w);
    }
    return c;
}

} // namespace wallsim
