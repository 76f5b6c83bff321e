#include "app/wall_panel.h"

#include <QResizeEvent>
#include <cmath>

WallPanel::WallPanel(QWidget *parent) : GradientPanel(parent, GradientPanel::Tone::Wall)
{
    setObjectName(QStringLiteral("RzPanel1"));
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
    // The panel's size in the designed window is where the grid has its
    // designed rectangle; from there it grows and shrinks with the panel.
    // A window first shown at another size takes that size as the design.
    if (isVisible() && (!m_designSize.isValid() || window()->size() == m_designWindowSize))
        m_designSize = event->size();
    placeChildren();
}

void WallPanel::placeChildren()
{
    if (m_side)
        m_side->setGeometry(width() - SidePanelWidth, 0, SidePanelWidth, height());
    if (m_grid) {
        const QRect area = gridArea();
        m_grid->setGeometry(QRect(area.topLeft(),
                                  m_gridExtent.isValid() ? m_gridExtent : area.size()));
    }
    centreTitle();
}

void WallPanel::setGridExtent(const QSize &extent)
{
    m_gridExtent = extent;
    placeChildren();
}

QRect WallPanel::gridArea() const
{
    const QSize delta = m_designSize.isValid() ? size() - m_designSize : QSize(0, 0);
    return QRect(GridDesignRect.x(), GridDesignRect.y(),
                 qMax(0, GridDesignRect.width() + delta.width()),
                 qMax(0, GridDesignRect.height() + delta.height()));
}
