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

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeChildren();

    QWidget *m_grid = nullptr;
    QWidget *m_side = nullptr;
    QWidget *m_title = nullptr;
    QSize m_designWindowSize;
    QSize m_designSize;
};
