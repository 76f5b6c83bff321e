#pragma once

#include "config/runtime_model.h"

#include <QRect>
#include <QVector>

// Pixel geometry of one wall-grid cell's outline. `cell` is the cell without
// its grid line (R and B of the drawing are one past its last pixel); the
// result is the set of pixel rectangles to fill in the outline colour.
//
// A spliced unit gets only its block's outer edges, SplicedEdgeWidth pixels
// thick, each edge running LineWidth pixels past the cell towards the
// neighbour of the same block so the block's outline bridges the grid line.
// Any other unit gets a 1-pixel frame on the cell's border.
namespace gridcell {

constexpr int LineWidth = 2;        // grid line between cells
constexpr int SplicedEdgeWidth = 2; // the thicker edge tells a block from single screens

QVector<QRect> outline(const Tmonitor_jz &unit, const QRect &cell);

// Where the three texts go: the cell shrunk by 2 pixels on every side.
QRect textArea(const QRect &cell);

} // namespace gridcell
