#include "wall/grid_text.h"

#include "config/naming.h"

QString rangeStatusText(const GridRange &range)
{
    return QStringLiteral("范围：第 %1 行第 %2 列 -- 第 %3 行第 %4 列")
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
    QString text = QStringLiteral("单元 ") + cellNumberText(unit.no) + QStringLiteral("：");
    if (!unit.caption.isEmpty())
        text += unit.caption + QStringLiteral("，");
    return text + cellWiringText(unit.av_show, unit.vga_show);
}

QString cellAccessibleDescription(const Tmonitor_jz &unit)
{
    return unit.spliced ? QStringLiteral("已拼接") : QStringLiteral("未拼接");
}
