#include "config/atomic_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(AtomicFile)
};
} // namespace

namespace {

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return m_fd; }
    void reset()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    // Closes and reports close()'s own error, which can carry a write error.
    int close()
    {
        const int rc = ::close(m_fd);
        m_fd = -1;
        return rc;
    }

private:
    int m_fd;
};

// Unlinks the temporary file unless it was renamed into place.
class TemporaryName
{
public:
    explicit TemporaryName(QByteArray name) : m_name(std::move(name)) {}
    ~TemporaryName()
    {
        if (!m_name.isEmpty())
            ::unlink(m_name.constData());
    }
    TemporaryName(const TemporaryName &) = delete;
    TemporaryName &operator=(const TemporaryName &) = delete;
    const char *get() const { return m_name.constData(); }
    void release() { m_name.clear(); }

private:
    QByteArray m_name;
};

mode_t currentUmask()
{
    // umask can only be read by setting it; the console does this on its one
    // GUI thread, so no other thread creates files in between.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// Temporary files of saves that a killed process never finished: the same
// hidden name with mkstemp's six characters.
void removeLeftovers(const QByteArray &directory, const QByteArray &baseName, const char *keep)
{
    DIR *dir = ::opendir(directory.constData());
    if (!dir)
        return;
    const QByteArray prefix = "." + baseName + ".";
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name.size() != prefix.size() + 6 || !name.startsWith(prefix))
            continue;
        const QByteArray path = directory + "/" + name;
        if (path != keep)
            ::unlink(path.constData());
    }
    ::closedir(dir);
}

QString withErrno(const QString &what, int error)
{
    return Tr::tr("%1：%2").arg(what, errnoText(error));
}

} // namespace

QString errnoText(int error)
{
    QString text;
    switch (error) {
    case ENOENT: text = Tr::tr("文件或目录不存在"); break;
    case EACCES: text = Tr::tr("没有访问权限"); break;
    case EPERM: text = Tr::tr("不允许的操作"); break;
    case EROFS: text = Tr::tr("只读文件系统"); break;
    case ENOSPC: text = Tr::tr("磁盘空间不足"); break;
    case EDQUOT: text = Tr::tr("磁盘配额已满"); break;
    case EFBIG: text = Tr::tr("文件超过允许的大小"); break;
    case EISDIR: text = Tr::tr("这是一个目录"); break;
    case ENOTDIR: text = Tr::tr("路径中有一部分不是目录"); break;
    case EIO: text = Tr::tr("输入输出错误"); break;
    case EMFILE:
    case ENFILE: text = Tr::tr("打开的文件过多"); break;
    case ENAMETOOLONG: text = Tr::tr("文件名过长"); break;
    case ELOOP: text = Tr::tr("符号链接层数过多"); break;
    case EBUSY: text = Tr::tr("设备或资源忙"); break;
    default: text = Tr::tr("系统错误 %1").arg(error); break;
    }
    return Tr::tr("%1（%2）").arg(text, QString::fromLocal8Bit(std::strerror(error)));
}

namespace {

// Writes all ranges, in as few calls as the system allows; 0 or errno.
int writeAll(int fd, const iovec *ranges, std::size_t count)
{
    std::vector<iovec> rest(ranges, ranges + count);
    std::size_t first = 0;
    while (first < rest.size()) {
        if (rest[first].iov_len == 0) {
            ++first;
            continue;
        }
        const int batch = int(std::min<std::size_t>(rest.size() - first, IOV_MAX));
        const ssize_t n = ::writev(fd, rest.data() + first, batch);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return EIO; // never for a regular file; no endless loop if it were
        // Past the ranges written in full, into the one written in part.
        std::size_t done = std::size_t(n);
        while (first < rest.size() && done >= rest[first].iov_len)
            done -= rest[first++].iov_len;
        if (done) {
            rest[first].iov_base = static_cast<char *>(rest[first].iov_base) + done;
            rest[first].iov_len -= done;
        }
    }
    return 0;
}

} // namespace

QString replaceFileAtomically(const QString &path, const char *data, std::size_t size)
{
    const iovec range{const_cast<char *>(data), size};
    return replaceFileAtomically(path, &range, 1);
}

QString replaceFileAtomically(const QString &path, const iovec *ranges, std::size_t count)
{
    QString targetPath = path;
    const QFileInfo info(path);
    if (info.isSymLink() && info.exists())
        targetPath = info.canonicalFilePath();
    const QByteArray target = QFile::encodeName(targetPath);
    const QFileInfo targetInfo(targetPath);
    const QByteArray directory = QFile::encodeName(targetInfo.absolutePath());

    struct stat old {};
    const bool hadFile = ::stat(target.constData(), &old) == 0;
    if (hadFile && !S_ISREG(old.st_mode))
        return Tr::tr("目标不是普通文件");
    if (!hadFile && errno != ENOENT)
        return withErrno(Tr::tr("无法访问文件"), errno);

    // A hidden name in the same directory, so that rename() stays within one
    // file system and a leftover after a crash does not look like a config.
    QByteArray pattern = directory + "/." + QFile::encodeName(targetInfo.fileName()) + ".XXXXXX";
    FileDescriptor fd(::mkostemp(pattern.data(), O_CLOEXEC));
    if (fd.get() < 0)
        return withErrno(Tr::tr("无法在目录 %1 中创建临时文件")
                             .arg(QFile::decodeName(directory)),
                         errno);
    TemporaryName temporary(pattern);
    removeLeftovers(directory, QFile::encodeName(targetInfo.fileName()), pattern.constData());
    const QString temporaryText = QFile::decodeName(pattern);

    const mode_t mode = hadFile ? (old.st_mode & 07777) : (0666 & ~currentUmask());
    if (::fchmod(fd.get(), mode) != 0)
        return withErrno(Tr::tr("无法设置临时文件 %1 的权限").arg(temporaryText), errno);
    // Only a privileged process can give the file back to its owner; for
    // anyone else the new file is theirs, as any editor's save would make it.
    if (hadFile && ::geteuid() == 0)
        (void)::fchown(fd.get(), old.st_uid, old.st_gid);

    if (const int error = writeAll(fd.get(), ranges, count))
        return withErrno(Tr::tr("写入临时文件 %1 失败").arg(temporaryText), error);
    if (::fsync(fd.get()) != 0)
        return withErrno(Tr::tr("无法把临时文件 %1 写入磁盘").arg(temporaryText), errno);
    if (fd.close() != 0)
        return withErrno(Tr::tr("关闭临时文件 %1 失败").arg(temporaryText), errno);
    if (::rename(temporary.get(), target.constData()) != 0)
        return withErrno(Tr::tr("无法用临时文件 %1 替换原文件").arg(temporaryText), errno);
    temporary.release();

    // Makes the rename itself durable. File systems that cannot sync a
    // directory say EINVAL; there is nothing more to do for them.
    FileDescriptor dir(::open(directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0)
        return withErrno(Tr::tr("文件已替换，但无法打开目录 %1 以同步")
                             .arg(QFile::decodeName(directory)),
                         errno);
    if (::fsync(dir.get()) != 0 && errno != EINVAL)
        return withErrno(Tr::tr("文件已替换，但无法同步目录 %1")
                             .arg(QFile::decodeName(directory)),
                         errno);
    return {};
}
