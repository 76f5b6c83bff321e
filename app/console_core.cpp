/*
 * Reads and writes the AV and VGA matrix choices and the matrix line settings in the configuration
 * document, and builds the channel labels of a matrix. It also holds small sizing and access
 * helpers. The matrix readers and writers go through requireElement, which throws AppError naming
 * the path when the element is absent. channelLabels instead tolerates a missing channel container
 * and falls back to the default name.
 */
#include "app/console_core.h"

#include "config/app_error.h"
#include "config/config_document.h"
#include "config/naming.h"

#include <QCoreApplication>
#include <QHash>

namespace {
// Gives the free functions here tr() under the ConsoleCore translation context.
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(ConsoleCore)
};
} // namespace

namespace {

const QString MatrixPath = QStringLiteral("/info/matrix");

QString avAttribute(int number) { return QStringLiteral("AV") + fixedWidthNumber(number, 2); }
QString vgaAttribute(int number) { return QStringLiteral("VGA") + fixedWidthNumber(number, 2); }

ConfigNode requireElement(const ConfigDocument &doc, const QString &path)
{
    const ConfigNode node = doc.select(path);
    if (node.isNull())
        throw AppError(Tr::tr("配置文件缺少元素 %1").arg(path));
    return node;
}

// A missing attribute reads as false.
bool optionalBool(const ConfigNode &node, const QString &attribute)
{
    return node.hasAttribute(attribute) && node.boolAttribute(attribute);
}

QString boolText(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }

} // namespace

int MatrixSelection::firstAv() const
{
    // The first checked AV, numbered 1 to 8, or 0 when none is checked.
    for (int k = 0; k < 8; ++k)
        if (av[k])
            return k + 1;
    return 0;
}

int MatrixSelection::selectedVga() const
{
    // VGA 9 wins when both are set; 0 means neither.
    return vga[0] ? 9 : vga[1] ? 10 : 0;
}

MatrixSelection readMatrixSelection(const ConfigDocument &doc)
{
    const ConfigNode node = requireElement(doc, MatrixPath);
    MatrixSelection s;
    for (int k = 1; k <= 8; ++k)
        s.av[k - 1] = optionalBool(node, avAttribute(k));
    s.vga[0] = optionalBool(node, vgaAttribute(9));
    s.vga[1] = optionalBool(node, vgaAttribute(10));
    return s;
}

// Writes all eight attributes, with True only for the given number. A number outside 1 to 8 leaves
// all of them False.
void writeAvSelection(ConfigDocument &doc, int number)
{
    ConfigNode node = requireElement(doc, MatrixPath);
    for (int k = 1; k <= 8; ++k)
        node.addAttribute(avAttribute(k), boolText(k == number));
}

void writeVgaSelection(ConfigDocument &doc, int number)
{
    ConfigNode node = requireElement(doc, MatrixPath);
    for (int k = 9; k <= 10; ++k)
        node.addAttribute(vgaAttribute(k), boolText(k == number));
}

MatrixLine readMatrixLine(const ConfigDocument &doc, const QString &matrixPath)
{
    const ConfigNode node = requireElement(doc, matrixPath);
    MatrixLine line;
    line.jzin = node.intAttribute(QStringLiteral("jzin"));
    // The count must be between 0 and 1024 inclusive, or an AppError is thrown.
    if (line.jzin < 0 || line.jzin > 1024)
        throw AppError(Tr::tr("元素 %1 的属性 jzin 的值 %2 超出范围 0 … 1024")
                           .arg(matrixPath)
                           .arg(line.jzin));
    line.prot = node.attribute(QStringLiteral("prot"));
    // The AV matrix settings offer an empty port: that matrix has no line.
    line.port = node.attribute(QStringLiteral("com")).trimmed().isEmpty()
        ? 0
        : node.intAttribute(QStringLiteral("com"));
    line.baud = node.attribute(QStringLiteral("baud"));
    line.parity = node.attribute(QStringLiteral("parity"));
    return line;
}

QStringList channelLabels(const ConfigDocument &doc, const QString &matrixPath,
                          const QString &inContainer, const QString &defaultName, int jzin)
{
    // One pass over the channel names instead of a path lookup per channel;
    // like a path lookup, the first element of a name counts.
    QHash<QString, QString> names;
    if (const ConfigNode container = doc.select(matrixPath + QLatin1Char('/') + inContainer)) {
        for (const ConfigNode &channel : container.children()) {
            const QString name = channel.name();
            if (!names.contains(name))
                names.insert(name, channel.text());
        }
    }
    QStringList labels;
    labels.reserve(jzin);
    for (int n = 1; n <= jzin; ++n) {
        const QString number = fixedWidthNumber(n, 3);
        // Channel 7, for example, looks up P007 and gives "007_" followed by its name, or the
        // default name when the name is missing or empty.
        const QString name = names.value(QLatin1Char('P') + number);
        labels << number + QLatin1Char('_') + (name.isEmpty() ? defaultName : name);
    }
    return labels;
}

// Rounds total/count half to even, then subtracts 2; count must be non-zero. For example, 10 and 4
// give 2 (even, stays), so 0. 14 and 4 give 3 (odd, rounds up to 4), so 2. 11 and 4 give 2 rounded
// up to 3, so 1.
int defaultSectionSize(int total, int count)
{
    int quotient = total / count;
    const int twiceRest = 2 * (total % count);
    if (twiceRest > count || (twiceRest == count && quotient % 2 != 0))
        ++quotient;
    return quotient - 2;
}

QStringList restrictedMenuItems()
{
    // Object names given in buildMenus; menuMatrixSettings names the whole matrix submenu.
    return {QStringLiteral("N35"), QStringLiteral("N36"), QStringLiteral("N33"),
            QStringLiteral("N19"), QStringLiteral("N12"), QStringLiteral("menuMatrixSettings"),
            QStringLiteral("N14")};
}

bool isRestrictedUser(const QString &userName)
{
    // Only the exact, case-sensitive name "User" counts.
    return userName == QLatin1String("User");
}
