#pragma once

#include <QString>

class ConfigNode;

// A decimal number with "0" in front up to `width` digits; a longer number
// is never cut (7, 3 -> "007"; 1234, 3 -> "1234").
QString fixedWidthNumber(qint64 number, int width);

// Number for a new child of `container` named prefix + digits ("W", "方案"):
// 1 when it has no children, otherwise the three digits after the prefix
// in the name of its *last* child, plus 1. Gaps are never filled.
// Throws AppError when the last child's name does not carry a number.
int nextChildNumber(const ConfigNode &container, const QString &prefix);
