#include "app/wall_panel.h"

#include <QResizeEvent>
#include <cmath>

WallPanel::WallPanel(QWidget *parent) : GradientPanel(parent, GradientPanel::Tone::Wall)
{
    setObjectName(QStringLiteral("RzPanel1"));
    setAccessibleName(QStringLiteral("RzPanel1"));
    setContextMenuPolicy(Qt::CustomContextMenu);
}

void WallPanel::setParts(QWidget *grid, QWidget *sidePanel, QWidget *titleLabel)
{
    m_grid = grid;
    m_side = sidePanel;
    m_title = titleLabel;
    m_grid->setGeometry(GridDesignRect);
    placeChildren();
}

void WallPanel::centreTitle()
{
    if (!m_title)
        return;
    m_title->adjustSize();
    const double left = (width() - SidePanelWidth - m_title->width()) / 2.0;
    m_title->move(int(std::lround(left)), m_title->y());
}

void WallPanel::resizeEvent(QResizeEvent *event)
{
    GradientPanel::resizeEvent(event);
    // The first size shown is the designed one: the grid keeps its designed
    // rectangle there and grows and shrinks with the panel from then on.
    if (!m_designSize.isValid() && isVisible())
        m_designSize = event->size();
    placeChildren();
}

void WallPanel::placeChildren()
{
    if (m_side)
        m_side->setGeometry(width() - SidePanelWidth, 0, SidePanelWidth, height());
    if (m_grid && m_designSize.isValid()) {
        const QSize delta = size() - m_designSize;
        m_grid->setGeometry(GridDesignRect.x(), GridDesignRect.y(),
                            qMax(0, GridDesignRect.width() + delta.width()),
                            qMax(0, GridDesignRect.height() + delta.height()));
    }
    centreTitle();
}
