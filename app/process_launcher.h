#pragma once

#include "config/launcher.h"

// Starts programs detached from this one and opens documents through the
// desktop.
class ProcessLauncher : public Launcher
{
public:
    // `program`: what a restart starts; this program's own executable when empty.
    explicit ProcessLauncher(QString program = {}) : m_program(std::move(program)) {}

    bool startProgram(const QString &program, const QStringList &arguments,
                      const QString &workingDirectory) override;
    // Ends the event loop; startAgainIfAsked() does the rest.
    bool restartSelf() override;
    bool openDocument(const QString &filePath) override;

    // Called once the event loop has ended and the main window is gone:
    // after a restart was asked for, waits a second and starts this
    // program's executable again. False when it could not start.
    bool startAgainIfAsked();

private:
    QString m_program;
    bool m_restartAsked = false;
};
