#pragma once

#include "config/runtime_model.h"
#include "wall/switching.h"

#include <QString>
#include <functional>

class CommandSenders;
class SerialChannels;
class Prompter;
class tpictureGrid;

// The switching operations of the wall grid outside scene design mode: each
// one updates the unit records, repaints the grid, builds the command list
// and switches on direct sending. In scene design mode the recording ones
// hand their values to the roaming-window recorder instead.
//
// What one operation did, for the activity log. `outcome` is "sent",
// "recorded" (scene design), "refused" (with the reason the operator read)
// or "line not open" (naming the lines that were not).
struct WallActivity
{
    const char *op = "";
    GridRange range;
    int matrix = 0;
    int input = 0;
    QString detail;
    QString outcome;
    QString reason;
};

// Every operation acts on the grid's selected range (the initial scene on
// the whole wall). Errors an operation meets are reported through the
// prompter; the operation then changes nothing more.
class WallOperations
{
public:
    // Records an operation as a roaming window over the range:
    // (range, multi, source, matrix_in).
    using RoamingRecorder = std::function<void(const GridRange &, int, int, int)>;

    WallOperations(RuntimeModel &model, tpictureGrid &grid, CommandSenders &senders,
                   SerialChannels &channels, Prompter &prompter);

    void setRoamingRecorder(RoamingRecorder recorder) { m_recorder = std::move(recorder); }
    // Told once at the end of every operation, whatever its outcome.
    void setActivityReporter(std::function<void(const WallActivity &)> reporter)
    {
        m_reporter = std::move(reporter);
    }

    // An entry of the AV or VGA source list dropped on the grid. The matrix
    // is the model's current source code (AV) or selected VGA matrix.
    void sourceDrop(MatrixKind kind, const QString &itemText);
    // "拼接" (splice = true) and "分解".
    void spliceOrSplit(bool splice);
    // An item of the source menu "信源".
    void sourceMenu(const ScreenInput &input);
    // A button of "分配器拼接".
    void distributor(const ScreenInput &input);
    // Blanking "开" (on = true) / "关".
    void blanking(bool on);
    // "刷新" with the texts of the four border fields.
    void borderRefresh(const QString &top, const QString &bottom, const QString &left,
                       const QString &right);
    void vgaAutoAdjust();
    void initialScene();
    // "关机": written straight to the screens' line, in any mode.
    void powerOff();

private:
    void send(const QString &command);
    void repaint(const GridRange &range);
    bool record(int multi, int source, int matrixIn);
    // Runs one operation on `range`, catching its error, and reports it.
    void run(const char *op, const GridRange &range, const std::function<void()> &operation);
    // "line not open" when one of the lines of these kinds is not open.
    void checkLines(std::initializer_list<int> kinds);
    // The operation does nothing while a scene is designed.
    void notInDesign();

    RuntimeModel &m_model;
    tpictureGrid &m_grid;
    CommandSenders &m_senders;
    SerialChannels &m_channels;
    Prompter &m_prompter;
    RoamingRecorder m_recorder;
    std::function<void(const WallActivity &)> m_reporter;
    WallActivity m_activity; // of the operation under way
};
