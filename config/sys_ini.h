#pragma once

#include <QString>

// sys.ini of the application directory: the language edition and the map
// from COM port numbers to serial devices. The file is never written.
class SysIni
{
public:
    // Reads <appDir>/sys.ini; a missing or unreadable file gives the defaults.
    explicit SysIni(const QString &appDir);

    // [LANGUAGE] LANGUAGE, "CH" when missing.
    QString language() const { return m_language; }
    // Only the exact text "EN" selects the English edition.
    bool englishEdition() const { return m_language == QLatin1String("EN"); }

    // [PORTS] COM<n>: the device of port n, absolute or relative to the
    // application directory; /dev/ttyS<n-1> when there is no key.
    QString portDevice(int comNumber) const;

private:
    QString m_appDir;
    QString m_language;
    QString m_iniPath;
};
