#pragma once

#include "comm/serial_line.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <memory>

class Prompter;
struct Tmonitor;

// What opening the channels tells the window being created.
struct SerialOpenResult
{
    // Text of status-bar panel 2; empty when creation is abandoned.
    QString statusText;
    // False after "串口COM<n>没有打开！": the rest of the window's creation
    // (status text, scheduler) is skipped.
    bool creationMayContinue = true;
};

// The three serial objects of the main window (MSComm1..3) and which of
// them reaches the screens, the AV matrix and the VGA matrix.
//
// A line whose device went away (an adapter pulled) is reported once and
// then opened again by itself, with its own port and settings, as soon as
// the device is back at the same path: at the next write for it, and by a
// quiet retry every few seconds. Attempts that fail say nothing; the one
// that succeeds is reported once (lineRestored, statusTextChanged). A line
// closed on purpose, or one that could not be opened at start-up, is left
// alone.
class SerialChannels : public QObject
{
    Q_OBJECT

public:
    explicit SerialChannels(QObject *parent = nullptr);
    ~SerialChannels() override; // closes the ports with their lines

    // Fills the three slots from the wall group, shares ports, assigns the
    // channel of each kind, writes the line settings and configures and
    // opens every enabled slot with a port above 0, reporting failures
    // through the prompter. Replaces lines of an earlier call. The prompter
    // must outlive this object: it also reports a device lost later.
    SerialOpenResult open(const Tmonitor &monitor, SerialLineFactory &factory, Prompter &prompter);

    // MSComm1..3 (slot 1..3); nullptr before open().
    SerialLine *slotLine(int slot) const;
    // Line of a node kind (0 screens, 1 AV, 2 VGA); nullptr for other kinds
    // and for a kind no enabled slot reaches (the wall group is disabled).
    SerialLine *channelForKind(int kind) const;
    SerialLine *screenChannel() const { return channelForKind(0); }
    SerialLine *avChannel() const { return channelForKind(1); }
    SerialLine *vgaChannel() const { return channelForKind(2); }

    // The line of a kind for a write: as channelForKind, but a line whose
    // device went away is first tried again (quietly) so that the write
    // reaches the device when it is back.
    SerialLine *lineToWrite(int kind);

    // How often lines whose device went away are tried again, in
    // milliseconds (3000 unless set). Takes effect at once.
    void setRetryInterval(int milliseconds);
    int retryInterval() const { return m_retry.interval(); }

    // "屏幕:COM1打开 AV矩阵:COM2打开 VGA矩阵:COM2不存在" from the current
    // open states.
    QString statusText() const;

    // Writes a frame at once to the screens' line (power off). A line that
    // is not open (or missing) gives "串口COM<screen_port>没有打开！" with
    // the caption "幕墙控制系统"; other write failures are ignored.
    // Returns whether the bytes were handed to the line.
    bool writeToScreens(const QByteArray &bytes);

    // Screen settings: closes the screens' line, renumbers it and opens it
    // again, reporting an open failure as at start-up. False when the line
    // could not be opened (it stays closed); true when it is open, when the
    // port is 0 (never opened) and when no line reaches the screens.
    bool reopenScreenChannel(int port);

signals:
    // The status text changed after open() (a device went away, the
    // screens' line was reopened).
    void statusTextChanged(const QString &text);
    // A line whose device went away has been opened again; the text names
    // the port and the device (for the serial monitor).
    void lineRestored(const QString &message);

private:
    // Reports one configure/open failure; false when creation must stop.
    bool reportFailure(const AppError &error, int port);
    void onLineLost(int index, const QString &message);
    // Opens the lost line of a slot index again; false (quietly) when its
    // device is still away.
    bool tryReopen(int index);
    void retryLostLines();
    void forgetLoss(int index);

    std::array<std::unique_ptr<SerialLine>, 3> m_lines;
    // Channel of kind 0 (screens), 1 (AV), 2 (VGA) as a slot index, -1 none.
    std::array<int, 3> m_channelSlot{-1, -1, -1};
    std::array<int, 3> m_kindPort{0, 0, 0}; // screen_port, av_port, vga_port
    Prompter *m_prompter = nullptr;
    // Slots whose device went away and that are to be opened again.
    std::array<bool, 3> m_lost{false, false, false};
    QTimer m_retry; // runs while a slot is lost
};
