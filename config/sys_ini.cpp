/*
 * Reads sys.ini in the application directory through QSettings. The language is read once, in the
 * constructor. Port devices are read afresh on every call, so edits to the file change ports but
 * never the language.
 */
#include "config/sys_ini.h"

#include <QDir>
#include <QSettings>

SysIni::SysIni(const QString &appDir)
    : m_appDir(appDir), m_iniPath(QDir(appDir).filePath(QStringLiteral("sys.ini")))
{
    QSettings ini(m_iniPath, QSettings::IniFormat);
    m_language = ini.value(QStringLiteral("LANGUAGE/LANGUAGE"), QStringLiteral("CH")).toString();
}

QString SysIni::portDevice(int comNumber) const
{
    QSettings ini(m_iniPath, QSettings::IniFormat);
    const QString value =
        ini.value(QStringLiteral("PORTS/COM%1").arg(comNumber)).toString().trimmed();
    if (value.isEmpty())
        return QStringLiteral("/dev/ttyS%1").arg(comNumber - 1);
    return QDir::isAbsolutePath(value) ? value : QDir(m_appDir).filePath(value);
}
