/*
 * Carries out each wall operation on the grid's selection. run resets the activity record and
 * executes the operation's lambda; a thrown AppError becomes a refused outcome and a prompt, and
 * the record then goes to the reporter. Inside the lambdas, record diverts the operation to the
 * roaming recorder in scene design mode. Otherwise the unit records are updated, the grid is
 * repainted and a command is built. send turns a command string into a command list and starts
 * direct sending, a source drop goes through the matrix driver, and power off writes one frame to
 * the screen line; each step may overwrite the shared activity record.
 */
#include "wall/wall_operations.h"

#include "comm/senders.h"
#include "comm/serial_channels.h"
#include "config/app_error.h"
#include "config/prompter.h"
#include "comm/serial_line.h"
#include "wall/picture_grid.h"

#include <QCoreApplication>

namespace {
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(WallOperations)
};
} // namespace

namespace {
// Build kind of every command list this program makes.
constexpr int BuildKind = 11;

// Translates texts stored in the activity record under the same context as Tr.
QString tr(const char *text)
{
    return QCoreApplication::translate("WallOperations", text);
}
} // namespace

WallOperations::WallOperations(RuntimeModel &model, tpictureGrid &grid, CommandSenders &senders,
                               SerialChannels &channels, Prompter &prompter)
    : m_model(model), m_grid(grid), m_senders(senders), m_channels(channels), m_prompter(prompter)
{
}

void WallOperations::run(const char *op, const GridRange &range,
                         const std::function<void()> &operation)
{
    // Cleared so that no field of the previous operation reaches this report; "sent" is the
    // default that later steps overwrite.
    m_activity = WallActivity{};
    m_activity.op = op;
    m_activity.range = range;
    m_activity.outcome = QStringLiteral("sent");
    try {
        // Only AppError is caught; any other exception leaves run before the reporter is told.
        operation();
    } catch (const AppError &error) {
        m_activity.outcome = QStringLiteral("refused");
        m_activity.reason = error.text();
        m_prompter.message(error.text(), QString(), Prompter::Icon::Error);
    }
    if (m_reporter)
        m_reporter(m_activity);
}

void WallOperations::checkLines(std::initializer_list<int> kinds)
{
    // Indexed by line kind: 0 screens, 1 AV matrix, 2 VGA matrix.
    static const char *const names[] = {"屏幕", "AV矩阵", "VGA矩阵"};
    QStringList closed;
    for (int kind : kinds) {
        const SerialLine *line = m_channels.channelForKind(kind);
        // A kind with no channel counts as closed too.
        if (!line || !line->isOpen())
            closed << tr(names[kind]);
    }
    if (closed.isEmpty())
        return;
    // Only marks the activity; the caller still goes on to start sending.
    m_activity.outcome = QStringLiteral("line not open");
    m_activity.reason = tr("%1串口没有打开").arg(closed.join(QStringLiteral("、")));
}

void WallOperations::repaint(const GridRange &range)
{
    for (int row = range.top; row <= range.bottom; ++row)
        for (int column = range.left; column <= range.right; ++column)
            m_grid.repaintCell(column, row);
}

void WallOperations::send(const QString &command)
{
    // A command that yields no list is refused, and nothing is logged or sent.
    if (!m_senders.buildCommandList(BuildKind, command)) {
        m_activity.outcome = QStringLiteral("refused");
        m_activity.reason = tr("命令无法生成");
        return;
    }
    m_senders.logToMonitor(command);
    // Only the screen line is checked here.
    checkLines({0});
    m_senders.startDirectSending();
}

bool WallOperations::record(int multi, int source, int matrixIn)
{
    // Outside scene design the caller goes on with the live operation.
    if (!m_model.sceneDesignMode)
        return false;
    m_activity.outcome = QStringLiteral("recorded");
    // Returns true even with no recorder set, so the caller still skips sending in design mode.
    if (m_recorder)
        m_recorder(m_grid.selectedRange(), multi, source, matrixIn);
    return true;
}

void WallOperations::sourceDrop(MatrixKind kind, const QString &itemText)
{
    // The lambda captures by reference; run calls it before returning, so kind and itemText are
    // still alive.
    run(kind == MatrixKind::Av ? "route AV" : "route VGA", m_grid.selectedRange(), [&] {
        const int matrix = kind == MatrixKind::Av ? m_model.currentSourceCode
                                                  : m_model.selectedVgaMatrix;
        m_activity.matrix = matrix;
        // Parsed before the matrix check, so a bad entry text is reported before a matrix that was
        // never chosen.
        const int input = inputChannelOf(itemText);
        m_activity.input = input;
        // A matrix that was never chosen has no screen input to switch to,
        // nor to record.
        if (matrix < 1 || matrix > 10)
            throw AppError(kind == MatrixKind::Av ? Tr::tr("请先选择AV矩阵")
                                                  : Tr::tr("请先选择VGA矩阵"));
        // In design mode the drop is recorded with multi 1, the matrix as source and the parsed
        // channel.
        if (record(1, matrix, input))
            return;
        const GridRange range = m_grid.selectedRange();
        // Spliced is true, matching the Splice p1 0 (one picture) frame in dropCommand.
        markBlock(m_model, range, true, dropCaption(kind, itemText));
        repaint(range);

        const QString command = dropCommand(m_model, range, matrix, input);
        const QString driver = kind == MatrixKind::Av ? m_model.monitor.av_prot
                                                      : m_model.monitor.vga_prot;
        QString reply;
        // The driver named for this matrix kind turns the command into the reply, and the reply,
        // not the raw command, is logged.
        if (!m_senders.interpretWithDriver(driver, command, &reply)) {
            m_activity.outcome = QStringLiteral("refused");
            m_activity.reason = tr("驱动 %1 无法生成命令").arg(driver);
            return;
        }
        m_senders.logToMonitor(reply);
        // Both the screen line and the line of this matrix kind are checked.
        checkLines({0, kind == MatrixKind::Av ? 1 : 2});
        m_senders.startDirectSending();
    });
}

void WallOperations::spliceOrSplit(bool splice)
{
    run(splice ? "splice" : "split", m_grid.selectedRange(), [&] {
        // Reset before the design check, so the reset also happens while a scene is designed.
        m_model.currentSourceCode = 0;
        if (record(splice ? 1 : 0, 0, 0))
            return;
        const GridRange range = m_grid.selectedRange();
        // Split clears the splice flag, and both splice and split clear the caption.
        markBlock(m_model, range, splice, QString());
        repaint(range);
        send(spliceCommand(range, m_model.monitor.col, splice));
    });
}

void WallOperations::sourceMenu(const ScreenInput &input)
{
    run("input", m_grid.selectedRange(), [&] {
        m_activity.detail = QString::fromUtf8(input.caption);
        // The source code is the input code plus one, so HDMI1 (15) becomes 16; the same value is
        // recorded with multi 2.
        m_model.currentSourceCode = input.code + 1;
        if (record(2, input.code + 1, 0))
            return;
        const GridRange range = m_grid.selectedRange();
        // Only the captions change; block flags and edges stay.
        setCaptions(m_model, range, QString::fromUtf8(input.caption));
        repaint(range);
        send(sourceMenuCommand(range, m_model.monitor.col, input.code));
    });
}

void WallOperations::distributor(const ScreenInput &input)
{
    run("distributor", m_grid.selectedRange(), [&] {
        m_activity.detail = QString::fromUtf8(input.caption);
        // Leaves currentSourceCode as it was, unlike the other operations.
        if (record(0, input.code + 1, 0))
            return;
        const GridRange range = m_grid.selectedRange();
        // Not spliced, matching the Splice p1 1 frame of the distributor command.
        markBlock(m_model, range, false, QString::fromUtf8(input.caption));
        repaint(range);
        send(distributorCommand(range, m_model.monitor.col, input.code));
    });
}

void WallOperations::blanking(bool on)
{
    run(on ? "blanking on" : "blanking off", m_grid.selectedRange(), [&] {
        m_model.currentSourceCode = 0;
        // Not recordable: in design mode nothing is sent and the outcome is refused without a
        // prompt.
        if (m_model.sceneDesignMode)
            return notInDesign();
        send(blankingCommand(m_grid.selectedRange(), m_model.monitor.col, on));
    });
}

void WallOperations::borderRefresh(const QString &top, const QString &bottom, const QString &left,
                                   const QString &right)
{
    run("border", m_grid.selectedRange(), [&] {
        m_model.currentSourceCode = 0;
        if (m_model.sceneDesignMode)
            return notInDesign();
        // Every field is checked before anything is sent.
        const int t = borderValue(top), b = borderValue(bottom);
        const int l = borderValue(left), r = borderValue(right);
        send(borderCommand(m_grid.selectedRange(), m_model.monitor.col, t, b, l, r));
    });
}

void WallOperations::vgaAutoAdjust()
{
    run("vga adjust", m_grid.selectedRange(), [&] {
        m_model.currentSourceCode = 0;
        if (m_model.sceneDesignMode)
            return notInDesign();
        send(vgaAutoAdjustCommand(m_grid.selectedRange(), m_model.monitor.col));
    });
}

void WallOperations::initialScene()
{
    // The activity range is the whole wall, not the selection.
    run("initial", wholeWall(m_model.monitor.row, m_model.monitor.col), [&] {
        // Source code 1 matches input code 0 plus one.
        m_model.currentSourceCode = 1;
        if (m_model.sceneDesignMode)
            return notInDesign();
        const GridRange wall = wholeWall(m_model.monitor.row, m_model.monitor.col);
        // All units become unspliced with empty captions, since the command sets each screen
        // whole.
        markBlock(m_model, wall, false, QString());
        repaint(wall);
        send(initialSceneCommand(m_model.monitor.row, m_model.monitor.col));
    });
}

void WallOperations::powerOff()
{
    // No design-mode check and no change to the unit records.
    run("power off", m_grid.selectedRange(), [&] {
        checkLines({0});
        // Written even when checkLines found the screen line closed; the outcome then reads "line
        // not open".
        m_channels.writeToScreens(powerOffFrame(m_grid.selectedRange(), m_model.monitor.col));
    });
}

void WallOperations::notInDesign()
{
    // No prompt is shown here; only the activity report carries the reason.
    m_activity.outcome = QStringLiteral("refused");
    m_activity.reason = tr("场景设计中，不发送");
}
