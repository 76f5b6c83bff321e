#pragma once

#include <QString>
#include <QStringList>
#include <array>

class ConfigDocument;

// Decisions of the main window that need no widgets: the matrix buttons of
// /info/matrix, the source-list labels, the grid's default cell size and the
// rights of the logged-in user.

// Which AV matrix button (AV1 … AV8) and VGA button (VGA1, VGA2) is on.
struct MatrixSelection
{
    std::array<bool, 8> av{};
    std::array<bool, 2> vga{};

    int firstAv() const;     // 1 … 8 of the first button on; 0 when none is
    int selectedVga() const; // 9 for VGA1, else 10 for VGA2, else 0
};

// Reads AV01 … AV08, VGA09, VGA10 of /info/matrix; an absent attribute is
// off, a present one must be a boolean (AppError otherwise).
MatrixSelection readMatrixSelection(const ConfigDocument &doc);

// Write the eight AV attributes (or the two VGA ones) with exactly `number`
// "True"; the other row is not touched. The caller saves.
void writeAvSelection(ConfigDocument &doc, int number);  // 1 … 8
void writeVgaSelection(ConfigDocument &doc, int number); // 9 or 10

// The serial settings and input count of a wall group's matrix element.
struct MatrixLine
{
    QString prot;
    qint32 port = 0;
    QString baud;
    QString parity;
    qint32 jzin = 0;
};
// `matrixPath` is "/info/AVJZ/AV01" or "/info/RGBJZ/RGB01"; AppError when the
// element is missing or a number does not parse. An empty com is port 0
// (never opened).
MatrixLine readMatrixLine(const ConfigDocument &doc, const QString &matrixPath);

// Source-list labels of channels 1 … jzin: "001_" + the text of
// <matrixPath>/<inContainer>/P001, or the default name when that element
// is missing or has no text ("012_AV矩阵的输入通道").
QStringList channelLabels(const ConfigDocument &doc, const QString &matrixPath,
                          const QString &inContainer, const QString &defaultName, int jzin);

// total / count rounded to the nearest integer, halves to the even
// neighbour, minus 2 for the grid line (count > 0).
int defaultSectionSize(int total, int count);

// Object names of the main-menu items closed to the user "User".
QStringList restrictedMenuItems();
// Only the exact name "User" is restricted.
bool isRestrictedUser(const QString &userName);
