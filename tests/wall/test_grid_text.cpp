/*
 * Checks the text helpers that label wall grid cells and the range in the status bar, and the
 * rectangles drawn around spliced cells. Data-driven slots pass a GridRange or wiring numbers to
 * the helper and compare the whole Chinese string, so spacing, separators and number padding are
 * all fixed by the tests. The outline test builds a Tmonitor_jz whose edge flags come from the
 * letters L, T, R and B in each data row and compares the list of rectangles.
 */
#include "test_support.h"

#include "wall/grid_cell.h"
#include "wall/grid_text.h"

class TestGridText : public QObject
{
    Q_OBJECT
private slots:
    void rangeText_data();
    void rangeText();
    void wiringText_data();
    void wiringText();
    void numberText();
    void accessibleText();
    void outlineOfSplicedCells_data();
    void outlineOfSplicedCells();
};

void TestGridText::rangeText_data()
{
    QTest::addColumn<GridRange>("range");
    QTest::addColumn<QString>("text");
    // A default GridRange is the top-left cell. The text is one-based and gives the row before the
    // column.
    QTest::newRow("start-up: top-left cell") << GridRange{} << "范围：第 1 行第 1 列 -- 第 1 行第 1 列";
    // GridRange takes left, top, right, bottom, so {2, 1, 4, 3} is columns 3..5 and rows 2..4,
    // each index plus one.
    QTest::newRow("rows 2-4, columns 3-5")
        << GridRange{2, 1, 4, 3} << "范围：第 2 行第 3 列 -- 第 4 行第 5 列";
    // Right 11 becomes column 12 and bottom 99 becomes row 100, both printed without padding.
    QTest::newRow("no zeros in front past 9")
        << GridRange{9, 0, 11, 99} << "范围：第 1 行第 10 列 -- 第 100 行第 12 列";
}

void TestGridText::rangeText()
{
    QFETCH(GridRange, range);
    QFETCH(QString, text);
    QCOMPARE(rangeStatusText(range), text);
}

void TestGridText::wiringText_data()
{
    QTest::addColumn<int>("av");
    QTest::addColumn<int>("vga");
    QTest::addColumn<QString>("text");
    // Both numbers are padded to at least two digits, and 123 keeps all three.
    QTest::newRow("7 and 123") << 7 << 123 << "AV:07  ┆  VGA:123";
    // Zero, as on a cell without wiring, is printed as 00 rather than left out.
    QTest::newRow("not wired") << 0 << 0 << "AV:00  ┆  VGA:00";
    QTest::newRow("two digits") << 3 << 12 << "AV:03  ┆  VGA:12";
}

void TestGridText::wiringText()
{
    QFETCH(int, av);
    QFETCH(int, vga);
    QFETCH(QString, text);
    QCOMPARE(cellWiringText(av, vga), text);
}

void TestGridText::numberText()
{
    QCOMPARE(cellNumberText(1), QStringLiteral("01"));
    QCOMPARE(cellNumberText(12), QStringLiteral("12"));
    QCOMPARE(cellNumberText(123), QStringLiteral("123"));
}

void TestGridText::accessibleText()
{
    Tmonitor_jz unit;
    unit.no = 7;
    unit.av_show = 7;
    unit.vga_show = 123;
    // The accessible name is the two-digit unit number followed by the wiring text; the
    // description only says whether the cell is spliced.
    QCOMPARE(cellAccessibleText(unit), QStringLiteral("单元 07：AV:07  ┆  VGA:123"));
    QCOMPARE(cellAccessibleDescription(unit), QStringLiteral("未拼接"));
    unit.caption = QStringLiteral("AV矩阵 003 通道");
    unit.spliced = true;
    // A caption goes before the wiring text, followed by a full-width comma.
    QCOMPARE(cellAccessibleText(unit),
             QStringLiteral("单元 07：AV矩阵 003 通道，AV:07  ┆  VGA:123"));
    QCOMPARE(cellAccessibleDescription(unit), QStringLiteral("已拼接"));
}

// Edges of a spliced cell stop at the cell where the block ends there and
// otherwise run across the 2-pixel grid line (cell 10,20 .. 110,80 exclusive).
void TestGridText::outlineOfSplicedCells_data()
{
    QTest::addColumn<QString>("edges");
    QTest::addColumn<QList<QRect>>("parts");
    const int w = gridcell::SplicedEdgeWidth;
    // The cell is 100 x 60 at (10, 20), so its right side is at x 110 and its bottom at y 80.
    // Short edges stay inside these bounds.
    QTest::newRow("one-cell block: four short edges")
        << "LTRB"
        << QList<QRect>{QRect(10, 20, w, 60), QRect(10, 20, 100, w), QRect(10, 80 - w, 100, w),
                        QRect(110 - w, 20, w, 60)};
    QTest::newRow("top-left corner of a bigger block: both edges extended")
        << "LT" << QList<QRect>{QRect(10, 20, w, 62), QRect(10, 20, 102, w)};
    QTest::newRow("bottom row middle: bottom edge extended to the right")
        << "B" << QList<QRect>{QRect(10, 80 - w, 102, w)};
    QTest::newRow("right column, not the bottom: right edge extended down")
        << "R" << QList<QRect>{QRect(110 - w, 20, w, 62)};
    // A cell with no edge flags yields no rectangles even though spliced is set.
    QTest::newRow("inside the block: nothing") << "" << QList<QRect>{};
}

void TestGridText::outlineOfSplicedCells()
{
    QFETCH(QString, edges);
    QFETCH(QList<QRect>, parts);
    Tmonitor_jz unit;
    unit.spliced = true;
    unit.edge_left = edges.contains(u'L');
    unit.edge_top = edges.contains(u'T');
    unit.edge_right = edges.contains(u'R');
    unit.edge_bottom = edges.contains(u'B');
    // Each letter in the row's string turns on one edge flag; a flag whose letter is absent stays
    // false.
    QCOMPARE(gridcell::outline(unit, QRect(10, 20, 100, 60)), parts);
}

QUELLIX_TEST_CORE_MAIN(TestGridText)
#include "test_grid_text.moc"
