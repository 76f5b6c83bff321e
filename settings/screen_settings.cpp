/*
 * Reads and writes the wall group under /info/monitor and its screen units. The group's text
 * attributes go through one table of attribute names and row members, used by both the read and
 * the write. A group write checks the port and the grid first, then writes the attributes and adds
 * missing units with default wiring. The unit helpers handle each unit's AV and VGA input wiring,
 * its screen type text and the output choices of the group's matrices.
 */
#include "settings/screen_settings.h"

#include "config/app_error.h"
#include "config/config_document.h"
#include "config/naming.h"
#include "config/value_format.h"
#include "settings/settings_common.h"

#include <QCoreApplication>

namespace {
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(ScreenSettings)
};
} // namespace

namespace {

const QString Myno = QStringLiteral("myno");

// The group's attributes as the row holds them, in the order they are written.
struct GroupField
{
    const char *attribute;
    QString WallGroupRow::*member;
};
// Entries are written in this order. Number and enable are not in the table: number comes from the
// element name, and enable is written alone by writeWallGroupEnable.
constexpr GroupField GroupFields[] = {
    {"desc", &WallGroupRow::desc},   {"com", &WallGroupRow::com},     {"row", &WallGroupRow::row},
    {"col", &WallGroupRow::col},     {"AVjz", &WallGroupRow::avjz},   {"RGBjz", &WallGroupRow::rgbjz},
    {"baud", &WallGroupRow::baud},   {"DPI", &WallGroupRow::dpi},     {"width", &WallGroupRow::width},
    {"high", &WallGroupRow::high},   {"VPF", &WallGroupRow::vpf},     {"HPF", &WallGroupRow::hpf},
};

QString groupPath(const QString &group)
{
    return QStringLiteral("/info/monitor/M") + group;
}

// Unlike the write functions, which return false for a missing group, this throws AppError.
ConfigNode requireGroup(const ConfigDocument &doc, const QString &group)
{
    const ConfigNode node = doc.select(groupPath(group));
    if (node.isNull())
        throw AppError(Tr::tr("配置文件缺少屏组元素 %1").arg(groupPath(group)));
    return node;
}

QString unitName(int u)
{
    return QLatin1Char('U') + fixedWidthNumber(u, 2);
}

// Rows and columns the screens can be addressed with; AppError otherwise.
int checkedUnitCount(const QString &rows, const QString &columns)
{
    const int r = integerField(rows, Tr::tr("行数"), 1, MaxWallSide);
    const int c = integerField(columns, Tr::tr("列数"), 1, MaxWallSide);
    // Each side may be in range on its own while the product is not. The message gives the count
    // and the first unit number that cannot be addressed.
    if (r * c > MaxFrameUnits)
        throw AppError(Tr::tr("%1 行 × %2 列共 %3 个屏单元，超过 %4 个：屏幕命令中的屏单元号只有"
                                      "一个字节，第 %5 个及以后的屏单元无法控制。请减少行数或列数。")
                           .arg(r)
                           .arg(c)
                           .arg(r * c)
                           .arg(MaxFrameUnits)
                           .arg(MaxFrameUnits + 1));
    return r * c;
}

// Only adds what is missing. Existing units keep their wiring and Myno, and units beyond the new
// count are not removed.
void createMissingUnits(ConfigNode &group, int unitCount)
{
    for (int u = 1; u <= unitCount; ++u) {
        ConfigNode unit = group.child(unitName(u));
        if (unit.isNull())
            unit = group.appendChild(unitName(u));
        for (MatrixKind kind : {MatrixKind::Av, MatrixKind::Vga}) {
            for (int k = 1; k <= unitInputCount(kind); ++k) {
                const QString attribute = unitInputAttribute(kind, k);
                if (!unit.hasAttribute(attribute))
                    unit.addAttribute(attribute, defaultWiring(u, k, unitCount));
            }
        }
        if (!unit.hasAttribute(Myno))
            unit.addAttribute(Myno, QStringLiteral("0"));
    }
}

} // namespace

std::optional<WallGroupRow> readWallGroupRow(const ConfigDocument &doc)
{
    // Only the first child of /info/monitor is read. The number is the two characters after its
    // first letter, e.g. M01 → "01".
    const ConfigNode g = doc.select(QStringLiteral("/info/monitor")).child(0);
    if (g.isNull())
        return std::nullopt;
    WallGroupRow row;
    row.number = g.name().mid(1, 2);
    for (const GroupField &field : GroupFields)
        row.*field.member = g.attribute(QLatin1String(field.attribute));
    row.enable = parseBoolean(g.attribute(QStringLiteral("enable"))).value_or(false);
    return row;
}

bool writeWallGroupRow(ConfigDocument &doc, const WallGroupRow &row)
{
    ConfigNode g = doc.select(groupPath(row.number));
    if (g.isNull())
        return false;
    // The port is trimmed before the check and written trimmed; the other fields are written as
    // given.
    WallGroupRow checked = row;
    checked.com = row.com.trimmed();
    integerField(checked.com, Tr::tr("串口号"), 0, MaxPortNumber);
    // Both checks run before the first write, so a rejected row leaves the group unchanged.
    const int unitCount = checkedUnitCount(row.row, row.col);

    for (const GroupField &field : GroupFields)
        writeField(g, QLatin1String(field.attribute), checked.*field.member);
    // Uses the count just checked, so a larger grid has its unit elements as soon as the row is
    // saved.
    createMissingUnits(g, unitCount);
    return true;
}

bool writeWallGroupEnable(ConfigDocument &doc, const QString &group, bool on)
{
    ConfigNode g = doc.select(groupPath(group));
    if (g.isNull())
        return false;
    g.addAttribute(QStringLiteral("enable"), formatBoolean(on));
    return true;
}

// Input k of unit u takes output u + (k − 1) × unitCount, so no two (unit, input) pairs share an
// output.
QString defaultWiring(int unit, int k, int unitCount)
{
    return fixedWidthNumber(unit + (k - 1) * unitCount, 2);
}

int unitCountOf(const ConfigDocument &doc, const QString &group)
{
    // Reads the grid from the file, not from the running model. Throws AppError when the group is
    // missing or a side is out of range.
    const ConfigNode g = requireGroup(doc, group);
    const int rows = integerField(g.attribute(QStringLiteral("row")), Tr::tr("行数"), 1,
                                  MaxWallSide);
    const int columns = integerField(g.attribute(QStringLiteral("col")), Tr::tr("列数"), 1,
                                     MaxWallSide);
    return rows * columns;
}

QStringList unitNumbers(int unitCount)
{
    QStringList numbers;
    for (int u = 1; u <= unitCount; ++u)
        numbers << fixedWidthNumber(u, 2);
    return numbers;
}

void writeUnitType(ConfigDocument &doc, const QString &group, const QString &unit,
                   const QString &screenType)
{
    ConfigNode g = requireGroup(doc, group);
    const QString name = QLatin1Char('U') + unit;
    ConfigNode u = g.child(name);
    if (u.isNull())
        u = g.appendChild(name);
    // The screen type is stored as the unit's text, and every write resets Myno to "0".
    u.setText(screenType);
    u.addAttribute(Myno, QStringLiteral("0"));
}

int unitInputCount(MatrixKind kind)
{
    // AV units have 8 inputs and VGA units 2; createMissingUnits and readUnitWiring both loop up
    // to this count.
    return kind == MatrixKind::Av ? 8 : 2;
}

QString unitInputAttribute(MatrixKind kind, int k)
{
    return (kind == MatrixKind::Av ? QStringLiteral("AV") : QStringLiteral("VGA"))
        + fixedWidthNumber(k, 2);
}

QStringList readUnitWiring(const ConfigDocument &doc, const QString &group, const QString &unit,
                           MatrixKind kind, int unitCount)
{
    const ConfigNode u = doc.select(groupPath(group) + QStringLiteral("/U") + unit);
    // A unit number that is not an integer gives 0 for the default wiring.
    const int number = parseInteger(unit).value_or(0);
    QStringList outputs;
    for (int k = 1; k <= unitInputCount(kind); ++k) {
        const QString stored = u.attribute(unitInputAttribute(kind, k));
        // An empty attribute reads as the default wiring, the same value createMissingUnits would
        // add.
        outputs << (stored.isEmpty() ? defaultWiring(number, k, unitCount) : stored);
    }
    return outputs;
}

QStringList wiringChoices(const ConfigDocument &doc, const QString &group, MatrixKind kind)
{
    const ConfigNode g = doc.select(groupPath(group));
    if (g.isNull())
        return {};
    const QString matrix =
        g.attribute(kind == MatrixKind::Av ? QStringLiteral("AVjz") : QStringLiteral("RGBjz"));
    const QString container =
        kind == MatrixKind::Av ? QStringLiteral("/info/AVJZ/") : QStringLiteral("/info/RGBJZ/");
    // An empty matrix attribute means no matrix is chosen, which gives no choices.
    const ConfigNode m = matrix.isEmpty() ? ConfigNode() : doc.select(container + matrix);
    if (m.isNull())
        return {};
    const int outputs = parseInteger(m.attribute(QStringLiteral("jzout"))).value_or(0);
    // When a matrix exists, "00" leads the list: e.g. jzout 4 gives 00, 01, 02, 03, 04.
    QStringList choices{QStringLiteral("00")};
    for (int n = 1; n <= outputs; ++n)
        choices << fixedWidthNumber(n, 2);
    return choices;
}

bool writeUnitWiring(ConfigDocument &doc, const QString &group, const QString &unit,
                     MatrixKind kind, const QString &input, const QString &output)
{
    ConfigNode u = doc.select(groupPath(group) + QStringLiteral("/U") + unit);
    if (u.isNull())
        return false;
    const QString prefix = kind == MatrixKind::Av ? QStringLiteral("AV") : QStringLiteral("VGA");
    // input is the two-digit number, e.g. AV plus "03" → AV03. The output is trimmed and written
    // without a range check.
    u.addAttribute(prefix + input, output.trimmed());
    return true;
}
