/*
 * Loads the HTTP server library at run time and makes its service object. open resolves the
 * library to an absolute path, loads it with dlopen and looks up the create function by symbol. It
 * then hands that function the console and the token. The destructor destroys the service before
 * dlclose, while the library's code is still loaded.
 */
#include "remote/remote_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

namespace {
// Lends tr() in the RemoteModule translation context.
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(RemoteModule)
};

QString loaderError(const QString &path)
{
    // When the loader gives no message, the path alone names what failed.
    const char *text = dlerror();
    return text ? QString::fromLocal8Bit(text) : path;
}
} // namespace

std::unique_ptr<RemoteModule> RemoteModule::open(const QString &appDir, RemoteConsole &console,
                                                 const QByteArray &token, QString *error)
{
    // Absolute, so that the loader never searches its system paths for it.
    const QString path = QFileInfo(QDir(appDir).filePath(QLatin1String(RemoteModuleFileName)))
                             .absoluteFilePath();
    // The constructor is private, so a module exists only through open.
    std::unique_ptr<RemoteModule> module(new RemoteModule);
    dlerror(); // drop a stale message so the one below is ours
    // RTLD_NOW resolves every symbol at load, so an unresolved one fails here and not at a later
    // call; RTLD_LOCAL keeps its symbols out of later lookups.
    module->m_handle = dlopen(QFile::encodeName(path).constData(),
                              RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    const auto create = module->m_handle ? reinterpret_cast<quellix_remote_create_fn>(
                                               dlsym(module->m_handle, QUELLIX_REMOTE_CREATE_SYMBOL))
                                         : nullptr;
    // Covers both a failed load and a missing symbol; in the second case the destructor still
    // closes the handle.
    if (!create) {
        if (error)
            *error = Tr::tr("远程控制模块无法加载：%1").arg(loaderError(path));
        return nullptr;
    }
    module->m_service.reset(create(&console, &token));
    return module;
}

RemoteModule::~RemoteModule()
{
    // The service's destructor runs library code, so it must finish before dlclose.
    m_service.reset();
    if (m_handle)
        dlclose(m_handle);
}
