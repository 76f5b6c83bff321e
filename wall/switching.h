#pragma once

#include "config/runtime_model.h"

#include <QByteArray>
#include <QString>

// The wall operations as plain functions: the command strings they send and
// what they do to the unit records. No widgets, no sending.

// The two matrix kinds a source can come from.
enum class MatrixKind { Av, Vga };

// Matrix numbers: 1..8 AV matrices, 9 and 10 the two VGA matrices. The screen
// input that matrix m feeds has the code m - 1.
constexpr int FirstVgaMatrix = 9;

// An input of the screens that the source menu or a distributor button
// switches to.
struct ScreenInput
{
    const char *objectName; // component name, "sign15" or "btn16"
    const char *caption;    // "HDMI1"
    int code;               // screen input code
};

// Source menu "信源", in menu order; a separator follows AV2 and VGA2.
extern const ScreenInput SourceMenuInputs[10];
// Distributor buttons of "分配器拼接": left column then right column.
extern const ScreenInput DistributorInputs[8];

// The channel number in front of a source-list entry ("003_DVD" -> 3,
// "1000_摄像机" -> 1000): listEntryNumber(). Throws AppError when the entry
// does not start with a number.
int inputChannelOf(const QString &itemText);

// "AV矩阵 003 通道" / "VGA矩阵 003 通道" for a dropped entry.
QString dropCaption(MatrixKind kind, const QString &itemText);

// Every unit of `range` gets `spliced`, the edge flags of the range and the
// caption; units outside keep theirs.
void markBlock(RuntimeModel &model, const GridRange &range, bool spliced, const QString &caption);
// Only the caption, block flags untouched (source menu).
void setCaptions(RuntimeModel &model, const GridRange &range, const QString &caption);

// Switching pairs for every wired unit of the range, row by row:
// in*out% (AV) or in*out& (VGA), then "_" (also when no unit is wired).
QString switchingPairs(const RuntimeModel &model, const GridRange &range, int matrixNumber,
                       int input);

// The command strings, items each ended by "_".
QString dropCommand(const RuntimeModel &model, const GridRange &range, int matrixNumber,
                    int input);
QString spliceCommand(const GridRange &range, int columns, bool splice);
QString sourceMenuCommand(const GridRange &range, int columns, int inputCode);
QString distributorCommand(const GridRange &range, int columns, int inputCode);
QString blankingCommand(const GridRange &range, int columns, bool blankingOn);
QString borderCommand(const GridRange &range, int columns, int top, int bottom, int left,
                      int right);
QString vgaAutoAdjustCommand(const GridRange &range, int columns);
QString initialSceneCommand(int rows, int columns);

// The whole wall as a range.
GridRange wholeWall(int rows, int columns);

// The power-off frame, written straight to the screens' line.
QByteArray powerOffFrame(const GridRange &range, int columns);

// A border field: its text with blanks trimmed, a whole number. Throws
// AppError otherwise.
int borderValue(const QString &fieldText);
