#include "schedule/u0_fa_thread.h"

#include "config/app_error.h"
#include "config/clock.h"
#include "config/prompter.h"

#include <QScopedValueRollback>
#include <utility>

namespace {

// A weekday change at most this long after the previous check is the clock
// running across midnight, not a clock that was set or a machine that woke.
constexpr qint64 MidnightCrossingSeconds = 60;

} // namespace

Scheduler::Scheduler(Clock &clock, const QVector<TFA> &sceneTable, Prompter &prompter,
                     SchedulerHooks hooks, QObject *parent)
    : QObject(parent), m_clock(clock), m_sceneTable(sceneTable), m_prompter(prompter),
      m_hooks(std::move(hooks))
{
    m_timer.setInterval(TickInterval);
    connect(&m_timer, &QTimer::timeout, this, &Scheduler::schedule_tick);
}

void Scheduler::start()
{
    schedule_refresh();
    m_timer.start();
}

void Scheduler::stop()
{
    m_timer.stop();
}

void Scheduler::rebuild(int weekday)
{
    // The day of a held recall is over: it was promised for the end of the
    // design, so say that it will not come.
    if (m_heldBack && weekday != m_cur_weekday)
        giveUpHeld();
    m_cur_weekday = weekday;
    m_dayList.daylist_init(m_sceneTable, weekday);
}

void Scheduler::choosePending(const QTime &from)
{
    const std::optional<TautoLinkNode> node = m_dayList.firstFrom(from);
    m_nothing_due = !node;
    if (node) {
        m_next_fa_name = node->fa_key;
        m_next_fa_time = node->fa_time;
    }
    // A flag left set by the entry before would keep this one from running
    // when it falls due within one check of that one.
    m_fired = false;
    m_heldBack = false;
}

bool Scheduler::next_autofa(QString &key, QTime &time) const
{
    key.clear();
    const QDateTime now = m_clock.now();
    if (now.date().dayOfWeek() != m_dayList.weekday())
        return false;
    const std::optional<TautoLinkNode> node = m_dayList.firstFrom(now.time());
    if (!node)
        return false;
    key = node->fa_key;
    time = node->fa_time;
    return true;
}

void Scheduler::schedule_refresh()
{
    const QDateTime now = m_clock.now();
    const int weekday = now.date().dayOfWeek();
    const bool held = m_heldBack && weekday == m_cur_weekday;
    const QString heldKey = m_next_fa_name;
    const QTime heldTime = m_next_fa_time;

    rebuild(weekday);
    choosePending(now.time());
    m_lastCheck = now;
    if (!held)
        return;
    for (const TautoLinkNode &node : m_dayList.nodes()) {
        if (node.fa_key == heldKey && node.fa_time == heldTime) {
            m_next_fa_name = heldKey;
            m_next_fa_time = heldTime;
            m_nothing_due = false;
            m_heldBack = true;
            return;
        }
    }
}

void Scheduler::schedule_tick()
{
    if (m_busy)
        return;
    {
        // Cleared however the tick ends: an error never stops the schedule.
        const QScopedValueRollback<bool> busy(m_busy, true);
        const QDateTime now = m_clock.now();
        QString error;
        try {
            if (now.date().dayOfWeek() != m_cur_weekday)
                newDay(now);
            runIfDue(now, false);
        } catch (const AppError &e) {
            error = e.text();
        } catch (const std::exception &e) {
            error = QString::fromLocal8Bit(e.what());
        }
        m_lastCheck = now;
        // The same failure every second is one message, not a pile of them.
        if (!error.isEmpty() && error != m_tickError)
            m_errors << error;
        m_tickError = error;
    }
    // Shown after the tick: a message box waiting for the operator lets the
    // next checks run meanwhile.
    const QStringList errors = std::exchange(m_errors, {});
    const QStringList information = std::exchange(m_information, {});
    for (const QString &text : errors)
        m_prompter.message(text, tr("幕墙控制系统"), Prompter::Icon::Error);
    for (const QString &text : information)
        m_prompter.message(text, tr("幕墙控制系统"), Prompter::Icon::Information);
}

void Scheduler::newDay(const QDateTime &now)
{
    const bool crossing = m_lastCheck.isValid() && m_lastCheck.date().addDays(1) == now.date()
                          && m_lastCheck.secsTo(now) <= MidnightCrossingSeconds;
    // The day just ended: an entry of its last moments is due now.
    if (crossing)
        runIfDue(now, true);
    rebuild(now.date().dayOfWeek());
    // Across midnight the new day is watched from its start, so that an
    // entry at 00:00:00 runs; after a jump of the clock, from now on.
    choosePending(crossing ? QTime(0, 0) : now.time());
}

void Scheduler::runIfDue(const QDateTime &now, bool dayEnded)
{
    if (m_nothing_due)
        return;
    if (!dayEnded) {
        if (now.time() < m_next_fa_time)
            m_fired = false;
        if (now.time() <= m_next_fa_time)
            return;
    }
    if (m_fired)
        return;
    if (m_hooks.designing && m_hooks.designing()) {
        if (!m_heldBack) {
            m_heldBack = true;
            const QString text =
                tr("定时场景 %1（%2）已到时间，正在进行场景设计，暂不调用；"
                   "保存或取消场景设计后立即调用。")
                    .arg(sceneLabel(m_next_fa_name), m_next_fa_time.toString(QStringLiteral("hh:mm:ss")));
            m_information << text;
            if (m_hooks.notice)
                m_hooks.notice(text);
        }
        return;
    }
    recallPending();
    // Searched from the time after the recall: entries that passed
    // meanwhile, and others of the same time, are passed over.
    if (!dayEnded)
        choosePending(m_clock.now().time());
}

void Scheduler::recallPending()
{
    m_fired = true;
    m_heldBack = false;
    const QString key = m_next_fa_name;
    QString failure;
    try {
        if (m_hooks.recall)
            m_hooks.recall(key);
    } catch (const AppError &e) {
        failure = e.text();
    } catch (const std::exception &e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    const QString when = m_clock.now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!failure.isEmpty())
        m_errors << failure;
    if (m_hooks.notice)
        m_hooks.notice(failure.isEmpty()
                           ? tr("%1 定时调用场景 %2").arg(when, sceneLabel(key))
                           : tr("%1 定时调用场景 %2 失败").arg(when, sceneLabel(key)));
}

void Scheduler::giveUpHeld()
{
    m_heldBack = false;
    const QString text = tr("定时场景 %1（%2）未调用：场景设计到当天结束仍未保存或取消。")
                             .arg(sceneLabel(m_next_fa_name),
                                  m_next_fa_time.toString(QStringLiteral("hh:mm:ss")));
    m_information << text;
    if (m_hooks.notice)
        m_hooks.notice(text);
}

QString Scheduler::sceneLabel(const QString &key) const
{
    for (const TFA &entry : m_sceneTable)
        if (QStringLiteral("方案") + entry.fa_no == key)
            return sceneListText(entry);
    return key;
}
