// Roaming windows and scenes without widgets: next numbers and their limit,
// cells and blocks of pixels, the grid re-layout, placements, and the
// records as they are written.
#include "config/app_error.h"
#include "config/config_document.h"
#include "scenes/placement.h"
#include "scenes/TransPanel.h"
#include "scenes/manipulation.h"
#include "scenes/roaming_store.h"
#include "scenes/wall_geometry.h"
#include "test_support.h"
#include "wall/picture_grid.h"

namespace {

// Wraps body in an <info> root under an XML declaration and parses it as UTF-8, giving the helpers
// below a document without reading cfg_ch.xml from disk.
std::unique_ptr<ConfigDocument> document(const QString &body)
{
    return ConfigDocument::fromBytes(
        (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<info>") + body
         + QStringLiteral("</info>\n"))
            .toUtf8(),
        QStringLiteral("/nonexistent/cfg_ch.xml"));
}

// Children named as listed, each with a complete window record.
QString childElements(const QStringList &names)
{
    // Every child carries all eight window attributes, so readRecords accepts them and only the
    // names differ between rows.
    QString xml;
    for (const QString &n : names)
        xml += QStringLiteral(R"(<%1 x1="0" y1="0" x2="1" y2="1" multi="1" source="1" matrix_in="1" ismy="0"/>)").arg(n);
    return xml;
}

// A wall of `rows` x `columns` laid out as on a 687 x 442 grid.
RuntimeModel wall(int rows, int columns)
{
    // Units are numbered 1..rows*columns in row order and placed by placeUnits, which sets
    // cell_left and cell_top from the layout.
    RuntimeModel m;
    m.monitor.row = rows;
    m.monitor.col = columns;
    m.units.resize(rows * columns);
    for (int i = 0; i < m.units.size(); ++i) {
        m.units[i].no = i + 1;
        // Unit u is fed by output u + 8 of AV matrix 2 and VGA matrix 2.
        m.units[i].wiring[2].av_out = i + 1 + 8;
        m.units[i].wiring[2].vga_out = i + 1 + 8;
    }
    placeUnits(m, layoutGrid(rows, columns, 687, 442));
    return m;
}

// Returns the AppError text, or an empty string when nothing is thrown; any other exception passes
// through.
QString errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const AppError &e) {
        return e.text();
    }
    return QString();
}

} // namespace

class TestScenesCore : public QObject
{
    Q_OBJECT
private slots:
    void nextWindowNumber_data();
    void nextWindowNumber();
    void nextSceneName_data();
    void nextSceneName();
    void layout_data();
    void layout();
    void cellsAndBlocks_data();
    void cellsAndBlocks();
    void placement_data();
    void placement();
    void brokenRecords_data();
    void brokenRecords();
    void recordsAsWritten();
    void rasterStyles();
    void seeThroughPanelsOverTheGrid_data();
    void seeThroughPanelsOverTheGrid();
    void manipulationZones_data();
    void manipulationZones();
};

void TestScenesCore::nextWindowNumber_data()
{
    QTest::addColumn<QStringList>("store");
    // The next number is the last child's plus one, stepping past taken names. For W003, W004,
    // W002, the last is W002, so 3 is proposed, 3 and 4 are taken, and 5 is returned.
    QTest::addColumn<int>("expected"); // 0: refused

    QTest::newRow("empty store") << QStringList{} << 1;
    QTest::newRow("only the last child counts") << QStringList{"W001", "W005", "W002"} << 3;
    QTest::newRow("a taken name further up is passed over")
        << QStringList{"W003", "W004", "W002"} << 5;
    // W998 as last gives 999. Once the step would pass 999, including 999 being taken, the call
    // throws instead.
    QTest::newRow("the last number") << QStringList{"W998"} << 999;
    QTest::newRow("past 999") << QStringList{"W999"} << 0;
    QTest::newRow("up to 999 taken") << QStringList{"W999", "W998"} << 0;
}

void TestScenesCore::nextWindowNumber()
{
    QFETCH(QStringList, store);
    QFETCH(int, expected);
    const auto doc = document(QStringLiteral("<漫游><M01>%1</M01></漫游>").arg(childElements(store)));
    const ConfigNode live = liveStore(*doc);
    if (expected) {
        // :: calls the free function, not this test slot of the same name.
        QCOMPARE(::nextWindowNumber(live), expected);
        return;
    }
    QCOMPARE(errorOf([&] { ::nextWindowNumber(live); }),
             QStringLiteral("漫游窗口的编号已用到 W999，不能再增加设计操作。请先删除所有操作。"));
}

void TestScenesCore::nextSceneName_data()
{
    QTest::addColumn<QStringList>("scenes");
    // Same rule for scenes: "方案007", "方案002" gives 003 from the last name, and "方案003", "方案002"
    // proposes 003, finds it taken and gives 004.
    QTest::addColumn<QString>("expected"); // "": refused

    QTest::newRow("no scene yet") << QStringList{} << "方案001";
    QTest::newRow("after 001 002 007") << QStringList{"方案001", "方案002", "方案007"} << "方案008";
    QTest::newRow("007 first, 002 last") << QStringList{"方案007", "方案002"} << "方案003";
    QTest::newRow("the proposed name exists")
        << QStringList{"方案003", "方案002"} << "方案004";
    QTest::newRow("past 999") << QStringList{"方案001", "方案999"} << "";
}

void TestScenesCore::nextSceneName()
{
    QFETCH(QStringList, scenes);
    QFETCH(QString, expected);
    const auto doc = document(QStringLiteral("<预设方案>%1</预设方案>").arg(childElements(scenes)));
    const ConfigNode container = sceneContainer(*doc);
    if (!expected.isEmpty()) {
        QCOMPARE(::nextSceneName(container), expected);
        return;
    }
    QCOMPARE(errorOf([&] { ::nextSceneName(container); }),
             QStringLiteral("场景的编号已用到 方案999，不能再保存新场景。请先删除最后一个场景。"));
}

void TestScenesCore::layout_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QSize>("available");
    QTest::addColumn<QRect>("expected"); // column width, row height, grid width, grid height
    QTest::addColumn<QPoint>("lastCell"); // cell_left, cell_top of the last unit

    // Cells are 16:9 steps (176 = 11*16, 99 = 11*9) with a 2-pixel gap, so the grid is 4 * (176 +
    // 2) = 712 wide and 2 * (99 + 2) = 202 high, and the last unit sits at 3 * 178, 101.
    QTest::newRow("4 x 2 on 687 pixels") << 2 << 4 << QSize(687, 442)
        << QRect(176, 99, 712, 202) << QPoint(3 * 178, 101);
    // (442 - 8) / 4 / 9 = 12.06 -> 12 rows of 108; 108 / 9 * 16 = 192.
    QTest::newRow("tall wall 4 rows x 2") << 4 << 2 << QSize(687, 442)
        << QRect(192, 108, 388, 440) << QPoint(194, 3 * 110);
    // (170 - 2) / 16 = 10.5 and (202 - 2) / 16 = 12.5: halves to the even step.
    QTest::newRow("half step down") << 1 << 1 << QSize(170, 100) << QRect(160, 90, 162, 92)
                                    << QPoint(0, 0);
    QTest::newRow("half step up") << 1 << 1 << QSize(218, 100) << QRect(224, 126, 226, 128)
                                  << QPoint(0, 0);
    // The step never drops below 1: 16 x 9 cells, a grid of 2 * 18 = 36 by 2 * 11 = 22, with the
    // last cell at 18, 11.
    QTest::newRow("too small for one step") << 2 << 2 << QSize(10, 10)
        << QRect(16, 9, 36, 22) << QPoint(18, 11);
}

void TestScenesCore::layout()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QSize, available);
    QFETCH(QRect, expected);
    QFETCH(QPoint, lastCell);
    const GridLayout l = layoutGrid(rows, columns, available.width(), available.height());
    QCOMPARE((QRect(l.columnWidth, l.rowHeight, l.width, l.height)), expected);
    // wall() places its units on the 687 x 442 layout; placeUnits is then applied again with this
    // row's layout, which sets the positions checked.
    RuntimeModel m = wall(rows, columns);
    placeUnits(m, l);
    QCOMPARE(QPoint(m.units.last().cell_left, m.units.last().cell_top), lastCell);
}

void TestScenesCore::cellsAndBlocks_data()
{
    // 4 x 2 wall of 176 x 99 cells; pitch 178 x 101.
    QTest::addColumn<QRect>("window");
    // The rows and columns in expected are zero-based; first and last are unit numbers.
    QTest::addColumn<QList<int>>("expected"); // first, last, rows, columns

    // x runs from 178 to 531, which is columns 1..2 with the 178 pitch, hence units 2 and 3.
    QTest::newRow("units 2 and 3 exactly") << QRect(178, 0, 354, 99)
                                           << QList<int>{2, 3, 0, 0, 1, 2};
    QTest::newRow("edges on grid lines count to the cell before")
        << QRect(176, 99, 1, 1) << QList<int>{1, 1, 0, 0, 0, 0};
    QTest::newRow("beyond right and bottom: the last cell")
        << QRect(600, 150, 500, 500) << QList<int>{8, 8, 1, 1, 3, 3};
    // x runs from -50 to 199 and y from -20 to 129, which is columns 0..1 and rows 0..1, so last
    // is unit 4 + 2 = 6.
    QTest::newRow("beyond left and top: the first column and row")
        << QRect(-50, -20, 250, 150) << QList<int>{1, 6, 0, 1, 0, 1};
    QTest::newRow("wholly left of the grid") << QRect(-300, 10, 100, 50)
                                             << QList<int>{1, 1, 0, 0, 0, 0};
}

void TestScenesCore::cellsAndBlocks()
{
    QFETCH(QRect, window);
    QFETCH(QList<int>, expected);
    const RuntimeModel m = wall(2, 4);
    const UnitBlock b = blockOfRect(m, window);
    QCOMPARE((QList<int>{b.first, b.last, b.firstRow, b.lastRow, b.firstColumn, b.lastColumn}),
             expected);
    // 177, 100 lies in the gap after cell 1 and counts to it; 178, 101 is the first pixel of row
    // 2, column 2, which is unit 6.
    QCOMPARE(cellOfPoint(m, 177, 100), 1);
    QCOMPARE(cellOfPoint(m, 178, 101), 6);
}

void TestScenesCore::placement_data()
{
    // In every row viaDriver is true where the command begins with a matrix part ending at the
    // first underscore, even an empty one, as in the last row.
    QTest::addColumn<QList<int>>("record"); // multi source matrix_in ismy
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("viaDriver");

    const QRect units2and3(178, 0, 354, 99);
    const QRect units5to8(0, 101, 712, 99);
    QTest::newRow("fixed AV window") << QList<int>{1, 2, 3, 0} << units2and3
        << "3*10%3*11%_A57E1402030401AAAAAA65_A57E0202030400AAAAAA78_A57E11020304AAAAAAAABF_"
        << true;
    QTest::newRow("split") << QList<int>{0, 0, 0, 0} << units5to8
        << "A57E0205080401AAAAAA6F_A57E11050804AAAAAAAAB7_" << false;
    QTest::newRow("input no matrix feeds") << QList<int>{1, 16, 3, 0} << units2and3
        << "A57E140203040FAAAAAA57_A57E0202030400AAAAAA78_A57E11020304AAAAAAAABF_" << false;
    QTest::newRow("multi 2: no splice frame") << QList<int>{2, 0, 0, 0} << units2and3
        << "A57E11020304AAAAAAAABF_" << false;
    QTest::newRow("VGA matrix 2") << QList<int>{1, 10, 5, 0} << units2and3
        << "5*10&5*11&_A57E1402030409AAAAAA5D_A57E0202030400AAAAAA78_A57E11020304AAAAAAAABF_"
        << true;
    // With ismy 1 only the matrix part is kept and the screen frames are dropped.
    QTest::newRow("movable: the matrix part only") << QList<int>{1, 2, 3, 1} << units2and3
        << "3*10%3*11%_" << true;
    QTest::newRow("movable without matrix input: nothing") << QList<int>{1, 2, 0, 1}
        << units2and3 << "" << false;
    QTest::newRow("movable on AV matrix 1, unwired: an empty matrix part")
        << QList<int>{1, 1, 3, 1} << units2and3 << "_" << true;
}

void TestScenesCore::placement()
{
    QFETCH(QList<int>, record);
    QFETCH(QRect, window);
    QFETCH(QString, command);
    QFETCH(bool, viaDriver);
    const RuntimeModel m = wall(2, 4);
    // The four list entries go into the record in the column's order: multi, source, matrix_in,
    // ismy.
    RoamingRecord r;
    r.multi = record[0];
    r.source = record[1];
    r.matrix_in = record[2];
    r.ismy = record[3];
    const Placement p = buildPlacement(m, r, blockOfRect(m, window));
    QCOMPARE(p.command(), command);
    QCOMPARE(p.viaDriver(), viaDriver);
}

void TestScenesCore::brokenRecords_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("error");

    QTest::newRow("missing attribute")
        << R"(x1="0" y1="0" x2="1" multi="1" source="1" matrix_in="1" ismy="0")"
        << "/info/漫游/M01/W001 缺少属性 y2";
    QTest::newRow("not a number")
        << R"(x1="0" y1="0" x2="1" y2="1" multi="1" source="a" matrix_in="1" ismy="0")"
        << "source";
    QTest::newRow("multi out of range")
        << R"(x1="0" y1="0" x2="1" y2="1" multi="3" source="1" matrix_in="1" ismy="0")"
        << "/info/漫游/M01/W001 的属性 multi 为“3”，只能是 0、1 或 2";
}

void TestScenesCore::brokenRecords()
{
    QFETCH(QString, attributes);
    QFETCH(QString, error);
    const auto doc =
        document(QStringLiteral("<漫游><M01><W001 %1/></M01></漫游>").arg(attributes));
    // readRecords is what throws the AppError, while it reads the store.
    const QString text = errorOf([&] { readRecords(liveStore(*doc)); });
    QVERIFY2(text.contains(error), qPrintable(text));
}

void TestScenesCore::recordsAsWritten()
{
    // W004 has zero-padded numbers: the scene copy keeps x1 as written but writes source as 16,
    // and the store copy writes x1 as 82. Each kind of record has its own attribute order.
    const auto doc = document(QStringLiteral(
        "<预设方案/><漫游><M01>"
        R"(<W004 x1="0082" y1="1" x2="99" y2="100" multi="2" source="016" matrix_in="0" ismy="1"/>)"
        "</M01></漫游>"));
    ConfigNode live = liveStore(*doc);
    // x2 and y2 are left plus width and top plus height, 178 + 354 = 532 and 0 + 99 = 99; the last
    // three arguments become multi 1, source 2 and matrix_in 3, and ismy is 0.
    appendWindow(live, 5, QRect(178, 0, 354, 99), 1, 2, 3);
    ConfigNode scenes = sceneContainer(*doc);
    // The description " 大厅 " is written with its spaces kept.
    const ConfigNode scene =
        appendSceneFromStore(scenes, QStringLiteral("方案001"), QStringLiteral(" 大厅 "), live);
    const QList<RoamingRecord> saved = readRecords(scene);
    clearContainer(live);
    copyWindowsToStore(saved, live);

    const QString xml = QString::fromUtf8(doc->serialize());
    const QString expected = QStringLiteral(
        R"(<预设方案><方案001 monitor="0" name=" 大厅 " content="" begdate="1" begtime="00:00:00" enable="0">)"
        R"(<W004 x1="0082" y1="1" x2="99" y2="100" source="16" matrix_in="0" ismy="1" multi="2"/>)"
        R"(<W005 x1="178" y1="0" x2="532" y2="99" source="2" matrix_in="3" ismy="0" multi="1"/>)"
        R"(</方案001></预设方案><漫游><M01>)"
        R"(<W004 x1="82" y1="1" x2="99" y2="100" source="16" multi="2" ismy="1" matrix_in="0"/>)"
        R"(<W005 x1="178" y1="0" x2="532" y2="99" source="2" multi="1" ismy="0" matrix_in="3"/>)"
        R"(</M01></漫游>)");
    QString compact = xml;
    // Removing newlines and tabs and folding " />" into "/>" makes the comparison independent of
    // the serializer's formatting.
    compact.remove(QLatin1Char('\n')).remove(QLatin1Char('\t')).replace(QStringLiteral(" />"), QStringLiteral("/>"));
    QVERIFY2(compact.contains(expected), qPrintable(xml));

    // A new window record, in its own order.
    ConfigNode fresh = appendWindow(live, 6, QRect(0, 101, 176, 99), 0, 0, 0);
    QVERIFY2(QString::fromUtf8(doc->serialize()).contains(QStringLiteral(
                 R"(<W006 x1="0" y1="101" x2="176" y2="200" multi="0" source="0" matrix_in="0" ismy="0" />)")),
             qPrintable(fresh.path()));
}

void TestScenesCore::rasterStyles()
{
    // Each style as surface := f(surface S, colour C), on 24-bit pixels.
    using S = TTransPnlStyle;
    const struct
    {
        S style;
        const char *name;
        std::function<QRgb(QRgb, QRgb)> f;
    } styles[] = {
        {S::gsBlackness, "Blackness", [](QRgb, QRgb) { return 0u; }},
        {S::gsDstInvert, "DstInvert", [](QRgb, QRgb c) { return ~c; }},
        {S::gsMergeCopy, "MergeCopy", [](QRgb s, QRgb c) { return c & s; }},
        {S::gsMergePaint, "MergePaint", [](QRgb s, QRgb c) { return ~s | c; }},
        {S::gsNotSrcCopy, "NotSrcCopy", [](QRgb s, QRgb) { return ~s; }},
        {S::gsNotSrcErase, "NotSrcErase", [](QRgb s, QRgb c) { return ~(s | c); }},
        {S::gsPatCopy, "PatCopy", [](QRgb, QRgb c) { return c; }},
        {S::gsPatInvert, "PatInvert", [](QRgb, QRgb c) { return c ^ c; }},
        {S::gsPatPaint, "PatPaint", [](QRgb s, QRgb c) { return c | ~s | c; }},
        {S::gsSrcAnd, "SrcAnd", [](QRgb s, QRgb c) { return s & c; }},
        {S::gsSrcCopy, "SrcCopy", [](QRgb s, QRgb) { return s; }},
        {S::gsSrcErase, "SrcErase", [](QRgb s, QRgb c) { return s & ~c; }},
        {S::gsSrcInvert, "SrcInvert", [](QRgb s, QRgb c) { return s ^ c; }},
        {S::gsSrcPaint, "SrcPaint", [](QRgb s, QRgb c) { return s | c; }},
        {S::gsWhiteness, "Whiteness", [](QRgb, QRgb) { return 0xFFFFFFu; }},
    };
    // Each pixel differs: red x*17, green y*17 and blue (x^y)*17 each run over 0..255.
    QImage surface(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            surface.setPixel(x, y, qRgb(x * 17, y * 17, (x ^ y) * 17));
    const QColor colour(0x38, 0x33, 0x57);
    for (const auto &s : styles) {
        QImage image = surface.copy();
        {
            QPainter painter(&image);
            // Only 2..13 on both axes is painted; every pixel outside must come out unchanged.
            paintRaster(painter, QRect(2, 2, 12, 12), s.style, colour);
        }
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // The alpha byte is masked off, because ~ in the style functions also flips it.
                const QRgb under = surface.pixel(x, y) & 0xFFFFFF;
                const bool inside = x >= 2 && x < 14 && y >= 2 && y < 14;
                const QRgb expected =
                    inside ? s.f(under, colour.rgb() & 0xFFFFFF) & 0xFFFFFF : under;
                QVERIFY2((image.pixel(x, y) & 0xFFFFFF) == expected,
                         qPrintable(QStringLiteral("%1 at %2,%3").arg(s.name).arg(x).arg(y)));
            }
        }
    }
}

void TestScenesCore::seeThroughPanelsOverTheGrid_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QRect>("second");   // the first panel is always (10, 10, 90, 50)
    QTest::addColumn<bool>("secondInverts");
    QTest::addColumn<bool>("fused");     // the grid applies the fills as it copies
    const QRect apart(130, 60, 100, 70), overlapping(70, 30, 100, 70);
    // Fused is expected only for panels apart, both in the same style, on RGB32 or premultiplied
    // ARGB32; plain ARGB32 is not fused.
    for (const auto format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        const QByteArray f = format == QImage::Format_RGB32 ? "RGB32" : "ARGB32 premultiplied";
        QTest::newRow(f + ", apart") << int(format) << apart << false << true;
        QTest::newRow(f + ", overlapping") << int(format) << overlapping << false << false;
        QTest::newRow(f + ", apart, other style") << int(format) << apart << true << false;
    }
    QTest::newRow("ARGB32, apart") << int(QImage::Format_ARGB32) << apart << false << false;
}

// gsNotSrcErase panels over the grid give "not colour and not beneath", in
// their stacking order, whether the grid applies their fills while it copies
// its cells or each panel applies its own.
void TestScenesCore::seeThroughPanelsOverTheGrid()
{
    QFETCH(int, format);
    QFETCH(QRect, second);
    QFETCH(bool, secondInverts);
    QFETCH(bool, fused);
    RuntimeModel model;
    model.monitor.row = 3;
    model.monitor.col = 4;
    model.units.resize(12);
    // Each unit gets its own av_show and vga_show numbers.
    for (int i = 0; i < model.units.size(); ++i) {
        model.units[i].no = i + 1;
        model.units[i].av_show = i + 1;
        model.units[i].vga_show = 20 + i;
    }
    tpictureGrid grid;
    grid.setRuntimeModel(&model);
    grid.setGridSize(3, 4);
    grid.setCellSize(60, 40);
    // Sized to gridExtent so that rendering covers exactly the grid.
    grid.resize(grid.gridExtent());

    QImage bare(grid.size(), QImage::Format(format));
    // The render without panels is the reference for what lies beneath them.
    grid.render(&bare);

    const QColor colours[] = {QColor(0x38, 0x33, 0x57), QColor(0x12, 0xC0, 0x0F)};
    QList<TTransPnl *> panels;
    for (const QRect &r : {QRect(10, 10, 90, 50), second}) {
        auto *panel = new TTransPnl(grid.panelParent());
        panel->setCtl3D(false);
        // panels.size() is read before the append, so the panels take colours 0 and 1 in creation
        // order.
        panel->setColor(colours[panels.size()]);
        panel->setStyle(TTransPnlStyle::gsNotSrcErase);
        panel->setGeometry(r);
        panel->show();
        panels << panel;
    }
    if (secondInverts)
        panels[1]->setStyle(TTransPnlStyle::gsSrcInvert);
    QImage covered(grid.size(), QImage::Format(format));
    grid.render(&covered);
    // A non-empty region returned by fusedFill means the grid applied the first panel's fill while
    // copying its cells.
    QCOMPARE(!grid.fusedFill(panels[0], &covered, QRegion(covered.rect())).isEmpty(), fused);

    // Each pixel starts from bare and has each covering panel applied in stacking order,
    // NotSrcErase as ~(under | c) and SrcInvert as under ^ c; where the panels overlap, the second
    // works on the first's result.
    for (int y = 0; y < covered.height(); ++y) {
        for (int x = 0; x < covered.width(); ++x) {
            QRgb expected = bare.pixel(x, y) & 0xFFFFFF;
            for (int i = 0; i < panels.size(); ++i) {
                // The panel's rectangle in grid coordinates, which are the image's coordinates.
                const QRect onImage(panels[i]->mapTo(&grid, QPoint(0, 0)), panels[i]->size());
                if (!onImage.contains(x, y))
                    continue;
                const QRgb c = colours[i].rgb() & 0xFFFFFF;
                expected = (i == 1 && secondInverts ? expected ^ c : ~(expected | c)) & 0xFFFFFF;
            }
            const QRgb seen = covered.pixel(x, y) & 0xFFFFFF;
            if (seen != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2: %3, expected %4")
                                     .arg(x).arg(y).arg(seen, 6, 16).arg(expected, 6, 16)));
        }
    }
}

void TestScenesCore::manipulationZones_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QSize>("panel");
    QTest::addColumn<int>("zone");
    // Each zone moves only its own edges: Left gives 0 + 7 = 7 with width 100 - 7 = 93, and Centre
    // moves the whole rectangle.
    QTest::addColumn<QRect>("dragged"); // the panel (0, 0, w, h) dragged by (+7, +5)

    using Z = ManipulationZone;
    const QSize size(100, 60);
    QTest::newRow("left edge") << QPoint(10, 30) << size << int(Z::Left) << QRect(7, 0, 93, 60);
    QTest::newRow("right edge") << QPoint(90, 30) << size << int(Z::Right) << QRect(0, 0, 107, 60);
    QTest::newRow("top edge") << QPoint(50, 0) << size << int(Z::Top) << QRect(0, 5, 100, 55);
    QTest::newRow("bottom edge") << QPoint(50, 55) << size << int(Z::Bottom) << QRect(0, 0, 100, 65);
    QTest::newRow("top-left") << QPoint(3, 3) << size << int(Z::TopLeft) << QRect(7, 5, 93, 55);
    QTest::newRow("top-right") << QPoint(95, 10) << size << int(Z::TopRight) << QRect(0, 5, 107, 55);
    // y 60 is one past the last row of a panel 60 high, yet it still counts as bottom-left.
    QTest::newRow("bottom-left") << QPoint(0, 60) << size << int(Z::BottomLeft) << QRect(7, 0, 93, 65);
    QTest::newRow("bottom-right") << QPoint(99, 59) << size << int(Z::BottomRight)
                                  << QRect(0, 0, 107, 65);
    QTest::newRow("centre") << QPoint(11, 11) << size << int(Z::Centre) << QRect(7, 5, 100, 60);
    QTest::newRow("a narrow panel is all edge") << QPoint(7, 30) << QSize(15, 60)
                                               << int(Z::Left) << QRect(7, 0, 8, 60);
    // A left edge dragged by 7 on a panel 5 wide stops at 4, leaving a width of 1 rather than
    // crossing the right edge.
    QTest::newRow("an edge stops short of the other") << QPoint(2, 30) << QSize(5, 60)
                                                      << int(Z::Left) << QRect(4, 0, 1, 60);
}

void TestScenesCore::manipulationZones()
{
    QFETCH(QPoint, at);
    QFETCH(QSize, panel);
    QFETCH(int, zone);
    QFETCH(QRect, dragged);
    const auto z = manipulationZone(at.x(), at.y(), panel.width(), panel.height());
    QCOMPARE(int(z), zone);
    QCOMPARE(manipulated(QRect(QPoint(0, 0), panel), z, QPoint(7, 5)), dragged);
    // The cursor checks do not depend on the row's data.
    QCOMPARE(cursorFor(ManipulationZone::Centre), Qt::SizeAllCursor);
    QCOMPARE(cursorFor(ManipulationZone::TopRight), Qt::SizeBDiagCursor);
}

QUELLIX_TEST_MAIN(TestScenesCore)
#include "test_scenes_core.moc"
