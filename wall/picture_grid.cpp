#include "wall/picture_grid.h"

#include "wall/grid_cell.h"
#include "wall/grid_text.h"
#include "wall/grid_unit_model.h"

#include <QAbstractItemView>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

static_assert(gridcell::LineWidth == tpictureGrid::LineWidth);

namespace {

const QColor GridBackground(0x38, 0x47, 0x5E);
// Darker than the cells, so the lines read as gaps between screens.
const QColor GridLineColour(0x1E, 0x27, 0x35);
const QColor OutlineColour(0xC0, 0xC0, 0xC0);
const QColor DragTextBackground(0x10, 0x16, 0x20, 0xD8);

// Hands `handle` the event without Ctrl/Meta: a click always starts a new
// rectangle and a drag always spans one, as the wall operations expect.
template<typename Handler>
void withoutToggleKeys(QMouseEvent *e, Handler handle)
{
    QMouseEvent copy(e->type(), e->position(), e->scenePosition(), e->globalPosition(),
                     e->button(), e->buttons(),
                     e->modifiers() & ~(Qt::ControlModifier | Qt::MetaModifier),
                     e->pointingDevice());
    copy.setTimestamp(e->timestamp());
    handle(&copy);
    e->setAccepted(copy.isAccepted());
}

} // namespace

tpictureGrid::tpictureGrid(QWidget *parent)
    : QTableView(parent), m_unitModel(new GridUnitModel(this))
{
    setObjectName(QStringLiteral("drawgrid1"));
    setAccessibleName(tr("墙体网格"));
    setAccessibleDescription(tr("屏幕单元网格：每格一块屏幕；选定范围后拖入信源或场景"));

    setModel(m_unitModel);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
        header->setMinimumSectionSize(LineWidth);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setAutoScroll(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    viewport()->setMouseTracking(true);

    QPalette pal = palette();
    pal.setColor(QPalette::Base, GridBackground);
    pal.setColor(QPalette::Window, GridBackground);
    pal.setColor(QPalette::Text, Qt::white);
    setPalette(pal);

    // 8 points at 96 dpi; the CJK face covers the captions' Chinese.
    QFont f = font();
    f.setFamilies({f.family(), QStringLiteral("WenQuanYi Micro Hei")});
    f.setPixelSize(11);
    setFont(f);

    applySectionSizes();
}

tpictureGrid::~tpictureGrid() = default;

void tpictureGrid::setRuntimeModel(RuntimeModel *model)
{
    m_model = model;
    m_unitModel->setRuntimeModel(model);
    viewport()->update();
}

void tpictureGrid::setGridSize(int rows, int columns)
{
    rows = qMax(0, rows);
    columns = qMax(0, columns);
    if (rows == gridRowCount() && columns == gridColumnCount())
        return;
    const GridRange kept = currentSelection();
    m_unitModel->setSize(rows, columns);
    applySectionSizes();
    if (rows > 0 && columns > 0) {
        selectCells({qMin(kept.left, columns - 1), qMin(kept.top, rows - 1),
                     qMin(kept.right, columns - 1), qMin(kept.bottom, rows - 1)});
    }
    viewport()->update();
}

int tpictureGrid::gridRowCount() const
{
    return m_unitModel->rowCount();
}

int tpictureGrid::gridColumnCount() const
{
    return m_unitModel->columnCount();
}

void tpictureGrid::setCellSize(int columnWidth, int rowHeight)
{
    m_columnWidth = qMax(0, columnWidth);
    m_rowHeight = qMax(0, rowHeight);
    applySectionSizes();
    viewport()->update();
}

void tpictureGrid::applySectionSizes()
{
    // Each section holds a cell and the grid line after it, so a point on a
    // grid line belongs to the cell left of or above it.
    horizontalHeader()->setDefaultSectionSize(m_columnWidth + LineWidth);
    verticalHeader()->setDefaultSectionSize(m_rowHeight + LineWidth);
    for (int c = 0; c < gridColumnCount(); ++c)
        horizontalHeader()->resizeSection(c, m_columnWidth + LineWidth);
    for (int r = 0; r < gridRowCount(); ++r)
        verticalHeader()->resizeSection(r, m_rowHeight + LineWidth);
}

QSize tpictureGrid::gridExtent() const
{
    return QSize(gridColumnCount() * (m_columnWidth + LineWidth),
                 gridRowCount() * (m_rowHeight + LineWidth));
}

QWidget *tpictureGrid::panelParent() const
{
    return viewport();
}

GridRange tpictureGrid::currentSelection() const
{
    const QItemSelection selection = selectionModel()->selection();
    if (selection.isEmpty()) {
        const QModelIndex current = currentIndex();
        if (!current.isValid())
            return {};
        return {current.column(), current.row(), current.column(), current.row()};
    }
    // Selections are kept as one rectangle; the bounding box is that rectangle.
    GridRange box{INT_MAX, INT_MAX, -1, -1};
    for (const QItemSelectionRange &part : selection) {
        box.left = qMin(box.left, part.left());
        box.top = qMin(box.top, part.top());
        box.right = qMax(box.right, part.right());
        box.bottom = qMax(box.bottom, part.bottom());
    }
    return box;
}

void tpictureGrid::setSelectedRange(const GridRange &range)
{
    selectCells(range);
    m_selectedRange = range;
}

void tpictureGrid::selectCells(const GridRange &range)
{
    const QModelIndex topLeft = m_unitModel->index(range.top, range.left);
    const QModelIndex bottomRight = m_unitModel->index(range.bottom, range.right);
    if (!topLeft.isValid() || !bottomRight.isValid())
        return;
    selectionModel()->setCurrentIndex(topLeft, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(topLeft, bottomRight),
                             QItemSelectionModel::ClearAndSelect);
}

QRect tpictureGrid::cellRect(int column, int row) const
{
    return QRect(column * (m_columnWidth + LineWidth), row * (m_rowHeight + LineWidth),
                 m_columnWidth, m_rowHeight);
}

void tpictureGrid::repaintCell(int column, int row)
{
    m_unitModel->cellsChanged(column, row, column, row);
}

void tpictureGrid::repaintCells()
{
    m_unitModel->cellsChanged(0, 0, gridColumnCount() - 1, gridRowCount() - 1);
}

void tpictureGrid::setPicture(const QImage &picture)
{
    if (picture.cacheKey() == m_picture.cacheKey())
        return;
    m_picture = picture;
    viewport()->update();
}

void tpictureGrid::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const QRect dirty = event->rect();
    painter.fillRect(dirty, GridBackground);
    m_paintedArea += qint64(dirty.width()) * dirty.height();

    const int pitchX = m_columnWidth + LineWidth;
    const int pitchY = m_rowHeight + LineWidth;
    const int firstColumn = qMax(0, dirty.left() / pitchX);
    const int lastColumn = qMin(gridColumnCount() - 1, dirty.right() / pitchX);
    const int firstRow = qMax(0, dirty.top() / pitchY);
    const int lastRow = qMin(gridRowCount() - 1, dirty.bottom() / pitchY);
    const QColor highlight = palette().color(QPalette::Active, QPalette::Highlight);
    const QItemSelectionModel *selection = selectionModel();

    painter.setFont(font());
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const QRect cell = cellRect(column, row);
            // The grid line after the cell first: a block's edges cross it.
            painter.fillRect(QRect(cell.topLeft(), QSize(pitchX, pitchY)), GridLineColour);
            const bool selected = selection->isSelected(m_unitModel->index(row, column));
            painter.fillRect(cell, selected ? highlight : GridBackground);
            painter.setPen(selected ? palette().color(QPalette::Active, QPalette::HighlightedText)
                                    : QColor(Qt::white));
            drawCell(painter, column, row, cell);
            ++m_paintedCells;
        }
    }

    if (!m_picture.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(viewport()->rect(), m_picture);
    }

    if (!m_dragText.isEmpty()) {
        const QRect text = painter.fontMetrics().boundingRect(m_dragText);
        const QRect box(m_dragPos, text.size());
        painter.fillRect(box.adjusted(-2, -1, 2, 1), DragTextBackground);
        painter.setPen(Qt::white);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_dragText);
    }
}

void tpictureGrid::drawCell(QPainter &painter, int column, int row, const QRect &cell)
{
    const Tmonitor_jz *unit = m_unitModel->unitAt(column, row);
    const Tmonitor_jz none; // a cell without a unit is drawn framed and empty
    for (const QRect &part : gridcell::outline(unit ? *unit : none, cell))
        painter.fillRect(part, OutlineColour);
    if (!unit)
        return;

    const QRect area = gridcell::textArea(cell);
    const int flags = Qt::TextSingleLine | Qt::AlignHCenter;
    const QString caption =
        painter.fontMetrics().elidedText(unit->caption, Qt::ElideRight, area.width());
    painter.drawText(area, flags | Qt::AlignTop, caption);
    painter.drawText(area, flags | Qt::AlignBottom,
                     cellWiringText(unit->av_show, unit->vga_show));
    painter.drawText(area, Qt::TextSingleLine | Qt::AlignLeft | Qt::AlignVCenter,
                     cellNumberText(unit->no));
}

void tpictureGrid::mousePressEvent(QMouseEvent *event)
{
    // The range changes only through a press and a release on the cells: a
    // press in the strip the cells leave free leaves it as it is, and so
    // does its release, wherever the mouse has gone meanwhile.
    m_pressOnCells = indexAt(event->position().toPoint()).isValid();
    // Only the left button selects; the right one opens the pop-up menu and
    // must leave the selection as it is.
    if (event->button() != Qt::LeftButton || !m_pressOnCells) {
        event->accept();
        return;
    }
    withoutToggleKeys(event, [this](QMouseEvent *e) { QTableView::mousePressEvent(e); });
}

void tpictureGrid::mouseMoveEvent(QMouseEvent *event)
{
    if (viewport()->cursor().shape() != Qt::ArrowCursor)
        viewport()->setCursor(Qt::ArrowCursor);
    if (!(event->buttons() & Qt::LeftButton) || !m_pressOnCells) {
        event->accept();
        return;
    }
    withoutToggleKeys(event, [this](QMouseEvent *e) { QTableView::mouseMoveEvent(e); });
}

void tpictureGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressOnCells) {
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        withoutToggleKeys(event, [this](QMouseEvent *e) { QTableView::mouseReleaseEvent(e); });
    }
    event->accept();
    m_selectedRange = currentSelection();
    emit rangeSelected(m_selectedRange);
}

void tpictureGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click selects like a click; there is nothing to edit.
    mousePressEvent(event);
}

void tpictureGrid::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F8 && (event->modifiers() & Qt::ControlModifier)) {
        event->accept();
        emit serialMonitorRequested();
        return;
    }
    QTableView::keyPressEvent(event);
}

bool tpictureGrid::acceptableDragSource(QObject *source, QString *itemText) const
{
    const auto *list = qobject_cast<const QAbstractItemView *>(source);
    if (!list)
        return false;
    const QString name = list->objectName();
    if (name != QLatin1String("AVlist") && name != QLatin1String("VGAlist")
        && name != QLatin1String("falist"))
        return false;
    const QModelIndex focused = list->currentIndex();
    if (!focused.isValid())
        return false;
    if (itemText)
        *itemText = focused.data(Qt::DisplayRole).toString();
    return true;
}

void tpictureGrid::dragEnterEvent(QDragEnterEvent *event)
{
    dragMoveEvent(event);
}

void tpictureGrid::dragMoveEvent(QDragMoveEvent *event)
{
    QString text;
    if (!acceptableDragSource(dragSource(event), &text)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    m_dragText = text;
    m_dragPos = event->position().toPoint();
    viewport()->update();
}

void tpictureGrid::dragLeaveEvent(QDragLeaveEvent *event)
{
    event->accept();
    clearDragText();
}

void tpictureGrid::dropEvent(QDropEvent *event)
{
    clearDragText();
    QObject *source = dragSource(event);
    if (!acceptableDragSource(source, nullptr)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit sourceDropped(qobject_cast<QWidget *>(source));
}

QObject *tpictureGrid::dragSource(const QDropEvent *event) const
{
    return event->source();
}

void tpictureGrid::clearDragText()
{
    if (m_dragText.isEmpty())
        return;
    m_dragText.clear();
    viewport()->update();
}

void tpictureGrid::scrollContentsBy(int, int)
{
}

void tpictureGrid::updateGeometries()
{
    QTableView::updateGeometries();
    horizontalScrollBar()->setRange(0, 0);
    verticalScrollBar()->setRange(0, 0);
}

void tpictureGrid::scrollTo(const QModelIndex &, ScrollHint)
{
}

void tpictureGrid::keyboardSearch(const QString &)
{
}
