#pragma once

#include "wall/picture_grid.h"

#include <QtTest/QtTest>

// Cells (c1, r1) .. (c2, r2) selected with the mouse, as an operator does.
inline void selectCells(tpictureGrid &grid, int c1, int r1, int c2, int r2)
{
    QWidget *surface = grid.panelParent();
    const QPoint from = grid.cellRect(c1, r1).center();
    const QPoint to = grid.cellRect(c2, r2).center();
    QTest::mousePress(surface, Qt::LeftButton, {}, from);
    QTest::mouseMove(surface, to);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, to);
}
