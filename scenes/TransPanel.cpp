#include "scenes/TransPanel.h"

#include "wall/picture_grid.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <qdrawutil.h>

RasterFill rasterFill(TTransPnlStyle style, const QColor &colour)
{
    using S = TTransPnlStyle;
    using M = QPainter::CompositionMode;
    const QColor inverted(~colour.rgb() | 0xFF000000u);
    // Each operation as "surface := f(surface, colour)", the surface being
    // what shows through and the colour both the panel's fill and pattern.
    switch (style) {
    case S::gsBlackness: return {true, M::CompositionMode_Source, Qt::black};
    case S::gsDstInvert: return {true, M::CompositionMode_Source, inverted};
    case S::gsMergeCopy: return {true, M::RasterOp_SourceAndDestination, colour};
    case S::gsMergePaint: return {true, M::RasterOp_SourceOrNotDestination, colour};
    case S::gsNotSrcCopy: return {true, M::RasterOp_NotDestination, colour};
    case S::gsNotSrcErase: return {true, M::RasterOp_NotSourceAndNotDestination, colour};
    case S::gsPatCopy: return {true, M::CompositionMode_Source, colour};
    case S::gsPatInvert: return {true, M::CompositionMode_Source, Qt::black};
    case S::gsPatPaint: return {true, M::RasterOp_SourceOrNotDestination, colour};
    case S::gsSrcAnd: return {true, M::RasterOp_SourceAndDestination, colour};
    case S::gsSrcCopy: return {false, M::CompositionMode_SourceOver, colour};
    case S::gsSrcErase: return {true, M::RasterOp_NotSourceAndDestination, colour};
    case S::gsSrcInvert: return {true, M::RasterOp_SourceXorDestination, colour};
    case S::gsSrcPaint: return {true, M::RasterOp_SourceOrDestination, colour};
    case S::gsWhiteness: return {true, M::CompositionMode_Source, Qt::white};
    }
    return {false, M::CompositionMode_SourceOver, colour};
}

namespace {

// gsNotSrcErase as "pixel := (pattern & ~pixel) | opaque alpha".
quint32 notSrcErasePattern(const QColor &colour)
{
    return ~qPremultiply(colour.rgba());
}

// The grid beneath a panel that is one of its overlays: the panel's parent
// is the grid's panelParent().
const tpictureGrid *gridBeneath(const QWidget &panel)
{
    const QWidget *surface = panel.parentWidget();
    const auto *grid = surface ? qobject_cast<const tpictureGrid *>(surface->parentWidget()) : nullptr;
    return grid && grid->panelParent() == surface ? grid : nullptr;
}

// gsNotSrcErase straight on the pixels of a raster device: one pass of
// "not colour and not destination" (alpha kept opaque, as the raster
// operations of the paint engine keep it), where the engine's generic path
// for raster operations costs several times a copy of the same pixels.
// False when the device is not an image this can write.
bool notSourceAndNotDestination(QPainter &painter, const QRegion &region, const QColor &colour)
{
    QPaintEngine *engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return false;
    auto *image = dynamic_cast<QImage *>(engine->paintDevice());
    if (!image
        || (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32
            && image->format() != QImage::Format_ARGB32_Premultiplied))
        return false;
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxTranslate || painter.hasClipping())
        return false;
    QRegion target = region.translated(qRound(transform.dx()), qRound(transform.dy()));
    // The engine's own clip is the paint event's region, or less.
    const QRegion systemClip = engine->systemClip();
    if (!systemClip.isEmpty())
        target &= systemClip;
    target &= image->rect();
    const quint32 pattern = notSrcErasePattern(colour);
    for (const QRect &r : target) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto *pixel = reinterpret_cast<quint32 *>(image->scanLine(y)) + r.left();
            for (int n = r.width(); n > 0; --n, ++pixel)
                *pixel = (pattern & ~*pixel) | 0xff000000u;
        }
    }
    return true;
}

} // namespace

void paintRaster(QPainter &painter, const QRect &rect, TTransPnlStyle style, const QColor &colour)
{
    const RasterFill fill = rasterFill(style, colour);
    if (!fill.paints)
        return;
    painter.save();
    painter.setCompositionMode(fill.mode);
    painter.fillRect(rect, fill.colour);
    painter.restore();
}

TTransPnl::TTransPnl(QWidget *parent) : QWidget(parent)
{
    // Never erase: the parent's pixels must be there when the panel paints.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAutoFillBackground(false);
    setAcceptDrops(true);
    resize(100, 100);
}

void TTransPnl::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void TTransPnl::setStyle(TTransPnlStyle style)
{
    if (style == m_style)
        return;
    m_style = style;
    update();
}

void TTransPnl::setCaption(const QString &caption)
{
    m_caption = caption;
    m_captionLaidOut = false;
    setAccessibleName(caption);
    update();
}

void TTransPnl::setCaptionColor(const QColor &color)
{
    m_captionColor = color;
    update();
}

void TTransPnl::setCtl3D(bool on)
{
    m_ctl3d = on;
    update();
}

std::optional<quint32> TTransPnl::fusablePattern() const
{
    // A graphics effect paints the panel through an image of its own, where
    // the grid's pass could not reach.
    if (m_style != TTransPnlStyle::gsNotSrcErase || graphicsEffect())
        return std::nullopt;
    return notSrcErasePattern(m_color);
}

void TTransPnl::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    QRegion fill = event->region() & rect();
    // What the grid beneath already filled while copying its cells.
    const QTransform transform = painter.deviceTransform();
    const tpictureGrid *grid = gridBeneath(*this);
    if (grid && m_style == TTransPnlStyle::gsNotSrcErase && painter.paintEngine()
        && transform.type() <= QTransform::TxTranslate) {
        const QPoint offset(qRound(transform.dx()), qRound(transform.dy()));
        fill -= grid->fusedFill(this, painter.paintEngine()->paintDevice(), fill.translated(offset))
                    .translated(-offset);
    }
    if (fill == QRegion(rect())) {
        if (m_style != TTransPnlStyle::gsNotSrcErase
            || !notSourceAndNotDestination(painter, fill, m_color))
            paintRaster(painter, rect(), m_style, m_color);
    } else if (!fill.isEmpty()
               && (m_style != TTransPnlStyle::gsNotSrcErase
                   || !notSourceAndNotDestination(painter, fill, m_color))) {
        painter.save();
        painter.setClipRegion(fill);
        paintRaster(painter, rect(), m_style, m_color);
        painter.restore();
    }
    if (m_ctl3d)
        qDrawShadePanel(&painter, rect(), palette(), false, 1);
    if (m_caption.isEmpty())
        return;
    painter.setFont(font());
    painter.setPen(m_captionColor);
    if (!m_captionLaidOut) {
        const QFontMetrics metrics(font());
        m_captionSize = QSize(metrics.horizontalAdvance(m_caption), metrics.height());
        m_captionText = QStaticText(m_caption);
        m_captionText.setTextFormat(Qt::PlainText);
        m_captionText.prepare(QTransform(), font());
        m_captionLaidOut = true;
    }
    const int x = (width() - m_captionSize.width() - 5) / 2;
    const int y = (height() - m_captionSize.height() - 5) / 2;
    painter.drawStaticText(QPoint(x, y), m_captionText);
}

void TTransPnl::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        m_captionLaidOut = false;
    QWidget::changeEvent(event);
}

void TTransPnl::mousePressEvent(QMouseEvent *event)
{
    if (m_events)
        m_events->MouseDown(*this, *event);
}

void TTransPnl::mouseMoveEvent(QMouseEvent *event)
{
    if (m_events)
        m_events->MouseMove(*this, *event);
}

void TTransPnl::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_events)
        m_events->mouseup(*this, *event);
}

void TTransPnl::dragEnterEvent(QDragEnterEvent *event)
{
    dragMoveEvent(event);
    // A refused drag enter would travel on to the widget beneath, which may
    // take it (a scene dropped through a window onto the grid). The panel
    // keeps the drag, with nothing to drop.
    if (!event->isAccepted()) {
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
    }
}

void TTransPnl::dragMoveEvent(QDragMoveEvent *event)
{
    if (m_events && m_events->DragOver(*this, dragSource(event)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TTransPnl::dropEvent(QDropEvent *event)
{
    QObject *source = dragSource(event);
    if (!m_events || !m_events->DragOver(*this, source)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    m_events->DragDrop(*this, source);
}

QObject *TTransPnl::dragSource(const QDropEvent *event) const
{
    return event->source();
}
