// Painting the 32 x 32 wall grid at full-HD size, each figure beside its
// floor in the same run, the two measured in turns so that whatever else
// runs on the machine weighs on both alike. Times are CPU time of the
// process (CLOCK_PROCESS_CPUTIME_ID: Qt hands large fills to worker threads,
// which the painting thread's own clock would miss), medians over the
// iterations.
//
//   BM_GridFullRepaint     the grid against a stock QTableView of the same
//                          size showing the same three texts per cell through
//                          a QStandardItemModel; vs_floor = grid / table,
//                          vs_quarter_frame = grid / (1/4 of a 60 Hz frame).
//   BM_RangeSelection      a mouse drag over the shown grid: the area the
//                          grid drew per mouse move against the area of the
//                          cells whose selection changed; also how many
//                          cells it drew anew and the area Qt asked for.
//   BM_PanelsFullRepaint   the grid under 64 roaming-window panels
//                          (gsNotSrcErase, 4 x 4 cells each, covering it
//                          all) against the same grid without panels.
//   BM_PanelMove           one of those panels moved step by step over the
//                          shown grid: the area drawn (grid and panels) per
//                          move against the area it left and entered (for
//                          the panels: that area within each panel, since
//                          overlapping panels each compose their part).
//
// Drawn areas are in pixels; "cells drawn" counts cells whose content the
// grid drew anew (not copied from what it had drawn before).
//
// Run: build/bench/bench/wall/bench_wall (QT_QPA_PLATFORM=offscreen).
#include "config/runtime_model.h"
#include "scenes/TransPanel.h"
#include "wall/grid_text.h"
#include "wall/picture_grid.h"
#include "bench_support.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QStandardItemModel>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

constexpr int Side = 32;
// A full-HD area: 32 cells of 58 + 2 pixels across (1920), 31 + 2 down (1056).
constexpr int CellWidth = 58;
constexpr int CellHeight = 31;
constexpr double QuarterFrameMs = 1000.0 / 60.0 / 4.0;

double mean(const std::vector<double> &v)
{
    double sum = 0;
    for (double x : v)
        sum += x;
    return v.empty() ? 0 : sum / double(v.size());
}

qint64 areaOf(const QRegion &region)
{
    qint64 area = 0;
    for (const QRect &r : region)
        area += qint64(r.width()) * r.height();
    return area;
}

// Every cell captioned, half the rows in spliced 2 x 2 blocks.
void fillUnits(RuntimeModel &model)
{
    model.monitor.row = model.monitor.col = Side;
    model.units.resize(Side * Side);
    for (int i = 0; i < model.units.size(); ++i) {
        Tmonitor_jz &u = model.units[i];
        u.no = i + 1;
        u.av_show = i + 1;
        u.vga_show = i + 1;
        u.caption = QStringLiteral("%1_AV矩阵的输入通道").arg(i % 1024 + 1, 3, 10, QLatin1Char('0'));
        u.spliced = (i / Side) % 4 < 2;
        u.edge_left = i % 2 == 0;
        u.edge_top = (i / Side) % 2 == 0;
        u.edge_right = i % 2 == 1;
        u.edge_bottom = (i / Side) % 2 == 1;
    }
}

struct Wall
{
    RuntimeModel model;
    tpictureGrid grid;

    Wall()
    {
        fillUnits(model);
        grid.setRuntimeModel(&model);
        grid.setGridSize(Side, Side);
        grid.setCellSize(CellWidth, CellHeight);
        grid.resize(grid.gridExtent());
    }
    qint64 cellArea() const // a cell with its grid lines
    {
        return qint64(CellWidth + tpictureGrid::LineWidth) * (CellHeight + tpictureGrid::LineWidth);
    }
};

// 64 panels as the roaming windows make them, each over 4 x 4 cells.
QList<TTransPnl *> addPanels(tpictureGrid &grid)
{
    QList<TTransPnl *> panels;
    for (int j = 0; j < Side / 4; ++j) {
        for (int i = 0; i < Side / 4; ++i) {
            auto *panel = new TTransPnl(grid.panelParent());
            panel->setCaption(QString::number(panels.size() + 1));
            QFont font = grid.font();
            font.setBold(true);
            font.setPixelSize(25);
            font.setStyleStrategy(QFont::NoAntialias);
            panel->setFont(font);
            panel->setCaptionColor(QColor(0xFF, 0xFF, 0x00));
            panel->setCtl3D(false);
            panel->setColor(QColor(0x38, 0x33, 0x57));
            panel->setStyle(TTransPnlStyle::gsNotSrcErase);
            const QRect first = grid.cellRect(4 * i, 4 * j);
            const QRect last = grid.cellRect(4 * i + 3, 4 * j + 3);
            panel->setGeometry(QRect(first.topLeft(), last.bottomRight()));
            panel->show();
            panels << panel;
        }
    }
    return panels;
}

// Sums the area of every paint event the watched widgets receive.
class PaintMeter : public QObject
{
public:
    void watch(QWidget *w) { w->installEventFilter(this); }
    qint64 area = 0;
    int events = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            area += areaOf(static_cast<QPaintEvent *>(event)->region());
            ++events;
        }
        return false;
    }
};

void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

void showAndSettle(QWidget &w)
{
    w.move(0, 0);
    w.show();
    settle();
}

// Renders `figure`, then `floor`, once per iteration; the medians of the
// process CPU time of each (Qt hands large fills to worker threads), the
// figure's also as the iteration time.
std::pair<double, double> rendersInTurn(benchmark::State &state, QWidget &figure,
                                        QImage &figureImage, QWidget &floor, QImage &floorImage)
{
    std::vector<double> figureMs, floorMs;
    for (auto _ : state) {
        const double t0 = bench::clockMs(CLOCK_PROCESS_CPUTIME_ID);
        figure.render(&figureImage);
        const double t1 = bench::clockMs(CLOCK_PROCESS_CPUTIME_ID);
        floor.render(&floorImage);
        const double t2 = bench::clockMs(CLOCK_PROCESS_CPUTIME_ID);
        figureMs.push_back(t1 - t0);
        floorMs.push_back(t2 - t1);
        state.SetIterationTime((t1 - t0) / 1e3);
        benchmark::DoNotOptimize(figureImage.constBits());
        benchmark::DoNotOptimize(floorImage.constBits());
    }
    return {bench::median(figureMs), bench::median(floorMs)};
}

void BM_GridFullRepaint(benchmark::State &state)
{
    Wall wall;
    tpictureGrid &grid = wall.grid;

    // The floor: a stock view of the same cells, the three texts of a cell
    // as three lines of one item.
    QStandardItemModel items(Side, Side);
    for (int r = 0; r < Side; ++r) {
        for (int c = 0; c < Side; ++c) {
            const Tmonitor_jz &u = wall.model.units[r * Side + c];
            items.setItem(r, c, new QStandardItem(u.caption + QLatin1Char('\n')
                                                  + cellWiringText(u.av_show, u.vga_show)
                                                  + QLatin1Char('\n') + cellNumberText(u.no)));
        }
    }
    QTableView table;
    table.setModel(&items);
    table.horizontalHeader()->hide();
    table.verticalHeader()->hide();
    table.horizontalHeader()->setDefaultSectionSize(CellWidth + tpictureGrid::LineWidth);
    table.verticalHeader()->setDefaultSectionSize(CellHeight + tpictureGrid::LineWidth);
    table.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table.setFrameShape(QFrame::NoFrame);
    table.setFont(grid.font());
    table.resize(grid.size());

    QImage gridImage(grid.size(), QImage::Format_ARGB32_Premultiplied);
    QImage tableImage(table.size(), QImage::Format_ARGB32_Premultiplied);
    for (int i = 0; i < 2; ++i) { // first paints load fonts and fill caches
        grid.render(&gridImage);
        table.render(&tableImage);
    }
    const auto [g, f] = rendersInTurn(state, grid, gridImage, table, tableImage);
    state.counters["grid_cpu_ms"] = g;
    state.counters["floor_cpu_ms"] = f;
    state.counters["vs_floor"] = g / f;
    state.counters["vs_quarter_frame"] = g / QuarterFrameMs;
    state.counters["px"] = double(grid.width()) * grid.height();
}

void BM_RangeSelection(benchmark::State &state)
{
    Wall wall;
    tpictureGrid &grid = wall.grid;
    QWidget *viewport = grid.panelParent();
    showAndSettle(grid);
    PaintMeter meter;
    meter.watch(viewport);

    auto centre = [&](int c, int r) { return QPointF(grid.cellRect(c, r).center()); };
    auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, at, viewport->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &e);
    };
    // Press on cell (4, 4), drag diagonally to (20, 20) and back to (5, 5).
    std::vector<int> path;
    for (int k = 5; k <= 20; ++k)
        path.push_back(k);
    for (int k = 19; k >= 5; --k)
        path.push_back(k);

    std::vector<double> cpuMs, drawnPx, drawnCells, changedPx, askedPx;
    for (auto _ : state) {
        send(QEvent::MouseButtonPress, centre(4, 4), Qt::LeftButton, Qt::LeftButton);
        settle();
        int previous = 4;
        for (int k : path) {
            const qint64 cells0 = grid.paintedCells();
            const qint64 area0 = grid.paintedArea();
            const qint64 asked0 = meter.area;
            const double t0 = bench::clockMs(CLOCK_PROCESS_CPUTIME_ID);
            send(QEvent::MouseMove, centre(k, k), Qt::NoButton, Qt::LeftButton);
            settle();
            cpuMs.push_back(bench::clockMs(CLOCK_PROCESS_CPUTIME_ID) - t0);
            drawnPx.push_back(double(grid.paintedArea() - area0));
            drawnCells.push_back(double(grid.paintedCells() - cells0));
            askedPx.push_back(double(meter.area - asked0));
            // Cells whose selection changed: the square from 4,4 grew or shrank.
            const int a = std::min(previous, k) - 4 + 1, b = std::max(previous, k) - 4 + 1;
            changedPx.push_back(double(qint64(b * b - a * a) * wall.cellArea()));
            previous = k;
        }
        send(QEvent::MouseButtonRelease, centre(5, 5), Qt::LeftButton, Qt::NoButton);
        settle();
    }
    const double drawn = mean(drawnPx), changed = mean(changedPx);
    state.counters["drawn_px_per_move"] = drawn;
    state.counters["changed_px_per_move"] = changed;
    state.counters["drawn_vs_changed"] = drawn / changed;
    state.counters["cells_drawn_per_move"] = mean(drawnCells);
    state.counters["changed_cells_per_move"] = changed / double(wall.cellArea());
    state.counters["asked_px_per_move"] = mean(askedPx);
    state.counters["cpu_ms_per_move"] = bench::median(cpuMs);
}

void BM_PanelsFullRepaint(benchmark::State &state)
{
    Wall bare, covered;
    addPanels(covered.grid);
    QImage bareImage(bare.grid.size(), QImage::Format_ARGB32_Premultiplied);
    QImage coveredImage(covered.grid.size(), QImage::Format_ARGB32_Premultiplied);
    for (int i = 0; i < 2; ++i) {
        bare.grid.render(&bareImage);
        covered.grid.render(&coveredImage);
    }
    const auto [c, b] = rendersInTurn(state, covered.grid, coveredImage, bare.grid, bareImage);
    state.counters["panels_cpu_ms"] = c;
    state.counters["grid_alone_cpu_ms"] = b;
    state.counters["vs_grid_alone"] = c / b;
}

void BM_PanelMove(benchmark::State &state)
{
    Wall wall;
    tpictureGrid &grid = wall.grid;
    const QList<TTransPnl *> panels = addPanels(grid);
    showAndSettle(grid);
    PaintMeter gridMeter, panelMeter;
    gridMeter.watch(grid.panelParent());
    for (TTransPnl *p : panels)
        panelMeter.watch(p);
    TTransPnl *moved = panels.at(3 * (Side / 4) + 3); // one in the middle
    const QRect home = moved->geometry();

    std::vector<double> cpuMs, drawnPx, drawnCells, panelPx, askedPx, floorPx, panelFloorPx;
    for (auto _ : state) {
        for (int step = -16; step <= 16; ++step) {
            const QRect before = moved->geometry();
            const int k = step < 0 ? 16 + step : 16 - step; // out and back
            const QRect after = home.translated(7 * k, 4 * k);
            const qint64 cells0 = grid.paintedCells();
            const qint64 area0 = grid.paintedArea();
            const qint64 panel0 = panelMeter.area;
            const qint64 asked0 = gridMeter.area;
            const double t0 = bench::clockMs(CLOCK_PROCESS_CPUTIME_ID);
            moved->setGeometry(after);
            settle();
            cpuMs.push_back(bench::clockMs(CLOCK_PROCESS_CPUTIME_ID) - t0);
            drawnPx.push_back(double(grid.paintedArea() - area0));
            drawnCells.push_back(double(grid.paintedCells() - cells0));
            panelPx.push_back(double(panelMeter.area - panel0));
            askedPx.push_back(double(gridMeter.area - asked0));
            const QRegion dirty = before == after ? QRegion() : QRegion(before) | QRegion(after);
            floorPx.push_back(double(areaOf(dirty)));
            // Every panel over the dirty area has to compose its part anew.
            qint64 panelFloor = 0;
            for (TTransPnl *p : panels)
                panelFloor += areaOf(dirty & p->geometry());
            panelFloorPx.push_back(double(panelFloor));
        }
    }
    moved->setGeometry(home);
    const double floor = mean(floorPx);
    state.counters["grid_drawn_px_per_move"] = mean(drawnPx);
    state.counters["grid_cells_drawn_per_move"] = mean(drawnCells);
    state.counters["grid_asked_px_per_move"] = mean(askedPx);
    state.counters["panel_drawn_px_per_move"] = mean(panelPx);
    state.counters["left_and_entered_px_per_move"] = floor;
    state.counters["grid_drawn_vs_left_and_entered"] = mean(drawnPx) / floor;
    state.counters["panel_floor_px_per_move"] = mean(panelFloorPx);
    state.counters["panel_drawn_vs_floor"] = mean(panelPx) / mean(panelFloorPx);
    state.counters["cpu_ms_per_move"] = bench::median(cpuMs);
}

} // namespace

BENCHMARK(BM_GridFullRepaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_RangeSelection)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PanelsFullRepaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_PanelMove)->Unit(benchmark::kMillisecond)->Iterations(3);

QUELLIX_WIDGET_BENCHMARK_MAIN()
