#include "app/process_launcher.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

bool ProcessLauncher::startProgram(const QString &program, const QStringList &arguments,
                                   const QString &workingDirectory)
{
    return QProcess::startDetached(program, arguments, workingDirectory);
}

bool ProcessLauncher::restartSelf()
{
    return QProcess::startDetached(QCoreApplication::applicationFilePath(), {},
                                   QCoreApplication::applicationDirPath());
}

bool ProcessLauncher::openDocument(const QString &filePath)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(filePath));
}
