/*
 * Returns the executable's absolute directory, with a trailing slash added when missing.
 */
#include "app/app_paths.h"

#include <QCoreApplication>
#include <QDir>

QString applicationDirectory()
{
    QString dir = QDir(QCoreApplication::applicationDirPath()).absolutePath();
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}
