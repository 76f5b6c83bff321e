#pragma once

#include "wall/grid_overlay.h"

#include <QColor>
#include <QPainter>
#include <QStaticText>
#include <QWidget>

class QMouseEvent;
class TTransPnl;

// The raster operations a panel combines the pixels beneath it with: its
// fill colour as the pattern, the surface showing through as the source.
enum class TTransPnlStyle {
    gsBlackness,
    gsDstInvert,
    gsMergeCopy,
    gsMergePaint,
    gsNotSrcCopy,
    gsNotSrcErase,
    gsPatCopy,
    gsPatInvert,
    gsPatPaint,
    gsSrcAnd,
    gsSrcCopy,
    gsSrcErase,
    gsSrcInvert,
    gsSrcPaint,
    gsWhiteness,
};

// How a style is painted over what is already there: a fill of `colour` with
// `mode`, or nothing at all (gsSrcCopy leaves the surface as it is).
struct RasterFill
{
    bool paints = true;
    QPainter::CompositionMode mode = QPainter::CompositionMode_Source;
    QColor colour;
};
RasterFill rasterFill(TTransPnlStyle style, const QColor &colour);
// `rect` of `painter`'s device combined with `colour` by `style`.
void paintRaster(QPainter &painter, const QRect &rect, TTransPnlStyle style, const QColor &colour);

// What a panel's owner does with its mouse and drag events.
class TTransPnlEvents
{
public:
    virtual ~TTransPnlEvents() = default;
    virtual void MouseDown(TTransPnl &panel, QMouseEvent &event) = 0;
    virtual void MouseMove(TTransPnl &panel, QMouseEvent &event) = 0;
    virtual void mouseup(TTransPnl &panel, QMouseEvent &event) = 0;
    // Whether a drag from `source` may be dropped on the panel.
    virtual bool DragOver(TTransPnl &panel, QObject *source) = 0;
    virtual void DragDrop(TTransPnl &panel, QObject *source) = 0;
};

// A see-through panel over another widget: it never erases its background,
// so the widget beneath is painted first, and combines those pixels with its
// fill colour by a raster operation. Then it draws its caption centred with
// a transparent background. Pixel coordinates are its parent's. Over the
// wall grid, the grid may apply a gsNotSrcErase fill while it copies its
// cells (see GridOverlay); the panel then draws the rest.
class TTransPnl : public QWidget, public GridOverlay
{
    Q_OBJECT
public:
    explicit TTransPnl(QWidget *parent);

    std::optional<quint32> fusablePattern() const override;

    QColor Color() const { return m_color; }
    void setColor(const QColor &color);
    TTransPnlStyle Style() const { return m_style; }
    void setStyle(TTransPnlStyle style);
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    QColor captionColor() const { return m_captionColor; }
    void setCaptionColor(const QColor &color);
    // A raised inner edge around the panel.
    bool Ctl3D() const { return m_ctl3d; }
    void setCtl3D(bool on);

    void setEvents(TTransPnlEvents *events) { m_events = events; }

    // Left + width and top + height: one past the last pixel.
    int right() const { return x() + width(); }
    int bottom() const { return y() + height(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    // Widget the dragged data comes from; tests substitute their own list.
    virtual QObject *dragSource(const QDropEvent *event) const;

private:
    QColor m_color = Qt::white;
    TTransPnlStyle m_style = TTransPnlStyle::gsSrcAnd;
    QString m_caption;
    QColor m_captionColor = Qt::black;
    bool m_ctl3d = true;
    TTransPnlEvents *m_events = nullptr;
    // The caption laid out once for its font, not at every paint.
    QStaticText m_captionText;
    QSize m_captionSize;
    bool m_captionLaidOut = false;
};
