#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace testsupport {

// A pseudo-terminal pair standing in for a serial device: the program opens
// the slave path as its port, the test reads from the master what arrived.
// The pair keeps a slave descriptor of its own, so the master stays
// readable while the program has the port closed.
class PtyPair
{
public:
    PtyPair(); // qFatal when no pty can be had
    ~PtyPair();
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    QString slavePath() const { return m_slavePath; }

    // Reads until `count` bytes have arrived or `timeoutMs` have passed,
    // running the event loop meanwhile (the senders' timers tick). Returns
    // what arrived, at most `count` bytes; the rest stays for the next read.
    QByteArray read(qsizetype count, int timeoutMs = 5000);
    // Everything that arrives within `ms`, the event loop running.
    QByteArray readFor(int ms);

    // The device goes away: a process on the slave side sees an I/O error.
    void closeMaster();

    // The line settings the device was given, read from the slave.
    struct LineSettings
    {
        unsigned baud = 0;
        char parity = 'n'; // n, e, o, m, s
        int dataBits = 0;
        int stopBits = 0;  // 1 or 2 (a tty knows no 1.5)
    };
    LineSettings lineSettings() const;

private:
    void pump(int waitMs);

    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
    QByteArray m_pending;
};

// Makes `link` a symbolic link to `target`, replacing what was there in one
// step, as udev repoints a stable name when an adapter is plugged in again.
void pointLink(const QString &link, const QString &target);

// The text of a sys.ini whose [PORTS] maps COM<n> to the given devices.
QByteArray portMapIni(const QMap<int, QString> &devices);

} // namespace testsupport
