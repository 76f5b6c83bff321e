#pragma once

#include "config/runtime_model.h"

#include <QRect>

// Grid pixels to screen units, and the cell sizes of the grid re-layout.
// Everything here reads the units' cell_left/cell_top, which layoutGrid()
// writes.

// The screen units a roaming window covers: first and last unit numbers
// (1-based, row-major) and the rows and columns between them (0-based).
struct UnitBlock
{
    int first = 0;
    int last = 0;
    int firstRow = 0;
    int lastRow = 0;
    int firstColumn = 0;
    int lastColumn = 0;

    bool contains(int unitIndex, int columns) const;
    GridRange range() const { return {firstColumn, firstRow, lastColumn, lastRow}; }
    bool operator==(const UnitBlock &) const = default;
};

// Unit number (1-based) of the cell under (x, y): the last column whose
// cell_left <= x and the last row whose cell_top <= y, so a grid line counts
// to the cell before it and a point beyond the wall to the last cell. 0 when
// the point lies above or left of the first cell.
int cellOfPoint(const RuntimeModel &model, int x, int y);

// The block of a window's rectangle (left, top, right = left + width,
// bottom = top + height). Edges left of or above the first cell count as
// its edge, as a corner beyond the last cell counts to the last one.
UnitBlock blockOfRect(const RuntimeModel &model, const QRect &rect);

// Cell sizes of the re-layout: cells keep 16:9, their widths in steps of 16
// pixels (or heights in steps of 9 on walls with more rows than columns),
// each followed by a grid line of LineWidth pixels.
struct GridLayout
{
    int columnWidth = 0;
    int rowHeight = 0;
    int width = 0;  // (columnWidth + line) * columns
    int height = 0; // (rowHeight + line) * rows
    bool operator==(const GridLayout &) const = default;
};
constexpr int GridLineWidth = 2;

// The layout for a wall of rows x columns on a grid of the given size.
GridLayout layoutGrid(int rows, int columns, int availableWidth, int availableHeight);
// cell_left/cell_top of every unit from the layout.
void placeUnits(RuntimeModel &model, const GridLayout &layout);
