#pragma once

#include "tools/wallsim/wall_model.h"

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <memory>

class QTimer;

namespace wallsim {

class PtyLine;

struct LogEntry
{
    QDateTime time;
    QString port; // "COM1"; empty for the simulator's own notes
    Note::Level level = Note::Info;
    QString machine;
    QString text;
};

// The simulated wall on its serial lines: one decoder per distinct COM port
// of the configuration (kinds that share a port share a line, whose bytes
// may hold screen frames and switching texts alike) and the wall model they
// feed. Bytes come from pseudo-terminals or, in tests, from feed().
class WallSession : public QObject
{
    Q_OBJECT
public:
    explicit WallSession(WallConfig config, QObject *parent = nullptr);
    ~WallSession() override;

    const WallModel &model() const { return m_model; }
    const WallConfig &config() const { return m_model.config(); }

    QList<int> ports() const { return m_lines.keys(); }
    LineRoles roles(int com) const;
    QString rolesText(int com) const; // "屏幕+AV矩阵"

    // Creates a pseudo-terminal per port and links <folder>/COM<n> to it.
    // Throws AppError; links made before the failure are removed again.
    void openLinks(const QString &folder);
    QString linkPath(int com) const;
    QString slavePath(int com) const;

    // Bytes as if received on port `com`.
    void feed(int com, QByteArrayView bytes);
    // The line went quiet: settle what its decoder still holds.
    void flush(int com);
    void flushAll();

    // Someone switched every screen on by hand.
    void powerOnAll();
    // A note of the simulator itself (configuration warnings, line failures).
    void note(Note::Level level, const QString &machine, const QString &text);

    // How long a line must stay quiet before an incomplete message is reported.
    static constexpr int QuietMs = 300;

signals:
    void logged(const wallsim::LogEntry &entry);
    void modelChanged();

private:
    struct Line
    {
        LineRoles roles;
        LineDecoder decoder;
        QTimer *quiet = nullptr;
        PtyLine *pty = nullptr;
    };
    void handle(int com, const QVector<DecodedEvent> &events);

    WallModel m_model;
    QMap<int, std::shared_ptr<Line>> m_lines;
};

} // namespace wallsim
