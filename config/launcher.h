#pragma once

#include <QString>
#include <QStringList>

// Starting other programs and documents, passed in so that tests can see
// what would have been started instead of starting it.
class Launcher
{
public:
    virtual ~Launcher() = default;
    // Starts `program` without waiting for it; false when it could not start.
    virtual bool startProgram(const QString &program, const QStringList &arguments,
                              const QString &workingDirectory) = 0;
    // Restarts this program: its event loop ends now, and once this process
    // has let go of its windows and serial ports the program starts again
    // about a second later. The caller carries on until it returns to the
    // event loop.
    virtual bool restartSelf() = 0;
    // Opens a document with the desktop's handler for its type.
    virtual bool openDocument(const QString &filePath) = 0;
};
