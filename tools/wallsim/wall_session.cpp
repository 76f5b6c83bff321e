/*
 * Connects the wall model to its serial lines. The constructor makes one Line per distinct COM
 * port in the configuration, merging the roles of kinds that share a port. Bytes from a
 * pseudo-terminal, or from feed() in tests, pass through that line's decoder, and handle() logs
 * each decoded event along with the model's notes on it. A single-shot quiet timer per line runs
 * while the decoder holds an incomplete message; when it fires, flush() makes the decoder settle.
 * Until openLinks() succeeds, linkPath() and slavePath() return empty strings.
 */
#include "tools/wallsim/wall_session.h"

#include "tools/wallsim/event_text.h"
#include "tools/wallsim/pty_line.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>

namespace {
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(WallsimSession)
};
} // namespace

namespace wallsim {

WallSession::WallSession(WallConfig config, QObject *parent)
    : QObject(parent), m_model(std::move(config))
{
    const WallConfig &c = m_model.config();
    // Creates the Line on first use, so kinds configured on the same COM number share one decoder,
    // one timer and one set of roles. The timer is parented to the session.
    auto lineFor = [this](int com) -> Line & {
        auto &slot = m_lines[com];
        if (!slot) {
            slot = std::make_shared<Line>();
            slot->quiet = new QTimer(this);
            slot->quiet->setSingleShot(true);
            slot->quiet->setInterval(QuietMs);
            // The lambda captures only the port number, and flush() looks the line up again by
            // that key.
            connect(slot->quiet, &QTimer::timeout, this, [this, com] { flush(com); });
        }
        return *slot;
    };
    // Port 0 is never opened by the console.
    if (c.screenCom > 0)
        lineFor(c.screenCom).roles.screens = true;
    // A matrix gets a role only when it is present and has a nonzero port, so roles(com) stays all
    // false for ports nobody uses.
    if (c.av.present && c.av.com > 0)
        lineFor(c.av.com).roles.av = true;
    if (c.vga.present && c.vga.com > 0)
        lineFor(c.vga.com).roles.vga = true;
}

WallSession::~WallSession() = default;

LineRoles WallSession::roles(int com) const
{
    const auto it = m_lines.find(com);
    return it == m_lines.end() ? LineRoles{} : (*it)->roles;
}

QString WallSession::rolesText(int com) const
{
    const LineRoles r = roles(com);
    QStringList parts;
    if (r.screens)
        parts << Tr::tr("屏幕");
    if (r.av)
        parts << Tr::tr("AV矩阵");
    if (r.vga)
        parts << Tr::tr("VGA矩阵");
    return parts.join(QLatin1Char('+'));
}

void WallSession::openLinks(const QString &folder)
{
    // If creating a PtyLine throws, every PtyLine already made is deleted and its pointer cleared
    // before rethrowing, so linkPath() and slavePath() return empty for all ports.
    try {
        for (auto it = m_lines.begin(); it != m_lines.end(); ++it) {
            const int com = it.key();
            auto *pty =
                new PtyLine(com, QDir(folder).filePath(QStringLiteral("COM%1").arg(com)), this);
            (*it)->pty = pty;
            // The received signal carries its own port number, which feed() uses. Line failures
            // are logged as simulator notes with an empty port.
            connect(pty, &PtyLine::received, this,
                    [this](int port, const QByteArray &bytes) { feed(port, bytes); });
            connect(pty, &PtyLine::failed, this, [this, com](int, const QString &text) {
                note(Note::Error, QStringLiteral("ERROR COM%1 line-failed").arg(com), text);
            });
        }
    } catch (...) {
        for (auto &line : m_lines) {
            delete line->pty;
            line->pty = nullptr;
        }
        throw;
    }
}

QString WallSession::linkPath(int com) const
{
    const auto it = m_lines.find(com);
    return it != m_lines.end() && (*it)->pty ? (*it)->pty->linkPath() : QString();
}

QString WallSession::slavePath(int com) const
{
    const auto it = m_lines.find(com);
    return it != m_lines.end() && (*it)->pty ? (*it)->pty->slavePath() : QString();
}

void WallSession::feed(int com, QByteArrayView bytes)
{
    const auto it = m_lines.find(com);
    if (it == m_lines.end())
        return;
    Line &line = **it;
    // The decoder hands back only complete events. While it still holds part of a message, each
    // new chunk restarts the timer, so a split message is forced out only after QuietMs (300 ms)
    // without bytes.
    handle(com, line.decoder.feed(bytes));
    if (line.decoder.hasPending())
        line.quiet->start();
    else
        line.quiet->stop();
}

void WallSession::flush(int com)
{
    const auto it = m_lines.find(com);
    if (it == m_lines.end())
        return;
    (*it)->quiet->stop();
    handle(com, (*it)->decoder.finish());
}

void WallSession::flushAll()
{
    for (int com : m_lines.keys())
        flush(com);
}

void WallSession::handle(int com, const QVector<DecodedEvent> &events)
{
    if (events.isEmpty())
        return;
    const QString port = QStringLiteral("COM%1").arg(com);
    const LineRoles roles = this->roles(com);
    bool changed = false;
    for (const DecodedEvent &e : events) {
        // An event's own log entry and every note the model derives from it share one timestamp.
        const QDateTime now = QDateTime::currentDateTime();
        emit logged(LogEntry{now, port, isErrorEvent(e) ? Note::Error : Note::Info,
                             eventMachineLine(e, port), eventText(e)});
        for (const Note &n : m_model.apply(e, roles)) {
            // Notes starting with PENDING or APPLY count as changes whatever their level, because
            // they change which screens show pending frames.
            changed = changed || n.level == Note::Change
                      || n.machine.startsWith(QLatin1String("PENDING"))
                      || n.machine.startsWith(QLatin1String("APPLY"));
            emit logged(LogEntry{now, port, n.level, n.machine, n.text});
        }
    }
    // Emitted at most once per batch of events, and not at all when no note marked a change.
    if (changed)
        emit modelChanged();
}

void WallSession::powerOnAll()
{
    const QVector<Note> notes = m_model.powerOnAll();
    for (const Note &n : notes)
        emit logged(LogEntry{QDateTime::currentDateTime(), QString(), n.level, n.machine, n.text});
    if (!notes.isEmpty())
        emit modelChanged();
}

void WallSession::note(Note::Level level, const QString &machine, const QString &text)
{
    emit logged(LogEntry{QDateTime::currentDateTime(), QString(), level, machine, text});
}

} // namespace wallsim
