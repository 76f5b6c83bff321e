/*
 * Runs the simulator without a window. Each log entry of the session becomes one line on standard
 * output. Commands come in as lines on standard input, read whenever the socket notifier reports
 * data. Bytes that arrive split across reads are kept in m_pendingInput until a newline completes
 * a command.
 */
#include "tools/wallsim/headless_runner.h"

#include "tools/wallsim/wall_session.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace wallsim {

void writeLine(const QString &line)
{
    // Converts the line to UTF-8 and adds the newline; the flush lets a script reading through a
    // pipe see each line at once.
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

HeadlessRunner::HeadlessRunner(WallSession &session, QObject *parent)
    : QObject(parent), m_session(session)
{
    connect(&session, &WallSession::logged, this, &HeadlessRunner::print);
    m_stdin = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(m_stdin, &QSocketNotifier::activated, this, &HeadlessRunner::readCommands);
}

void HeadlessRunner::announce()
{
    // Config warnings come first, then a single READY line that lists each port with its link
    // path.
    for (const QString &w : m_session.config().warnings)
        writeLine(QStringLiteral("WARN config ") + w);
    QString line = QStringLiteral("READY");
    for (int com : m_session.ports())
        line += QStringLiteral(" COM%1=%2").arg(com).arg(m_session.linkPath(com));
    writeLine(line);
}

void HeadlessRunner::printState()
{
    m_session.flushAll();
    for (const QString &l : m_session.model().stateLines())
        writeLine(l);
}

void HeadlessRunner::print(const LogEntry &entry)
{
    // An entry without a machine line is printed as NOTE plus its operator text, so every entry
    // yields exactly one line.
    writeLine(entry.machine.isEmpty() ? QStringLiteral("NOTE ") + entry.text : entry.machine);
}

void HeadlessRunner::readCommands()
{
    char buffer[512];
    // One read can hold part of a line or several lines.
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) {
        // An interrupted or empty read is left for the notifier's next activation.
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            return;
        // End of input: the commands are optional, keep running.
        m_stdin->setEnabled(false);
        return;
    }
    // Reads of "sta" and then "te\nflu" run state once and keep "flu" pending; a last command
    // without a newline stays pending.
    m_pendingInput.append(buffer, int(n));
    qsizetype eol;
    while ((eol = m_pendingInput.indexOf('\n')) >= 0) {
        // Trimming accepts "state\r" and padded lines; blank lines are skipped silently.
        const QByteArray command = m_pendingInput.left(eol).trimmed();
        m_pendingInput.remove(0, eol + 1);
        if (command == "state")
            printState();
        else if (command == "flush")
            m_session.flushAll();
        else if (command == "power-on")
            m_session.powerOnAll();
        else if (command == "quit")
            emit quitRequested();
        else if (!command.isEmpty())
            writeLine(QStringLiteral("WARN unknown-command ") + QString::fromUtf8(command));
    }
}

} // namespace wallsim
