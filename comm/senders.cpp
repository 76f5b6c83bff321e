#include "comm/senders.h"

#include "comm/node_library.h"
#include "comm/protocol_driver.h"
#include "comm/serial_channels.h"
#include "comm/serial_line.h"
#include "config/app_error.h"
#include "config/prompter.h"

#include <utility>

CommandSenders::CommandSenders(QString appDir, SerialChannels &channels, Prompter &prompter,
                               QObject *parent)
    : QObject(parent), m_appDir(std::move(appDir)), m_channels(channels), m_prompter(prompter)
{
    m_pace.setSingleShot(true);
    m_pace.setTimerType(Qt::PreciseTimer);
    connect(&m_pace, &QTimer::timeout, this, &CommandSenders::paceTick);

    // nodeprep.so reports a bad hex pair through the owner list.
    m_buildOwner.setReporter([this](const QString &message) { m_prompter.information(message); });
}

CommandSenders::~CommandSenders() = default;

void CommandSenders::setInterval(int milliseconds)
{
    m_interval = qMax(0, milliseconds);
}

bool CommandSenders::isActive(QueueTimer timer) const
{
    return (timer == QueueTimer::Timer1 ? m_timer1 : m_timer3).on;
}

bool CommandSenders::buildCommandList(int kind, const QString &command)
{
    try {
        m_builtHead = NodeLibrary(m_appDir).build(kind, m_buildOwner, command);
        return true;
    } catch (const AppError &e) {
        m_prompter.information(e.text());
        return false;
    }
}

bool CommandSenders::interpretWithDriver(const QString &driverName, const QString &command,
                                         QString *reply)
{
    try {
        DriverResult result = ProtocolDriver(m_appDir).interpret(driverName, m_buildOwner, command);
        m_builtHead = result.head;
        if (reply)
            *reply = std::move(result.reply);
        return true;
    } catch (const AppError &e) {
        m_prompter.information(e.text());
        return false;
    }
}

void CommandSenders::enqueueBuiltList()
{
    while (m_builtHead) {
        const Tcommlinknode *node = m_builtHead;
        Tcommlinknode *copy =
            m_queueOwner.createNode(node->payload_type, nodePayload(node), node->kind);
        if (m_queueTail)
            m_queueTail->next = copy;
        else
            m_queueHead = copy;
        m_queueTail = copy;
        m_builtHead = node->next;
    }
}

void CommandSenders::startQueuedSending(QueueTimer timer)
{
    if (m_cursor || !m_queueHead)
        return;
    m_cursor = m_queueHead;
    switchOn(timer == QueueTimer::Timer1 ? m_timer1 : m_timer3);
}

void CommandSenders::startDirectSending()
{
    switchOn(m_timer4);
}

void CommandSenders::setMonitorHook(std::function<void(const QString &)> hook)
{
    m_monitorHook = std::move(hook);
}

void CommandSenders::logToMonitor(const QString &line) const
{
    if (m_monitorHook)
        m_monitorHook(line);
}

void CommandSenders::switchOn(SendTimer &t)
{
    if (t.on)
        return;
    t.on = true;
    t.due = Clock::now() + std::chrono::milliseconds(m_interval);
    schedule();
}

void CommandSenders::switchOnAgain(SendTimer &t)
{
    t.on = true;
    t.due = m_lastTick + std::chrono::milliseconds(m_interval);
}

CommandSenders::SendTimer *CommandSenders::nextTimer()
{
    SendTimer *next = nullptr;
    for (SendTimer *t : {&m_timer4, &m_timer1, &m_timer3}) {
        if (t->on && (!next || t->due < next->due))
            next = t;
    }
    return next;
}

CommandSenders::Clock::time_point CommandSenders::tickTime(const SendTimer &t) const
{
    return qMax(t.due, m_lastTick + std::chrono::milliseconds(m_interval));
}

void CommandSenders::schedule()
{
    const SendTimer *next = nextTimer();
    if (!next) {
        m_pace.stop();
        return;
    }
    // Rounded up: the timer counts whole milliseconds and must not fire
    // before the tick is due.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(tickTime(*next) - Clock::now());
    m_pace.start(int(qMax<qint64>(0, left.count())));
}

void CommandSenders::paceTick()
{
    SendTimer *t = nextTimer();
    if (!t)
        return;
    if (Clock::now() < tickTime(*t)) {
        schedule(); // woken early: wait for the rest
        return;
    }
    t->on = false;
    if (t == &m_timer4)
        directTick();
    else
        queueTick(*t);
    // The tick may have opened a message box, in which other ticks ran and
    // scheduled; scheduling again from the state now is harmless.
    schedule();
}

CommandSenders::Outcome CommandSenders::sendNode(const Tcommlinknode *node)
{
    Outcome outcome = Outcome::Dropped;
    if (SerialLine *line = m_channels.lineToWrite(node->kind)) {
        outcome = Outcome::Sent;
        try {
            line->write(nodePayload(node));
        } catch (const AppError &e) {
            // Any other failure of the write counts as sent.
            if (isSerialError(e, SerialErrorText::NotOpen))
                outcome = Outcome::NotOpen;
        }
    }
    // Taken after the write returned, so that the next write starts a full
    // interval after this one ended. A dropped node takes its tick too.
    m_lastTick = Clock::now();
    return outcome;
}

void CommandSenders::reportNotOpen()
{
    m_prompter.error(tr("串口没有打开！"));
}

void CommandSenders::directTick()
{
    const Tcommlinknode *node = m_builtHead;
    if (!node)
        return;
    if (sendNode(node) == Outcome::NotOpen) {
        // The head stays on the failed node until the next build replaces
        // the list; the message box may run a build, so the node is not
        // touched after it.
        reportNotOpen();
        return;
    }
    m_builtHead = node->next;
    if (m_builtHead)
        switchOnAgain(m_timer4);
}

void CommandSenders::queueTick(SendTimer &t)
{
    const Tcommlinknode *node = m_cursor;
    if (!node)
        return;
    // A line that is not open does not stop the queue: its nodes cannot be
    // delivered, but everything behind them for the other lines still has
    // to go out, and every later placement and recall too. The operator
    // hears of it once per run.
    if (sendNode(node) == Outcome::NotOpen && !m_queueNotOpenShown) {
        m_queueNotOpenShown = true;
        reportNotOpen();
    }
    // Read after the message: copies appended meanwhile hang off this node.
    m_cursor = node->next;
    if (m_cursor)
        switchOnAgain(t);
    else
        finishQueue();
}

void CommandSenders::finishQueue()
{
    // The built list is left alone: it may be a direct run in progress.
    m_queueOwner.freeAll();
    m_queueHead = m_queueTail = m_cursor = nullptr;
    m_queueNotOpenShown = false;
}
