#include "wall/wall_operations.h"

#include "comm/senders.h"
#include "comm/serial_channels.h"
#include "config/app_error.h"
#include "config/prompter.h"
#include "wall/picture_grid.h"

namespace {
// Build kind of every command list this program makes.
constexpr int BuildKind = 11;
} // namespace

WallOperations::WallOperations(RuntimeModel &model, tpictureGrid &grid, CommandSenders &senders,
                               SerialChannels &channels, Prompter &prompter)
    : m_model(model), m_grid(grid), m_senders(senders), m_channels(channels), m_prompter(prompter)
{
}

void WallOperations::guarded(const std::function<void()> &operation)
{
    try {
        operation();
    } catch (const AppError &error) {
        m_prompter.message(error.text(), QString(), Prompter::Icon::Error);
    }
}

void WallOperations::repaint(const GridRange &range)
{
    for (int row = range.top; row <= range.bottom; ++row)
        for (int column = range.left; column <= range.right; ++column)
            m_grid.repaintCell(column, row);
}

void WallOperations::send(const QString &command)
{
    if (!m_senders.buildCommandList(BuildKind, command))
        return;
    m_senders.logToMonitor(command);
    m_senders.startDirectSending();
}

bool WallOperations::record(int multi, int source, int matrixIn)
{
    if (!m_model.sceneDesignMode)
        return false;
    if (m_recorder)
        m_recorder(m_grid.selectedRange(), multi, source, matrixIn);
    return true;
}

void WallOperations::sourceDrop(MatrixKind kind, const QString &itemText)
{
    guarded([&] {
        const int matrix = kind == MatrixKind::Av ? m_model.currentSourceCode
                                                  : m_model.selectedVgaMatrix;
        const int input = inputChannelOf(itemText);
        // A matrix that was never chosen has no screen input to switch to,
        // nor to record.
        if (matrix < 1 || matrix > 10)
            throw AppError(kind == MatrixKind::Av ? QStringLiteral("请先选择AV矩阵")
                                                  : QStringLiteral("请先选择VGA矩阵"));
        if (record(1, matrix, input))
            return;
        const GridRange range = m_grid.selectedRange();
        markBlock(m_model, range, true, dropCaption(kind, itemText));
        repaint(range);

        const QString command = dropCommand(m_model, range, matrix, input);
        const QString driver = kind == MatrixKind::Av ? m_model.monitor.av_prot
                                                      : m_model.monitor.vga_prot;
        QString reply;
        if (!m_senders.interpretWithDriver(driver, command, &reply))
            return;
        m_senders.logToMonitor(reply);
        m_senders.startDirectSending();
    });
}

void WallOperations::spliceOrSplit(bool splice)
{
    guarded([&] {
        m_model.currentSourceCode = 0;
        if (record(splice ? 1 : 0, 0, 0))
            return;
        const GridRange range = m_grid.selectedRange();
        markBlock(m_model, range, splice, QString());
        repaint(range);
        send(spliceCommand(range, m_model.monitor.col, splice));
    });
}

void WallOperations::sourceMenu(const ScreenInput &input)
{
    guarded([&] {
        m_model.currentSourceCode = input.code + 1;
        if (record(2, input.code + 1, 0))
            return;
        const GridRange range = m_grid.selectedRange();
        setCaptions(m_model, range, QString::fromUtf8(input.caption));
        repaint(range);
        send(sourceMenuCommand(range, m_model.monitor.col, input.code));
    });
}

void WallOperations::distributor(const ScreenInput &input)
{
    guarded([&] {
        if (record(0, input.code + 1, 0))
            return;
        const GridRange range = m_grid.selectedRange();
        markBlock(m_model, range, false, QString::fromUtf8(input.caption));
        repaint(range);
        send(distributorCommand(range, m_model.monitor.col, input.code));
    });
}

void WallOperations::blanking(bool on)
{
    guarded([&] {
        m_model.currentSourceCode = 0;
        if (m_model.sceneDesignMode)
            return;
        send(blankingCommand(m_grid.selectedRange(), m_model.monitor.col, on));
    });
}

void WallOperations::borderRefresh(const QString &top, const QString &bottom, const QString &left,
                                   const QString &right)
{
    guarded([&] {
        m_model.currentSourceCode = 0;
        if (m_model.sceneDesignMode)
            return;
        // Every field is checked before anything is sent.
        const int t = borderValue(top), b = borderValue(bottom);
        const int l = borderValue(left), r = borderValue(right);
        send(borderCommand(m_grid.selectedRange(), m_model.monitor.col, t, b, l, r));
    });
}

void WallOperations::vgaAutoAdjust()
{
    guarded([&] {
        m_model.currentSourceCode = 0;
        if (m_model.sceneDesignMode)
            return;
        send(vgaAutoAdjustCommand(m_grid.selectedRange(), m_model.monitor.col));
    });
}

void WallOperations::initialScene()
{
    guarded([&] {
        m_model.currentSourceCode = 1;
        if (m_model.sceneDesignMode)
            return;
        const GridRange wall = wholeWall(m_model.monitor.row, m_model.monitor.col);
        markBlock(m_model, wall, false, QString());
        repaint(wall);
        send(initialSceneCommand(m_model.monitor.row, m_model.monitor.col));
    });
}

void WallOperations::powerOff()
{
    m_channels.writeToScreens(powerOffFrame(m_grid.selectedRange(), m_model.monitor.col));
}
