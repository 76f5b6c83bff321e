/*
 * Creates a pseudo-terminal pair that a test hands to the program as a serial port, and collects
 * the bytes written to the slave side from the non-blocking master into m_pending. read() and
 * readFor() loop over pump(), which first lets Qt process events so the program's timers can
 * write, then polls the master briefly and appends everything readable. lineSettings() reads back,
 * through TCGETS2, the mode the program set on the slave. pointLink() and portMapIni() prepare the
 * symlink and the sys.ini text that lead the program to a device.
 */
#include "pty.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QtGlobal>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <fcntl.h>
#include <poll.h>
#include <cstdlib>
#include <termios.h>
#include <unistd.h>

// The kernel's termios2 (glibc does not declare it); TCGETS2 needs it.
struct termios2
{
    // TCGETS2 writes straight into this memory, so the fields and their order have to match the
    // kernel's struct termios2.
    tcflag_t c_iflag, c_oflag, c_cflag, c_lflag;
    cc_t c_line;
    cc_t c_cc[19];
    speed_t c_ispeed, c_ospeed;
};
#include <asm/ioctls.h>
#include <sys/ioctl.h>

namespace testsupport {

PtyPair::PtyPair()
{
    // posix_openpt rather than openpty: <pty.h> is shadowed by this folder's
    // own header of the same name.
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    // ptsname_r fills this buffer with the slave's path; a path longer than 256 bytes makes the
    // call fail.
    char name[256] = {};
    if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0
        || ptsname_r(m_master, name, sizeof name) != 0)
        qFatal("no pseudo-terminal: %s", strerror(errno));
    m_slave = ::open(name, O_RDWR | O_NOCTTY);
    if (m_slave < 0)
        qFatal("cannot open %s: %s", name, strerror(errno));
    // With the master non-blocking, pump()'s read loop ends with an error once the master is
    // drained instead of waiting. FD_CLOEXEC keeps both ends out of child processes.
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    fcntl(m_master, F_SETFD, FD_CLOEXEC);
    fcntl(m_slave, F_SETFD, FD_CLOEXEC);
    // Raw until the program opens the port and sets its own mode.
    termios mode{};
    tcgetattr(m_slave, &mode);
    // cfmakeraw turns off echo and line editing, so bytes pass through unchanged and nothing
    // written to the slave is echoed back.
    cfmakeraw(&mode);
    tcsetattr(m_slave, TCSANOW, &mode);
    m_slavePath = QString::fromLocal8Bit(name);
}

PtyPair::~PtyPair()
{
    closeMaster();
    if (m_slave >= 0)
        ::close(m_slave);
}

void PtyPair::closeMaster()
{
    if (m_master >= 0)
        ::close(m_master);
    // Setting -1 makes a second call and the destructor do nothing, and sends pump() down the
    // event-only path.
    m_master = -1;
}

void PtyPair::pump(int waitMs)
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (m_master < 0) {
        // With no master there is nothing to poll, but the wait still lets timers fire for up to
        // waitMs.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, waitMs);
        return;
    }
    pollfd p{m_master, POLLIN, 0};
    // poll waits at most waitMs. Once the master is readable, reads of up to 4096 bytes repeat
    // until read returns 0 or -1.
    if (::poll(&p, 1, waitMs) > 0 && (p.revents & POLLIN)) {
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n <= 0)
                break;
            m_pending.append(buffer, n);
        }
    }
}

QByteArray PtyPair::read(qsizetype count, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // Each pass waits at most 2 ms, so the deadline is overshot only slightly. With count 3 and 5
    // bytes pending, 3 are returned and 2 stay for the next call.
    while (m_pending.size() < count && !deadline.hasExpired())
        pump(2);
    const QByteArray out = m_pending.left(count);
    m_pending.remove(0, out.size());
    return out;
}

QByteArray PtyPair::readFor(int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        pump(2);
    // The loop runs the whole interval even if data came early, then hands over the buffer and
    // leaves it empty.
    return std::exchange(m_pending, QByteArray());
}

PtyPair::LineSettings PtyPair::lineSettings() const
{
    LineSettings s;
    termios2 t{};
    if (ioctl(m_slave, TCGETS2, &t) != 0)
        qFatal("TCGETS2 failed: %s", strerror(errno));
    // c_ospeed holds the numeric rate itself, so non-standard rates read back exactly.
    s.baud = t.c_ospeed;
    if (!(t.c_cflag & PARENB))
        s.parity = 'n';
    else if (t.c_cflag & CMSPAR)
        s.parity = (t.c_cflag & PARODD) ? 'm' : 's';
    else
        s.parity = (t.c_cflag & PARODD) ? 'o' : 'e';
    switch (t.c_cflag & CSIZE) {
    case CS5: s.dataBits = 5; break;
    case CS6: s.dataBits = 6; break;
    case CS7: s.dataBits = 7; break;
    // CS8, like any value not listed, reads as 8.
    default: s.dataBits = 8; break;
    }
    s.stopBits = (t.c_cflag & CSTOPB) ? 2 : 1;
    return s;
}

void pointLink(const QString &link, const QString &target)
{
    const QByteArray linkPath = QFile::encodeName(link);
    const QByteArray fresh = linkPath + ".new";
    ::unlink(fresh.constData());
    if (::symlink(QFile::encodeName(target).constData(), fresh.constData()) != 0
        || ::rename(fresh.constData(), linkPath.constData()) != 0)
        qFatal("cannot point %s at %s: %s", linkPath.constData(), qPrintable(target),
               strerror(errno));
}

QByteArray portMapIni(const QMap<int, QString> &devices)
{
    QByteArray ini = "[PORTS]\n";
    // QMap iterates in key order, so {2: a, 1: b} writes COM1=b before COM2=a.
    for (auto it = devices.cbegin(); it != devices.cend(); ++it)
        ini += "COM" + QByteArray::number(it.key()) + '=' + it.value().toUtf8() + '\n';
    return ini;
}

} // namespace testsupport
