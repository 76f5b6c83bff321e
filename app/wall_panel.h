#pragma once

#include "look/gradient_panel.h"

// The gradient panel of the wall page. It keeps the side panel on its right
// edge at full height, keeps the grid anchored to all four sides (the
// margins it has while the window has its designed size) and the title
// label centred over the space left of the side panel.
class WallPanel : public GradientPanel
{
    Q_OBJECT
public:
    static constexpr int SidePanelWidth = 218;
    static inline const QRect GridDesignRect{82, 82, 687, 442};

    explicit WallPanel(QWidget *parent = nullptr);

    void setParts(QWidget *grid, QWidget *sidePanel, QWidget *titleLabel);
    // The window size at which the grid has its designed rectangle.
    void setDesignWindowSize(const QSize &size) { m_designWindowSize = size; }
    // Left edge = (panel width − side panel width − label width) / 2, rounded.
    void centreTitle();
    // Where the grid may lay its cells out: its designed rectangle, grown
    // and shrunk with the panel.
    QRect gridArea() const;
    // The size the grid's cells take, once laid out; the grid keeps it,
    // whatever else changes the panel's size, until it is laid out again.
    void setGridExtent(const QSize &extent);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeChildren();

    QWidget *m_grid = nullptr;
    QWidget *m_side = nullptr;
    QWidget *m_title = nullptr;
    QSize m_designWindowSize;
    QSize m_designSize;
    QSize m_gridExtent;
};
