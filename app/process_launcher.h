#pragma once

#include "config/launcher.h"

// Starts programs detached from this one and opens documents through the
// desktop.
class ProcessLauncher : public Launcher
{
public:
    bool startProgram(const QString &program, const QStringList &arguments,
                      const QString &workingDirectory) override;
    bool restartSelf() override;
    bool openDocument(const QString &filePath) override;
};
