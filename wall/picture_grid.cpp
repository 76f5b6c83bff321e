#include "wall/picture_grid.h"

#include <QPainter>

// Interim body so the main window can link against the grid's interface.

tpictureGrid::tpictureGrid(QWidget *parent) : QTableView(parent) {}
tpictureGrid::~tpictureGrid() = default;
void tpictureGrid::setRuntimeModel(RuntimeModel *model) { m_model = model; viewport()->update(); }
void tpictureGrid::setGridSize(int, int) {}
int tpictureGrid::gridRowCount() const { return 0; }
int tpictureGrid::gridColumnCount() const { return 0; }
void tpictureGrid::setCellSize(int columnWidth, int rowHeight)
{
    m_columnWidth = columnWidth;
    m_rowHeight = rowHeight;
}
QSize tpictureGrid::gridExtent() const { return {}; }
QWidget *tpictureGrid::panelParent() const { return viewport(); }
GridRange tpictureGrid::currentSelection() const { return {}; }
QRect tpictureGrid::cellRect(int column, int row) const
{
    return QRect(column * (m_columnWidth + LineWidth), row * (m_rowHeight + LineWidth),
                 m_columnWidth, m_rowHeight);
}
void tpictureGrid::repaintCell(int, int) { viewport()->update(); }
void tpictureGrid::repaintCells() { viewport()->update(); }
void tpictureGrid::setPicture(const QImage &picture) { m_picture = picture; }
void tpictureGrid::paintEvent(QPaintEvent *) {}
void tpictureGrid::mousePressEvent(QMouseEvent *e) { QTableView::mousePressEvent(e); }
void tpictureGrid::mouseMoveEvent(QMouseEvent *e) { QTableView::mouseMoveEvent(e); }
void tpictureGrid::mouseReleaseEvent(QMouseEvent *e) { QTableView::mouseReleaseEvent(e); }
void tpictureGrid::mouseDoubleClickEvent(QMouseEvent *e) { QTableView::mouseDoubleClickEvent(e); }
void tpictureGrid::keyPressEvent(QKeyEvent *e) { QTableView::keyPressEvent(e); }
void tpictureGrid::dragEnterEvent(QDragEnterEvent *e) { QTableView::dragEnterEvent(e); }
void tpictureGrid::dragMoveEvent(QDragMoveEvent *e) { QTableView::dragMoveEvent(e); }
void tpictureGrid::dragLeaveEvent(QDragLeaveEvent *e) { QTableView::dragLeaveEvent(e); }
void tpictureGrid::dropEvent(QDropEvent *e) { QTableView::dropEvent(e); }
void tpictureGrid::scrollContentsBy(int, int) {}
void tpictureGrid::updateGeometries() { QTableView::updateGeometries(); }
void tpictureGrid::scrollTo(const QModelIndex &, ScrollHint) {}
void tpictureGrid::drawCell(QPainter &, int, int, const QRect &) {}
bool tpictureGrid::acceptableDragSource(QObject *, QString *) const { return false; }
void tpictureGrid::clearDragText() {}
