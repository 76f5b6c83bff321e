/*
 * Keeps the roaming-window panels over the picture grid in step with their records in the
 * document's live store and with the wall. Creating, moving or deleting a panel, or dropping a
 * source on it, first changes its record and the units' occupant numbers. It then saves the
 * document and builds placement commands through the senders, queues them and, where the operation
 * ends, starts a send timer. Mouse events arrive through the panel event interface. A press on a
 * fixed panel goes on to the grid, while a movable panel is dragged or resized by a manipulation
 * that lasts until release. FormResize lays out the grid again and rebuilds the movable panels
 * from the store.
 */
#include "scenes/roaming_windows.h"

#include "comm/senders.h"
#include "config/app_error.h"
#include "config/config_document.h"
#include "config/naming.h"
#include "config/prompter.h"
#include "scenes/placement.h"
#include "wall/picture_grid.h"
#include "wall/screen_frame.h"
#include "wall/switching.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>

namespace {

// Build kind of every command list this program makes.
constexpr int BuildKind = 11;

const QColor PanelColour(0x38, 0x33, 0x57);
const QColor CaptionColour(0xFF, 0xFF, 0x00);
const char *const MovableProperty = "ismy";

// A panel counts as movable only when this property is exactly 1; makePanel sets it from the
// record's ismy, so any other ismy value gives a fixed panel.
bool isMovable(const TTransPnl &panel)
{
    return panel.property(MovableProperty).toInt() == 1;
}

bool leftButtonAlone(const QMouseEvent &event)
{
    // Exact comparison: the left button together with another held button, or with any modifier
    // key, fails, so such input neither starts a manipulation nor is forwarded.
    return event.buttons() == Qt::LeftButton && event.modifiers() == Qt::NoModifier;
}

QRect boundsOf(const TTransPnl &panel)
{
    return panel.geometry();
}

} // namespace

RoamingWindows::RoamingWindows(ConfigDocument &doc, RuntimeModel &model, tpictureGrid &grid,
                               CommandSenders &senders, Prompter &prompter, QObject *parent)
    : QObject(parent), m_doc(doc), m_model(model), m_grid(grid), m_senders(senders),
      m_prompter(prompter)
{
    // The menu is a child of the grid, so Qt deletes it with the grid; its single action acts on
    // whatever m_target holds when it fires.
    PopupMenu3 = new QMenu(&m_grid);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    QAction *remove = PopupMenu3->addAction(tr("删除该设计操作"));
    remove->setObjectName(QStringLiteral("N2"));
    connect(remove, &QAction::triggered, this, &RoamingWindows::N2Click);
}

RoamingWindows::~RoamingWindows()
{
    // Panels are children of the grid's panel parent, not of this object, so they are deleted here
    // explicitly.
    freePanels();
}

void RoamingWindows::guarded(const std::function<void()> &operation)
{
    // Only AppError is caught and shown; any other exception still reaches the caller.
    try {
        operation();
    } catch (const AppError &error) {
        m_prompter.message(error.text(), QString(), Prompter::Icon::Error);
    }
}

ConfigNode RoamingWindows::recordOf(const TTransPnl &panel) const
{
    // The caption holds the window number, and the record is looked up by the name made from it; a
    // caption that does not parse gives 0.
    const QString name = windowName(panel.caption().toInt());
    const ConfigNode element = liveStore(m_doc).child(name);
    // A panel whose record is missing throws, which guarded turns into an error prompt.
    if (element.isNull())
        throw AppError(tr("漫游窗口 %1 的记录不在配置文件中（%2）").arg(name, liveStorePath()));
    return element;
}

void RoamingWindows::createRoamingWindow(const GridRange &range, int multi, int source,
                                         int matrixIn)
{
    ConfigNode store = liveStore(m_doc);
    const int number = nextWindowNumber(store);
    const QRect first = m_grid.cellRect(range.left, range.top);
    const QRect last = m_grid.cellRect(range.right, range.bottom);
    // The window spans from the top-left of the first cell to the bottom-right of the last, e.g.
    // two 100×50 cells at (0,0) and (100,50) give a rect from (0,0) to (199,99).
    const QRect bounds(first.topLeft(), last.bottomRight());
    const ConfigNode element = appendWindow(store, number, bounds, multi, source, matrixIn);
    // The record is saved before the panel exists or anything is sent, so a failure in sending
    // leaves the window recorded.
    m_doc.save();
    // The panel is built from the stored element read back, not from the arguments.
    TTransPnl *panel = makePanel(readRecord(element));
    mydisplay(*panel);
}

TTransPnl *RoamingWindows::makePanel(const RoamingRecord &window)
{
    auto *panel = new TTransPnl(m_grid.panelParent());
    panel->setObjectName(window.name);
    panel->setAccessibleDescription(tr("漫游窗口"));
    // recordOf, N2Click and completeMove all find the record through this caption, so it must stay
    // the bare window number.
    panel->setCaption(QString::number(window.number()));
    QFont font = m_grid.font();
    font.setBold(true);
    font.setPixelSize(25);
    // Crisp yellow digits over the inverted grid, as the wall operators know them.
    font.setStyleStrategy(QFont::NoAntialias);
    panel->setFont(font);
    panel->setCaptionColor(CaptionColour);
    panel->setCtl3D(false);
    panel->setColor(PanelColour);
    panel->setStyle(TTransPnlStyle::gsNotSrcErase);
    panel->setGeometry(window.rect());
    // Property and mouse tracking both follow ismy; tracking gives MouseMove moves without a
    // button held, so the resize cursor can change on hover.
    panel->setProperty(MovableProperty, window.ismy == 1 ? 1 : 0);
    panel->setMouseTracking(window.ismy == 1);
    panel->setContextMenuPolicy(Qt::CustomContextMenu);
    // m_target is set before the menu opens because N2Click reads it when the action fires.
    connect(panel, &QWidget::customContextMenuRequested, this, [this, panel](const QPoint &pos) {
        m_target = panel;
        PopupMenu3->popup(panel->mapToGlobal(pos));
    });
    panel->setEvents(this);
    panel->show();
    return panel;
}

QList<TTransPnl *> RoamingWindows::panels() const
{
    // Only direct children that are TTransPnl are returned; other widgets under the same parent
    // are left out by the cast.
    return m_grid.panelParent()->findChildren<TTransPnl *>(Qt::FindDirectChildrenOnly);
}

void RoamingWindows::freePanels()
{
    const QList<TTransPnl *> all = panels();
    // The list is a snapshot, so deleting panels does not disturb the loop; QPointer members such
    // as m_target and m_forwarding become null when their panel goes.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        delete *it;
}

void RoamingWindows::enqueuePlacement(const RoamingRecord &window, const UnitBlock &block)
{
    const Placement placement = buildPlacement(m_model, window, block);
    const QString command = placement.command();
    // Nothing to place (a movable window without matrix input): the built
    // list, which a direct send may still be using, stays as it is.
    if (command.isEmpty())
        return;
    // Driver placements are interpreted with the VGA or AV protocol the placement asks for, and
    // the driver's reply is logged. Other placements are built directly as a list of BuildKind.
    // Either failure returns before enqueueing, so a failed build is never queued.
    if (placement.viaDriver()) {
        const QString driver =
            placement.isVga() ? m_model.monitor.vga_prot : m_model.monitor.av_prot;
        QString reply;
        if (!m_senders.interpretWithDriver(driver, command, &reply))
            return;
        m_senders.logToMonitor(reply);
    } else {
        if (!m_senders.buildCommandList(BuildKind, command))
            return;
        m_senders.logToMonitor(command);
    }
    m_senders.enqueueBuiltList();
}

void RoamingWindows::mydisplay(TTransPnl &panel)
{
    // The placement is always built for wall group 0, whatever group was current.
    m_model.currentWallGroup = 0;
    // Source and matrix input come from the stored record, while the unit block comes from the
    // panel's current geometry.
    const RoamingRecord window = readRecord(recordOf(panel));
    enqueuePlacement(window, blockOfRect(m_model, boundsOf(panel)));
    // Timer3 starts sending everything in the queue, including commands queued before this
    // placement.
    m_senders.startQueuedSending(CommandSenders::QueueTimer::Timer3);
}

// Unlike mydisplay, this reads no store and starts no timer, so a caller can queue many windows
// and send once.
void RoamingWindows::fwmydisplay(const RoamingRecord &window, const UnitBlock &block)
{
    m_model.currentWallGroup = 0;
    enqueuePlacement(window, block);
}

void RoamingWindows::setOccupant(int unitIndex, int windowNumber)
{
    m_model.units[unitIndex].myno = windowNumber;
    // Units are named from 1 and two digits wide: index 0 gives U01, index 11 gives U12.
    const QString path = QStringLiteral("/info/monitor/M01/U") + fixedWidthNumber(unitIndex + 1, 2);
    ConfigNode unit = m_doc.select(path);
    if (unit.isNull()) {
        // A unit without element runs on the default wiring; clearing its
        // occupancy needs no element, recording one does.
        if (windowNumber == 0)
            return;
        ConfigNode group = m_doc.select(QStringLiteral("/info/monitor/M01"));
        if (group.isNull())
            throw AppError(tr("配置文件缺少元素 /info/monitor/M01"));
        // A new unit element copies the model's current wiring, AV01 to AV08 from wiring[1..8] and
        // VGA01 and VGA02 from wiring[1] and wiring[2], so adding the element leaves the wiring as
        // it was.
        unit = group.appendChild(QStringLiteral("U") + fixedWidthNumber(unitIndex + 1, 2));
        const Tmonitor_jz &record = m_model.units[unitIndex];
        for (int k = 1; k <= 8; ++k)
            unit.addAttribute(QStringLiteral("AV0%1").arg(k),
                              fixedWidthNumber(record.wiring[k].av_out, 2));
        unit.addAttribute(QStringLiteral("VGA01"), fixedWidthNumber(record.wiring[1].vga_out, 2));
        unit.addAttribute(QStringLiteral("VGA02"), fixedWidthNumber(record.wiring[2].vga_out, 2));
    }
    unit.addAttribute(QStringLiteral("myno"), QString::number(windowNumber));
}

void RoamingWindows::N2Click()
{
    // The units the panel covers are cleared and the delete frame for its block is sent. Then its
    // record is removed and saved, and only then is the panel deleted, so a throw on the way
    // leaves the panel on screen.
    guarded([&] {
        TTransPnl *panel = m_target;
        if (!panel)
            return;
        const UnitBlock block = blockOfRect(m_model, boundsOf(*panel));
        // Every unit in the panel's current block is cleared, whichever window it was recorded
        // for.
        for (int i = 0; i < m_model.units.size(); ++i)
            if (block.contains(i, m_model.monitor.col))
                setOccupant(i, 0);

        const QString command = frameItems({deletedWindowUnitFrame(block.first, block.last)});
        // When the list cannot be built nothing is sent, but the record is still removed and the
        // panel deleted.
        if (m_senders.buildCommandList(BuildKind, command)) {
            m_senders.logToMonitor(command);
            m_senders.enqueueBuiltList();
            m_senders.startQueuedSending(CommandSenders::QueueTimer::Timer1);
        }

        ConfigNode store = liveStore(m_doc);
        // A missing record is tolerated here, unlike in recordOf, so a panel can be deleted even
        // when its record has gone.
        const ConfigNode element = store.child(windowName(panel->caption().toInt()));
        if (!element.isNull())
            store.removeChild(element);
        m_doc.save();
        delete panel;
    });
}

void RoamingWindows::N24Click()
{
    // Clears every record and panel, but changes no unit occupant and sends nothing.
    ConfigNode store = liveStore(m_doc);
    clearContainer(store);
    m_doc.save();
    freePanels();
}

void RoamingWindows::FormResize()
{
    const int rows = m_model.monitor.row;
    const int columns = m_model.monitor.col;
    m_grid.setGridSize(rows, columns);
    // Until setGridArea gives a valid size, the grid's own current size is used as the room.
    const QSize area = m_gridArea.isValid() ? m_gridArea : m_grid.size();
    const GridLayout layout = layoutGrid(rows, columns, area.width(), area.height());
    m_grid.setCellSize(layout.columnWidth, layout.rowHeight);
    m_grid.resize(layout.width, layout.height);
    placeUnits(m_model, layout);
    // With the wall disabled, the grid is laid out but the existing panels are left as they are.
    if (!m_model.monitor.enable)
        return;

    // Only movable records get a panel back; fixed windows stay as records and wall placements
    // only.
    freePanels();
    // A broken record is left out and told once, not at every step of a
    // window being resized.
    QString error;
    // The outer catch covers a store or child list that cannot be read; the inner one skips a
    // single broken record and goes on with the rest.
    try {
        for (const ConfigNode &child : liveStore(m_doc).children()) {
            try {
                const RoamingRecord window = readRecord(child);
                if (window.ismy == 1)
                    makePanel(window);
            } catch (const AppError &e) {
                error = e.text();
            }
        }
    } catch (const AppError &e) {
        error = e.text();
    }
    // An error equal to the last one is not shown again; a pass without error clears
    // m_lastLayoutError, so the same error shows again if it comes back later.
    if (!error.isEmpty() && error != m_lastLayoutError)
        m_prompter.message(error, QString(), Prompter::Icon::Error);
    m_lastLayoutError = error;
}

void RoamingWindows::forwardToGrid(TTransPnl &panel, QMouseEvent &event)
{
    // The position moves from panel to parent coordinates by adding the panel's position: a press
    // at (5,5) in a panel at (100,40) reaches the parent at (105,45).
    const QPointF local = event.position() + QPointF(panel.pos());
    QMouseEvent forwarded(event.type(), local, event.globalPosition(), event.button(),
                          event.buttons(), event.modifiers(), event.pointingDevice());
    forwarded.setTimestamp(event.timestamp());
    QCoreApplication::sendEvent(m_grid.panelParent(), &forwarded);
}

void RoamingWindows::MouseDown(TTransPnl &panel, QMouseEvent &event)
{
    // Movable panels ignore the press; their manipulation starts in MouseMove, on the first move
    // with only the left button held.
    if (!isMovable(panel))
        MouseDown_4(panel, event);
}

void RoamingWindows::MouseDown_4(TTransPnl &panel, QMouseEvent &event)
{
    // The grid's own range selection starts at the screen under the window.
    if (event.button() != Qt::LeftButton || !leftButtonAlone(event))
        return;
    // From here on, this panel's moves and its release go to the grid until mouseup clears
    // m_forwarding.
    m_forwarding = &panel;
    forwardToGrid(panel, event);
}

void RoamingWindows::MouseMove(TTransPnl &panel, QMouseEvent &event)
{
    // Forwarding takes precedence over manipulation, so a fixed panel being forwarded never shows
    // resize cursors.
    if (m_forwarding == &panel) {
        forwardToGrid(panel, event);
        return;
    }
    if (isMovable(panel))
        ManipulateControl(panel, event, SizingBorder);
}

void RoamingWindows::ManipulateControl(TTransPnl &panel, QMouseEvent &event, int border)
{
    if (m_manipulation && m_manipulation->panel == &panel) {
        // Each step is computed from the start rect and the total offset since the press: a start
        // at global (300,200) and a pointer now at (320,190) give delta (20,-10).
        const QPoint delta = event.globalPosition().toPoint() - m_manipulation->startGlobal;
        panel.setGeometry(manipulated(m_manipulation->startRect, m_manipulation->zone, delta));
        return;
    }
    const QPoint at = event.position().toPoint();
    const ManipulationZone zone =
        manipulationZone(at.x(), at.y(), panel.width(), panel.height(), border);
    panel.setCursor(cursorFor(zone));
    // The cursor follows the zone even while hovering; a manipulation starts only with the left
    // button alone over a zone.
    if (!leftButtonAlone(event) || zone == ManipulationZone::None)
        return;
    // The siblings' order at the start is kept so that finishManipulation can restore the stacking
    // afterwards.
    Manipulation m{&panel, zone, event.globalPosition().toPoint(), boundsOf(panel), {}};
    for (QWidget *sibling :
         m_grid.panelParent()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        m.stacking << sibling;
    m_manipulation = m;
}

void RoamingWindows::finishManipulation()
{
    // The manipulation is copied and cleared first, so a throw in completeMove cannot leave it
    // active.
    const Manipulation m = *m_manipulation;
    m_manipulation.reset();
    // Raising each surviving sibling in the recorded order rebuilds the old stacking; the moved
    // panel is then raised on top of all.
    for (const QPointer<QWidget> &w : m.stacking)
        if (w)
            w->raise();
    if (!m.panel)
        return;
    m.panel->raise();
    guarded([&] { completeMove(*m.panel); });
}

void RoamingWindows::completeMove(TTransPnl &panel)
{
    const int number = panel.caption().toInt();
    ConfigNode element = recordOf(panel);
    const RoamingRecord stored = readRecord(element);
    // Both blocks are needed because only the units the move enters or leaves change occupant.
    const UnitBlock before = blockOfRect(m_model, stored.rect());
    const QRect now = boundsOf(panel);
    const UnitBlock after = blockOfRect(m_model, now);
    const int columns = m_model.monitor.col;
    auto entered = [&](int i) { return after.contains(i, columns) && !before.contains(i, columns); };
    auto left = [&](int i) { return before.contains(i, columns) && !after.contains(i, columns); };

    // First pass checks only: if any newly entered unit holds another window, the panel returns to
    // its stored rect and nothing else changes.
    for (int i = 0; i < m_model.units.size(); ++i) {
        const int occupant = m_model.units[i].myno;
        if (entered(i) && occupant > 0 && occupant != number) {
            panel.setGeometry(stored.rect());
            m_prompter.error(tr("同一块屏,只能存在一个漫游窗体,本次操作无效"));
            return;
        }
    }
    // Entered units that are free take this window's number, and units no longer covered are
    // cleared.
    for (int i = 0; i < m_model.units.size(); ++i) {
        if (entered(i) && m_model.units[i].myno <= 0)
            setOccupant(i, number);
        else if (left(i))
            setOccupant(i, 0);
    }
    // Left and top are clamped at 0, right and bottom are not: a panel at x -20 and 200 wide is
    // stored with x1 0 and x2 180.
    element.addAttribute(QStringLiteral("x1"), QString::number(qMax(0, now.x())));
    element.addAttribute(QStringLiteral("y1"), QString::number(qMax(0, now.y())));
    element.addAttribute(QStringLiteral("x2"), QString::number(now.x() + now.width()));
    element.addAttribute(QStringLiteral("y2"), QString::number(now.y() + now.height()));
    element.addAttribute(QStringLiteral("ismy"), QStringLiteral("1"));
    m_doc.save();
    mydisplay(panel);
}

void RoamingWindows::mouseup(TTransPnl &panel, QMouseEvent &event)
{
    if (m_forwarding == &panel) {
        m_forwarding = nullptr;
        forwardToGrid(panel, event);
        return;
    }
    if (m_manipulation && m_manipulation->panel == &panel) {
        finishManipulation();
        return;
    }
    // A plain left click sends the placement again; a right click only records the target, which
    // the context menu also sets.
    if (event.button() == Qt::LeftButton) {
        panel.raise();
        guarded([&] { mydisplay(panel); });
    } else if (event.button() == Qt::RightButton) {
        m_target = &panel;
    }
}

bool RoamingWindows::DragOver(TTransPnl &, QObject *source)
{
    // Only item views named AVlist or VGAlist that have a current item are accepted.
    const auto *list = qobject_cast<const QAbstractItemView *>(source);
    if (!list || !list->currentIndex().isValid())
        return false;
    const QString name = list->objectName();
    return name == QLatin1String("AVlist") || name == QLatin1String("VGAlist");
}

void RoamingWindows::DragDrop(TTransPnl &panel, QObject *source)
{
    // m_target is set even if the drop is then rejected.
    m_target = &panel;
    guarded([&] {
        const auto *list = qobject_cast<const QAbstractItemView *>(source);
        if (!list || !list->currentIndex().isValid())
            return;
        const int input = inputChannelOf(list->currentIndex().data(Qt::DisplayRole).toString());
        // The entry names a channel of the matrix whose button is on, as a
        // drop on the grid takes it; a splice or a source-menu choice since
        // must not leave the window on no matrix or on a screen input.
        if (m_readMatrixSelection)
            m_readMatrixSelection();
        const bool av = list->objectName() == QLatin1String("AVlist");
        // AV drops take the current source code, which must be 1 to 8. VGA drops take the selected
        // VGA matrix, which must be 9 or 10. Anything else throws before the record changes.
        const int matrix = av ? m_model.currentSourceCode : m_model.selectedVgaMatrix;
        if (av && (matrix < 1 || matrix > 8))
            throw AppError(tr("请先选择AV矩阵"));
        if (!av && matrix != 9 && matrix != 10)
            throw AppError(tr("请先选择VGA矩阵"));
        ConfigNode element = recordOf(panel);
        element.addAttribute(QStringLiteral("source"), QString::number(matrix));
        element.addAttribute(QStringLiteral("matrix_in"), QString::number(input));
        m_doc.save();
        mydisplay(panel);
    });
}
