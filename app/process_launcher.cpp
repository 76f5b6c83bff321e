#include "app/process_launcher.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QThread>
#include <QUrl>

bool ProcessLauncher::startProgram(const QString &program, const QStringList &arguments,
                                   const QString &workingDirectory)
{
    return QProcess::startDetached(program, arguments, workingDirectory);
}

bool ProcessLauncher::restartSelf()
{
    m_restartAsked = true;
    QCoreApplication::quit();
    return true;
}

bool ProcessLauncher::startAgainIfAsked()
{
    if (!m_restartAsked)
        return true;
    m_restartAsked = false;
    // No window is left to freeze: the pause only gives the serial devices
    // time to settle before the new instance opens them.
    QThread::msleep(1000);
    const QString program =
        m_program.isEmpty() ? QCoreApplication::applicationFilePath() : m_program;
    return QProcess::startDetached(program, {}, QCoreApplication::applicationDirPath());
}

bool ProcessLauncher::openDocument(const QString &filePath)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(filePath));
}
