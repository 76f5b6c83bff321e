#pragma once

#include <QString>

class ConfigNode;

// A decimal number with "0" in front up to `width` digits; a longer number
// is never cut (7, 3 -> "007"; 1234, 3 -> "1234"; 100, 2 -> "100").
QString fixedWidthNumber(qint64 number, int width);

// Entries of the source and scene lists start with a number of at least
// three digits, then "_" and a name: "003_DVD", "1000_摄像机".
// The number text of an entry: all its leading digits ("003_DVD" -> "003",
// "1000_摄像机" -> "1000"); empty when it does not start with three digits.
QString listEntryNumberText(const QString &entryText);
// That number as an integer ("003_DVD" -> 3, "1000_摄像机" -> 1000). Throws
// AppError "'<first three characters>' is not a valid integer value" when
// the entry does not start with three digits or the number is too large.
int listEntryNumber(const QString &entryText);

// Number for a new child of `container` named prefix + digits ("W", "方案"):
// 1 when it has no child elements, otherwise the number after the prefix in
// the name of its *last* child element, plus 1. Gaps are never filled.
// All digits after the prefix count, so 方案999 is followed by 方案1000 and
// then 方案1001. Throws AppError when the last child's name is not the prefix
// followed by digits, or when the container is a null node.
int nextChildNumber(const ConfigNode &container, const QString &prefix);
