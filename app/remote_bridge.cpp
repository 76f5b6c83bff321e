/*
 * Adapts the main window to the remote API. Queries build JSON from the window's model, serial
 * channels, scheduler and scene table. Each operation first checks the names in the request, then
 * needs its serial lines open (linesClosed), then runs the same wall operation the operator's
 * gesture runs, with the remote caller set as actor. onRange swaps in the requested grid
 * selection, clears the last wall activity, runs the operation and turns the recorded activity
 * into the reply; a scope guard puts back the actor and the operator's selection. Line kinds index
 * LineNames and the arrays in status(): 0 screens, 1 AV, 2 VGA.
 */
#include "app/remote_bridge.h"

#include "app/U1_main.h"
#include "app/source_list.h"
#include "comm/serial_channels.h"
#include "comm/serial_line.h"
#include "remote/activity_log.h"
#include "schedule/u0_fa_thread.h"
#include "wall/picture_grid.h"
#include "wall/wall_operations.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTreeWidget>

namespace {

// Indexed by line kind; they are passed through TF1_main::tr when a reason is built, so
// translations come from that context.
const char *const LineNames[] = {"屏幕", "AV矩阵", "VGA矩阵"};

ActivityEntry entryFor(const QString &who, const char *op, const GridRange &range, int columns)
{
    ActivityEntry entry;
    entry.who = who;
    entry.op = QString::fromLatin1(op);
    // Cells are numbered row by row from 1. With 4 columns, top 1, left 2, bottom 2, right 3 gives
    // first 1*4+2+1 = 7 and last 2*4+3+1 = 12.
    entry.first = range.top * columns + range.left + 1;
    entry.last = range.bottom * columns + range.right + 1;
    return entry;
}

QJsonObject outcomeOf(const WallActivity &activity)
{
    QJsonObject body{{QStringLiteral("outcome"), activity.outcome}};
    if (!activity.reason.isEmpty())
        body.insert(QStringLiteral("reason"), activity.reason);
    return body;
}

} // namespace

bool RemoteBridge::loggedIn() const
{
    // During the login nobody is logged in and the window has no widgets yet.
    return m_window.widgetsBuilt() && !m_window.session().userName.isEmpty();
}

QString RemoteBridge::busyReason() const
{
    // Any modal widget, whoever opened it, makes the console busy.
    if (QApplication::activeModalWidget())
        return TF1_main::tr("控制台正在显示对话框，请操作员先关闭它");
    if (m_window.model().sceneDesignMode)
        return TF1_main::tr("操作员正在进行场景设计");
    return {};
}

int RemoteBridge::rows() const
{
    return m_window.model().monitor.row;
}

int RemoteBridge::columns() const
{
    return m_window.model().monitor.col;
}

QString RemoteBridge::appDir() const
{
    return m_window.appDir();
}

QJsonObject RemoteBridge::status() const
{
    const Tmonitor &wall = m_window.model().monitor;
    const int ports[] = {wall.screen_port, wall.av_port, wall.vga_port};
    const char *kinds[] = {"screens", "AV", "VGA"};
    QJsonArray lines;
    // A kind with no channel object is reported as closed, as is one whose line is not open.
    for (int kind = 0; kind < 3; ++kind) {
        const SerialLine *line = m_window.channels().channelForKind(kind);
        lines.append(QJsonObject{{QStringLiteral("kind"), QLatin1String(kinds[kind])},
                                 {QStringLiteral("com"), ports[kind]},
                                 {QStringLiteral("open"), line && line->isOpen()}});
    }
    QJsonValue pending = QJsonValue::Null;
    // Pending is null unless a scheduler exists and reports something due; the scene name drops
    // its first two characters.
    if (const Scheduler *scheduler = m_window.scheduler(); scheduler && !scheduler->nothing_due())
        pending = QJsonObject{
            {QStringLiteral("scene"), scheduler->next_fa_name().mid(2)},
            {QStringLiteral("time"), scheduler->next_fa_time().toString(QStringLiteral("hh:mm:ss"))}};
    return {
        {QStringLiteral("wall"), QJsonObject{{QStringLiteral("rows"), wall.row},
                                             {QStringLiteral("columns"), wall.col}}},
        {QStringLiteral("lines"), lines},
        {QStringLiteral("user"), m_window.session().userName},
        {QStringLiteral("sceneDesign"), m_window.model().sceneDesignMode},
        {QStringLiteral("pendingScene"), pending},
    };
}

QJsonArray RemoteBridge::scenes() const
{
    QJsonArray scenes;
    for (const TFA &entry : m_window.sceneTable())
        scenes.append(QJsonObject{
            {QStringLiteral("number"), entry.fa_no},
            {QStringLiteral("description"), entry.fa_name},
            {QStringLiteral("schedule"),
             QJsonObject{{QStringLiteral("day"), entry.fa_day},
                         {QStringLiteral("time"), entry.fa_time.toString(QStringLiteral("hh:mm:ss"))},
                         {QStringLiteral("enabled"), entry.fa_enable}}}});
    return scenes;
}

std::optional<RemoteReply> RemoteBridge::linesClosed(std::initializer_list<int> kinds,
                                                     ActivityEntry entry)
{
    QStringList closed;
    // The entry is a copy, so the outcome and reason set below stay out of the caller's entry.
    for (int kind : kinds) {
        const SerialLine *line = m_window.channels().channelForKind(kind);
        if (!line || !line->isOpen())
            closed << TF1_main::tr(LineNames[kind]);
    }
    if (closed.isEmpty())
        return std::nullopt;
    const QString reason = TF1_main::tr("%1串口没有打开").arg(closed.join(QStringLiteral("、")));
    entry.outcome = QStringLiteral("line not open");
    entry.reason = reason;
    m_window.recordActivity(entry);
    RemoteReply reply = RemoteReply::error(409, "line_not_open", reason);
    // The error body also carries the outcome field that successful replies use.
    reply.body.insert(QStringLiteral("outcome"), QStringLiteral("line not open"));
    return reply;
}

RemoteReply RemoteBridge::onRange(const GridRange &range, const QString &who,
                                  const std::function<void()> &operation)
{
    tpictureGrid &grid = *m_window.drawgrid1;
    // Taken before the remote range replaces it, so the guard can put it back.
    const GridRange operatorSelection = grid.selectedRange();
    m_window.setActor(who);
    // The guard is in place before the selection changes, so actor and selection are restored on
    // every exit, including an exception from the operation.
    const auto restore = qScopeGuard([&] {
        m_window.setActor(QString());
        grid.setSelectedRange(operatorSelection);
    });
    grid.setSelectedRange(range);
    // Cleared so the reply reflects only what this operation recorded.
    m_window.clearLastWallActivity();
    operation();
    const WallActivity &done = m_window.lastWallActivity();
    RemoteReply reply{200, outcomeOf(done)};
    // Only the outcome "refused" becomes a 422 with the reason; every other outcome answers 200
    // with the outcome body.
    if (done.outcome == QLatin1String("refused"))
        reply = RemoteReply::error(422, "refused", done.reason);
    return reply;
}

RemoteReply RemoteBridge::recall(const QString &number, const QString &who)
{
    const TFA *scene = nullptr;
    // The loop does not stop at a match, so with duplicate numbers the last entry wins.
    for (const TFA &entry : m_window.sceneTable())
        if (entry.fa_no == number)
            scene = &entry;
    if (!scene)
        return RemoteReply::error(404, "unknown_scene", TF1_main::tr("没有场景 %1").arg(number));
    ActivityEntry entry;
    entry.who = who;
    entry.op = QStringLiteral("recall");
    entry.scene = number;
    // A recall needs only the screen line.
    if (auto closed = linesClosed({0}, entry))
        return *closed;
    m_window.setActor(who);
    const auto restore = qScopeGuard([&] { m_window.setActor(QString()); });
    QString refusal;
    if (!m_window.recallFromList(sceneListText(*scene), &refusal))
        return RemoteReply::error(422, "refused", refusal);
    return {200, QJsonObject{{QStringLiteral("outcome"), QStringLiteral("sent")}}};
}

RemoteReply RemoteBridge::route(const GridRange &range, MatrixKind kind, int matrix, int input,
                                const QString &who)
{
    // The entry of the source list the operator would drag.
    QTreeWidget *list = kind == MatrixKind::Av ? static_cast<QTreeWidget *>(m_window.AVlist)
                                               : static_cast<QTreeWidget *>(m_window.VGAlist);
    QString itemText;
    // The input number is the text before the first underscore of a label, so "012_…" matches
    // input 12; the loop stops at the first match.
    for (int i = 0; i < list->topLevelItemCount() && itemText.isEmpty(); ++i) {
        const QString text = list->topLevelItem(i)->text(0);
        if (text.section(QLatin1Char('_'), 0, 0).toInt() == input)
            itemText = text;
    }
    if (itemText.isEmpty())
        return RemoteReply::error(422, "unknown_input",
                                  TF1_main::tr("%1 矩阵没有输入通道 %2（有 1 到 %3）")
                                      .arg(kind == MatrixKind::Av ? QStringLiteral("AV")
                                                                  : QStringLiteral("VGA"))
                                      .arg(input)
                                      .arg(list->topLevelItemCount()));
    ActivityEntry entry = entryFor(who, kind == MatrixKind::Av ? "route AV" : "route VGA", range,
                                   m_window.model().monitor.col);
    // VGA matrices are logged counting from FirstVgaMatrix: matrix FirstVgaMatrix logs as 1.
    entry.matrix = kind == MatrixKind::Av ? matrix : matrix - FirstVgaMatrix + 1;
    entry.input = input;
    // Routing needs the screen line plus the line of its matrix: AV checks kinds 0 and 1, VGA
    // checks 0 and 2.
    if (auto closed = linesClosed({0, kind == MatrixKind::Av ? 1 : 2}, entry))
        return *closed;
    return onRange(range, who, [&] {
        RuntimeModel &model = m_window.model();
        (kind == MatrixKind::Av ? model.currentSourceCode : model.selectedVgaMatrix) = matrix;
        m_window.wallOperations().sourceDrop(kind, itemText);
    });
}

RemoteReply RemoteBridge::splice(const GridRange &range, bool splice, const QString &who)
{
    const ActivityEntry entry =
        entryFor(who, splice ? "splice" : "split", range, m_window.model().monitor.col);
    if (auto closed = linesClosed({0}, entry))
        return *closed;
    return onRange(range, who, [&] { m_window.wallOperations().spliceOrSplit(splice); });
}

RemoteReply RemoteBridge::input(const GridRange &range, const QString &inputName, const QString &who)
{
    const ScreenInput *chosen = nullptr;
    QStringList names;
    // Captions must match exactly; every caption is collected so a miss can list the choices.
    for (const ScreenInput &input : SourceMenuInputs) {
        names << QString::fromUtf8(input.caption);
        if (inputName == QString::fromUtf8(input.caption))
            chosen = &input;
    }
    if (!chosen)
        return RemoteReply::error(422, "unknown_input",
                                  TF1_main::tr("屏幕没有输入“%1”；可选：%2")
                                      .arg(inputName, names.join(QStringLiteral(", "))));
    ActivityEntry entry = entryFor(who, "input", range, m_window.model().monitor.col);
    entry.detail = inputName;
    if (auto closed = linesClosed({0}, entry))
        return *closed;
    return onRange(range, who, [&] { m_window.wallOperations().sourceMenu(*chosen); });
}

RemoteReply RemoteBridge::powerOff(const GridRange &range, const QString &who)
{
    const ActivityEntry entry = entryFor(who, "power off", range, m_window.model().monitor.col);
    if (auto closed = linesClosed({0}, entry))
        return *closed;
    return onRange(range, who, [&] { m_window.wallOperations().powerOff(); });
}

RemoteReply RemoteBridge::initial(const QString &who)
{
    const Tmonitor &wall = m_window.model().monitor;
    // The log covers the whole wall, but this call bypasses onRange: the grid selection is left
    // alone and even a refused outcome answers 200.
    const ActivityEntry entry =
        entryFor(who, "initial", wholeWall(wall.row, wall.col), wall.col);
    if (auto closed = linesClosed({0}, entry))
        return *closed;
    m_window.setActor(who);
    const auto restore = qScopeGuard([&] { m_window.setActor(QString()); });
    m_window.clearLastWallActivity();
    m_window.wallOperations().initialScene();
    return {200, outcomeOf(m_window.lastWallActivity())};
}

void RemoteBridge::recordRefusal(const ActivityEntry &entry)
{
    m_window.recordActivity(entry);
}
