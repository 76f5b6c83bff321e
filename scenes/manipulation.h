#pragma once

#include <QPoint>
#include <QRect>
#include <Qt>

// Moving and resizing a movable window with the mouse: which part of the
// panel the pointer is over, the pointer shape there, and the rectangle a
// drag from that part gives. No limits and no snapping.

enum class ManipulationZone {
    Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Centre, None
};

// Width of the sizing border.
constexpr int SizingBorder = 10;

// The first zone that (x, y) of a panel of width w and height h falls in:
// edges, corners, then the centre (5 pixels in from the edges). None only on
// panels narrower or lower than twice the border.
ManipulationZone manipulationZone(int x, int y, int w, int h, int border = SizingBorder);
Qt::CursorShape cursorFor(ManipulationZone zone);
// `start` with the edges of `zone` moved by `delta`; a moved edge stops one
// pixel short of the opposite one.
QRect manipulated(const QRect &start, ManipulationZone zone, const QPoint &delta);
