/*
 * Qt Test cases for the wall grid widget tpictureGrid, checked through grabbed pixels, selection
 * ranges, emitted signals and the accessibility table. Each case builds a RuntimeModel through
 * Wall, may mark blocks with markBlock, and shows the widget through ShownGrid. Pixel checks look
 * for the exact Silver frame colour at edges taken from cellRect, so they depend on cell geometry
 * and on the grid lines between cells. Mouse and drag events go to panelParent(), and key events
 * go to the grid itself. Drag cases use a subclass whose dragSource override picks the source
 * widget.
 */
#include "test_support.h"

#include "wall/grid_text.h"
#include "wall/picture_grid.h"
#include "wall/switching.h"

#include <QAccessible>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QTreeWidget>

#include <functional>

// Readable failure messages for ranges.
char *toString(const GridRange &r)
{
    // QTest uses this overload in QCOMPARE failure messages for GridRange, printing left, top,
    // right and bottom. For example {2, 1, 4, 3} prints "(2,1)-(4,3)".
    return QTest::toString(QStringLiteral("(%1,%2)-(%3,%4)").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom));
}

namespace {

// silverAt tests for exact equality with this colour, so a pixel blended toward another colour
// does not count as frame.
const QColor Silver(0xC0, 0xC0, 0xC0);
// These are the default cell sizes. panelsStayOnTheirCells expects cell (1,1) to start at (CellW +
// 2, CellH + 2), which is (102, 62).
constexpr int CellW = 100;
constexpr int CellH = 60;

// A wall of rows x columns units numbered 1.., each wired to AV output
// = its number and VGA output = 100 + its number.
struct Wall
{
    // ShownGrid keeps a pointer to this model, so each test declares its Wall before the
    // ShownGrid, which keeps the model alive for the grid's whole life.
    RuntimeModel model;

    Wall(int rows, int columns)
    {
        model.monitor.row = rows;
        model.monitor.col = columns;
        // Units are stored row-major. On a 3 x 4 wall, the cell at row 1, column 2 is index 6,
        // which is unit 7.
        model.units.resize(rows * columns);
        for (int i = 0; i < model.units.size(); ++i) {
            model.units[i].no = i + 1;
            model.units[i].av_show = i + 1;
            model.units[i].vga_show = 100 + i + 1;
        }
    }

    // What the wall operations do to a range: caption, splice flag, edges.
    void mark(const GridRange &r, bool spliced, const QString &caption = QString())
    {
        // markBlock sets the caption, the spliced flag and the edge flags of the units in the
        // range, as TestSwitching::blockFlags checks.
        markBlock(model, r, spliced, caption);
    }
};

// Wraps a shown grid bound to a Wall. The model, grid size and cell size are set first, and the
// widget is then sized to gridExtent() so every cell is visible without scrolling.
struct ShownGrid
{
    tpictureGrid grid;

    ShownGrid(Wall &wall, int cellW = CellW, int cellH = CellH)
    {
        grid.setRuntimeModel(&wall.model);
        grid.setGridSize(wall.model.monitor.row, wall.model.monitor.col);
        grid.setCellSize(cellW, cellH);
        grid.resize(grid.gridExtent());
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
    }

    // Grabs panelParent(), the widget that receives the mouse events, so pixel positions taken
    // from cellRect can be used on the image directly.
    QImage image() { return grid.panelParent()->grab().toImage(); }
    // Arguments are given in (column, row) order, the same order cellRect uses.
    QPoint centre(int column, int row) const { return grid.cellRect(column, row).center(); }
};

bool silverAt(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y) == Silver;
}

// Counts paints of a widget.
class PaintCounter : public QObject
{
public:
    // Installing the filter is enough to count paints, and the counter does not own the widget.
    explicit PaintCounter(QWidget *w) { w->installEventFilter(this); }
    int count = 0;

protected:
    // Counts every Paint event, and returning false lets the widget paint as usual.
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

} // namespace

class TestPictureGrid : public QObject
{
    Q_OBJECT
private slots:
    // Painting cases: frames, texts, empty cells and the background picture.
    void splicedBlockOutlineIsOneFrame();
    void oneCellBlockHasFourShortEdges();
    void splitRangeFramesEveryCell();
    void cellTextsAreDrawn();
    void cellsWithoutUnitsAreFramedAndEmpty();
    void pictureCoversGridAndNullShowsCells();

    // Selection and input cases.
    void startsWithTopLeftCell();
    void mouseDragSelectsRange_data();
    void mouseDragSelectsRange();
    void keyboardMovesOnlyTheHighlight();
    void rightClickLeavesRange();
    void ctrlF8AsksForSerialMonitor();
    void mouseMoveRestoresArrow();

    // Drag and drop from source widgets.
    void dragFromSourceLists_data();
    void dragFromSourceLists();

    // Layout and accessibility cases.
    void panelsStayOnTheirCells();
    void reportsItselfAsTable();

    // Writes an image file for visual inspection, and is skipped unless the environment variable
    // is set.
    void snapshot();
};

// Block columns 1-2, rows 0-1: one continuous silver frame around the four
// cells, nothing silver between them, and no edge running past the block.
void TestPictureGrid::splicedBlockOutlineIsOneFrame()
{
    Wall wall(3, 4);
    wall.mark({1, 0, 2, 1}, true, QStringLiteral("AV矩阵 003 通道"));
    ShownGrid g(wall);
    const QImage img = g.image();
    const QRect tl = g.grid.cellRect(1, 0);
    const QRect br = g.grid.cellRect(2, 1);
    // The left and top come from cell (1,0) and the right and bottom from cell (2,1), so the four
    // values bound the whole 2 x 2 block.
    const int left = tl.left(), top = tl.top(), right = br.right(), bottom = br.bottom();

    for (int y = top; y <= bottom; ++y) {
        QVERIFY2(silverAt(img, left, y), qPrintable(QString("left edge, y=%1").arg(y)));
        QVERIFY2(silverAt(img, right, y), qPrintable(QString("right edge, y=%1").arg(y)));
    }
    for (int x = left; x <= right; ++x) {
        QVERIFY2(silverAt(img, x, top), qPrintable(QString("top edge, x=%1").arg(x)));
        QVERIFY2(silverAt(img, x, bottom), qPrintable(QString("bottom edge, x=%1").arg(x)));
    }
    // Between the cells: the last column of (1,0), the grid line, the first
    // column of (2,0); likewise between the rows.
    const int midY = tl.center().y();
    // Probing the seams at cell centres keeps these checks away from the outer frame, which is
    // silver.
    const int midX = tl.center().x();
    for (int x : {tl.right(), tl.right() + 1, tl.right() + 2, tl.right() + 3})
        QVERIFY2(!silverAt(img, x, midY), qPrintable(QString("inner column x=%1").arg(x)));
    for (int y : {tl.bottom(), tl.bottom() + 1, tl.bottom() + 2, tl.bottom() + 3})
        QVERIFY2(!silverAt(img, midX, y), qPrintable(QString("inner row y=%1").arg(y)));
    // The grid lines just outside the block stay plain.
    QVERIFY(!silverAt(img, right + 1, top));
    // One pixel below the block's bottom-right corner.
    QVERIFY(!silverAt(img, right, bottom + 1));
    // One pixel left of the block, at mid-height of row 0.
    QVERIFY(!silverAt(img, left - 1, midY));
}

void TestPictureGrid::oneCellBlockHasFourShortEdges()
{
    Wall wall(3, 4);
    // A single-cell block at column 0, row 2, the bottom-left cell of the 3 x 4 wall.
    wall.mark({0, 2, 0, 2}, true, QStringLiteral("VGA矩阵 002 通道"));
    ShownGrid g(wall);
    const QImage img = g.image();
    const QRect c = g.grid.cellRect(0, 2);
    for (int y = c.top(); y <= c.bottom(); ++y)
        QVERIFY(silverAt(img, c.left(), y) && silverAt(img, c.right(), y));
    for (int x = c.left(); x <= c.right(); ++x)
        QVERIFY(silverAt(img, x, c.top()) && silverAt(img, x, c.bottom()));
    // Short: nothing reaches into the grid lines right of or below the cell.
    for (int d : {1, 2}) {
        // d of 1 and 2 covers the grid line beside the cell, which the frame must not enter.
        QVERIFY(!silverAt(img, c.right() + d, c.top()));
        QVERIFY(!silverAt(img, c.right() + d, c.bottom()));
        QVERIFY(!silverAt(img, c.left(), c.bottom() + d));
        QVERIFY(!silverAt(img, c.right(), c.bottom() + d));
    }
}

void TestPictureGrid::splitRangeFramesEveryCell()
{
    Wall wall(3, 4);
    // A spliced 3 x 2 block over columns 1-3 and rows 1-2 is marked first. Its two right-hand
    // cells in row 2 are then split with spliced false, so each of them must get a frame of its
    // own.
    wall.mark({1, 1, 3, 2}, true);
    wall.mark({2, 2, 3, 2}, false, QStringLiteral("分解"));
    ShownGrid g(wall);
    const QImage img = g.image();
    for (int column : {2, 3}) {
        const QRect c = g.grid.cellRect(column, 2);
        const int midX = c.center().x(), midY = c.center().y();
        QVERIFY(silverAt(img, c.left(), midY) && silverAt(img, c.right(), midY));
        QVERIFY(silverAt(img, midX, c.top()) && silverAt(img, midX, c.bottom()));
        // The 1-pixel frame: the second pixel inward is background.
        QVERIFY(!silverAt(img, c.left() + 1, midY));
        // right() + 1 lies outside the cell, on the grid line, and must not be silver either.
        QVERIFY(!silverAt(img, c.right() + 1, midY));
    }
}

// Captions appear at the top, the wiring text at the bottom and the number
// at the left of every cell that has a unit.
void TestPictureGrid::cellTextsAreDrawn()
{
    // The wall is one row by two columns, and only the second unit gets a caption. Larger 160 x 90
    // cells leave room for the separate text bands.
    Wall wall(1, 2);
    wall.model.units[1].caption = QStringLiteral("AV矩阵 003 通道");
    ShownGrid g(wall, 160, 90);
    const QImage img = g.image();
    // Counts bright pixels in the band that are not the frame colour, taken as evidence that text
    // was drawn there.
    auto whiteIn = [&](const QRect &band) {
        int n = 0;
        for (int y = band.top(); y <= band.bottom(); ++y)
            for (int x = band.left(); x <= band.right(); ++x)
                n += img.pixelColor(x, y).lightness() > 200 && img.pixelColor(x, y) != Silver;
        return n;
    };
    for (int column : {0, 1}) {
        // Shrinking the cell by 2 pixels on each side keeps the bands off the frame.
        const QRect area = g.grid.cellRect(column, 0).adjusted(2, 2, -2, -2);
        // The top band is 13 pixels tall and inset 30 pixels on each side. The bottom band is the
        // last 13 rows, inset 20 pixels. The left band is a 16 x 13 box centred vertically.
        const QRect topBand(area.left() + 30, area.top(), area.width() - 60, 13);
        const QRect bottomBand(area.left() + 20, area.bottom() - 12, area.width() - 40, 13);
        const QRect leftBand(area.left(), area.center().y() - 6, 16, 13);
        // The top band should hold text only in column 1, the column whose unit has a caption.
        QCOMPARE(whiteIn(topBand) > 0, column == 1);
        QVERIFY(whiteIn(bottomBand) > 0);
        QVERIFY(whiteIn(leftBand) > 0);
    }
}

// A unit table shorter than the grid (or none at all) leaves cells framed
// and empty instead of reading past the table.
void TestPictureGrid::cellsWithoutUnitsAreFramedAndEmpty()
{
    Wall wall(2, 2);
    // Four cells but three records: cell (1,1), which is row-major index 3, has no unit.
    wall.model.units.resize(3);
    ShownGrid g(wall);
    // Cell (1,1) has no record, and (7,7) lies outside the 2 x 2 grid. Both calls have to return
    // without touching the unit table.
    g.grid.repaintCell(1, 1);
    g.grid.repaintCell(7, 7);
    const QImage img = g.image();
    const QRect c = g.grid.cellRect(1, 1);
    QVERIFY(silverAt(img, c.left(), c.center().y()) && silverAt(img, c.center().x(), c.bottom()));
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&g.grid);
    // The accessible table takes (row, column) here, and the cell with no unit has an empty name.
    QCOMPARE(table->tableInterface()->cellAt(1, 1)->text(QAccessible::Name), QString());

    // Compares every pixel strictly inside the frame with the cell's centre pixel, so any drawn
    // text makes the result false.
    auto interiorIsPlain = [](const QImage &image, const QRect &cell) {
        for (int y = cell.top() + 1; y < cell.bottom(); ++y)
            for (int x = cell.left() + 1; x < cell.right(); ++x)
                if (image.pixelColor(x, y) != image.pixelColor(cell.center()))
                    return false;
        return true;
    };
    QVERIFY(interiorIsPlain(img, c));
    QVERIFY(!interiorIsPlain(img, g.grid.cellRect(0, 1))); // unit 3 has its texts

    // With no model at all, even cell (0,1), which showed unit 3's texts, becomes plain. image()
    // grabs afresh after the change.
    g.grid.setRuntimeModel(nullptr);
    QVERIFY(interiorIsPlain(g.image(), g.grid.cellRect(0, 1)));
}

void TestPictureGrid::pictureCoversGridAndNullShowsCells()
{
    Wall wall(2, 2);
    wall.mark({0, 0, 1, 0}, true, QStringLiteral("AV矩阵 001 通道"));
    ShownGrid g(wall);
    const QImage cellsOnly = g.image();

    // A tiny 4 x 4 image is expected to be stretched over the whole panel. The probes are the two
    // corners, a cell centre, and the grid-line pixel just past cell (0,0).
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    g.grid.setPicture(red);
    const QImage covered = g.image();
    const QSize size = g.grid.panelParent()->size();
    for (QPoint p : {QPoint(0, 0), QPoint(size.width() - 1, size.height() - 1),
                     g.centre(1, 1), g.grid.cellRect(0, 0).bottomRight() + QPoint(1, 1)})
        QCOMPARE(covered.pixelColor(p), QColor(Qt::red));

    // Setting a null image removes the picture. The new grab must then match the earlier
    // cells-only grab pixel for pixel.
    g.grid.setPicture(QImage());
    QVERIFY(g.grid.picture().isNull());
    QCOMPARE(g.image(), cellsOnly);
}

void TestPictureGrid::startsWithTopLeftCell()
{
    Wall wall(3, 4);
    ShownGrid g(wall);
    // Both the committed range and the keyboard highlight start equal to a default GridRange.
    QCOMPARE(g.grid.selectedRange(), GridRange{});
    QCOMPARE(g.grid.currentSelection(), GridRange{});
}

void TestPictureGrid::mouseDragSelectsRange_data()
{
    // Each QPoint holds (column, row).
    QTest::addColumn<QPoint>("from"); // column, row
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    const QString text = QStringLiteral("范围：第 2 行第 3 列 -- 第 4 行第 5 列");
    // Every row drags between opposite corners of the same rectangle, so all of them must
    // normalise to {2, 1, 4, 3}.
    QTest::newRow("down and right") << QPoint(2, 1) << QPoint(4, 3) << Qt::KeyboardModifiers();
    QTest::newRow("up and left") << QPoint(4, 3) << QPoint(2, 1) << Qt::KeyboardModifiers();
    QTest::newRow("up and right") << QPoint(2, 3) << QPoint(4, 1) << Qt::KeyboardModifiers();
    // With Ctrl held, the drag still replaces the earlier click instead of adding to it, as the
    // grid selection count of 9 confirms.
    QTest::newRow("with Ctrl: still one rectangle")
        << QPoint(4, 1) << QPoint(2, 3) << Qt::KeyboardModifiers(Qt::ControlModifier);
}

void TestPictureGrid::mouseDragSelectsRange()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    Wall wall(5, 6);
    ShownGrid g(wall, 60, 40);
    QSignalSpy spy(&g.grid, &tpictureGrid::rangeSelected);
    QWidget *vp = g.grid.panelParent();

    // A click elsewhere first, so a toggle key would show as a second piece.
    QTest::mouseClick(vp, Qt::LeftButton, modifiers, g.centre(0, 0));
    QTest::mousePress(vp, Qt::LeftButton, modifiers, g.centre(from.x(), from.y()));
    QTest::mouseMove(vp, g.centre(to.x(), to.y()));
    QTest::mouseRelease(vp, Qt::LeftButton, modifiers, g.centre(to.x(), to.y()));

    // This range spans 3 columns by 3 rows, which is 9 cells and matches the count of selected
    // indexes below.
    const GridRange expected{2, 1, 4, 3};
    QCOMPARE(g.grid.selectedRange(), expected);
    // The status text is 1-based with the row first: top 1 gives row 2, left 2 gives column 3,
    // bottom 3 gives row 4, and right 4 gives column 5.
    QCOMPARE(rangeStatusText(g.grid.selectedRange()),
             QStringLiteral("范围：第 2 行第 3 列 -- 第 4 行第 5 列"));
    // There is one emission for the first click at (0,0) and one for the drag's release, and the
    // last one carries the dragged range.
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.last().at(0).value<GridRange>(), expected);
    QCOMPARE(g.grid.selectionModel()->selectedIndexes().size(), 9);
}

// Keys move currentSelection only. selectedRange and the rangeSelected signal wait for a mouse
// release.
void TestPictureGrid::keyboardMovesOnlyTheHighlight()
{
    Wall wall(3, 4);
    ShownGrid g(wall);
    QSignalSpy spy(&g.grid, &tpictureGrid::rangeSelected);
    QTest::mouseClick(g.grid.panelParent(), Qt::LeftButton, {}, g.centre(1, 1));
    QCOMPARE(g.grid.selectedRange(), (GridRange{1, 1, 1, 1}));

    QTest::keyClick(&g.grid, Qt::Key_Right);
    QTest::keyClick(&g.grid, Qt::Key_Down, Qt::ShiftModifier);
    // Right moves the highlight from (1,1) to (2,1), and Shift+Down then extends it to row 2,
    // giving {2, 1, 2, 2}.
    QCOMPARE(g.grid.currentSelection(), (GridRange{2, 1, 2, 2}));
    QCOMPARE(g.grid.selectedRange(), (GridRange{1, 1, 1, 1}));
    // The only emission is still the one from the click.
    QCOMPARE(spy.size(), 1);
    QTest::keyClicks(&g.grid, QStringLiteral("AV")); // no type-ahead jumps either
    QCOMPARE(g.grid.currentSelection(), (GridRange{2, 1, 2, 2}));

    // The next mouse release brings them together again.
    QTest::mouseClick(g.grid.panelParent(), Qt::RightButton, {}, g.centre(3, 0));
    // The right-click at (3,0) leaves the highlight where it is and commits it as the selected
    // range.
    QCOMPARE(g.grid.selectedRange(), (GridRange{2, 1, 2, 2}));
}

void TestPictureGrid::rightClickLeavesRange()
{
    Wall wall(3, 4);
    ShownGrid g(wall);
    QWidget *vp = g.grid.panelParent();
    QTest::mousePress(vp, Qt::LeftButton, {}, g.centre(0, 1));
    QTest::mouseMove(vp, g.centre(1, 2));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, g.centre(1, 2));
    // A drag from (0,1) to (1,2) covers columns 0-1 and rows 1-2.
    const GridRange range{0, 1, 1, 2};
    QCOMPARE(g.grid.selectedRange(), range);

    QSignalSpy spy(&g.grid, &tpictureGrid::rangeSelected);
    // Right and middle drags must neither move the range nor the highlight.
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mousePress(vp, button, {}, g.centre(3, 0));
        QTest::mouseMove(vp, g.centre(2, 0));
        QTest::mouseRelease(vp, button, {}, g.centre(2, 0));
        QCOMPARE(g.grid.selectedRange(), range);
        QCOMPARE(g.grid.currentSelection(), range);
    }
    QCOMPARE(spy.size(), 2); // every release reports, with the same range
    QCOMPARE(spy.last().at(0).value<GridRange>(), range);
}

void TestPictureGrid::ctrlF8AsksForSerialMonitor()
{
    // Only F8 with Ctrl emits the signal, and extra Shift and Alt are tolerated. Plain F8 and
    // Ctrl+F7 emit nothing, so the count goes from 0 to 2.
    Wall wall(2, 2);
    ShownGrid g(wall);
    QSignalSpy spy(&g.grid, &tpictureGrid::serialMonitorRequested);
    QTest::keyClick(&g.grid, Qt::Key_F8);
    QTest::keyClick(&g.grid, Qt::Key_F7, Qt::ControlModifier);
    QCOMPARE(spy.size(), 0);
    QTest::keyClick(&g.grid, Qt::Key_F8, Qt::ControlModifier);
    QTest::keyClick(&g.grid, Qt::Key_F8, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    QCOMPARE(spy.size(), 2);
}

void TestPictureGrid::mouseMoveRestoresArrow()
{
    Wall wall(2, 2);
    ShownGrid g(wall);
    // A non-arrow cursor is set first so the check shows that a mouse move resets it.
    g.grid.panelParent()->setCursor(Qt::SizeAllCursor);
    QTest::mouseMove(g.grid.panelParent(), g.centre(1, 1));
    QCOMPARE(g.grid.panelParent()->cursor().shape(), Qt::ArrowCursor);
}

void TestPictureGrid::dragFromSourceLists_data()
{
    // The source is given as the kind of widget, a space, then its object name, for example "list
    // AVlist".
    QTest::addColumn<QString>("source"); // "list" or "edit" and its name, or "none"
    QTest::addColumn<bool>("focusedItem");
    QTest::addColumn<bool>("accepted");
    // Drops are accepted only from tree lists named AVlist, VGAlist or falist that have a current
    // item.
    QTest::newRow("AV list with focused item") << "list AVlist" << true << true;
    QTest::newRow("VGA list with focused item") << "list VGAlist" << true << true;
    QTest::newRow("scene list with focused item") << "list falist" << true << true;
    QTest::newRow("AV list without focused item") << "list AVlist" << false << false;
    QTest::newRow("another list") << "list otherlist" << true << false;
    // A line edit carrying a list's name is still rejected, so the name alone is not enough.
    QTest::newRow("not a list, though named like one") << "edit AVlist" << false << false;
    // "none" leaves the source null, standing for a drag that comes from outside the program.
    QTest::newRow("from another program") << "none" << false << false;
}

namespace {

// The grid with the drag source chosen by the test.
class GridWithDragSource : public tpictureGrid
{
public:
    // Not owned here: the test parents the source widget to its window.
    QObject *source = nullptr;

protected:
    // Returns the test's chosen source whatever the event holds.
    QObject *dragSource(const QDropEvent *) const override { return source; }
};

} // namespace

// Drag over cell (1, 1) and drop there, as the platform delivers it to the
// grid's client area.
void TestPictureGrid::dragFromSourceLists()
{
    QFETCH(QString, source);
    QFETCH(bool, focusedItem);
    QFETCH(bool, accepted);

    Wall wall(3, 4);
    // The window parents both the grid and the source widget, so all of them are deleted when it
    // goes out of scope.
    QWidget window;
    auto *grid = new GridWithDragSource;
    grid->setParent(&window);
    grid->setRuntimeModel(&wall.model);
    grid->setGridSize(3, 4);
    grid->setCellSize(CellW, CellH);
    // The grid is placed at the window origin with its full extent, so no scrolling shifts the
    // cell positions.
    grid->setGeometry(QRect(QPoint(0, 0), grid->gridExtent()));
    // kind[1] is read only when a source widget was made, because "none" splits into a single
    // part.
    const QStringList kind = source.split(u' ');
    if (kind[0] == QLatin1String("list")) {
        auto *list = new QTreeWidget(&window);
        list->setColumnCount(1);
        new QTreeWidgetItem(list, {QStringLiteral("003_DVD")});
        if (focusedItem)
            list->setCurrentItem(list->topLevelItem(0));
        grid->source = list;
    } else if (kind[0] == QLatin1String("edit")) {
        grid->source = new QLineEdit(QStringLiteral("003_DVD"), &window);
    }
    if (grid->source)
        grid->source->setObjectName(kind[1]);
    window.resize(grid->width() + 170, grid->height());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Flushing pending events here means the paint counter below sees only paints caused by the
    // drag.
    QCoreApplication::processEvents();

    QSignalSpy dropped(grid, &tpictureGrid::sourceDropped);
    QWidget *vp = grid->panelParent();
    PaintCounter paints(vp);
    const QPoint at = grid->cellRect(1, 1).topLeft() + QPoint(10, 10);
    QMimeData mime;
    // The enter event arrives 5 pixels up-left of the drop point, and the move event then reaches
    // the drop point itself.
    QDragEnterEvent enter(at - QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(vp, &enter);
    QCOMPARE(enter.isAccepted(), accepted);
    QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(vp, &move);
    QCOMPARE(move.isAccepted(), accepted);
    QCoreApplication::processEvents();
    // An accepted drag must cause at least one repaint, and a rejected one must cause none.
    QCOMPARE(paints.count > 0, accepted);

    // The item text follows the mouse: its dark box starts at the pointer.
    const QImage during = vp->grab().toImage();
    QCOMPARE(during.pixelColor(at + QPoint(1, 1)).lightness() < 40, accepted);
    // Four pixels up-left of the pointer is never dark, so the box is not centred on the pointer.
    QCOMPARE(during.pixelColor(at - QPoint(4, 4)).lightness() < 40, false);

    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(vp, &drop);
    QCOMPARE(drop.isAccepted(), accepted);
    // An accepted drop emits sourceDropped exactly once, carrying the source widget.
    QCOMPARE(dropped.size(), accepted ? 1 : 0);
    if (accepted)
        QCOMPARE(dropped.first().at(0).value<QWidget *>(), grid->source);
    // After the drop the text is gone.
    QCOMPARE(vp->grab().toImage().pixelColor(at + QPoint(1, 1)).lightness() < 40, false);
}

// Panels over the cells are children of panelParent() and keep their place
// even when keyboard moves reach cells beyond the visible part of the grid.
void TestPictureGrid::panelsStayOnTheirCells()
{
    // Halving the widget on a 6 x 8 wall hides part of the grid, so key moves and the wheel try to
    // scroll it.
    Wall wall(6, 8);
    ShownGrid g(wall);
    g.grid.resize(g.grid.gridExtent() / 2);
    QCoreApplication::processEvents(); // let the view lay itself out for the new size
    // The panel covers cells (1,1) through (2,2).
    const QRect cover(g.grid.cellRect(1, 1).topLeft(), g.grid.cellRect(2, 2).bottomRight());
    QWidget panel(g.grid.panelParent());
    panel.setGeometry(cover);
    panel.show();

    // Ctrl+End then PageDown drive the highlight to the last of the 6 rows, row 5.
    QTest::keyClick(&g.grid, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(&g.grid, Qt::Key_PageDown);
    QCOMPARE(g.grid.currentSelection().bottom, 5);
    // The view is scrolled to the last index, and then a wheel turn of -240 (two notches down) is
    // sent to the panel parent.
    g.grid.scrollTo(g.grid.model()->index(5, 7));
    QWheelEvent wheel(QPointF(10, 10), g.grid.mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, -240), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(g.grid.panelParent(), &wheel);
    QCoreApplication::processEvents();
    // Cell rectangles, the panel geometry and the panel's position in the grid all stay fixed
    // after the scrolling attempts.
    QCOMPARE(panel.geometry(), cover);
    QCOMPARE(g.grid.cellRect(1, 1).topLeft(), QPoint(CellW + 2, CellH + 2));
    QCOMPARE(panel.mapTo(&g.grid, QPoint(0, 0)), cover.topLeft());
    // A point on the grid line right of / below a cell counts to that cell.
    const QRect c = g.grid.cellRect(1, 1);
    // model()->index takes (row, column). A point 2 pixels past the cell's bottom-right corner
    // still maps to cell (1,1).
    QCOMPARE(g.grid.indexAt(c.bottomRight() + QPoint(2, 2)), g.grid.model()->index(1, 1));
    QCOMPARE(g.grid.indexAt(c.topLeft()), g.grid.model()->index(1, 1));
}

void TestPictureGrid::reportsItselfAsTable()
{
    Wall wall(3, 4);
    // The marked block is the single cell at column 2, row 1, which the table reports as cellAt(1,
    // 2). That is unit 7, because 1 * 4 + 2 + 1 = 7.
    wall.mark({2, 1, 2, 1}, true, QStringLiteral("AV矩阵 003 通道"));
    ShownGrid g(wall);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&g.grid);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Table);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("墙体网格"));
    QAccessibleTableInterface *table = iface->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->columnCount(), 4);

    QAccessibleInterface *cell = table->cellAt(1, 2);
    QVERIFY(cell);
    // The name joins the unit number, the caption and the AV and VGA outputs that Wall assigned: 7
    // and 100 + 7.
    QCOMPARE(cell->text(QAccessible::Name),
             QStringLiteral("单元 07：AV矩阵 003 通道，AV:07  ┆  VGA:107"));
    // The description reports the spliced flag set by mark.
    QCOMPARE(cell->text(QAccessible::Description), QStringLiteral("已拼接"));
    QCOMPARE(cell->tableCellInterface()->rowIndex(), 1);
    QCOMPARE(cell->tableCellInterface()->columnIndex(), 2);

    // Texts follow the unit records after a repaint of the cell.
    wall.model.unitAt(0, 2).caption = QStringLiteral("VGA矩阵 002 通道");
    g.grid.repaintCell(0, 2);
    QCOMPARE(table->cellAt(2, 0)->text(QAccessible::Name),
             QStringLiteral("单元 09：VGA矩阵 002 通道，AV:09  ┆  VGA:109"));

    QWidget *vp = g.grid.panelParent();
    QTest::mousePress(vp, Qt::LeftButton, {}, g.centre(1, 0));
    QTest::mouseMove(vp, g.centre(3, 1));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, g.centre(3, 1));
    // A drag from (1,0) to (3,1) covers 3 columns by 2 rows, which is 6 cells.
    QCOMPARE(table->selectedCellCount(), 6);
}

// Writes a picture of a 3 x 4 wall for a look by eye when
// QUELLIX_GRID_SNAPSHOT names a file ("x.png" also gives "x-picture.png").
void TestPictureGrid::snapshot()
{
    // An empty or unset variable skips the case, so normal runs write no files.
    const QString path = qEnvironmentVariable("QUELLIX_GRID_SNAPSHOT");
    if (path.isEmpty())
        QSKIP("QUELLIX_GRID_SNAPSHOT not set");
    Wall wall(3, 4);
    wall.mark({1, 0, 2, 1}, true, QStringLiteral("AV矩阵 003 通道"));
    wall.mark({0, 2, 0, 2}, true, QStringLiteral("VGA矩阵 002 通道"));
    wall.mark({2, 2, 3, 2}, false, QStringLiteral("分解"));
    ShownGrid g(wall, 176, 99); // a 687-pixel-wide grid laid out for 4 columns
    // Clicking (3,0) makes the saved image show a selected cell.
    QTest::mouseClick(g.grid.panelParent(), Qt::LeftButton, {}, g.centre(3, 0));
    QVERIFY(g.image().save(path));

    // A transparent image with semi-opaque diagonal stripes, so the cells should stay visible
    // under it in the second file.
    QImage picture(64, 36, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(QColor(255, 210, 0, 160));
    // Lines run from (i, 36) to (i + 36, 0) every 6 pixels. Starting at -36 lets the stripes also
    // fill the image's left corner.
    for (int i = -36; i < 64; i += 6)
        p.drawLine(i, 36, i + 36, 0);
    p.end();
    g.grid.setPicture(picture);
    QString withPicture = path;
    withPicture.replace(QStringLiteral(".png"), QStringLiteral("-picture.png"));
    QVERIFY(g.image().save(withPicture));
}

QUELLIX_TEST_MAIN(TestPictureGrid)
#include "test_picture_grid.moc"
