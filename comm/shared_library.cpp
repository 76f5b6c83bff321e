/*
 * Loads a shared library with dlopen and hands out its exported symbols. The constructor makes the
 * path absolute and resolves every symbol at load time (RTLD_NOW), keeping them local to this
 * library (RTLD_LOCAL); a missing file or a loader failure throws AppError. A move transfers the
 * handle and leaves the source empty, so only one object unloads it. openCommandNodeLibrary also
 * checks the library's interface version before returning it.
 */
#include "comm/shared_library.h"

#include "config/app_error.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>
#include <utility>

namespace {
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(SharedLibrary)
};
} // namespace

namespace {

// dlerror returns null when no error is recorded, which gives the fallback text.
QString loaderError()
{
    const char *text = dlerror();
    return text ? QString::fromLocal8Bit(text) : Tr::tr("未知错误");
}

} // namespace

SharedLibrary::SharedLibrary(const QString &filePath)
    : m_filePath(QFileInfo(filePath).absoluteFilePath())
{
    const QFileInfo info(m_filePath);
    if (!info.exists() || info.isDir())
        throw AppError(Tr::tr("找不到库文件：%1").arg(m_filePath));

    dlerror(); // drop a stale message so the one below is ours
    m_handle = dlopen(QFile::encodeName(m_filePath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle)
        throw AppError(Tr::tr("无法加载库文件 %1：%2").arg(m_filePath, loaderError()));
}

SharedLibrary::~SharedLibrary()
{
    close();
}

SharedLibrary::SharedLibrary(SharedLibrary &&other) noexcept
    : m_filePath(std::move(other.m_filePath)), m_handle(std::exchange(other.m_handle, nullptr))
{
}

SharedLibrary &SharedLibrary::operator=(SharedLibrary &&other) noexcept
{
    // Without this guard a self-move would unload the library and then keep a dangling handle.
    if (this != &other) {
        close();
        m_filePath = std::move(other.m_filePath);
        m_handle = std::exchange(other.m_handle, nullptr);
    }
    return *this;
}

// Nulling the handle makes a second close, such as the destructor after an explicit close, do
// nothing.
void SharedLibrary::close() noexcept
{
    if (m_handle)
        dlclose(m_handle);
    m_handle = nullptr;
}

SharedLibrary SharedLibrary::openCommandNodeLibrary(const QString &filePath)
{
    // If the version check throws, the library's destructor unloads it again.
    SharedLibrary library(filePath);
    library.requireInterfaceVersion();
    return library;
}

void SharedLibrary::requireInterfaceVersion() const
{
    // A missing version symbol throws from symbol(); a mismatch throws below. Either way the
    // caller never receives the library.
    const auto version = function<commnode_interface_version_fn>(COMMNODE_VERSION_SYMBOL);
    const uint32_t found = version();
    if (found != COMMNODE_INTERFACE_VERSION)
        throw AppError(Tr::tr("库文件 %1 的接口版本为 %2，本程序需要版本 %3")
                           .arg(m_filePath)
                           .arg(found)
                           .arg(COMMNODE_INTERFACE_VERSION));
}

void *SharedLibrary::symbol(const char *name) const
{
    if (!m_handle)
        throw AppError(Tr::tr("库文件 %1 没有打开").arg(m_filePath));
    // Clears any earlier message, as the constructor does before dlopen.
    dlerror();
    // dlsym may legitimately return NULL for a symbol whose value is NULL;
    // an entry point never is, so NULL means missing either way.
    void *address = dlsym(m_handle, name);
    if (!address)
        throw AppError(Tr::tr("库文件 %1 中没有导出函数 %2")
                           .arg(m_filePath, QString::fromLatin1(name)));
    return address;
}
