#include "remote/remote_config.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace {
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
    config.configured = !port.isEmpty() || !token.isEmpty();
    if (!config.configured)
        return config;

    bool ok = false;
    const int number = port.toInt(&ok);
    if (!ok || number < 1 || number > 65535) {
        config.problem = tr("sys.ini [REMOTE] PORT“%1”不是 1 到 65535 之间的端口号").arg(port);
        return config;
    }
    if (token.size() < MinTokenLength) {
        config.problem = tr("sys.ini [REMOTE] TOKEN 至少要有 %1 个字符").arg(MinTokenLength);
        return config;
    }
    if (!address.isEmpty() && !config.address.setAddress(address)) {
        config.problem = tr("sys.ini [REMOTE] ADDRESS“%1”不是 IP 地址").arg(address);
        return config;
    }
    config.port = quint16(number);
    config.token = token.toUtf8();
    config.enabled = true;
    return config;
}
