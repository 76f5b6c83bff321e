#pragma once

#include "config/runtime_model.h"
#include "wall/switching.h"

#include <QString>
#include <functional>

class CommandSenders;
class Prompter;
class SerialChannels;
class tpictureGrid;

// The switching operations of the wall grid outside scene design mode: each
// one updates the unit records, repaints the grid, builds the command list
// and switches on direct sending. In scene design mode the recording ones
// hand their values to the roaming-window recorder instead.
//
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
    void guarded(const std::function<void()> &operation);

    RuntimeModel &m_model;
    tpictureGrid &m_grid;
    CommandSenders &m_senders;
    SerialChannels &m_channels;
    Prompter &m_prompter;
    RoamingRecorder m_recorder;
};
