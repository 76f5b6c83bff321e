/*
 * Converts pixel positions on the wall's grid view into 1-based screen-unit numbers, and computes
 * the 16:9 cell sizes the grid is laid out with. layoutGrid() sizes one cell from the available
 * area. placeUnits() turns that size into each unit's cell_left/cell_top. cellOfPoint() and
 * blockOfRect() read those offsets back, so placeUnits() must have run for the current rows and
 * columns before any point is mapped.
 */
#include "scenes/wall_geometry.h"

#include <QtGlobal>
#include <cmath>

namespace {

// Halves go to the even neighbour.
int nearest(double value)
{
    return int(std::nearbyint(value));
}

} // namespace

// unitIndex is 0-based here, unlike first and last. With 4 columns, index 5 is row 1, column 1, so
// a block spanning rows 0–1 and columns 0–2 contains it. A non-positive column count contains
// nothing.
bool UnitBlock::contains(int unitIndex, int columns) const
{
    if (columns <= 0)
        return false;
    const int row = unitIndex / columns;
    const int column = unitIndex % columns;
    return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
}

int cellOfPoint(const RuntimeModel &model, int x, int y)
{
    const int columns = model.monitor.col;
    const int rows = model.monitor.row;
    if (columns <= 0 || rows <= 0 || model.units.size() < rows * columns)
        return 0;
    int column = -1;
    // Columns come from the first row's cell_left and rows from the first column's cell_top, so
    // the scan relies on those offsets rising. For example, cell_left 0, 450, 900 and x 460 give
    // column 1.
    for (int c = 0; c < columns; ++c)
        if (model.units[c].cell_left <= x)
            column = c;
    int row = -1;
    for (int r = 0; r < rows; ++r)
        if (model.units[r * columns].cell_top <= y)
            row = r;
    if (column < 0 || row < 0)
        return 0;
    return row * columns + column + 1;
}

UnitBlock blockOfRect(const RuntimeModel &model, const QRect &rect)
{
    const int columns = qMax(1, model.monitor.col);
    const int left = qMax(0, rect.x());
    const int top = qMax(0, rect.y());
    // A window wholly left of or above the grid still names the first
    // column or row rather than cell 0, which is no unit.
    const int right = qMax(0, rect.x() + rect.width());
    const int bottom = qMax(0, rect.y() + rect.height());
    UnitBlock b;
    b.first = qMax(1, cellOfPoint(model, left, top));
    b.last = qMax(1, cellOfPoint(model, right, bottom));
    b.firstColumn = (b.first - 1) % columns;
    b.lastColumn = (b.last - 1) % columns;
    b.firstRow = (b.first - 1) / columns;
    b.lastRow = (b.last - 1) / columns;
    return b;
}

GridLayout layoutGrid(int rows, int columns, int availableWidth, int availableHeight)
{
    GridLayout l;
    if (rows <= 0 || columns <= 0)
        return l;
    const double line = GridLineWidth;
    if (rows <= columns) {
        // Example: width 900 and 2 columns give (900 − 4) / 2 = 448 px, and 448 / 16 = 28 steps.
        // The cell is then 448 wide and 252 high, and the grid is (448 + 2) × 2 = 900 wide.
        l.columnWidth = nearest((availableWidth - columns * line) / columns / 16) * 16;
        // A grid too small for one step still shows its cells.
        l.columnWidth = qMax(16, l.columnWidth);
        l.rowHeight = nearest(l.columnWidth / 16.0 * 9);
    } else {
        l.rowHeight = nearest((availableHeight - rows * line) / rows / 9) * 9;
        l.rowHeight = qMax(9, l.rowHeight);
        l.columnWidth = nearest(l.rowHeight / 9.0 * 16);
    }
    l.width = (l.columnWidth + GridLineWidth) * columns;
    l.height = (l.rowHeight + GridLineWidth) * rows;
    return l;
}

void placeUnits(RuntimeModel &model, const GridLayout &layout)
{
    const int columns = model.monitor.col;
    for (int i = 0; i < model.units.size() && columns > 0; ++i) {
        model.units[i].cell_left = (i % columns) * (layout.columnWidth + GridLineWidth);
        model.units[i].cell_top = (i / columns) * (layout.rowHeight + GridLineWidth);
    }
}
