/*
 * Turns wall operations into command strings and applies their effect to the unit records of the
 * runtime model. Each command helper builds screen frames for a range and joins them with
 * frameItems, and the frames of each command string end with the Trailer frame. A source drop adds
 * matrix switching pairs after those frames. markBlock and setCaptions touch only units inside the
 * range. The two input tables give the screen input codes behind the source menu and the
 * distributor buttons.
 */
#include "wall/switching.h"

#include "comm/u0_comm.h"
#include "config/app_error.h"
#include "config/naming.h"
#include "wall/screen_frame.h"

#include <QCoreApplication>

namespace {
// Gives tr() under the Switching context for the drop captions.
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(Switching)
};
} // namespace

// Codes are the screen input numbers sent as p1 of InputSelect; WallOperations adds 1 to them when
// it stores or records a source code.
const ScreenInput SourceMenuInputs[10] = {
    {"sign00", "AV1", 0},      {"sign01", "AV2", 1},   {"sign08", "VGA1", 8},
    {"sign09", "VGA2", 9},     {"sign10", "S_VIDEO", 10}, {"sign11", "YPbPr", 11},
    {"sign15", "HDMI1", 15},   {"sign16", "HDMI2", 16}, {"sign13", "DVI", 13},
    {"sign18", "USB", 18},
};

// The same codes as the source menu under other captions, in button order rather than code order.
const ScreenInput DistributorInputs[8] = {
    {"btn01", "AV1", 0},     {"btn02", "AV2", 1},  {"btn09", "VGA1", 8},  {"btn19", "USB", 18},
    {"btn12", "YPBPR1", 11}, {"btn14", "DVI1", 13}, {"btn16", "HDMI1", 15}, {"btn11", "SVIDEO", 10},
};

namespace {

// The conversion error of a text that should be a whole number.
AppError notAnInteger(const QString &text)
{
    return AppError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

int strictInteger(const QString &text)
{
    bool ok = false;
    // Base 10: texts such as "7a" or an empty text fail and throw AppError.
    const int value = text.toInt(&ok, 10);
    if (!ok)
        throw notAnInteger(text);
    return value;
}

} // namespace

int inputChannelOf(const QString &itemText)
{
    return listEntryNumber(itemText);
}

QString dropCaption(MatrixKind kind, const QString &itemText)
{
    // Uses the number's text rather than its value, so the entry's digits appear in the caption as
    // written.
    const QString number = listEntryNumberText(itemText);
    return kind == MatrixKind::Av ? Tr::tr("AV矩阵 %1 通道").arg(number)
                                  : Tr::tr("VGA矩阵 %1 通道").arg(number);
}

void markBlock(RuntimeModel &model, const GridRange &range, bool spliced, const QString &caption)
{
    for (int row = range.top; row <= range.bottom; ++row) {
        for (int column = range.left; column <= range.right; ++column) {
            // unitAt takes the column first, then the row.
            Tmonitor_jz &unit = model.unitAt(column, row);
            unit.caption = caption;
            unit.spliced = spliced;
            // A one-unit range sets all four edge flags on that unit, while inner units of a
            // larger block get none.
            unit.edge_top = row == range.top;
            unit.edge_bottom = row == range.bottom;
            unit.edge_left = column == range.left;
            unit.edge_right = column == range.right;
        }
    }
}

void setCaptions(RuntimeModel &model, const GridRange &range, const QString &caption)
{
    for (int row = range.top; row <= range.bottom; ++row)
        for (int column = range.left; column <= range.right; ++column)
            model.unitAt(column, row).caption = caption;
}

QString switchingPairs(const RuntimeModel &model, const GridRange &range, int matrixNumber,
                       int input)
{
    // Matrices from FirstVgaMatrix up are VGA and take '&'; AV matrices take '%'.
    const QChar suffix = matrixNumber >= FirstVgaMatrix ? QLatin1Char('&') : QLatin1Char('%');
    QString pairs;
    for (int row = range.top; row <= range.bottom; ++row) {
        for (int column = range.left; column <= range.right; ++column) {
            // Units with output 0 for this matrix are left out. On an AV matrix, input 3 with
            // outputs 5 and 6 gives "3*5%3*6%_".
            const int output = model.unitAt(column, row).outputFor(matrixNumber);
            if (output != 0)
                pairs += QString::number(input) + QLatin1Char('*') + QString::number(output) + suffix;
        }
    }
    return pairs + QLatin1Char('_');
}

QString dropCommand(const RuntimeModel &model, const GridRange &range, int matrixNumber, int input)
{
    const int columns = model.monitor.col;
    // Selects the screen input fed by the matrix (matrix 9 gives code 8), makes the range one
    // picture, then adds the trailer; the switching pairs follow as a last item.
    return frameItems({screenFrame(ScreenCommand::InputSelect, range, columns, matrixNumber - 1),
                       screenFrame(ScreenCommand::Splice, range, columns, 0),
                       screenFrame(ScreenCommand::Trailer, range, columns)})
         + switchingPairs(model, range, matrixNumber, input);
}

QString spliceCommand(const GridRange &range, int columns, bool splice)
{
    return frameItems({screenFrame(ScreenCommand::Splice, range, columns, splice ? 0 : 1),
                       screenFrame(ScreenCommand::Trailer, range, columns)});
}

QString sourceMenuCommand(const GridRange &range, int columns, int inputCode)
{
    return frameItems({screenFrame(ScreenCommand::InputSelect, range, columns, inputCode),
                       screenFrame(ScreenCommand::Trailer, range, columns)});
}

QString distributorCommand(const GridRange &range, int columns, int inputCode)
{
    // Unlike a drop, Splice p1 is 1 here, so each screen shows the input whole.
    return frameItems({screenFrame(ScreenCommand::InputSelect, range, columns, inputCode),
                       screenFrame(ScreenCommand::Splice, range, columns, 1),
                       screenFrame(ScreenCommand::Trailer, range, columns)});
}

QString blankingCommand(const GridRange &range, int columns, bool blankingOn)
{
    // p1 is inverted: on sends 0, off sends 1.
    return frameItems({screenFrame(ScreenCommand::Blanking, range, columns, blankingOn ? 0 : 1),
                       screenFrame(ScreenCommand::Trailer, range, columns)});
}

QString borderCommand(const GridRange &range, int columns, int top, int bottom, int left, int right)
{
    return frameItems({screenFrame(ScreenCommand::Border, range, columns, top, bottom, left, right),
                       screenFrame(ScreenCommand::Trailer, range, columns)});
}

QString vgaAutoAdjustCommand(const GridRange &range, int columns)
{
    return frameItems({screenFrame(ScreenCommand::VgaAutoAdjust, range, columns),
                       screenFrame(ScreenCommand::Trailer, range, columns)});
}

GridRange wholeWall(int rows, int columns)
{
    // Zero-based, ending at index columns - 1 and rows - 1.
    return GridRange{0, 0, columns - 1, rows - 1};
}

QString initialSceneCommand(int rows, int columns)
{
    const GridRange wall = wholeWall(rows, columns);
    // Every screen goes to input code 0 and is set to show its picture whole.
    return frameItems({screenFrame(ScreenCommand::InputSelect, wall, columns, 0),
                       screenFrame(ScreenCommand::Splice, wall, columns, 1),
                       screenFrame(ScreenCommand::Trailer, wall, columns)});
}

QByteArray powerOffFrame(const GridRange &range, int columns)
{
    // A single frame with no trailer and no "_", unlike the command strings.
    return screenFrame(ScreenCommand::Power, range, columns, 1);
}

int borderValue(const QString &fieldText)
{
    // Trimmed first, so " 12 " reads 12; any other text that is not a whole number throws AppError
    // from strictInteger.
    return strictInteger(fieldText.trimmed());
}
