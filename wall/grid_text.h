#pragma once

#include "config/runtime_model.h"

#include <QString>

// Status-bar text of a selected range, 1-based:
// "范围：第 2 行第 3 列 -- 第 4 行第 5 列".
QString rangeStatusText(const GridRange &range);

// Bottom line of a cell: "AV:07  ┆  VGA:123" (each number at least 2 digits).
QString cellWiringText(int avShow, int vgaShow);

// Position number at a cell's left edge, at least 2 digits: "07", "123".
QString cellNumberText(int no);

// What assistive technology reads for a cell: "单元 07：AV矩阵 003 通道，
// AV:07  ┆  VGA:123" (the caption part left out while it is empty).
QString cellAccessibleText(const Tmonitor_jz &unit);

// Whether the cell belongs to a spliced block: "已拼接" or "未拼接".
QString cellAccessibleDescription(const Tmonitor_jz &unit);
