#pragma once

#include "comm/command_list.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>

class Prompter;
class SerialChannels;

// The built list, the send queue and the three send timers of the main
// window. Timer4 sends the built list directly; Timer1 and Timer3 send the
// queue of copies. One node per tick, the interval being command_delay;
// node kinds 0/1/2 go to the screens', AV and VGA lines, other kinds and
// kinds without a line are dropped silently. A node for a line whose device
// went away first tries to open the line again (see SerialChannels).
//
// One precise timer paces all three: a tick comes at the earliest one
// command_delay after the previous tick of any of them (measured on the
// monotonic clock after its write returned), so two writes on the wire are
// never closer than that. A late tick makes the rest of the run late; it is
// never made up by sending sooner. When two are on, they take turns.
class CommandSenders : public QObject
{
    Q_OBJECT

public:
    enum class QueueTimer { Timer1, Timer3 };

    // appDir: where nodeprep.so and the protocol drivers live. The channels
    // and the prompter must outlive this object.
    CommandSenders(QString appDir, SerialChannels &channels, Prompter &prompter,
                   QObject *parent = nullptr);
    ~CommandSenders() override;

    // command_delay in milliseconds (100 until applied); negative counts
    // as 0. Takes effect from the next tick that is scheduled.
    void setInterval(int milliseconds);
    int interval() const { return m_interval; }

    // build command list: nodeprep.so turns the command string into the
    // new built list (kind 11 in this program). On failure (library
    // missing, no export, other interface version) the message is shown
    // and the previous built list stays; returns false.
    bool buildCommandList(int kind, const QString &command);

    // The protocol driver <name>.so turns the command string into the new
    // built list; its reply text goes to *reply. On failure the message is
    // shown, the previous built list stays and false is returned.
    bool interpretWithDriver(const QString &driverName, const QString &command,
                             QString *reply = nullptr);

    // enqueue built list: copies every node of the built list onto the end
    // of the send queue; the built list head ends empty.
    void enqueueBuiltList();
    // queued sending: starts the timer unless a run is in progress.
    void startQueuedSending(QueueTimer timer);
    // direct sending: switches Timer4 on (no restart when already on).
    void startDirectSending();

    // Lines for the serial monitor: callers log the command string or the
    // driver's reply after a build; the hook (set by the main window while
    // the monitor is open) receives them.
    void setMonitorHook(std::function<void(const QString &)> hook);
    void logToMonitor(const QString &line) const;

    // For callers that assemble lists themselves, and for inspection.
    CommandNodeOwner &buildOwner() { return m_buildOwner; }
    Tcommlinknode *builtHead() const { return m_builtHead; }
    void setBuiltHead(Tcommlinknode *head) { m_builtHead = head; }
    Tcommlinknode *queueHead() const { return m_queueHead; }
    Tcommlinknode *sendCursor() const { return m_cursor; }
    int queuedCopies() const { return m_queueOwner.nodeCount(); }
    bool isActive(QueueTimer timer) const;
    bool isDirectActive() const { return m_timer4.on; }

private:
    using Clock = std::chrono::steady_clock;
    // Timer1, Timer3 or Timer4: switched on, and not to tick before `due`.
    struct SendTimer
    {
        bool on = false;
        Clock::time_point due;
    };
    enum class Outcome { Sent, Dropped, NotOpen };

    void switchOn(SendTimer &t);
    void switchOnAgain(SendTimer &t);
    // The timer that ticks next (earliest due first), nullptr when all off.
    SendTimer *nextTimer();
    Clock::time_point tickTime(const SendTimer &t) const;
    void schedule();
    void paceTick();
    void directTick();
    void queueTick(SendTimer &t);
    void finishQueue();
    Outcome sendNode(const Tcommlinknode *node);
    void reportNotOpen();

    QString m_appDir;
    SerialChannels &m_channels;
    Prompter &m_prompter;
    int m_interval = 100;

    CommandNodeOwner m_buildOwner;
    Tcommlinknode *m_builtHead = nullptr;

    CommandNodeOwner m_queueOwner;
    Tcommlinknode *m_queueHead = nullptr;
    Tcommlinknode *m_queueTail = nullptr;
    Tcommlinknode *m_cursor = nullptr;
    // The not-open message of the queue is shown once per run.
    bool m_queueNotOpenShown = false;

    SendTimer m_timer1;
    SendTimer m_timer3;
    SendTimer m_timer4;
    QTimer m_pace;
    // When the last tick that took a node ended; the next one waits a
    // command_delay from here.
    Clock::time_point m_lastTick;

    std::function<void(const QString &)> m_monitorHook;
};
