#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

class Clock;

// One action on the wall or the console: who did what, and what came of it.
// Unit numbers count from 1, row by row; 0 means "not given".
struct ActivityEntry
{
    QDateTime time;
    QString who;     // the logged-in user, "schedule" or "remote <address>"
    QString op;      // "route", "splice", "recall", "login", "settings", ...
    int first = 0;   // first unit of the range (its top-left)
    int last = 0;    // last unit of the range (its bottom-right)
    int matrix = 0;  // matrix number, 1..8 AV, 9..10 VGA
    int input = 0;   // matrix input channel
    QString scene;   // scene number ("005")
    QString detail;  // what else the operation names (a setting, a screen input)
    QString outcome; // "sent", "refused", "recorded", "line not open", "ok", "failed"
    QString reason;  // why, for anything but a plain success

    QJsonObject toJson() const;
    // An entry from one line's object; false when it lacks the time, who or op.
    static bool fromJson(const QJsonObject &object, ActivityEntry &entry);
    // Time with its zone, to the millisecond: 2024-03-07T09:30:00.000+08:00.
    static QString timeText(const QDateTime &time);
};

// The activity log of an application directory: activity.log, one JSON
// object a line, appended with one unbuffered write a line so that a crash
// loses at most the line being written. When the file would pass its size
// limit it is rotated: activity.log.1 is the newest old file, and only
// `keep` old files are kept.
class ActivityLog
{
public:
    static constexpr qint64 DefaultMaxBytes = 1024 * 1024;
    static constexpr int DefaultKeep = 3;

    ActivityLog(const QString &appDir, Clock &clock, qint64 maxBytes = DefaultMaxBytes,
                int keep = DefaultKeep);

    // Appends the entry, stamped with the clock's time when it has none.
    // False when the file could not be written; lastError() says why.
    bool write(ActivityEntry entry);
    QString lastError() const { return m_lastError; }
    QString path() const { return m_path; }
    Clock &clock() const { return m_clock; }

    // Every entry of the directory's log, oldest first, rotated files
    // included. Lines that are not entries are skipped and counted.
    static QList<ActivityEntry> read(const QString &appDir, int *skipped = nullptr);
    static QString fileName() { return QStringLiteral("activity.log"); }

private:
    bool rotate();

    QString m_path;
    Clock &m_clock;
    qint64 m_maxBytes;
    int m_keep;
    QString m_lastError;
};
