#pragma once

#include <QObject>

class QSocketNotifier;

namespace wallsim {

class WallSession;
struct LogEntry;

// Headless mode: every log entry as its machine line on standard output,
// one line each, flushed at once. Standard input takes the commands
// "state" (print the STATE lines), "flush" (settle incomplete messages),
// "power-on" (switch every screen on by hand) and "quit".
class HeadlessRunner : public QObject
{
    Q_OBJECT
public:
    explicit HeadlessRunner(WallSession &session, QObject *parent = nullptr);

    // "READY COM1=<link> ..." once the lines exist.
    void announce();
    // Settles what the lines hold and prints the state.
    void printState();

signals:
    void quitRequested();

private:
    void print(const LogEntry &entry);
    void readCommands();

    WallSession &m_session;
    QSocketNotifier *m_stdin = nullptr;
    QByteArray m_pendingInput;
};

// Writes one line to standard output and flushes it.
void writeLine(const QString &line);

} // namespace wallsim
