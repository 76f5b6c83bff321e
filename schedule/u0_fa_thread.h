#pragma once

#include "scenes/scene_table.h"
#include "schedule/day_list.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <functional>

class Clock;
class Prompter;

// What the scheduler calls out to; each may be left empty.
struct SchedulerHooks
{
    // The scheduled recall of a scene element ("方案001"); throws AppError
    // when the scene cannot be recalled.
    std::function<void(const QString &key)> recall;
    // True while the operator designs a scene: a due recall waits until the
    // design is saved or cancelled, so that nothing recorded is replaced.
    std::function<bool()> designing;
    // A line for the operator that needs no answer (status bar, monitor).
    std::function<void(const QString &text)> notice;
};

// The weekly schedule of scenes: each enabled scene is recalled once on its
// weekday, at the first check after its start time. Today's scenes wait in
// the day list; the earliest one not yet passed is pending, and a check
// once a second on the GUI thread runs it when it has fallen due.
//
// The timer is created and runs on the GUI thread. No worker thread is
// involved: a QTimer fires in the thread its object lives in, and the main
// window makes the scheduler on the GUI thread, so the timer is simply
// started here. A thread whose only job would be to ask the GUI thread to
// create this timer and then end adds nothing with Qt; the checks run once
// a second on the GUI thread from start to stop all the same.
//
// Every reading of the time goes through the clock. The scene table is the
// main window's; the scheduler only reads it.
class Scheduler : public QObject
{
    Q_OBJECT
public:
    static constexpr int TickInterval = 1000; // milliseconds

    Scheduler(Clock &clock, const QVector<TFA> &sceneTable, Prompter &prompter,
              SchedulerHooks hooks, QObject *parent = nullptr);

    // schedule_refresh, then the check every second.
    void start();
    void stop();
    bool isRunning() const { return m_timer.isActive(); }

    // Rebuilds today's list from the scene table and finds the pending
    // entry from now on; a recall held back by scene design stays pending
    // while its scene is still scheduled at that time.
    void schedule_refresh();
    // The check of the timer.
    void schedule_tick();
    // The first entry of today's list at or after the current time.
    bool next_autofa(QString &key, QTime &time) const;

    int cur_weekday() const { return m_cur_weekday; }
    QString next_fa_name() const { return m_next_fa_name; }
    QTime next_fa_time() const { return m_next_fa_time; }
    bool nothing_due() const { return m_nothing_due; }
    bool fired() const { return m_fired; }
    const DayList &dayList() const { return m_dayList; }

private:
    void rebuild(int weekday);
    void choosePending(const QTime &from);
    void newDay(const QDateTime &now);
    void runIfDue(const QDateTime &now, bool dayEnded);
    void recallPending();
    // Tells the operator that a recall held back by scene design will not run.
    void giveUpHeld();
    QString sceneLabel(const QString &key) const;

    Clock &m_clock;
    const QVector<TFA> &m_sceneTable;
    Prompter &m_prompter;
    SchedulerHooks m_hooks;
    QTimer m_timer;

    DayList m_dayList;
    int m_cur_weekday = 0;
    QString m_next_fa_name;
    QTime m_next_fa_time;
    bool m_nothing_due = true;
    // Set while the pending entry runs; a new pending entry starts clear.
    bool m_fired = false;
    // A tick is running (it may show a message box that lets timers fire).
    bool m_busy = false;
    // The pending entry fell due during scene design and waits for its end.
    bool m_heldBack = false;
    QDateTime m_lastCheck;
    // The error that ended the last tick early, shown once however often
    // it repeats; cleared by a tick that ends normally.
    QString m_tickError;
    // Told during this tick, shown once the tick has finished.
    QStringList m_errors;
    QStringList m_information;
};
