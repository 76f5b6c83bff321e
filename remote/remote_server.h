#pragma once

#include "remote/remote_api.h"
#include "remote/remote_service.h"

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHostAddress>

class QTcpSocket;
struct ActivityEntry;

// The HTTP/JSON API under /api/v1. Every request needs
// "Authorization: Bearer <token>"; bodies are capped at MaxBodyBytes (a
// larger request is refused while it arrives, before it is held whole). It
// runs on the thread it was made on, the GUI thread, so each call reaches
// the console between two of the operator's events.
class RemoteServer : public QAbstractHttpServer, public RemoteService
{
    Q_OBJECT
public:
    static constexpr qint64 MaxBodyBytes = 16 * 1024;

    RemoteServer(RemoteConsole &console, QByteArray token, QObject *parent = nullptr);

    // Listens on address:port (port 0: any free port). False with *error
    // saying why when it cannot.
    bool start(const QHostAddress &address, quint16 port, QString *error);
    // The same with the address as sys.ini gives it.
    bool start(const QString &address, quint16 port, QString *error) override;
    quint16 port() const override { return m_port; }
    QString address() const override { return m_address; }

    // The token compared without an early end, so the time taken tells
    // nothing about how much of it was right.
    static bool tokenMatches(const QByteArray &given, const QByteArray &token);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    RemoteReply dispatch(const QHttpServerRequest &request, const QString &who,
                         ActivityEntry &entry);
    RemoteReply wallCall(const QString &name, const QJsonObject &body, const QString &who,
                         ActivityEntry &entry);
    void refuseOversized(QTcpSocket *socket);

    RemoteConsole &m_console;
    QByteArray m_token;
    quint16 m_port = 0;
    QString m_address;
};
