#include "wall/grid_cell.h"

namespace gridcell {

QVector<QRect> outline(const Tmonitor_jz &u, const QRect &cell)
{
    const int l = cell.x();
    const int t = cell.y();
    const int r = cell.x() + cell.width();  // one past the last column
    const int b = cell.y() + cell.height(); // one past the last row
    QVector<QRect> parts;
    if (!u.spliced) {
        if (cell.isEmpty())
            return parts;
        parts << QRect(l, t, cell.width(), 1) << QRect(l, b - 1, cell.width(), 1)
              << QRect(l, t, 1, cell.height()) << QRect(r - 1, t, 1, cell.height());
        return parts;
    }
    const int w = SplicedEdgeWidth;
    // An edge stops at the cell's end where the block ends, and otherwise
    // runs on across the grid line into the next cell of the block.
    const int downTo = u.edge_bottom ? b : b + LineWidth;
    const int rightTo = u.edge_right ? r : r + LineWidth;
    if (u.edge_left)
        parts << QRect(l, t, w, downTo - t);
    if (u.edge_top)
        parts << QRect(l, t, rightTo - l, w);
    if (u.edge_bottom)
        parts << QRect(l, b - w, rightTo - l, w);
    if (u.edge_right)
        parts << QRect(r - w, t, w, downTo - t);
    return parts;
}

QRect textArea(const QRect &cell)
{
    return cell.adjusted(2, 2, -2, -2);
}

} // namespace gridcell
