/*
 * Serves the console's HTTP API through Qt HTTP Server. start listens through a GuardedTcpServer,
 * which answers oversized requests with 413 before the HTTP parser sees them. Parsed requests go
 * to handleRequest, which calls dispatch and writes the reply as compact JSON. dispatch checks in
 * a fixed order: token, login, path, method, body size, JSON body, busy state. It then sends scene
 * recall to the console and wall operations to wallCall. The ActivityEntry built along the way is
 * logged here only for refused non-GET requests.
 */
#include "remote/remote_server.h"

#include "remote/activity_log.h"
#include "remote/remote_config.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

namespace {

// Stripped by length to give the endpoint name: /api/v1/wall/route gives wall/route.
constexpr char ApiPrefix[] = "/api/v1/";

// Bytes a request may bring besides its body (request line and headers).
constexpr qint64 HeaderAllowance = 64 * 1024;

// The text of an address as the log names it, without the IPv4-in-IPv6 prefix.
QString addressText(const QHostAddress &address)
{
    // An IPv4 peer on a dual-stack socket shows as ::ffff:a.b.c.d; toIPv4Address unwraps it so the
    // log shows the dotted form.
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4).toString() : address.toString();
}

// Refuses a request body past the cap while it arrives: a declared length
// over the cap, or more unanswered bytes than any allowed request has.
class GuardedTcpServer : public QTcpServer
{
public:
    // refuse is called on the socket once a request is judged too large; start passes
    // refuseOversized.
    GuardedTcpServer(std::function<void(QTcpSocket *)> refuse, QObject *parent)
        : QTcpServer(parent), m_refuse(std::move(refuse))
    {
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        // Parented to this server, then handed to the HTTP layer by addPendingConnection below.
        auto *socket = new QTcpSocket(this);
        // A descriptor that cannot be adopted is dropped without any reply.
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        // Connected before the HTTP server's own handler, so it sees the bytes first.
        auto unanswered = std::make_shared<qint64>(0);
        // Shared by both handlers and zeroed whenever any reply bytes go out, so only bytes taken
        // in since the last answer count toward the cap.
        connect(socket, &QTcpSocket::bytesWritten, socket, [unanswered] { *unanswered = 0; });
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, unanswered] {
            const qint64 available = socket->bytesAvailable();
            *unanswered += available;
            // Built once; matches a Content-Length header after a CRLF, in any case, with optional
            // spaces or tabs before the digits.
            static const QRegularExpression length(
                QStringLiteral("\\r\\ncontent-length:[ \\t]*(\\d+)"),
                QRegularExpression::CaseInsensitiveOption);
            // peek leaves the bytes buffered for the HTTP parser; at most 64 KiB of them are
            // searched.
            const QString head = QString::fromLatin1(socket->peek(qMin(available, HeaderAllowance)));
            const QRegularExpressionMatch declared = length.match(head);
            // More than 12 digits is refused outright, since toLongLong returns 0 for a number it
            // cannot hold and such a value would otherwise pass.
            const bool tooLong = declared.hasMatch()
                && (declared.captured(1).size() > 12
                    || declared.captured(1).toLongLong() > RemoteServer::MaxBodyBytes);
            // Catches bodies sent without a declared length, such as chunked ones, once they
            // outgrow any allowed request.
            if (tooLong || *unanswered > RemoteServer::MaxBodyBytes + HeaderAllowance)
                m_refuse(socket);
        });
        addPendingConnection(socket);
    }

private:
    std::function<void(QTcpSocket *)> m_refuse;
};

struct Endpoint
{
    QHttpServerRequest::Method method;
    const char *name; // after /api/v1/
};

// Exact endpoint names and the one method each accepts; scene recall is matched separately by
// recallPath.
const Endpoint Endpoints[] = {
    {QHttpServerRequest::Method::Get, "status"},
    {QHttpServerRequest::Method::Get, "scenes"},
    {QHttpServerRequest::Method::Get, "activity"},
    {QHttpServerRequest::Method::Post, "wall/route"},
    {QHttpServerRequest::Method::Post, "wall/splice"},
    {QHttpServerRequest::Method::Post, "wall/split"},
    {QHttpServerRequest::Method::Post, "wall/input"},
    {QHttpServerRequest::Method::Post, "wall/power"},
    {QHttpServerRequest::Method::Post, "wall/initial"},
};

// One path segment without '/': "scenes/12/recall" captures "12"; dispatch checks the number.
const QRegularExpression &recallPath()
{
    static const QRegularExpression path(QStringLiteral("^scenes/([^/]+)/recall$"));
    return path;
}

// Only called with an allowed method, which is always GET or POST.
QString methodName(QHttpServerRequest::Method method)
{
    return method == QHttpServerRequest::Method::Get ? QStringLiteral("GET") : QStringLiteral("POST");
}

} // namespace

RemoteServer::RemoteServer(RemoteConsole &console, QByteArray token, QObject *parent)
    : QAbstractHttpServer(parent), m_console(console), m_token(std::move(token))
{
}

bool RemoteServer::start(const QHostAddress &address, quint16 port, QString *error)
{
    // Parented to this, so it lives as long as the server; deleted at once if listening fails.
    auto *server = new GuardedTcpServer([this](QTcpSocket *socket) { refuseOversized(socket); }, this);
    if (!server->listen(address, port)) {
        if (error)
            *error = tr("远程控制无法在 %1:%2 上监听：%3")
                         .arg(address.toString()).arg(port).arg(server->errorString());
        delete server;
        return false;
    }
    // serverPort gives the port actually bound, which matters when port 0 lets the system choose.
    m_port = server->serverPort();
    m_address = address.toString();
    bind(server);
    return true;
}

bool RemoteServer::start(const QString &address, quint16 port, QString *error)
{
    QHostAddress host;
    // Parsed by QHostAddress, and refused with the same operator message as a bad sys.ini ADDRESS.
    if (!host.setAddress(address)) {
        if (error)
            *error = RemoteConfig::addressProblem(address);
        return false;
    }
    return start(host, port, error);
}

bool RemoteServer::tokenMatches(const QByteArray &given, const QByteArray &token)
{
    // Digests have one length whatever was given; every byte is compared.
    const QByteArray a = QCryptographicHash::hash(given, QCryptographicHash::Sha256);
    const QByteArray b = QCryptographicHash::hash(token, QCryptographicHash::Sha256);
    // An empty configured token starts the difference at 1, so no header matches it, not even an
    // empty one whose digest is equal.
    unsigned char difference = token.isEmpty() ? 1 : 0;
    for (int i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

void RemoteServer::refuseOversized(QTcpSocket *socket)
{
    // Answered outside Qt HTTP Server, since the request is never parsed; the reply carries the
    // same error shape as dispatch.
    const RemoteReply reply = RemoteReply::error(
        413, "body_too_large", tr("请求内容超过 %1 字节").arg(MaxBodyBytes));
    const QByteArray json = QJsonDocument(reply.body).toJson(QJsonDocument::Compact);
    socket->readAll(); // nothing of it is parsed or kept
    // A complete raw HTTP response with Connection: close; disconnectFromHost then closes the
    // socket once the write has been sent.
    socket->write("HTTP/1.1 413 Payload Too Large\r\nContent-Type: application/json\r\n"
                  "Connection: close\r\nContent-Length: "
                  + QByteArray::number(json.size()) + "\r\n\r\n" + json);
    socket->disconnectFromHost();

    ActivityEntry entry;
    // Logged with op "request", since no path has been read at this point.
    entry.who = QStringLiteral("remote ") + addressText(socket->peerAddress());
    entry.op = QStringLiteral("request");
    entry.outcome = QStringLiteral("refused");
    entry.reason = reply.body.value(QLatin1String("message")).toString();
    m_console.recordRefusal(entry);
}

void RemoteServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    // Anything the framework reports as unhandled goes through the same dispatch, so it too gets a
    // JSON reply.
    handleRequest(request, socket);
}

bool RemoteServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    const QString who = QStringLiteral("remote ") + addressText(request.remoteAddress());
    ActivityEntry entry;
    entry.who = who;
    // A provisional name capped at 200 characters, so a long path cannot bloat the log; dispatch
    // and wallCall overwrite it for recognised calls.
    entry.op = request.url().path().mid(int(strlen(ApiPrefix))).left(200);
    const RemoteReply reply = dispatch(request, who, entry);
    // Refusals are logged here; what reached the console was logged by it.
    if (!reply.ok() && request.method() != QHttpServerRequest::Method::Get) {
        entry.outcome = QStringLiteral("refused");
        entry.reason = reply.body.value(QLatin1String("message")).toString();
        m_console.recordRefusal(entry);
    }

    const QByteArray json = QJsonDocument(reply.body).toJson(QJsonDocument::Compact);
    QHttpServerResponder responder = makeResponder(request, socket);
    // dispatch only produces statuses from 200 to 503, all valid HTTP codes.
    responder.writeStatusLine(QHttpServerResponder::StatusCode(reply.status));
    responder.writeHeader("Content-Type", "application/json");
    responder.writeHeader("Content-Length", QByteArray::number(json.size()));
    responder.writeHeader("Cache-Control", "no-store");
    // A 401 carries a Bearer challenge, as HTTP authentication expects.
    if (reply.status == 401)
        responder.writeHeader("WWW-Authenticate", "Bearer");
    // Set only by the 405 branch of dispatch; the value also stays in the JSON body.
    if (reply.body.contains(QLatin1String("allow")))
        responder.writeHeader("Allow", reply.body.value(QLatin1String("allow")).toString().toLatin1());
    responder.writeBody(json);
    return true;
}

RemoteReply RemoteServer::dispatch(const QHttpServerRequest &request, const QString &who,
                                   ActivityEntry &entry)
{
    // Who may ask comes first: without the token nothing else is told.
    const QByteArray authorization = request.value("Authorization").trimmed();
    if (authorization.isEmpty())
        return RemoteReply::error(401, "missing_token", tr("缺少 Authorization: Bearer <令牌>"));
    // The "Bearer " prefix is matched case-sensitively and is 7 bytes long; spaces around the
    // token itself are trimmed.
    if (!authorization.startsWith("Bearer ") || !tokenMatches(authorization.mid(7).trimmed(), m_token))
        return RemoteReply::error(401, "wrong_token", tr("令牌不对"));
    // Checked before the path, so an unknown path still gets 503 while nobody is logged in.
    if (!m_console.loggedIn())
        return RemoteReply::error(503, "at_login", tr("控制台在登录界面，还没有用户登录"));

    const QString path = request.url().path();
    if (!path.startsWith(QLatin1String(ApiPrefix)))
        return RemoteReply::error(404, "unknown_path", tr("没有这个地址：%1").arg(path));
    const QString name = path.mid(int(strlen(ApiPrefix)));
    const auto method = request.method();

    const Endpoint *endpoint = nullptr;
    for (const Endpoint &e : Endpoints)
        if (name == QLatin1String(e.name))
            endpoint = &e;
    const QRegularExpressionMatch recall = recallPath().match(name);
    if (!endpoint && !recall.hasMatch())
        return RemoteReply::error(404, "unknown_path", tr("没有这个地址：%1").arg(path));
    // The recall path is the only non-table route and accepts only POST.
    const auto allowed = endpoint ? endpoint->method : QHttpServerRequest::Method::Post;
    if (method != allowed) {
        RemoteReply reply = RemoteReply::error(
            405, "method_not_allowed", tr("%1 只接受 %2").arg(path, methodName(allowed)));
        reply.body.insert(QLatin1String("allow"), methodName(allowed));
        return reply;
    }
    // Repeats the size check after parsing, for a body the guard did not catch while it arrived.
    if (request.body().size() > MaxBodyBytes)
        return RemoteReply::error(413, "body_too_large", tr("请求内容超过 %1 字节").arg(MaxBodyBytes));

    // A GET that passed the method check names status, scenes or activity, so anything past the
    // first two tests is activity.
    if (method == QHttpServerRequest::Method::Get) {
        if (name == QLatin1String("status"))
            return {200, m_console.status()};
        if (name == QLatin1String("scenes"))
            return {200, QJsonObject{{QStringLiteral("scenes"), m_console.scenes()}}};
        // activity
        QDateTime since;
        const QString sinceText = request.query().queryItemValue(QStringLiteral("since"),
                                                                QUrl::FullyDecoded);
        // An absent or empty since returns the whole log.
        if (!sinceText.isEmpty()) {
            since = QDateTime::fromString(sinceText, Qt::ISODateWithMs);
            if (!since.isValid())
                return RemoteReply::error(
                    400, "bad_since",
                    tr("since“%1”不是 ISO 8601 时间，如 2024-03-07T09:30:00+08:00").arg(sinceText));
        }
        QJsonArray entries;
        // Entries at exactly since are included.
        for (const ActivityEntry &e : ActivityLog::read(m_console.appDir()))
            if (!since.isValid() || e.time >= since)
                entries.append(e.toJson());
        return {200, QJsonObject{{QStringLiteral("entries"), entries}}};
    }

    QJsonObject body;
    // A blank body stays an empty object: initial needs none, and other wall calls then fail with
    // missing_range.
    if (!request.body().trimmed().isEmpty()) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(request.body(), &error);
        if (error.error != QJsonParseError::NoError)
            return RemoteReply::error(400, "malformed_json",
                                      tr("请求内容不是 JSON：%1（第 %2 个字符）")
                                          .arg(error.errorString()).arg(error.offset));
        if (!document.isObject())
            return RemoteReply::error(400, "malformed_json", tr("请求内容要是一个 JSON 对象"));
        body = document.object();
    }
    // Checked after the body, so malformed JSON is reported even while the console is busy.
    const QString busy = m_console.busyReason();
    if (!busy.isEmpty())
        return RemoteReply::error(409, "busy", busy);

    if (recall.hasMatch()) {
        entry.op = QStringLiteral("recall");
        const QString number = recall.captured(1);
        static const QRegularExpression digits(QStringLiteral("^\\d{1,3}$"));
        // One to three digits, with 0 and 000 refused by the toInt test.
        if (!digits.match(number).hasMatch() || number.toInt() < 1)
            return RemoteReply::error(404, "unknown_scene",
                                      tr("场景号“%1”不对：要是 1 到 999 的数").arg(number));
        // Padded to three digits, so "7" and "07" both recall "007".
        entry.scene = QStringLiteral("%1").arg(number.toInt(), 3, 10, QLatin1Char('0'));
        return m_console.recall(entry.scene, who);
    }
    // Every POST table name starts with "wall/", which mid(5) drops.
    return wallCall(name.mid(5), body, who, entry);
}

RemoteReply RemoteServer::wallCall(const QString &name, const QJsonObject &body, const QString &who,
                                   ActivityEntry &entry)
{
    entry.op = name;
    if (name == QLatin1String("initial"))
        return m_console.initial(who);

    // parseRange fills this only on failure.
    RemoteReply error;
    const std::optional<GridRange> range = parseRange(body, m_console.rows(), m_console.columns(), &error);
    if (!range)
        return error;
    const int columns = m_console.columns();
    // The inverse of parseRange's numbering: with 4 columns, top 1 and left 2 give unit 7.
    entry.first = range->top * columns + range->left + 1;
    entry.last = range->bottom * columns + range->right + 1;

    if (name == QLatin1String("splice") || name == QLatin1String("split"))
        return m_console.splice(*range, name == QLatin1String("splice"), who);
    if (name == QLatin1String("input")) {
        const QString input = body.value(QLatin1String("input")).toString();
        // A missing or non-string input reads as empty.
        if (input.isEmpty())
            return RemoteReply::error(400, "missing_input", tr("缺少“input”：屏幕的输入，如 \"HDMI1\""));
        entry.detail = input;
        return m_console.input(*range, input, who);
    }
    if (name == QLatin1String("power")) {
        const QString state = body.value(QLatin1String("state")).toString();
        if (state == QLatin1String("off"))
            return m_console.powerOff(*range, who);
        // An explicit on is refused with its own code, so a client can tell it from a typo.
        if (state == QLatin1String("on"))
            return RemoteReply::error(422, "power_on_unsupported",
                                      tr("控制台没有开机操作（“开机”按钮不可用），只能关机"));
        return RemoteReply::error(400, "bad_state", tr("“state”要是 \"off\""));
    }
    // route
    const QString kind = body.value(QLatin1String("kind")).toString();
    // Compared case-sensitively: "av" is refused.
    if (kind != QLatin1String("AV") && kind != QLatin1String("VGA"))
        return RemoteReply::error(400, "bad_kind", tr("“kind”要是 \"AV\" 或 \"VGA\""));
    const QJsonValue matrixValue = body.value(QLatin1String("matrix"));
    const QJsonValue inputValue = body.value(QLatin1String("input"));
    if (!matrixValue.isDouble() || !inputValue.isDouble())
        return RemoteReply::error(400, "missing_matrix_or_input",
                                  tr("“matrix”和“input”要是整数"));
    const int matrix = matrixValue.toInt(), input = inputValue.toInt();
    const bool av = kind == QLatin1String("AV");
    const int matrices = av ? 8 : 2;
    if (matrixValue.toDouble() != matrix || matrix < 1 || matrix > matrices)
        return RemoteReply::error(422, "unknown_matrix",
                                  tr("%1 矩阵号要在 1 到 %2 之间").arg(kind).arg(matrices));
    // Recorded before input is checked, so a refusal log still names them.
    entry.matrix = matrix;
    entry.input = input;
    if (inputValue.toDouble() != input || input < 1)
        return RemoteReply::error(422, "unknown_input", tr("输入通道 %1 不存在").arg(input));
    // AV matrix numbers pass as given; VGA matrix 1 becomes FirstVgaMatrix and 2 becomes
    // FirstVgaMatrix + 1.
    return m_console.route(*range, av ? MatrixKind::Av : MatrixKind::Vga,
                           av ? matrix : FirstVgaMatrix + matrix - 1, input, who);
}
