/*
 * Fills a widget with a two-colour vertical gradient that is repainted from its stored colours.
 */
#include "look/gradient_panel.h"

#include "look/console_style.h"

#include <QLinearGradient>
#include <QPainter>

GradientPanel::GradientPanel(QWidget *parent, Tone tone) : QWidget(parent)
{
    if (tone == Tone::Wall)
        setColors(look::WallTop, look::WallBottom);
    else
        setColors(look::DialogTop, look::DialogBottom);
    // The gradient covers every pixel, so Qt need not clear the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GradientPanel::setColors(const QColor &top, const QColor &bottom)
{
    m_top = top;
    m_bottom = bottom;
    // Schedules a repaint so that a change of colours shows without any other trigger.
    update();
}

void GradientPanel::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    // The gradient runs from the top edge to the current height, so it stretches when the widget
    // is resized.
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0.0, m_top);
    g.setColorAt(1.0, m_bottom);
    p.fillRect(rect(), g);
}
