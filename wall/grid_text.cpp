/*
 * Builds the wall grid's status, cell and accessibility strings; the translatable ones go through
 * tr() in the GridText context, while the wiring and number texts are fixed formats built on
 * fixedWidthNumber.
 */
#include "wall/grid_text.h"

#include "config/naming.h"

#include <QCoreApplication>

namespace {
// A struct with no other members, present only so these free functions can call tr() under the
// GridText context.
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(GridText)
};
} // namespace

QString rangeStatusText(const GridRange &range)
{
    return Tr::tr("范围：第 %1 行第 %2 列 -- 第 %3 行第 %4 列")
        .arg(range.top + 1)
        .arg(range.left + 1)
        .arg(range.bottom + 1)
        .arg(range.right + 1);
}

QString cellWiringText(int avShow, int vgaShow)
{
    return QStringLiteral("AV:") + fixedWidthNumber(avShow, 2) + QStringLiteral("  ┆  VGA:")
        + fixedWidthNumber(vgaShow, 2);
}

QString cellNumberText(int no)
{
    return fixedWidthNumber(no, 2);
}

QString cellAccessibleText(const Tmonitor_jz &unit)
{
    const QString wiring = cellWiringText(unit.av_show, unit.vga_show);
    if (unit.caption.isEmpty())
        return Tr::tr("单元 %1：%2").arg(cellNumberText(unit.no), wiring);
    return Tr::tr("单元 %1：%2，%3").arg(cellNumberText(unit.no), unit.caption, wiring);
}

QString cellAccessibleDescription(const Tmonitor_jz &unit)
{
    return unit.spliced ? Tr::tr("已拼接") : Tr::tr("未拼接");
}
