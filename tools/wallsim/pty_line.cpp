/*
 * Creates one pseudo-terminal per simulated serial line and exposes its slave through a symbolic
 * link. Bytes the console writes to the slave are read from the master and emitted as received
 * signals. The constructor works in a fixed order: it opens the master non-blocking, opens and
 * holds a slave descriptor, and puts the slave in raw mode. It then replaces any older symlink at
 * the link path and only at the end arms a read notifier on the master. Each setup failure throws
 * AppError with the errno text, and the UniqueFd members close whatever descriptors were already
 * opened. The destructor removes the link only while it still points at this slave.
 */
#include "tools/wallsim/pty_line.h"

#include "config/app_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(WallsimPty)
};
} // namespace

namespace wallsim {

namespace {

// Turns an errno value into the platform's message text, decoded from the local 8-bit encoding.
QString systemError(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

} // namespace

// Closes the descriptor already held before taking the new one, so reset() with the default -1
// just closes and empties the holder.
void UniqueFd::reset(int fd)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
}

PtyLine::PtyLine(int com, const QString &linkPath, QObject *parent)
    : QObject(parent), m_com(com), m_linkPath(QFileInfo(linkPath).absoluteFilePath())
{
    // O_NONBLOCK lets readMaster drain until EAGAIN without stalling the event loop. O_NOCTTY
    // keeps the terminal from becoming the process's controlling terminal.
    m_master = UniqueFd(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK));
    // grantpt and unlockpt must both succeed before the slave can be opened. Short-circuit
    // evaluation stops at the first call that fails.
    if (!m_master.isValid() || ::grantpt(m_master.get()) != 0 || ::unlockpt(m_master.get()) != 0)
        throw AppError(
            Tr::tr("无法为 COM%1 创建伪终端：%2").arg(com).arg(systemError(errno)));
    char name[128] = {};
    // The reentrant ptsname_r writes the slave's device path into the zeroed 128-byte buffer.
    if (::ptsname_r(m_master.get(), name, sizeof name) != 0)
        throw AppError(
            Tr::tr("无法取得 COM%1 伪终端的名称：%2").arg(com).arg(systemError(errno)));
    m_slavePath = QString::fromLocal8Bit(name);

    // Opened blocking; in this file the descriptor is only used for its terminal attributes and
    // then held open.
    m_slave = UniqueFd(::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (!m_slave.isValid())
        throw AppError(
            Tr::tr("无法打开伪终端 %1：%2").arg(m_slavePath, systemError(errno)));
    // Raw: frame bytes such as 0x0A or 0x11 must pass untouched.
    termios tio{};
    // If the attributes cannot be read, the slave keeps its default line discipline and no error
    // is raised. The result of tcsetattr is not checked either.
    if (::tcgetattr(m_slave.get(), &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(m_slave.get(), TCSANOW, &tio);
    }

    const QFileInfo link(m_linkPath);
    // mkpath creates every missing parent of the link and also succeeds when they already exist.
    if (!QDir().mkpath(link.absolutePath()))
        throw AppError(Tr::tr("无法创建串口链接目录 %1").arg(link.absolutePath()));
    const QByteArray linkBytes = QFile::encodeName(m_linkPath);
    struct stat st
    {
    };
    // lstat inspects the link itself rather than its target, so a dangling symlink left by an
    // earlier run is still found and replaced.
    if (::lstat(linkBytes.constData(), &st) == 0) {
        if (!S_ISLNK(st.st_mode))
            throw AppError(
                Tr::tr("%1 已存在且不是符号链接，模拟器不会覆盖它").arg(m_linkPath));
        if (::unlink(linkBytes.constData()) != 0)
            throw AppError(
                Tr::tr("无法删除旧的串口链接 %1：%2").arg(m_linkPath, systemError(errno)));
    }
    // The link target is the same name ptsname_r returned, which is what the destructor compares
    // against m_slavePath.
    if (::symlink(name, linkBytes.constData()) != 0)
        throw AppError(Tr::tr("无法创建串口链接 %1 → %2：%3")
                           .arg(m_linkPath, m_slavePath, systemError(errno)));

    // Created last, so no read notification can arrive before the line is fully set up. It is
    // parented to this object and deleted with it.
    m_notifier = new QSocketNotifier(m_master.get(), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &PtyLine::readMaster);
}

PtyLine::~PtyLine()
{
    const QByteArray linkBytes = QFile::encodeName(m_linkPath);
    char target[256] = {};
    // At most 255 bytes are read into a zeroed buffer, so the text stays terminated. If readlink
    // fails (link gone or not a symlink), nothing is removed.
    const ssize_t n = ::readlink(linkBytes.constData(), target, sizeof target - 1);
    if (n > 0 && QString::fromLocal8Bit(target, int(n)) == m_slavePath)
        ::unlink(linkBytes.constData());
}

// Loops on the non-blocking read until EAGAIN, so a single notification delivers all available
// bytes as one received signal per chunk of up to 4096 bytes.
void PtyLine::readMaster()
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(m_master.get(), buffer, sizeof buffer);
        if (n > 0) {
            emit received(m_com, QByteArray(buffer, int(n)));
            continue;
        }
        // A read interrupted by a signal is simply retried.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        // End of file or a hard error: stop listening rather than spin.
        m_notifier->setEnabled(false);
        emit failed(m_com, Tr::tr("COM%1 伪终端读取失败：%2")
                               .arg(m_com)
                               .arg(n == 0 ? Tr::tr("文件结束") : systemError(errno)));
        return;
    }
}

} // namespace wallsim
