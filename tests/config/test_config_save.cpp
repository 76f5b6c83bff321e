// Saving cfg_ch.xml: failures leave the old file as it was, a killed process
// never leaves a broken one.
#include "config/config_document.h"

#include "test_support.h"

#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString FileName = QStringLiteral("cfg_ch.xml");

// Lists every entry, hidden ones included, sorted by name, so a leftover hidden temporary file
// shows up in any comparison.
QStringList entries(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Sets or clears the immutable flag of a directory: nobody, root included,
// can then create or rename entries in it.
bool setImmutable(const QString &path, bool on)
{
    // O_DIRECTORY makes open fail unless the path is a directory.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int flags = 0;
    // The flags are read, one bit changed and written back, so the directory's other attribute
    // bits are kept.
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    // False where the file system or the process's privileges refuse either ioctl.
    return ok;
}

class ReadOnlyDirectory
{
public:
    // The immutable flag is tried first; failing that, and only when not running as root, mode
    // 0555 is set, since root would write through that mode.
    explicit ReadOnlyDirectory(const QString &path) : m_path(path)
    {
        if (setImmutable(path, true))
            m_immutable = true;
        else if (::geteuid() != 0)
            m_chmod = ::chmod(QFile::encodeName(path).constData(), 0555) == 0;
    }
    // Undoes only what the constructor set; the mode is put back to 0755, not to whatever it was
    // before.
    ~ReadOnlyDirectory()
    {
        if (m_immutable)
            setImmutable(m_path, false);
        if (m_chmod)
            ::chmod(QFile::encodeName(m_path).constData(), 0755);
    }
    // False when neither way worked; the test then skips.
    bool active() const { return m_immutable || m_chmod; }

private:
    QString m_path;
    bool m_immutable = false;
    bool m_chmod = false;
};

// A full disk as root sees it too: writes beyond `bytes` fail with EFBIG.
class FileSizeLimit
{
public:
    // Only the soft limit changes. SIGXFSZ is ignored so a write past the limit fails with EFBIG
    // instead of ending the process; the destructor restores both the limit and the handler.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    // The SIGXFSZ handler in effect before the constructor, put back by the destructor.
    void (*m_oldHandler)(int);
};

} // namespace

class TestConfigSave : public QObject
{
    Q_OBJECT

private slots:
    void failedSaveKeepsOldFile_data();
    void failedSaveKeepsOldFile();
    void vanishedDirectory();
    void pathThroughAFile();
    void keepsModeAndFollowsSymlink();
    void killedSaveNeverLeavesBrokenFile();
};

void TestConfigSave::failedSaveKeepsOldFile_data()
{
    // `failure` picks the cause; `reason` is a fragment the error's reason must contain.
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("reason");
    QTest::newRow("read-only directory") << "readonly" << "创建临时文件";
    QTest::newRow("disk full") << "full" << "写入临时文件";
    QTest::newRow("emoji in an attribute name")
        << "emoji"
        << "字符“😀”（U+1F600）无法用文件的编码 GB2312 表示（元素 /info/预设方案/方案002 的属性名 晚上😀）";
    QTest::newRow("emoji in an element name")
        << "emoji-name" << "无法用文件的编码 GB2312 表示（元素名 /info/漫游/M01/W😀）";
}

void TestConfigSave::failedSaveKeepsOldFile()
{
    QFETCH(QString, failure);
    QFETCH(QString, reason);
    testsupport::TempAppDir dir(false);
    dir.addFixture(QStringLiteral("cfg_small_gb2312.xml"), FileName);
    const QString file = dir.filePath(FileName);
    const QByteArray before = dir.readFile(FileName);
    const auto doc = ConfigDocument::load(file);
    // A change so the save has something different to write.
    doc->select(QStringLiteral("/info/SYS")).setAttribute(QStringLiteral("Title"), QStringLiteral("新标题"));

    std::unique_ptr<ReadOnlyDirectory> readOnly;
    std::unique_ptr<FileSizeLimit> limit;
    if (failure == u"readonly") {
        readOnly = std::make_unique<ReadOnlyDirectory>(dir.path());
        if (!readOnly->active())
            QSKIP("the file system cannot make the directory read-only for root");
    } else if (failure == u"full") {
        // The limit is half the old file's size, so writing the new content runs past it.
        limit = std::make_unique<FileSizeLimit>(rlim_t(before.size() / 2));
    } else if (failure == u"emoji") {
        // An attribute name with a character GB2312 cannot encode; the message must name the
        // element path and the attribute.
        doc->select(QStringLiteral("/info/预设方案/方案002"))
            .addAttribute(QStringLiteral("晚上😀"), QStringLiteral("1"));
    } else {
        doc->select(QStringLiteral("/info/漫游/M01")).appendChild(QStringLiteral("W😀"));
    }

    // The save must throw; QFAIL catches the case where it returns.
    try {
        doc->save();
        QFAIL("saved");
    } catch (const ConfigSaveError &e) {
        // The limit is lifted at once so nothing the checks write is cut short by it.
        limit.reset();
        QCOMPARE(e.file(), file);
        QVERIFY2(e.text().startsWith(QStringLiteral("无法保存配置文件 %1：").arg(file)),
                 qPrintable(e.text()));
        QVERIFY2(e.reason().contains(reason), qPrintable(e.text()));
    }
    limit.reset();
    readOnly.reset();
    // The old file is unchanged byte for byte, and no temporary file is left beside it.
    QCOMPARE(dir.readFile(FileName), before);
    QCOMPARE(entries(dir.path()), QStringList{FileName});

    // The document stays usable: once the cause is gone, the save succeeds.
    if (failure.startsWith(u"emoji"))
        return;
    // The same document, with the directory writable again or the limit lifted, now saves what it
    // serializes.
    doc->save();
    QCOMPARE(dir.readFile(FileName), doc->serialize());
    QCOMPARE(entries(dir.path()), QStringList{FileName});
}

void TestConfigSave::vanishedDirectory()
{
    testsupport::TempAppDir dir(false);
    QDir(dir.path()).mkdir(QStringLiteral("app"));
    const QString file = dir.filePath(QStringLiteral("app/cfg_ch.xml"));
    QVERIFY(QFile::copy(testsupport::fixturePath(QStringLiteral("cfg_small_utf8.xml")), file));
    const auto doc = ConfigDocument::load(file);
    // The directory is removed after the load, so the save finds no parent to write into.
    QVERIFY(QDir(dir.filePath(QStringLiteral("app"))).removeRecursively());
    try {
        doc->save();
        QFAIL("saved");
    } catch (const ConfigSaveError &e) {
        QVERIFY2(e.text().startsWith(QStringLiteral("无法保存配置文件 %1：").arg(file)),
                 qPrintable(e.text()));
        QVERIFY2(e.reason().contains(QStringLiteral("文件或目录不存在")), qPrintable(e.text()));
    }
    // Nothing may be created in the parent either.
    QVERIFY(entries(dir.path()).isEmpty());
}

void TestConfigSave::pathThroughAFile()
{
    testsupport::TempAppDir dir(false);
    dir.writeFile(QStringLiteral("app"), "not a directory");
    const QString file = dir.filePath(QStringLiteral("app/cfg_ch.xml"));
    // The parent of the target path is a regular file.
    const auto doc = ConfigDocument::fromBytes("<info/>", file);
    try {
        doc->save();
        QFAIL("saved");
    } catch (const ConfigSaveError &e) {
        QVERIFY2(e.reason().contains(QStringLiteral("不是目录")), qPrintable(e.text()));
    }
    // The file in the way is untouched, and nothing else appears next to it.
    QCOMPARE(dir.readFile(QStringLiteral("app")), "not a directory");
    QCOMPARE(entries(dir.path()), QStringList{"app"});
}

void TestConfigSave::keepsModeAndFollowsSymlink()
{
    testsupport::TempAppDir dir(false);
    QDir(dir.path()).mkdir(QStringLiteral("real"));
    const QString target = dir.filePath(QStringLiteral("real/cfg.xml"));
    QVERIFY(QFile::copy(testsupport::fixturePath(QStringLiteral("cfg_small_utf8.xml")), target));
    // A mode other than the usual default, so the check below shows the save kept it.
    QCOMPARE(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    const QString link = dir.filePath(FileName);
    QVERIFY(QFile::link(target, link));

    const auto doc = ConfigDocument::load(link);
    doc->select(QStringLiteral("/info/PSW")).setAttribute(QStringLiteral("Last"), QStringLiteral("1"));
    doc->save();

    // The link must stay a link, and the target must hold the new content, keep mode 0640 and have
    // no other file beside it.
    QVERIFY(QFileInfo(link).isSymLink());
    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), doc->serialize());
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(target).constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0640));
    QCOMPARE(entries(dir.filePath(QStringLiteral("real"))), QStringList{"cfg.xml"});
}

void TestConfigSave::killedSaveNeverLeavesBrokenFile()
{
    testsupport::TempAppDir dir(false);
    dir.addFixture(QStringLiteral("cfg_small_gb2312.xml"), FileName);
    const QString file = dir.filePath(FileName);

    // Two versions that the child saves in turn, a small and a large one, so
    // that kills land in the middle of writing, syncing and renaming.
    const auto small = ConfigDocument::load(file);
    const auto large = ConfigDocument::load(file);
    ConfigNode store = large->select(QStringLiteral("/info/漫游/M01"));
    // 2999 windows with eight attributes each make the large version much larger than the small
    // one.
    for (int i = 2; i <= 3000; ++i) {
        ConfigNode w = store.appendChild(QStringLiteral("W%1").arg(i, 3, 10, QLatin1Char('0')));
        for (const char *a : {"x1", "y1", "x2", "y2", "multi", "source", "matrix_in", "ismy"})
            w.addAttribute(QString::fromLatin1(a), QString::number(i));
    }
    // The only allowed contents after any kill: the fixture as it was, or either complete version.
    const QSet<QByteArray> versions{dir.readFile(FileName), small->serialize(), large->serialize()};

    // 24 rounds, each with a new child process and a different delay before the kill.
    for (int round = 0; round < 24; ++round) {
        int ready[2];
        QCOMPARE(::pipe(ready), 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        // The child saves large then small without end; the byte on the pipe says the first large
        // save has finished. Any exception exits with status 1, which fails the WIFSIGNALED check.
        if (child == 0) {
            ::close(ready[0]);
            try {
                for (bool first = true;; first = false) {
                    large->save();
                    if (first)
                        (void)!::write(ready[1], "x", 1);
                    small->save();
                }
            } catch (...) {
                ::_exit(1);
            }
        }
        ::close(ready[1]);
        char byte = 0;
        // read blocks until the byte arrives; it returns 0 if the child exits without writing, and
        // started is then false.
        const bool started = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        // Kills spread over the next few saves; where they land varies.
        ::usleep(useconds_t((round * 7919) % 30000));
        ::kill(child, SIGKILL);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY2(started && WIFSIGNALED(status), "the saving child failed");

        const QByteArray bytes = dir.readFile(FileName);
        // The file must equal one of the complete versions, never a mix or a cut-off one.
        QVERIFY2(versions.contains(bytes), qPrintable(QStringLiteral("round %1: %2 bytes")
                                                          .arg(round)
                                                          .arg(bytes.size())));
        // The file must also load; a load error fails the test.
        ConfigDocument::load(file);
        // A kill can leave a hidden temporary file, never anything else.
        for (const QString &name : entries(dir.path()))
            QVERIFY2(name == FileName || name.startsWith(QStringLiteral(".cfg_ch.xml.")),
                     qPrintable(name));
    }
    // The next save clears what killed saves left behind.
    small->save();
    // Only the configuration file remains.
    QCOMPARE(entries(dir.path()), QStringList{FileName});
}

QUELLIX_TEST_CORE_MAIN(TestConfigSave)
#include "test_config_save.moc"
