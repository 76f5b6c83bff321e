/*
 * Rewrites the COM entries of the [PORTS] section of sys.ini and leaves every other line as it
 * was. It reads the existing file if there is one, keeps its line-ending style, and walks the
 * lines while tracking whether they are inside [PORTS]. Each matching COM key is replaced the
 * first time it appears, and later duplicates are dropped. Ports not yet written are added at the
 * end of the section, or in a new [PORTS] section at the end of the file when none exists. The
 * result goes through QSaveFile, so the old file stays intact when writing fails.
 */
#include "tools/wallsim/sys_ini_ports.h"

#include "config/app_error.h"

#include <QCoreApplication>
#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSet>

namespace {
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(WallsimSysIni)
};
} // namespace

namespace wallsim {

namespace {

// Returns the trimmed, upper-cased name between the brackets, so "[ ports ]" gives PORTS. Any
// other line gives an empty array.
QByteArray sectionName(const QByteArray &line)
{
    const QByteArray t = line.trimmed();
    if (t.startsWith('[') && t.endsWith(']'))
        return t.mid(1, t.size() - 2).trimmed().toUpper();
    return {};
}

// The COM number a "COM<n>=..." line sets, or 0.
int comKey(const QByteArray &line)
{
    // For example, " com12 = x" gives 12, while "COMX=1", a bare "COM=1" and lines without '='
    // give 0.
    const qsizetype eq = line.indexOf('=');
    if (eq < 0)
        return 0;
    const QByteArray key = line.left(eq).trimmed().toUpper();
    if (!key.startsWith("COM"))
        return 0;
    bool ok = false;
    const int n = key.mid(3).toInt(&ok);
    return ok ? n : 0;
}

} // namespace

void writeSysIniPorts(const QString &appDir, const QMap<int, QString> &devices)
{
    const QDir dir(appDir);
    const QString file = dir.filePath(QStringLiteral("sys.ini"));
    QByteArray original;
    {
        QFile f(file);
        if (f.exists()) {
            if (!f.open(QIODevice::ReadOnly))
                throw AppError(Tr::tr("无法读取 %1：%2").arg(file, f.errorString()));
            original = f.readAll();
        }
    }
    // A CRLF anywhere in the old file makes every written line end in CRLF. A missing or LF-only
    // file gets LF.
    const QByteArray eol = original.contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n");

    auto valueFor = [&](int com) {
        const QString device = devices.value(com);
        // A device inside appDir is written relative to it, e.g. appDir/dev/x becomes dev/x. A
        // path that climbs out (starts with "..") or cannot be made relative is written as given.
        const QString rel = dir.relativeFilePath(device);
        const QString value =
            rel.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(rel) ? device : rel;
        return QStringLiteral("COM%1=%2").arg(com).arg(value).toUtf8();
    };

    QByteArrayList lines = original.isEmpty() ? QByteArrayList() : original.split('\n');
    // split leaves an empty last element when the file ends with a newline. Dropping it keeps the
    // rewrite from growing a blank line each time.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray &l : lines)
        if (l.endsWith('\r'))
            l.chop(1);

    QByteArrayList out;
    QSet<int> written;
    bool inPorts = false;
    bool sawPorts = false;
    // New keys go after the section's last entry, before its trailing blanks.
    auto appendMissing = [&] {
        int blanks = 0;
        while (!out.isEmpty() && out.last().trimmed().isEmpty()) {
            out.removeLast();
            ++blanks;
        }
        for (auto it = devices.begin(); it != devices.end(); ++it)
            if (!written.contains(it.key())) {
                out << valueFor(it.key());
                written.insert(it.key());
            }
        while (blanks-- > 0)
            out << QByteArray();
    };
    for (const QByteArray &l : lines) {
        const QByteArray section = sectionName(l);
        // A line starting with '[' but not properly closed still ends the current section, though
        // it can never open [PORTS].
        if (!section.isEmpty() || l.trimmed().startsWith('[')) {
            if (inPorts)
                appendMissing();
            inPorts = section == "PORTS";
            sawPorts = sawPorts || inPorts;
            out << l;
            continue;
        }
        const int com = inPorts ? comKey(l) : 0;
        // COM lines for ports not being set, and lines outside [PORTS], are copied unchanged.
        if (com > 0 && devices.contains(com)) {
            // A second COM line for an already written port is dropped, so each port appears once.
            if (!written.contains(com))
                out << valueFor(com);
            written.insert(com);
            continue;
        }
        out << l;
    }
    if (inPorts)
        appendMissing();
    if (!sawPorts) {
        // A blank line separates the new section from a non-blank last line of the file.
        if (!out.isEmpty() && !out.last().trimmed().isEmpty())
            out << QByteArray();
        out << QByteArray("[PORTS]");
        appendMissing();
    }

    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        throw AppError(Tr::tr("无法写入 %1：%2").arg(file, f.errorString()));
    // The join plus a final eol gives every line, including the last, its terminator.
    f.write(out.join(eol) + eol);
    if (!f.commit())
        throw AppError(Tr::tr("无法写入 %1：%2").arg(file, f.errorString()));
}

} // namespace wallsim
