/*
 * A Launcher that starts nothing. Each call is logged in its public fields and reports success, so
 * tests can read which program, arguments, directory, restarts and documents were asked for.
 */
#pragma once

#include "config/launcher.h"

// Records what would have been started.
class RecordingLauncher : public Launcher
{
public:
    bool startProgram(const QString &program, const QStringList &arguments,
                      const QString &workingDirectory) override
    {
        started << program;
        lastArguments = arguments;
        lastDirectory = workingDirectory;
        return true;
    }
    bool restartSelf() override { ++restarts; return true; }
    bool openDocument(const QString &filePath) override { opened << filePath; return true; }

    QStringList started;
    QStringList lastArguments;
    QString lastDirectory;
    int restarts = 0;
    QStringList opened;
};
