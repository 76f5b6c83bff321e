#pragma once

#include <QString>
#include <QVector>
#include <array>

class ConfigDocument;

// One wall group. Serial channel references live with the serial channels
// (comm), which know the group's ports; this record holds the configuration.
struct Tmonitor
{
    qint32 row = 0;
    qint32 col = 0;
    QString av_matrix;  // element name of the wall's AV matrix, "AV01"
    QString vga_matrix; // element name of the wall's VGA matrix, "RGB01"
    QString av_prot;    // completed by Gui_init from the matrix elements
    QString vga_prot;
    qint32 av_port = 0;
    qint32 vga_port = 0;
    qint32 screen_port = 0;
    QString av_baud;
    QString vga_baud;
    QString av_parity;  // "奇" or "偶"
    QString vga_parity;
    QString screen_baud;
    bool enable = false;
};

// Wiring of one unit to matrix k (index 1..8; index 0 unused).
struct TunitWiring
{
    qint32 av_out = 0;  // output of AV matrix k feeding the unit, 0 = none
    qint32 vga_out = 0; // for k = 1, 2: output of VGA matrix k, 0 = none
};

// One screen unit; the unit array is row-major (index = y * col + x).
struct Tmonitor_jz
{
    qint32 no = 0;       // index + 1
    qint32 av_show = 0;  // AV01 of the unit element
    qint32 vga_show = 0; // VGA01 of the unit element
    QString caption;     // source label drawn in the cell; run-time only
    qint32 cell_left = 0;
    qint32 cell_top = 0;
    qint32 myno = 0;     // movable window covering the unit, 0 = none
    std::array<TunitWiring, 9> wiring{};
    bool spliced = false;
    bool edge_left = false;
    bool edge_top = false;
    bool edge_right = false;
    bool edge_bottom = false;

    // Output of matrix m (1..8 AV, 9/10 VGA) feeding the unit; 0 = not wired.
    qint32 outputFor(int matrixNumber) const
    {
        if (matrixNumber >= 1 && matrixNumber <= 8)
            return wiring[matrixNumber].av_out;
        if (matrixNumber == 9 || matrixNumber == 10)
            return wiring[matrixNumber - 8].vga_out;
        return 0;
    }
};

// One AV or VGA matrix (child of /info/AVJZ or /info/RGBJZ).
struct Tavjz
{
    QString name;
    QString desc;
    QString prot;
    qint32 jzin = 0;
    qint32 jzout = 0;
    bool enable = false;
};
using TRGBjz = Tavjz;

// /info/SYS values that the main window applies (empty when /info/SYS is
// missing: hasSys false).
struct TsysValues
{
    bool hasSys = false;
    QString corpname;
    QString title;
    qint32 temperature = 0;
    qint32 command_delay = 100;
};

// A rectangular block of grid cells, 0-based columns and rows, inclusive.
struct GridRange
{
    qint32 left = 0;
    qint32 top = 0;
    qint32 right = 0;
    qint32 bottom = 0;
    bool operator==(const GridRange &) const = default;
};

// The run-time picture of the configuration and the state shared by the
// main window. Owned by the main window; touched only on the GUI thread.
struct RuntimeModel
{
    TsysValues sys;
    Tmonitor monitor;            // exactly one wall group
    QVector<Tmonitor_jz> units;  // monitor.row * monitor.col, row-major
    QVector<Tavjz> avMatrices;   // children of /info/AVJZ in document order
    QVector<TRGBjz> vgaMatrices; // children of /info/RGBJZ

    qint32 currentWallGroup = 0;
    qint32 currentSourceCode = 0;  // "source" a roaming window records
    qint32 selectedVgaMatrix = 0;  // 9 or 10; 0 until one is chosen
    bool sceneDesignMode = false;

    Tmonitor_jz &unitAt(int column, int row) { return units[row * monitor.col + column]; }
    const Tmonitor_jz &unitAt(int column, int row) const
    {
        return units[row * monitor.col + column];
    }
};

// (Re)loads /info/SYS, the wall group, both matrix tables and the unit table.
// Captions, cell positions and block flags of existing units survive a
// re-run. Throws AppError naming element and attribute when a number does
// not parse.
void sys_init(RuntimeModel &model, const ConfigDocument &doc);
