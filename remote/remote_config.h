#pragma once

#include <QByteArray>
#include <QString>

// sys.ini [REMOTE]: the HTTP API is on only when PORT and TOKEN are both
// given. ADDRESS is where it listens, 127.0.0.1 unless given.
//
//   [REMOTE]
//   PORT=8765
//   TOKEN=<at least 16 characters, drawn at random>
//   ADDRESS=127.0.0.1
struct RemoteConfig
{
    static constexpr int MinTokenLength = 16;

    bool configured = false; // the section names a port or a token
    bool enabled = false;    // and both are usable
    QString problem;         // why a configured API stays off
    QString address = QStringLiteral("127.0.0.1"); // an IPv4 or IPv6 address
    quint16 port = 0;
    QByteArray token;

    static RemoteConfig read(const QString &appDir);
    // Whether `text` is a numeric IPv4 or IPv6 address (an IPv6 one may
    // name its scope after '%'), and the operator's message when it is not.
    static bool isIpAddress(const QString &text);
    static QString addressProblem(const QString &text);
};
