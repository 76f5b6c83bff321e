// The main window's entries in the activity log (wall operations, scene
// recalls, log-ins and settings dialogs), its viewer and the HTTP API.
#include "app/U1_main.h"
#include "app/remote_bridge.h"

#include "comm/senders.h"
#include "comm/serial_channels.h"
#include "comm/serial_line.h"
#include "config/app_error.h"
#include "config/prompter.h"
#include "remote/activity_log.h"
#include "remote/activity_viewer.h"
#include "remote/remote_config.h"
#include "remote/remote_module.h"
#include "scenes/scene_recall.h"
#include "wall/wall_operations.h"

#include <QCryptographicHash>
#include <QFile>

namespace {

// Hashes the file's whole content with SHA-256. A file that cannot be opened gives an empty array,
// so a file missing both before and after a change compares as equal.
QByteArray fileDigest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

} // namespace

QString TF1_main::actor() const
{
    // A non-empty m_actor takes precedence over the logged-in session's user name.
    return m_actor.isEmpty() ? m_session.userName : m_actor;
}

// Fills the entry's author from actor() and, failing that, from "-", then writes the entry. A
// successful write clears m_activityErrorShown, so the next failure after a recovery is reported
// again.
void TF1_main::recordActivity(ActivityEntry entry)
{
    if (entry.who.isEmpty())
        entry.who = actor();
    if (entry.who.isEmpty()) // nobody logged in yet: still an entry, never lost
        entry.who = QStringLiteral("-");
    if (m_activityLog->write(entry)) {
        m_activityErrorShown = false;
        return;
    }
    // Once until the log can be written again: the operator goes on working.
    if (m_activityErrorShown)
        return;
    m_activityErrorShown = true;
    // Index 3 is the last of the four status panels that buildStatusBar creates.
    setStatusText(3, m_activityLog->lastError());
    m_senders->logToMonitor(m_activityLog->lastError());
}

void TF1_main::recordWallActivity(const WallActivity &activity)
{
    const int columns = m_model.monitor.col;
    *m_lastWallActivity = activity;
    ActivityEntry entry;
    entry.op = QString::fromLatin1(activity.op);
    // Cells are numbered from 1, row by row. For example, with 4 columns, top 1 and left 2 give
    // 1*4+2+1 = 7; bottom 2 and right 3 give 2*4+3+1 = 12.
    entry.first = activity.range.top * columns + activity.range.left + 1;
    entry.last = activity.range.bottom * columns + activity.range.right + 1;
    // VGA matrices by their button number, 1 and 2, as the API names them.
    entry.matrix = activity.matrix >= FirstVgaMatrix ? activity.matrix - FirstVgaMatrix + 1
                                                     : activity.matrix;
    entry.input = activity.input;
    entry.detail = activity.detail;
    entry.outcome = activity.outcome;
    entry.reason = activity.reason;
    recordActivity(entry);
}

void TF1_main::clearLastWallActivity()
{
    *m_lastWallActivity = WallActivity{};
}

void TF1_main::recordLogin(const QString &userName, LoginResult result)
{
    ActivityEntry entry;
    // A blank name is logged as "?", which keeps it apart from "-", the entry recorded when nobody
    // is logged in.
    entry.who = userName.isEmpty() ? QStringLiteral("?") : userName;
    entry.op = QStringLiteral("login");
    // Every result other than Accepted is logged as "refused". A reason is set only for
    // UnknownUser and WrongPassword.
    entry.outcome = result == LoginResult::Accepted ? QStringLiteral("ok") : QStringLiteral("refused");
    if (result == LoginResult::UnknownUser)
        entry.reason = tr("用户名不存在!");
    else if (result == LoginResult::WrongPassword)
        entry.reason = tr("密码错误!");
    recordActivity(entry);
}

// Returns true whenever dropFromList does not throw, even when the screen line is closed; that
// case is logged as "line not open". On AppError the text goes to *refusal when one is given, or
// to an error box otherwise.
bool TF1_main::recallFromList(const QString &itemText, QString *refusal)
{
    ActivityEntry entry;
    entry.op = QStringLiteral("recall");
    // The first three characters of the item's text are logged as the scene.
    entry.scene = itemText.left(3);
    try {
        m_sceneRecall->dropFromList(itemText);
        const SerialLine *screens = m_channels->screenChannel();
        // A missing screen channel counts the same as a closed one.
        entry.outcome = screens && screens->isOpen() ? QStringLiteral("sent")
                                                      : QStringLiteral("line not open");
        if (entry.outcome != QLatin1String("sent"))
            entry.reason = tr("屏幕串口没有打开");
        recordActivity(entry);
        return true;
    } catch (const AppError &e) {
        entry.outcome = QStringLiteral("refused");
        entry.reason = e.text();
        recordActivity(entry);
        if (refusal)
            *refusal = e.text();
        else
            m_prompter.message(e.text(), QString(), Prompter::Icon::Error);
        return false;
    }
}

// Compares the digest of cfg_ch.xml before and after run(); equal digests are logged as
// "unchanged". Only this one file is compared. If run() throws, no entry is written.
void TF1_main::recordSettings(const QString &dialog, const std::function<void()> &run)
{
    const QString path = m_appDir + QStringLiteral("cfg_ch.xml");
    const QByteArray before = fileDigest(path);
    run();
    ActivityEntry entry;
    entry.op = QStringLiteral("settings");
    entry.detail = dialog;
    entry.outcome = fileDigest(path) == before ? QStringLiteral("unchanged") : QStringLiteral("saved");
    recordActivity(entry);
}

void TF1_main::activityLogClick()
{
    // The viewer lives on the stack and is shown through m_runModal, so it is destroyed when this
    // method returns.
    ActivityViewer viewer(m_appDir, m_prompter, this);
    m_runModal(viewer);
}

RemoteService *TF1_main::remoteServer() const
{
    // Null until startRemote has both opened the module and started its service.
    return m_remote ? &m_remote->service() : nullptr;
}

void TF1_main::startRemote()
{
    // A running server makes repeated calls do nothing.
    if (m_remote)
        return;
    const RemoteConfig config = RemoteConfig::read(m_appDir);
    // An unconfigured remote section is silent: no warning is shown.
    if (!config.configured)
        return;
    QString problem = config.problem;
    if (config.enabled) {
        // The bridge is made before the module, which is given a reference to it. A failed start
        // leaves this bridge in place; the next call replaces it.
        m_remoteBridge = std::make_unique<RemoteBridge>(*this);
        // The server and the network libraries it needs are loaded only now.
        auto module = RemoteModule::open(m_appDir, *m_remoteBridge, config.token, &problem);
        if (module && module->service().start(config.address, config.port, &problem)) {
            // m_remote is set only after a successful start, so a failed attempt can be retried.
            m_remote = std::move(module);
            m_senders->logToMonitor(tr("远程控制在 %1:%2 上")
                                        .arg(m_remote->service().address())
                                        .arg(m_remote->service().port()));
            return;
        }
    }
    // Reached when remote control is disabled or opening or starting failed. The warning shows
    // config.problem as read, or the problem reported by the failed step.
    m_prompter.message(problem, tr("远程控制"), Prompter::Icon::Warning);
}
