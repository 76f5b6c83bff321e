#pragma once

#include "comm/protocol_driver.h"

#include <QByteArray>
#include <QString>

class RemoteConsole;

// The HTTP API as the console holds it. The server lives in a library of
// its own (RemoteModuleFileName in the application directory), loaded only
// when sys.ini switches the API on, so that a console without it never maps
// the network libraries.
class RemoteService
{
public:
    virtual ~RemoteService() = default;

    // Listens on address:port (port 0: any free port). False with *error
    // saying why when it cannot.
    virtual bool start(const QString &address, quint16 port, QString *error) = 0;
    virtual quint16 port() const = 0;
    // The address listened on, in its usual form ("127.0.0.1").
    virtual QString address() const = 0;
};

inline constexpr const char *RemoteModuleFileName = ProtocolDriver::RemoteServerFileName;

// The library's one export: a new server answering for `console` with
// `token`, owned by the caller. The name carries the version of the
// interface above, so a library built against another one is refused.
#define QUELLIX_REMOTE_CREATE_SYMBOL "quellix_remote_create_v1"
extern "C" {
typedef RemoteService *(*quellix_remote_create_fn)(RemoteConsole *console, const QByteArray *token);
}
