/*
 * Maps a pointer position in a panel to a sizing zone and that zone to a cursor, and turns a drag
 * from a zone into a new rectangle. Zones are tested edges first, then corners, then the centre.
 * Rectangles are handled as left, top, right and bottom, where right and bottom lie one past the
 * last pixel.
 */
#include "scenes/manipulation.h"

#include <QtGlobal>

ManipulationZone manipulationZone(int x, int y, int w, int h, int p)
{
    using Z = ManipulationZone;
    // Each band includes the border value. For w=100, h=60, p=10: (5,30) is Left, (10,5) is
    // TopLeft, (90,30) is Right and (50,30) is Centre.
    const bool left = x <= p, right = x >= w - p;
    const bool top = y <= p, bottom = y >= h - p;
    const bool midX = p < x && x < w - p, midY = p < y && y < h - p;
    if (left && midY) return Z::Left;
    if (right && midY) return Z::Right;
    if (midX && top) return Z::Top;
    if (midX && bottom) return Z::Bottom;
    if (left && top) return Z::TopLeft;
    if (right && top) return Z::TopRight;
    if (left && bottom) return Z::BottomLeft;
    if (right && bottom) return Z::BottomRight;
    // With the default border on a panel wider and taller than twice the border, a point reaching
    // this test lies more than 10 pixels in from every edge, so it passes.
    if (5 < x && x < w - 5 && 5 < y && y < h - 5) return Z::Centre;
    return Z::None;
}

Qt::CursorShape cursorFor(ManipulationZone zone)
{
    using Z = ManipulationZone;
    switch (zone) {
    case Z::Left:
    case Z::Right: return Qt::SizeHorCursor;
    case Z::Top:
    case Z::Bottom: return Qt::SizeVerCursor;
    case Z::TopLeft:
    case Z::BottomRight: return Qt::SizeFDiagCursor;
    case Z::TopRight:
    case Z::BottomLeft: return Qt::SizeBDiagCursor;
    case Z::Centre: return Qt::SizeAllCursor;
    case Z::None: break;
    }
    return Qt::ArrowCursor;
}

QRect manipulated(const QRect &start, ManipulationZone zone, const QPoint &delta)
{
    using Z = ManipulationZone;
    // The centre moves the whole rectangle and keeps its size.
    if (zone == Z::Centre)
        return start.translated(delta);
    int left = start.x(), top = start.y();
    int right = start.x() + start.width(), bottom = start.y() + start.height();
    const bool moveLeft = zone == Z::Left || zone == Z::TopLeft || zone == Z::BottomLeft;
    const bool moveRight = zone == Z::Right || zone == Z::TopRight || zone == Z::BottomRight;
    const bool moveTop = zone == Z::Top || zone == Z::TopLeft || zone == Z::TopRight;
    const bool moveBottom = zone == Z::Bottom || zone == Z::BottomLeft || zone == Z::BottomRight;
    // The clamps keep width and height at least 1. For (0,0,50,40), zone Left and delta (60,0),
    // left becomes min(60,49)=49, which gives a width of 1.
    if (moveLeft)
        left = qMin(left + delta.x(), right - 1);
    if (moveRight)
        right = qMax(right + delta.x(), left + 1);
    if (moveTop)
        top = qMin(top + delta.y(), bottom - 1);
    if (moveBottom)
        bottom = qMax(bottom + delta.y(), top + 1);
    return QRect(left, top, right - left, bottom - top);
}
