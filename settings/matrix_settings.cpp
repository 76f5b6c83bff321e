/*
 * Reads and writes matrix elements and their channel names in the configuration document, without
 * any widgets. Element and container paths are built from the kind's prefix and container. A row
 * write checks every number first, so a rejected row changes nothing; enable and channel names are
 * written separately. reloadRuntimeModel rebuilds the runtime model from the document while
 * keeping the running wall grid.
 */
#include "settings/matrix_settings.h"

#include "config/app_error.h"
#include "config/config_document.h"
#include "config/naming.h"
#include "config/runtime_model.h"
#include "config/value_format.h"
#include "settings/settings_common.h"

#include <QCoreApplication>

namespace {
// Provides tr() with the MatrixSettings context for messages built outside any widget.
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(MatrixSettings)
};
} // namespace

namespace {

const QString Desc = QStringLiteral("desc");
const QString Prot = QStringLiteral("prot");
const QString Jzin = QStringLiteral("jzin");
const QString Jzout = QStringLiteral("jzout");
const QString Com = QStringLiteral("com");
const QString Baud = QStringLiteral("baud");
const QString Parity = QStringLiteral("parity");
const QString Enable = QStringLiteral("enable");

// The file format's bounds; the serial layer takes any positive baud rate.
constexpr int MaxChannels = 1024;
constexpr int MaxBaud = 4000000;

ConfigNode matrixElement(const ConfigDocument &doc, MatrixKind kind, const QString &number)
{
    // E.g. the VGA kind with number "02" selects /info/RGBJZ/RGB02.
    return doc.select(matrixContainerPath(kind) + QLatin1Char('/') + matrixPrefix(kind) + number);
}

// Every number of the row, checked before anything is written.
void checkRow(const MatrixRow &row)
{
    // A text that is not an integer within its bounds throws AppError at the first failing field,
    // before anything is written.
    integerField(row.jzin, Tr::tr("矩阵输入数"), 1, MaxChannels);
    integerField(row.jzout, Tr::tr("矩阵输出数"), 1, MaxChannels);
    // An empty port is offered by the AV list: the matrix has no line.
    if (!row.com.isEmpty())
        integerField(row.com, Tr::tr("串口号"), 0, MaxPortNumber);
    integerField(row.baud, Tr::tr("波特率"), 1, MaxBaud);
}

} // namespace

QString matrixPrefix(MatrixKind kind)
{
    return kind == MatrixKind::Av ? QStringLiteral("AV") : QStringLiteral("RGB");
}

QString matrixContainerPath(MatrixKind kind)
{
    return kind == MatrixKind::Av ? QStringLiteral("/info/AVJZ") : QStringLiteral("/info/RGBJZ");
}

QVector<MatrixRow> readMatrixRows(const ConfigDocument &doc, MatrixKind kind)
{
    QVector<MatrixRow> rows;
    const ConfigNode container = doc.select(matrixContainerPath(kind));
    const int prefixLength = matrixPrefix(kind).size();
    for (const ConfigNode &m : container.children()) {
        MatrixRow row;
        // The number is the two characters after the prefix, e.g. AV12 → "12".
        row.number = m.name().mid(prefixLength, 2);
        row.desc = m.attribute(Desc);
        row.prot = m.attribute(Prot);
        row.jzin = m.attribute(Jzin);
        row.jzout = m.attribute(Jzout);
        row.com = m.attribute(Com);
        row.baud = m.attribute(Baud);
        row.parity = m.attribute(Parity);
        // An enable value that does not parse as a boolean reads as off.
        row.enable = parseBoolean(m.attribute(Enable)).value_or(false);
        rows << row;
    }
    return rows;
}

bool writeMatrixRow(ConfigDocument &doc, MatrixKind kind, const MatrixRow &row)
{
    ConfigNode m = matrixElement(doc, kind, row.number);
    // The element is looked up before the check, so a missing element returns false even when the
    // numbers are invalid.
    if (m.isNull())
        return false;
    // Checking before the first write keeps a rejected row from leaving some attributes changed.
    checkRow(row);
    writeField(m, Desc, row.desc);
    writeField(m, Prot, row.prot);
    writeField(m, Jzin, row.jzin);
    writeField(m, Jzout, row.jzout);
    writeField(m, Com, row.com);
    // Baud is trimmed because its list also accepts typed text. Enable is left to
    // writeMatrixEnable.
    writeField(m, Baud, row.baud.trimmed());
    writeField(m, Parity, row.parity);
    return true;
}

bool writeMatrixEnable(ConfigDocument &doc, MatrixKind kind, const QString &number, bool on)
{
    ConfigNode m = matrixElement(doc, kind, number);
    if (m.isNull())
        return false;
    m.addAttribute(Enable, formatBoolean(on));
    return true;
}

QString channelDialogCaption(MatrixKind kind, const QString &number, ChannelDirection direction)
{
    return direction == ChannelDirection::In
        ? Tr::tr("%1矩阵%2 输入通道命名").arg(matrixPrefix(kind), number)
        : Tr::tr("%1矩阵%2 输出通道命名").arg(matrixPrefix(kind), number);
}

QString channelContainerPath(MatrixKind kind, const QString &number, ChannelDirection direction)
{
    const QString prefix = matrixPrefix(kind);
    // E.g. AV, "01", In → /info/AVJZ/AV01/AVin.
    return matrixContainerPath(kind) + QLatin1Char('/') + prefix + number + QLatin1Char('/')
        + prefix + (direction == ChannelDirection::In ? QStringLiteral("in") : QStringLiteral("out"));
}

QStringList readChannelNames(const ConfigDocument &doc, MatrixKind kind, const QString &number,
                             ChannelDirection direction, int count)
{
    QStringList names;
    const ConfigNode container = doc.select(channelContainerPath(kind, number, direction));
    for (int n = 1; n <= count; ++n)
        names << container.child(QLatin1Char('P') + fixedWidthNumber(n, 3)).text();
    return names;
}

bool writeChannelName(ConfigDocument &doc, MatrixKind kind, const QString &number,
                      ChannelDirection direction, const QString &channel, const QString &name)
{
    ConfigNode container = doc.select(channelContainerPath(kind, number, direction));
    if (container.isNull())
        return false;
    const QString element = QLatin1Char('P') + channel;
    ConfigNode p = container.child(element);
    // A channel without an element gets one appended, so naming also works on a container that
    // starts empty.
    if (p.isNull())
        p = container.appendChild(element);
    p.setText(name);
    return true;
}

void reloadRuntimeModel(RuntimeModel &model, const ConfigDocument &doc)
{
    // The reload works on a copy, and the running model is replaced in a single assignment at the
    // end.
    RuntimeModel fresh = model;
    sys_init(fresh, doc);
    // E.g. running 2 × 3 with the file now at 3 × 3: the copy keeps 2 × 3 and the running unit
    // table, so the units still match the grid already drawn.
    if (fresh.monitor.row != model.monitor.row || fresh.monitor.col != model.monitor.col) {
        fresh.monitor.row = model.monitor.row;
        fresh.monitor.col = model.monitor.col;
        fresh.units = model.units;
    }
    model = fresh;
}
