#pragma once

#include <QtGlobal>

#include <optional>

class QPaintDevice;
class QRegion;

// A widget laid over the grid's cells (a child of the grid's panelParent())
// whose fill is "not colour and not what lies beneath" over its whole
// rectangle. The grid can apply that fill while it copies its cells, in the
// same pass over the pixels, instead of the widget reading and writing them
// all again after it; the widget then paints only what it draws on top.
class GridOverlay
{
public:
    // The fill as "pixel := (pattern & ~pixel) | opaque alpha" when the
    // widget's fill is that operation now; nothing otherwise.
    virtual std::optional<quint32> fusablePattern() const = 0;

protected:
    ~GridOverlay() = default;
};
