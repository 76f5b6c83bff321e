#pragma once

#include "wall/switching.h"

#include <QString>
#include <QStringList>
#include <optional>

class ConfigDocument;

// The screen settings without widgets: the wall group row, the unit
// elements it creates with their default wiring, the unit's screen type
// and the wiring of each unit input.

// The screen frames carry unit numbers and the column count in one byte.
inline constexpr int MaxFrameUnits = 255;
// The file format's bounds on rows and columns.
inline constexpr int MaxWallSide = 32;

// The first child of /info/monitor as the dialog shows it.
struct WallGroupRow
{
    QString number; // "01" of M01
    QString desc;
    QString com;
    QString row;
    QString col;
    QString avjz;
    QString rgbjz;
    QString baud;
    QString dpi;
    QString width;
    QString high;
    QString vpf;
    QString hpf;
    bool enable = false;
};

// Nothing when /info/monitor has no wall group.
std::optional<WallGroupRow> readWallGroupRow(const ConfigDocument &doc);
// Checks port, rows and columns, then writes desc … HPF and creates the
// unit elements 1 … rows × columns that are missing, and their missing
// AV01 … AV08, VGA01, VGA02 (default wiring) and myno (0). Existing values
// and surplus units stay. AppError, nothing written, for a value that is
// not acceptable, including a wall of more than 255 units. Returns false
// (nothing written) when the group element is missing. The caller saves.
bool writeWallGroupRow(ConfigDocument &doc, const WallGroupRow &row);
// enable "True"/"False"; false when the group element is missing.
bool writeWallGroupEnable(ConfigDocument &doc, const QString &group, bool on);

// Output of the matrix feeding input k (1 … 8) of unit u on a wall of
// `unitCount` units: u + (k − 1) × unitCount, with at least two digits.
QString defaultWiring(int unit, int k, int unitCount);

// Rows × columns of the group element M<group>; AppError when it is
// missing or they are not numbers of 1 … 32.
int unitCountOf(const ConfigDocument &doc, const QString &group);
// The unit list's numbers "01" … for that many units.
QStringList unitNumbers(int unitCount);

// The unit written when one of its wiring dialogs opens: its text becomes
// `screenType`, the element is created when missing, myno becomes 0.
// AppError when the group element is missing. The caller saves.
void writeUnitType(ConfigDocument &doc, const QString &group, const QString &unit,
                   const QString &screenType);

// Number of matrix inputs of a unit: 8 AV, 2 VGA.
int unitInputCount(MatrixKind kind);
// Attribute of input k: "AV01" … "AV08", "VGA01", "VGA02".
QString unitInputAttribute(MatrixKind kind, int k);
// The outputs wired to inputs 1 … unitInputCount of the unit: the stored
// value where there is one, else the default wiring for `unitCount` units.
QStringList readUnitWiring(const ConfigDocument &doc, const QString &group, const QString &unit,
                           MatrixKind kind, int unitCount);
// "00" (not wired) and "01" … jzout of the group's AV or VGA matrix; empty
// when the group or that matrix element is missing.
QStringList wiringChoices(const ConfigDocument &doc, const QString &group, MatrixKind kind);
// Stores the output (blanks around removed) of input `input` ("03");
// false, nothing written, when the unit element is missing. The caller saves.
bool writeUnitWiring(ConfigDocument &doc, const QString &group, const QString &unit,
                     MatrixKind kind, const QString &input, const QString &output);
