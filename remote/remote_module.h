#pragma once

#include "remote/remote_service.h"

#include <QString>
#include <memory>

class RemoteConsole;

// The library of the HTTP server, open, and the server made by it. The
// server goes first, then the library handle; the library itself stays
// mapped (it is opened RTLD_NODELETE), since the network libraries it
// brings in register types with QtCore that must outlive it.
class RemoteModule
{
public:
    // Opens <appDir>/RemoteModuleFileName and makes a server for `console`
    // with `token`. Nothing, with *error saying why (the loader's own text),
    // when the library is missing or cannot be loaded.
    static std::unique_ptr<RemoteModule> open(const QString &appDir, RemoteConsole &console,
                                              const QByteArray &token, QString *error);
    ~RemoteModule();
    RemoteModule(const RemoteModule &) = delete;
    RemoteModule &operator=(const RemoteModule &) = delete;

    RemoteService &service() const { return *m_service; }

private:
    RemoteModule() = default;

    void *m_handle = nullptr;
    std::unique_ptr<RemoteService> m_service;
};
