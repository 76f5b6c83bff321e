#pragma once

#include "config/runtime_model.h"
#include "scenes/TransPanel.h"
#include "scenes/manipulation.h"
#include "scenes/roaming_store.h"
#include "scenes/wall_geometry.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class AppError;
class CommandSenders;
class ConfigDocument;
class Prompter;
class QMenu;
class tpictureGrid;

// The roaming windows of the wall group: their panels over the grid, their
// records in the live store, the commands that place them on the wall, the
// mouse on them, deleting them, and the grid re-layout that keeps the
// movable ones on screen.
//
// Operations the operator triggers through a panel report their errors
// through the prompter; the others throw AppError to their caller.
class RoamingWindows : public QObject, public TTransPnlEvents
{
    Q_OBJECT
public:
    RoamingWindows(ConfigDocument &doc, RuntimeModel &model, tpictureGrid &grid,
                   CommandSenders &senders, Prompter &prompter, QObject *parent = nullptr);
    ~RoamingWindows() override;

    // Called before an AV or VGA entry is dropped on a panel: brings the
    // model's selected AV and VGA matrices up to date with the buttons.
    void setMatrixSelectionReader(std::function<void()> reader)
    {
        m_readMatrixSelection = std::move(reader);
    }

    // Records an operation on `range` as a new fixed window, saves the
    // record and sends its placement.
    void createRoamingWindow(const GridRange &range, int multi, int source, int matrixIn);

    // The placement of a shown window, queued and sent (Timer3).
    void mydisplay(TTransPnl &panel);
    // The placement of a recorded window over `block`, queued only.
    void fwmydisplay(const RoamingRecord &window, const UnitBlock &block);

    void N2Click();  // "删除该设计操作": the target window
    void N24Click(); // "删除所有操作": every window, nothing sent
    // The room the grid has for its cells; its own size until told.
    void setGridArea(const QSize &area) { m_gridArea = area; }
    // Grid re-layout: cell sizes, unit cell positions, movable panels again.
    void FormResize();

    // A panel for a record, with the handlers its ismy calls for.
    TTransPnl *makePanel(const RoamingRecord &window);
    // The panels over the grid, in stacking order (lowest first).
    QList<TTransPnl *> panels() const;
    void freePanels();
    TTransPnl *target() const { return m_target; }
    QMenu *PopupMenu3 = nullptr;

    // TTransPnlEvents
    void MouseDown(TTransPnl &panel, QMouseEvent &event) override;
    void MouseMove(TTransPnl &panel, QMouseEvent &event) override;
    void mouseup(TTransPnl &panel, QMouseEvent &event) override;
    bool DragOver(TTransPnl &panel, QObject *source) override;
    void DragDrop(TTransPnl &panel, QObject *source) override;

private:
    struct Manipulation
    {
        QPointer<TTransPnl> panel;
        ManipulationZone zone;
        QPoint startGlobal;
        QRect startRect;
        QList<QPointer<QWidget>> stacking;
    };

    void MouseDown_4(TTransPnl &panel, QMouseEvent &event);
    void ManipulateControl(TTransPnl &panel, QMouseEvent &event, int border);
    void finishManipulation();
    void completeMove(TTransPnl &panel);
    void forwardToGrid(TTransPnl &panel, QMouseEvent &event);
    // Builds a placement and appends its commands to the send queue.
    void enqueuePlacement(const RoamingRecord &window, const UnitBlock &block);
    ConfigNode recordOf(const TTransPnl &panel) const;
    void setOccupant(int unitIndex, int windowNumber);
    void guarded(const std::function<void()> &operation);

    ConfigDocument &m_doc;
    RuntimeModel &m_model;
    tpictureGrid &m_grid;
    CommandSenders &m_senders;
    Prompter &m_prompter;
    std::function<void()> m_readMatrixSelection;
    QPointer<TTransPnl> m_target;
    // The fixed panel whose left press went on to the grid: its moves and
    // its release follow.
    QPointer<TTransPnl> m_forwarding;
    std::optional<Manipulation> m_manipulation;
    QSize m_gridArea;
    QString m_lastLayoutError;
};
