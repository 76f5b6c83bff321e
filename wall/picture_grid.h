#pragma once

#include "config/runtime_model.h"

#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QStaticText>
#include <QString>
#include <QTableView>
#include <QVector>

class GridUnitModel;

// The wall grid: one owner-drawn cell per screen unit of the wall group, a
// rectangular range selection, drops from the three source lists and a
// picture painted over everything.
//
// Coordinates. Every pixel position this class takes or returns (cellRect,
// drag and drop positions) is in the grid's client coordinates, which are
// those of panelParent(). Roaming-window panels and anything else laid over
// the cells must be children of panelParent(), not of the grid itself. The
// grid never scrolls, so these coordinates do not drift: the main window
// sizes the grid to gridExtent() after choosing the cell sizes.
//
// Mouse and drag events arrive at panelParent() (the view's viewport), key
// events at the grid itself; tests send synthetic events there. The grid
// reports itself to assistive technology as a table of the unit cells.
class tpictureGrid : public QTableView
{
    Q_OBJECT
public:
    static constexpr int LineWidth = 2;

    explicit tpictureGrid(QWidget *parent = nullptr);
    ~tpictureGrid() override;

    // The grid reads units (row-major, index = row * columnCount() + column)
    // and never writes them; nullptr leaves the cells empty.
    void setRuntimeModel(RuntimeModel *model);
    RuntimeModel *runtimeModel() const { return m_model; }

    void setGridSize(int rows, int columns);
    int gridRowCount() const;
    int gridColumnCount() const;

    // Cell sizes without the 2-pixel grid line that follows every cell.
    void setCellSize(int columnWidth, int rowHeight);
    int columnWidth() const { return m_columnWidth; }
    int rowHeight() const { return m_rowHeight; }
    // Pixels covered by all cells and their grid lines.
    QSize gridExtent() const;

    // Widget that roaming-window panels are parented to.
    QWidget *panelParent() const;

    // As of the last mouse release after a press on the cells; 0,0,0,0
    // until the first. A click beside the cells leaves it as it is.
    GridRange selectedRange() const { return m_selectedRange; }
    // Selects a range as a mouse drag over it would, without telling anyone.
    void setSelectedRange(const GridRange &range);
    // The grid's own highlight right now (keyboard moves change only this).
    GridRange currentSelection() const;

    // The cell (L, T, R, B) of the cell drawing is QRect(L, T, R - L, B - T):
    // R and B lie one past the cell's last pixel, where its grid line starts.
    // A panel covering cells a..b is QRect(cellRect(a).topLeft(),
    // cellRect(b).bottomRight()). Valid for any column/row, even outside.
    QRect cellRect(int column, int row) const;
    void repaintCell(int column, int row);
    // Repaint all cells (after a wall operation changed many units).
    void repaintCells();

    // Drawn stretched over the whole grid after the cells; null = none.
    void setPicture(const QImage &picture);
    const QImage &picture() const { return m_picture; }

    // The part of `deviceRegion` (in `device`'s pixels) where the grid's
    // last paint into `device` already applied the fill of `overlay`, a
    // child of panelParent() (see GridOverlay); the overlay paints its fill
    // only over the rest.
    QRegion fusedFill(const QObject *overlay, const QPaintDevice *device,
                      const QRegion &deviceRegion) const;

    // Since construction, for benchmarks: the cells whose content the
    // repaints drew, and the pixels they covered.
    qint64 paintedCells() const { return m_paintedCells; }
    qint64 paintedArea() const { return m_paintedArea; }

signals:
    void rangeSelected(const GridRange &range);
    // An accepted drag was dropped; the argument is the source list widget.
    void sourceDropped(QWidget *sourceList);
    void serialMonitorRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

    // Widget the dragged data comes from; tests substitute their own list,
    // since only a running platform drag can set the real one.
    virtual QObject *dragSource(const QDropEvent *event) const;

public:
    // The grid never scrolls (see the class comment) and has no type-ahead.
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    void keyboardSearch(const QString &search) override;

private:
    void applySectionSizes();
    void selectCells(const GridRange &range);
    // What a cell shows: the cell image is drawn anew only when it changes.
    struct CellLook
    {
        QString caption;
        int no = 0;
        int avShow = 0;
        int vgaShow = 0;
        int flags = 0; // CellFlag
        bool operator==(const CellLook &) const = default;
    };
    CellLook lookOf(int column, int row) const;
    // Brings the cells under `rect` in m_cells up to date.
    void updateCells(const QRect &rect);
    // Copies the cells of `region` (within the cells) onto the painter's
    // raster image applying the overlays' fills on the way; false, with
    // nothing painted, when that cannot be done exactly.
    bool copyCellsWithOverlays(QPainter &painter, const QRegion &region);
    void drawCell(QPainter &painter, const CellLook &look, const QRect &cell);
    // Laid-out text, kept while the font and the cell size stay.
    const QStaticText &staticText(QHash<QString, QStaticText> &cache, const QString &text,
                                  int elideWidth = -1);
    void invalidateCells();
    // The focused-item text of `source` when it is an acceptable drag source.
    bool acceptableDragSource(QObject *source, QString *itemText) const;
    void clearDragText();

    RuntimeModel *m_model = nullptr;
    GridUnitModel *m_unitModel = nullptr;
    int m_columnWidth = 64; // the grid's size until the main window lays it out
    int m_rowHeight = 24;
    GridRange m_selectedRange;
    QImage m_picture;
    QString m_dragText;
    QPoint m_dragPos;
    bool m_pressOnCells = true; // the last mouse press was on a cell
    qint64 m_paintedCells = 0;
    qint64 m_paintedArea = 0;
    // The cells as last drawn, one image for the whole grid, and what each
    // cell showed then; a paint copies from it what did not change.
    QImage m_cells;
    QVector<CellLook> m_drawn;
    QHash<QString, QStaticText> m_captionTexts; // elided to the text area
    QHash<QString, QStaticText> m_texts;
    // The picture is drawn only when it shows anything (see setPicture).
    bool m_pictureShows = false;
    // Where the last paint applied the overlays' fills itself: the device,
    // and per overlay the region in the device's pixels.
    const QPaintDevice *m_fusedDevice = nullptr;
    QHash<const QObject *, QRegion> m_fused;
};
