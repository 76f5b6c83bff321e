/*
 * Writes and reads the JSON-lines activity log. ActivityEntry maps one entry to a compact JSON
 * object and back. ActivityLog::write stamps the entry with the time, rotates the files when
 * needed and appends one line. The static read walks the rotated files and then the live file, and
 * rebuilds the entries.
 */
#include "remote/activity_log.h"

#include "config/clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QJsonDocument>

namespace {

// Empty texts and zero numbers are left out of the object. fromJson reads a missing key back as an
// empty text or 0, so such an entry makes the round trip unchanged.
void putText(QJsonObject &object, const char *key, const QString &value)
{
    if (!value.isEmpty())
        object.insert(QLatin1String(key), value);
}

void putNumber(QJsonObject &object, const char *key, int value)
{
    if (value != 0)
        object.insert(QLatin1String(key), value);
}

} // namespace

QString ActivityEntry::timeText(const QDateTime &time)
{
    // A local time prints without its offset; fixing the offset makes it explicit.
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

QJsonObject ActivityEntry::toJson() const
{
    QJsonObject object;
    object.insert(QLatin1String("time"), timeText(time));
    object.insert(QLatin1String("who"), who);
    object.insert(QLatin1String("op"), op);
    putNumber(object, "first", first);
    putNumber(object, "last", last);
    putNumber(object, "matrix", matrix);
    putNumber(object, "input", input);
    putText(object, "scene", scene);
    putText(object, "detail", detail);
    putText(object, "outcome", outcome);
    putText(object, "reason", reason);
    return object;
}

bool ActivityEntry::fromJson(const QJsonObject &object, ActivityEntry &entry)
{
    // Resets the entry first, so that no field from an earlier use survives a key that is missing
    // here.
    entry = ActivityEntry{};
    entry.time = QDateTime::fromString(object.value(QLatin1String("time")).toString(),
                                       Qt::ISODateWithMs);
    entry.who = object.value(QLatin1String("who")).toString();
    entry.op = object.value(QLatin1String("op")).toString();
    entry.first = object.value(QLatin1String("first")).toInt();
    entry.last = object.value(QLatin1String("last")).toInt();
    entry.matrix = object.value(QLatin1String("matrix")).toInt();
    entry.input = object.value(QLatin1String("input")).toInt();
    entry.scene = object.value(QLatin1String("scene")).toString();
    entry.detail = object.value(QLatin1String("detail")).toString();
    entry.outcome = object.value(QLatin1String("outcome")).toString();
    entry.reason = object.value(QLatin1String("reason")).toString();
    // A missing or malformed time parses as an invalid QDateTime, so it fails this test just as an
    // empty who or op does.
    return entry.time.isValid() && !entry.who.isEmpty() && !entry.op.isEmpty();
}

ActivityLog::ActivityLog(const QString &appDir, Clock &clock, qint64 maxBytes, int keep)
    : m_path(QDir(appDir).filePath(fileName())), m_clock(clock), m_maxBytes(maxBytes),
      m_keep(qMax(1, keep))
{
}

bool ActivityLog::rotate()
{
    // The oldest file goes first, then the rest shift upward from the top down so that no rename
    // overwrites a file. With keep 3: .3 is removed, .2 becomes .3, .1 becomes .2, and the live
    // file becomes .1.
    QFile::remove(m_path + QLatin1Char('.') + QString::number(m_keep));
    for (int n = m_keep - 1; n >= 1; --n) {
        const QString from = m_path + QLatin1Char('.') + QString::number(n);
        if (QFile::exists(from))
            QFile::rename(from, m_path + QLatin1Char('.') + QString::number(n + 1));
    }
    // Failures to shift the numbered files go unreported. Only a failed rename of the live file
    // stops the write.
    if (!QFile::rename(m_path, m_path + QStringLiteral(".1"))) {
        m_lastError = QCoreApplication::translate("ActivityLog", "操作记录 %1 无法轮换").arg(m_path);
        return false;
    }
    return true;
}

bool ActivityLog::write(ActivityEntry entry)
{
    if (!entry.time.isValid())
        entry.time = m_clock.now();
    const QByteArray line = QJsonDocument(entry.toJson()).toJson(QJsonDocument::Compact) + '\n';

    // A file that does not exist has size 0 and is never rotated. The size > 0 test also lets a
    // single line longer than maxBytes go into an empty file. With 1 MiB, a file of 1,048,500
    // bytes plus a 100-byte line gives 1,048,600, which exceeds 1,048,576, so the file is rotated
    // first.
    const qint64 size = QFileInfo(m_path).size();
    if (size > 0 && size + line.size() > m_maxBytes && !rotate())
        return false;

    // Unbuffered: each line is one write to the file, nothing waits in memory.
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)
        || file.write(line) != line.size()) {
        m_lastError = QCoreApplication::translate("ActivityLog", "操作记录 %1 无法写入：%2")
                          .arg(m_path, file.errorString());
        return false;
    }
    // A successful write clears the message, so lastError() only describes the most recent call.
    m_lastError.clear();
    return true;
}

QList<ActivityEntry> ActivityLog::read(const QString &appDir, int *skipped)
{
    QList<ActivityEntry> entries;
    int bad = 0;
    const QString base = QDir(appDir).filePath(fileName());
    QStringList files;
    // Oldest first: the highest-numbered rotated file, down to the live one.
    for (int n = 1; QFile::exists(base + QLatin1Char('.') + QString::number(n)); ++n)
        files.prepend(base + QLatin1Char('.') + QString::number(n));
    files.append(base);
    for (const QString &path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        while (!file.atEnd()) {
            // Blank lines, including one at the end of a file, are skipped without counting as
            // bad.
            const QByteArray line = file.readLine().trimmed();
            if (line.isEmpty())
                continue;
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson(line, &error);
            ActivityEntry entry;
            // A line counts as bad when it is not JSON, when it is JSON but not an object, or when
            // fromJson rejects it.
            if (error.error == QJsonParseError::NoError && document.isObject()
                && ActivityEntry::fromJson(document.object(), entry))
                entries.append(entry);
            else
                ++bad;
        }
    }
    if (skipped)
        *skipped = bad;
    return entries;
}
