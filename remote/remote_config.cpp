/*
 * Reads the [REMOTE] section of sys.ini in the application directory and decides whether the HTTP
 * API may start. read leaves the result unconfigured when neither PORT nor TOKEN is given. It
 * stops at the first unusable value, setting problem. It sets enabled only after the port, the
 * token and any address all pass. Addresses are checked through the C library's getaddrinfo in
 * numeric-only mode.
 */
#include "remote/remote_config.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

#include <netdb.h>
#include <sys/socket.h>

namespace {
// Messages use the RemoteConfig translation context.
QString tr(const char *text)
{
    return QCoreApplication::translate("RemoteConfig", text);
}
} // namespace

RemoteConfig RemoteConfig::read(const QString &appDir)
{
    RemoteConfig config;
    QSettings ini(QDir(appDir).filePath(QStringLiteral("sys.ini")), QSettings::IniFormat);
    const QString port = ini.value(QStringLiteral("REMOTE/PORT")).toString().trimmed();
    const QString token = ini.value(QStringLiteral("REMOTE/TOKEN")).toString().trimmed();
    const QString address = ini.value(QStringLiteral("REMOTE/ADDRESS")).toString().trimmed();
    // A port without a token, or the reverse, still counts as configured, so the operator is told
    // why the API stays off.
    config.configured = !port.isEmpty() || !token.isEmpty();
    if (!config.configured)
        return config;

    bool ok = false;
    const int number = port.toInt(&ok);
    // Empty or non-numeric text fails toInt; "80a" and "70000" both set problem.
    if (!ok || number < 1 || number > 65535) {
        config.problem = tr("sys.ini [REMOTE] PORT“%1”不是 1 到 65535 之间的端口号").arg(port);
        return config;
    }
    // Counts UTF-16 code units of the trimmed token.
    if (token.size() < MinTokenLength) {
        config.problem = tr("sys.ini [REMOTE] TOKEN 至少要有 %1 个字符").arg(MinTokenLength);
        return config;
    }
    if (!address.isEmpty()) {
        if (!isIpAddress(address)) {
            config.problem = addressProblem(address);
            return config;
        }
        config.address = address;
    }
    // These are set only on success, so a config with a problem keeps port 0, an empty token and
    // enabled false.
    config.port = quint16(number);
    config.token = token.toUtf8();
    config.enabled = true;
    return config;
}

bool RemoteConfig::isIpAddress(const QString &text)
{
    // The forms the server's own parser takes: dotted IPv4 with its short
    // and hexadecimal variants, IPv6 with any scope. Parsed by the C library
    // so that the console needs no network library to check sys.ini.
    QString address = text;
    // '%' is read as a scope only when the text has a ':', so "fe80::1%eth0" is checked as
    // "fe80::1", while an IPv4 text with '%' is checked whole.
    const qsizetype scope = address.indexOf(QLatin1Char('%'));
    if (scope >= 0 && address.contains(QLatin1Char(':')))
        address.truncate(scope);
    // An embedded NUL would end the C string early and leave a trailing part unchecked.
    if (address.isEmpty() || address.contains(QChar(0)))
        return false;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // AI_NUMERICHOST forbids name lookup, so host names are refused rather than resolved.
    hints.ai_flags = AI_NUMERICHOST;
    addrinfo *found = nullptr;
    const int result = getaddrinfo(address.toUtf8().constData(), nullptr, &hints, &found);
    // getaddrinfo allocates the result list, which must be released whether or not the caller uses
    // it.
    if (found)
        freeaddrinfo(found);
    return result == 0;
}

QString RemoteConfig::addressProblem(const QString &text)
{
    return tr("sys.ini [REMOTE] ADDRESS“%1”不是 IP 地址").arg(text);
}
