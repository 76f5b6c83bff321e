#include "scenes/TransPanel.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMouseEvent>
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

void TTransPnl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintRaster(painter, rect(), m_style, m_color);
    if (m_ctl3d)
        qDrawShadePanel(&painter, rect(), palette(), false, 1);
    if (m_caption.isEmpty())
        return;
    painter.setFont(font());
    painter.setPen(m_captionColor);
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(m_caption);
    const int textHeight = metrics.height();
    const int x = (width() - textWidth - 5) / 2;
    const int y = (height() - textHeight - 5) / 2;
    painter.drawText(QRect(x, y, textWidth, textHeight), Qt::AlignLeft | Qt::AlignTop, m_caption);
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
