/*
 * Draws the wall as a QTableView over a GridUnitModel, which supplies rows, columns, selection and
 * accessibility while this class does all the painting. Each paint first brings m_cells, one image
 * of every cell, up to date by redrawing only cells whose CellLook differs from the one in
 * m_drawn. It then copies the exposed part to the viewport, either plainly or through
 * copyCellsWithOverlays, which also applies GridOverlay fills and records them for fusedFill.
 * Left-button presses on cells go to the base view, and releases emit rangeSelected. Drags from
 * the three named lists show a label and emit sourceDropped. Scrolling is disabled throughout.
 */
#include "wall/picture_grid.h"

#include "wall/grid_cell.h"
#include "wall/grid_overlay.h"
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
#include <QPaintEngine>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

// The outline and text-area geometry from gridcell assume the same line width as the section pitch
// here; a mismatch would misplace them.
static_assert(gridcell::LineWidth == tpictureGrid::LineWidth);

namespace {

const QColor GridBackground(0x38, 0x47, 0x5E);
// Darker than the cells, so the lines read as gaps between screens.
const QColor GridLineColour(0x1E, 0x27, 0x35);
const QColor OutlineColour(0xC0, 0xC0, 0xC0);
const QColor DragTextBackground(0x10, 0x16, 0x20, 0xD8);

// Bits of CellLook::flags. Drawn is set in every look lookOf computes, so a default CellLook
// (flags 0, as left by invalidateCells) never equals a computed one and forces the cell to be
// redrawn.
enum CellFlag {
    Drawn = 1,
    Selected = 2,
    HasUnit = 4,
    Spliced = 8,
    EdgeLeft = 16,
    EdgeTop = 32,
    EdgeRight = 64,
    EdgeBottom = 128,
};

// Hands `handle` the event without Ctrl/Meta: a click always starts a new
// rectangle and a drag always spans one, as the wall operations expect.
template<typename Handler>
void withoutToggleKeys(QMouseEvent *e, Handler handle)
{
    // Shift stays in the modifiers, so a shift-click still extends the contiguous selection; only
    // the toggling keys are dropped.
    QMouseEvent copy(e->type(), e->position(), e->scenePosition(), e->globalPosition(),
                     e->button(), e->buttons(),
                     e->modifiers() & ~(Qt::ControlModifier | Qt::MetaModifier),
                     e->pointingDevice());
    copy.setTimestamp(e->timestamp());
    handle(&copy);
    // The copy is what the base class accepts or ignores, so its verdict is passed back to the
    // real event.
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
    // A minimum of LineWidth lets a section shrink to just its grid line when the cell size is 0;
    // Fixed keeps users from resizing sections.
    for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
        header->setMinimumSectionSize(LineWidth);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    // Contiguous selection keeps the selection a single rectangle, which currentSelection relies
    // on when it takes the bounding box.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    // No auto-scroll and no scroll bars, because the grid's coordinates must never shift (see
    // scrollContentsBy and updateGeometries).
    setAutoScroll(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAcceptDrops(true);
    // Drag events arrive at the viewport, so it must accept drops too; mouse tracking delivers
    // moves without a button, so mouseMoveEvent also runs then.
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

    // Sections must be sized before the first layout, using the default 64 × 24 cells.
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
    // Read before the resize, because the model reset in setSize clears the selection.
    const GridRange kept = currentSelection();
    m_unitModel->setSize(rows, columns);
    // Dropping the cell image makes the next paint reallocate it at the new extent and redraw
    // every cell.
    m_cells = QImage();
    applySectionSizes();
    // The kept rectangle is clamped into the new size: columns 2..5 on a grid shrunk to 4 columns
    // become 2..3, and a left edge beyond the new last column collapses onto it.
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
    m_cells = QImage();
    applySectionSizes();
    viewport()->update();
}

void tpictureGrid::applySectionSizes()
{
    // Each section holds a cell and the grid line after it, so a point on a
    // grid line belongs to the cell left of or above it.
    horizontalHeader()->setDefaultSectionSize(m_columnWidth + LineWidth);
    verticalHeader()->setDefaultSectionSize(m_rowHeight + LineWidth);
    // The default size covers sections added later; each existing section is also resized
    // explicitly.
    for (int c = 0; c < gridColumnCount(); ++c)
        horizontalHeader()->resizeSection(c, m_columnWidth + LineWidth);
    for (int r = 0; r < gridRowCount(); ++r)
        verticalHeader()->resizeSection(r, m_rowHeight + LineWidth);
}

QSize tpictureGrid::gridExtent() const
{
    // Example: 10 columns of width 64 give 10 × 66 = 660 pixels, the last grid line included.
    return QSize(gridColumnCount() * (m_columnWidth + LineWidth),
                 gridRowCount() * (m_rowHeight + LineWidth));
}

QWidget *tpictureGrid::panelParent() const
{
    // Children of the viewport share its coordinates, which the cells image also uses because
    // nothing scrolls.
    return viewport();
}

GridRange tpictureGrid::currentSelection() const
{
    const QItemSelection selection = selectionModel()->selection();
    // An empty selection falls back to the current cell as a 1 × 1 range, and to a default
    // GridRange when there is no current cell either.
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
    // QModelIndex takes (row, column), hence the top/left order; a corner outside the grid yields
    // an invalid index, and then the call does nothing.
    const QModelIndex topLeft = m_unitModel->index(range.top, range.left);
    const QModelIndex bottomRight = m_unitModel->index(range.bottom, range.right);
    if (!topLeft.isValid() || !bottomRight.isValid())
        return;
    // NoUpdate moves the current index to the top-left corner without touching the selection, so
    // ClearAndSelect is the only selection change and keyboard moves start from that corner.
    selectionModel()->setCurrentIndex(topLeft, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(topLeft, bottomRight),
                             QItemSelectionModel::ClearAndSelect);
}

QRect tpictureGrid::cellRect(int column, int row) const
{
    // The rect leaves out the LineWidth pixels after the cell; e.g. with 64 × 24 cells, cell (1,
    // 2) is at x 66, y 52, size 64 × 24.
    return QRect(column * (m_columnWidth + LineWidth), row * (m_rowHeight + LineWidth),
                 m_columnWidth, m_rowHeight);
}

void tpictureGrid::repaintCell(int column, int row)
{
    // Goes through the model: dataChanged makes the view update the cell's area, and the next
    // paint compares the cell's look again.
    m_unitModel->cellsChanged(column, row, column, row);
}

void tpictureGrid::repaintCells()
{
    m_unitModel->cellsChanged(0, 0, gridColumnCount() - 1, gridRowCount() - 1);
}

void tpictureGrid::setPicture(const QImage &picture)
{
    // Images sharing a cache key hold the same data, so the transparency scan is skipped.
    if (picture.cacheKey() == m_picture.cacheKey())
        return;
    m_picture = picture;
    // A picture with nothing but transparent pixels (the empty one shown
    // after scene design) would only cost a stretched draw at every paint.
    m_pictureShows = false;
    if (!picture.isNull()) {
        if (!picture.hasAlphaChannel()) {
            m_pictureShows = true;
        } else {
            // The scan stops at the first pixel with nonzero alpha; a fully transparent picture is
            // scanned to the end once.
            const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < argb.height() && !m_pictureShows; ++y) {
                const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
                for (int x = 0; x < argb.width(); ++x) {
                    if (qAlpha(line[x]) != 0) {
                        m_pictureShows = true;
                        break;
                    }
                }
            }
        }
    }
    viewport()->update();
}

void tpictureGrid::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const QRect extent(QPoint(0, 0), gridExtent());
    // Cleared at each paint, so fusedFill reports nothing unless this paint fused the fills.
    m_fusedDevice = nullptr;
    m_fused.clear();
    // Cells come from the image of the cells as last drawn; only those that
    // changed since are drawn anew. Beyond the cells: background.
    for (const QRect &rect : event->region()) {
        const QRect cells = rect & extent;
        if (!cells.isEmpty())
            updateCells(cells);
        // Counts every exposed pixel, background included, for paintedArea.
        m_paintedArea += qint64(rect.width()) * rect.height();
    }
    const QRegion cells = event->region() & extent;
    if (!copyCellsWithOverlays(painter, cells)) {
        // Source mode makes the image's pixels replace what is below instead of blending; the
        // source rectangle is scaled by the device pixel ratio, so at ratio 2 a 10 × 10 target
        // reads a 20 × 20 area.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        const qreal ratio = m_cells.devicePixelRatio();
        for (const QRect &rect : cells)
            painter.drawImage(rect, m_cells,
                              QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio));
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    // Only the part of the exposed region outside the grid extent gets the background.
    for (const QRect &beside : event->region().subtracted(extent))
        painter.fillRect(beside, GridBackground);

    // The picture is stretched over the whole viewport, beyond the cells too, and is drawn after
    // them.
    if (m_pictureShows) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(viewport()->rect(), m_picture);
    }

    // The drag label is drawn last, at the pointer position from dragMoveEvent, on a box 2 pixels
    // wider and 1 pixel taller on each side than the text.
    if (!m_dragText.isEmpty()) {
        painter.setFont(font());
        const QRect text = painter.fontMetrics().boundingRect(m_dragText);
        const QRect box(m_dragPos, text.size());
        painter.fillRect(box.adjusted(-2, -1, 2, 1), DragTextBackground);
        painter.setPen(Qt::white);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_dragText);
    }
}

bool tpictureGrid::copyCellsWithOverlays(QPainter &painter, const QRegion &region)
{
    // Only what the plain copy would give, bit for bit: a translated raster
    // image of the cells' own format, or RGB32 (the cells are opaque), and
    // nothing drawn over the cells by the grid itself afterwards.
    if (region.isEmpty() || m_pictureShows || !m_dragText.isEmpty()
        || m_cells.devicePixelRatio() != 1.0)
        return false;
    QPaintEngine *engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return false;
    // Only a painter aimed at a QImage qualifies, because its scan lines are written directly
    // below.
    auto *image = dynamic_cast<QImage *>(engine->paintDevice());
    if (!image
        || (image->format() != QImage::Format_RGB32
            && image->format() != QImage::Format_ARGB32_Premultiplied))
        return false;
    const QTransform transform = painter.deviceTransform();
    // With anything beyond a pure translation, or with a clip set on the painter, the pixels to
    // write could not be found by an offset alone.
    if (transform.type() > QTransform::TxTranslate || painter.hasClipping())
        return false;
    // offset maps viewport coordinates to image pixels; e.g. a translation of (10, 40) turns
    // viewport point (0, 0) into image pixel (10, 40).
    const QPoint offset(qRound(transform.dx()), qRound(transform.dy()));
    const QRegion target = region.translated(offset);
    const QRegion systemClip = engine->systemClip();
    // The whole target must lie inside the image and, when the engine has a system clip, inside
    // that clip, because the loop below writes without clipping.
    if (!(target - QRegion(image->rect())).isEmpty()
        || (!systemClip.isEmpty() && !(target - systemClip).isEmpty()))
        return false;

    // Every widget over these cells must be such an overlay, and none may
    // overlap another: an overlay's caption is drawn after its fill, so the
    // fill of one above it must come later still.
    struct Fill
    {
        const QObject *overlay;
        QRect rect;
        quint32 pattern;
    };
    std::vector<Fill> fills;
    for (QObject *child : viewport()->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        // Top-level and hidden children are skipped, as are those not touching the region, since
        // no fill of theirs lands on these pixels.
        if (!widget || widget->isWindow() || widget->isHidden()
            || !region.intersects(widget->geometry()))
            continue;
        const auto *overlay = dynamic_cast<const GridOverlay *>(widget);
        // fusablePattern is asked at every paint, so an overlay whose fill stops being that
        // operation makes the grid fall back to the plain copy.
        const std::optional<quint32> pattern = overlay ? overlay->fusablePattern() : std::nullopt;
        if (!pattern)
            return false;
        for (const Fill &other : fills)
            if (other.rect.intersects(widget->geometry()))
                return false;
        fills.push_back({widget, widget->geometry(), *pattern});
    }
    // With no overlays there is nothing to fuse, and the plain copy is taken.
    if (fills.empty())
        return false;

    // One pass: each pixel read from the cells and written once, through the
    // fill of the overlay above it if any (overlays do not overlap).
    std::sort(fills.begin(), fills.end(),
              [](const Fill &a, const Fill &b) { return a.rect.left() < b.rect.left(); });
    // An RGB32 target needs its alpha byte set to 0xff; the premultiplied cells are opaque, so for
    // an ARGB32_Premultiplied target a straight memcpy gives the same pixels.
    const quint32 alpha = image->format() == QImage::Format_RGB32 ? 0xff000000u : 0u;
    auto copy = [alpha](quint32 *to, const quint32 *from, int n) {
        if (alpha) {
            for (int i = 0; i < n; ++i)
                to[i] = from[i] | alpha;
        } else {
            std::memcpy(to, from, size_t(n) * sizeof(quint32));
        }
    };
    for (const QRect &rect : region) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            // Rows and columns of m_cells equal viewport coordinates here, since its ratio is 1
            // and the grid does not scroll.
            const auto *from = reinterpret_cast<const quint32 *>(m_cells.constScanLine(y));
            auto *to = reinterpret_cast<quint32 *>(image->scanLine(y + offset.y())) + offset.x();
            int x = rect.left();
            for (const Fill &fill : fills) {
                if (y < fill.rect.top() || y > fill.rect.bottom())
                    continue;
                const int first = qMax(x, fill.rect.left());
                const int last = qMin(rect.right(), fill.rect.right());
                if (first > last)
                    continue;
                // Example: a region rect spanning x 0..99 on this line and a fill over x 20..39
                // give a copy of 0..19, then the fill over 20..39, then x = 40, then the final
                // copy of 40..99.
                copy(to + x, from + x, first - x);
                const quint32 pattern = fill.pattern;
                const quint32 *in = from + first;
                quint32 *out = to + first;
                for (int n = last - first + 1; n > 0; --n)
                    *out++ = (pattern & ~*in++) | 0xff000000u;
                x = last + 1;
            }
            copy(to + x, from + x, rect.right() + 1 - x);
        }
    }
    m_fusedDevice = image;
    for (const Fill &fill : fills)
        m_fused.insert(fill.overlay, (region & fill.rect).translated(offset));
    return true;
}

QRegion tpictureGrid::fusedFill(const QObject *overlay, const QPaintDevice *device,
                                const QRegion &deviceRegion) const
{
    // A different device means the last paint did not fuse into it, so the overlay paints its
    // whole fill; an overlay that was not recorded gets an empty region from value().
    if (!device || device != m_fusedDevice)
        return {};
    return m_fused.value(overlay) & deviceRegion;
}

void tpictureGrid::changeEvent(QEvent *event)
{
    // The look of every cell follows the font and the palette.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange
        || event->type() == QEvent::StyleChange)
        invalidateCells();
    QTableView::changeEvent(event);
}

void tpictureGrid::invalidateCells()
{
    // Default looks never match a computed one (see Drawn), so every cell is redrawn at the next
    // paint; the text caches go because they were laid out with the old font.
    m_drawn.fill(CellLook());
    m_captionTexts.clear();
    m_texts.clear();
}

tpictureGrid::CellLook tpictureGrid::lookOf(int column, int row) const
{
    CellLook look;
    look.flags = Drawn;
    // Selection is part of the look, so a selection change redraws exactly the cells whose
    // highlight flips.
    if (selectionModel()->isSelected(m_unitModel->index(row, column)))
        look.flags |= Selected;
    const Tmonitor_jz *unit = m_unitModel->unitAt(column, row);
    // Without a unit, only Drawn and Selected are set, and the cell is drawn empty.
    if (!unit)
        return look;
    look.flags |= HasUnit | (unit->spliced ? Spliced : 0) | (unit->edge_left ? EdgeLeft : 0)
        | (unit->edge_top ? EdgeTop : 0) | (unit->edge_right ? EdgeRight : 0)
        | (unit->edge_bottom ? EdgeBottom : 0);
    look.caption = unit->caption;
    look.no = unit->no;
    look.avShow = unit->av_show;
    look.vgaShow = unit->vga_show;
    return look;
}

void tpictureGrid::updateCells(const QRect &rect)
{
    const QSize extent = gridExtent();
    const qreal ratio = viewport()->devicePixelRatioF();
    // The image is rebuilt when the grid extent or the screen's pixel ratio changes, and m_drawn
    // is resized to one look per cell, in the same row-major order as the units.
    if (m_cells.isNull() || m_cells.deviceIndependentSize() != QSizeF(extent)
        || m_cells.devicePixelRatio() != ratio) {
        m_cells = QImage(extent * ratio, QImage::Format_ARGB32_Premultiplied);
        m_cells.setDevicePixelRatio(ratio);
        m_drawn = QVector<CellLook>(qsizetype(gridRowCount()) * gridColumnCount());
        invalidateCells();
    }

    const int pitchX = m_columnWidth + LineWidth;
    const int pitchY = m_rowHeight + LineWidth;
    // Integer division finds the cells under rect; e.g. with pitch 66, the x range 60..140 covers
    // columns 0 to 2, and pixels on a grid line fall to the cell before it.
    const int firstColumn = qMax(0, rect.left() / pitchX);
    const int lastColumn = qMin(gridColumnCount() - 1, rect.right() / pitchX);
    const int firstRow = qMax(0, rect.top() / pitchY);
    const int lastRow = qMin(gridRowCount() - 1, rect.bottom() / pitchY);
    // The painter is opened only once a cell actually differs, so a paint with nothing changed
    // does no drawing on m_cells.
    std::optional<QPainter> painter;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            CellLook look = lookOf(column, row);
            CellLook &drawn = m_drawn[qsizetype(row) * gridColumnCount() + column];
            if (look == drawn)
                continue;
            if (!painter) {
                painter.emplace(&m_cells);
                painter->setFont(font());
            }
            drawCell(*painter, look, cellRect(column, row));
            drawn = std::move(look);
            ++m_paintedCells;
        }
    }
}

void tpictureGrid::drawCell(QPainter &painter, const CellLook &look, const QRect &cell)
{
    const bool selected = look.flags & Selected;
    const QPalette &pal = palette();
    // The grid line after the cell first: a block's edges cross it.
    painter.fillRect(QRect(cell.topLeft(), QSize(cell.width() + LineWidth, cell.height() + LineWidth)),
                     GridLineColour);
    painter.fillRect(cell, selected ? pal.color(QPalette::Active, QPalette::Highlight)
                                    : GridBackground);

    // Only the splice and edge flags of the look are copied into this record, and that is all that
    // is set before it goes to gridcell::outline.
    Tmonitor_jz outlined; // a cell without a unit is drawn framed and empty
    outlined.spliced = look.flags & Spliced;
    outlined.edge_left = look.flags & EdgeLeft;
    outlined.edge_top = look.flags & EdgeTop;
    outlined.edge_right = look.flags & EdgeRight;
    outlined.edge_bottom = look.flags & EdgeBottom;
    for (const QRect &part : gridcell::outline(outlined, cell))
        painter.fillRect(part, OutlineColour);
    if (!(look.flags & HasUnit))
        return;

    // Texts stay inside their cell, so that a cell can be drawn alone.
    painter.save();
    painter.setClipRect(cell);
    painter.setPen(selected ? pal.color(QPalette::Active, QPalette::HighlightedText)
                            : QColor(Qt::white));
    const QRectF area = gridcell::textArea(cell);
    // The caption is elided with an ellipsis to the text area's width and centred at its top; the
    // wiring line is centred at its bottom, and the number sits at its left edge, centred
    // vertically.
    const QStaticText &caption = staticText(m_captionTexts, look.caption, int(area.width()));
    painter.drawStaticText(QPointF(area.left() + (area.width() - caption.size().width()) / 2,
                                   area.top()),
                           caption);
    // Each text reference is drawn before the next lookup in the same cache, since an insert or a
    // clear there may invalidate it.
    const QStaticText &wiring = staticText(m_texts, cellWiringText(look.avShow, look.vgaShow));
    painter.drawStaticText(QPointF(area.left() + (area.width() - wiring.size().width()) / 2,
                                   area.bottom() - wiring.size().height()),
                           wiring);
    const QStaticText &number = staticText(m_texts, cellNumberText(look.no));
    painter.drawStaticText(
        QPointF(area.left(), area.top() + (area.height() - number.size().height()) / 2), number);
    painter.restore();
}

const QStaticText &tpictureGrid::staticText(QHash<QString, QStaticText> &cache,
                                            const QString &text, int elideWidth)
{
    // Keyed by the source text only; the elide width is not part of the key, so a cached caption
    // keeps the width it was laid out with until the cache is cleared.
    auto it = cache.find(text);
    if (it != cache.end())
        return *it;
    // Many different texts (a wall of captions changing all day) would
    // only grow the cache: start again then.
    if (cache.size() >= 8192)
        cache.clear();
    const QFontMetrics metrics(font());
    // A negative width, the default, means no eliding.
    QStaticText laidOut(elideWidth < 0 ? text
                                       : metrics.elidedText(text, Qt::ElideRight, elideWidth));
    laidOut.setTextFormat(Qt::PlainText);
    // Prepared once for an identity transform and the current font, so later draws reuse the
    // layout.
    laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
    laidOut.prepare(QTransform(), font());
    return *cache.insert(text, laidOut);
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
    // Any cursor set on the viewport is put back to the arrow as the pointer moves.
    if (viewport()->cursor().shape() != Qt::ArrowCursor)
        viewport()->setCursor(Qt::ArrowCursor);
    // Moves without the left button, or after a press beside the cells, never reach the base view,
    // so they cannot start or stretch a selection.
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
    // A release of another button after a press on the cells is not forwarded, yet it still
    // reports the current selection below.
    if (event->button() == Qt::LeftButton) {
        withoutToggleKeys(event, [this](QMouseEvent *e) { QTableView::mouseReleaseEvent(e); });
    }
    event->accept();
    // The reported range is the view's own selection after the base class handled the release;
    // e.g. a drag along row 0 from column 1 to column 3 reports columns 1..3.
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
    // Ctrl is tested with a mask, so Ctrl+Shift+F8 and the like also match; every other key goes
    // to the base view's navigation.
    if (event->key() == Qt::Key_F8 && (event->modifiers() & Qt::ControlModifier)) {
        event->accept();
        emit serialMonitorRequested();
        return;
    }
    QTableView::keyPressEvent(event);
}

bool tpictureGrid::acceptableDragSource(QObject *source, QString *itemText) const
{
    // Only item views named AVlist, VGAlist or falist qualify, and the item's display text becomes
    // the drag label.
    const auto *list = qobject_cast<const QAbstractItemView *>(source);
    if (!list)
        return false;
    const QString name = list->objectName();
    if (name != QLatin1String("AVlist") && name != QLatin1String("VGAlist")
        && name != QLatin1String("falist"))
        return false;
    // The current index is taken as the dragged item, so a list with none is refused.
    const QModelIndex focused = list->currentIndex();
    if (!focused.isValid())
        return false;
    if (itemText)
        *itemText = focused.data(Qt::DisplayRole).toString();
    return true;
}

void tpictureGrid::dragEnterEvent(QDragEnterEvent *event)
{
    // Entering is handled as a move, so acceptance and the label are decided in one place.
    dragMoveEvent(event);
}

void tpictureGrid::dragMoveEvent(QDragMoveEvent *event)
{
    QString text;
    if (!acceptableDragSource(dragSource(event), &text)) {
        event->ignore();
        return;
    }
    // Each accepted move refreshes the label's text and position and repaints the viewport.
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
    // The label goes first, so even a refused drop removes it.
    clearDragText();
    QObject *source = dragSource(event);
    if (!acceptableDragSource(source, nullptr)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The source passed the same check as in dragMoveEvent, so it is an item view and the cast
    // yields it.
    emit sourceDropped(qobject_cast<QWidget *>(source));
}

QObject *tpictureGrid::dragSource(const QDropEvent *event) const
{
    return event->source();
}

void tpictureGrid::clearDragText()
{
    // Avoids a repaint when no label is shown.
    if (m_dragText.isEmpty())
        return;
    m_dragText.clear();
    viewport()->update();
}

// Empty, so the base class never shifts the viewport's contents; panel coordinates and the
// cell-image offsets rely on that.
void tpictureGrid::scrollContentsBy(int, int)
{
}

void tpictureGrid::updateGeometries()
{
    QTableView::updateGeometries();
    // The base class recomputes the scroll ranges on each geometry change; zeroing them afterwards
    // keeps the scroll bars from ever moving the view.
    horizontalScrollBar()->setRange(0, 0);
    verticalScrollBar()->setRange(0, 0);
}

void tpictureGrid::scrollTo(const QModelIndex &, ScrollHint)
{
}

void tpictureGrid::keyboardSearch(const QString &)
{
}
