#pragma once

#include "commnode.h"

#include <QString>
#include <QStringList>

class CommandNodeOwner;

// What one driver call made: the head of its list (nodes owned by the
// owner list passed in) and its reply text for the serial monitor.
struct DriverResult
{
    Tcommlinknode *head = nullptr;
    QString reply;
};

// Protocol drivers: "<name>.so" in the application directory, one per
// matrix model, exporting interpret and commnode_interface_version.
class ProtocolDriver
{
public:
    enum class Matrix { Av, Vga };

    // appDir: the application directory (with or without trailing separator).
    explicit ProtocolDriver(QString appDir);

    // Names (without ".so") offered by the matrix settings, sorted: for AV
    // the libraries whose names contain neither "VGA" nor "comm", for VGA
    // those containing "VGA" (case-sensitive). The console's own libraries
    // are not drivers and are never offered.
    QStringList discover(Matrix matrix) const;

    // The HTTP server's library, beside nodeprep.so in the application
    // directory; loaded only when the remote control is switched on.
    static constexpr const char *RemoteServerFileName = "remote_http.so";

    // <appDir>/<name>.so. Throws AppError for a name that is empty or holds
    // a path separator, so a value of the document cannot reach a library
    // outside the application directory.
    QString filePath(const QString &name) const;

    // Loads the driver for this one call, checks its interface version,
    // empties the owner list, calls interpret and unloads it. Throws
    // AppError naming the file when the driver is missing, lacks an export
    // or has another interface version; the owner list is then untouched.
    DriverResult interpret(const QString &name, CommandNodeOwner &owner,
                           const QString &command) const;

private:
    QString m_appDir;
};
