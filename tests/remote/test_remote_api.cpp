// The HTTP API end to end: real requests over loopback to the real main
// window offscreen, and the bytes they put on the pseudo-terminal lines,
// compared with what the operator's gestures send.
#include "../app/console_fixture.h"
#include "app/U3_psw.h"
#include "app/console_start.h"
#include "remote/activity_log.h"
#include "remote/remote_config.h"
#include "remote/remote_service.h"
#include "remote/remote_server.h"
#include "wall/picture_grid.h"
#include "wall/screen_frame.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QPushButton>
#include <QLineEdit>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

// Bearer token used by every request unless a row passes its own; the short-token test shows
// startRemote refuses a shorter TOKEN, and the wrong-token row differs from it only in the case of
// its last character.
const QByteArray Token = "test-token-0123456789abcdef";

// The screen bytes that recalling scene 002 puts out, written in the hex-with-underscores form
// that wire() turns into bytes; its two frames of 22 hex digits each make the 22 bytes read back
// after a recall.
const QString W002Frames = "A57E0205080400AAAAAA70_A57E11050804AAAAAAAAB7_";

// What the drop of an AV entry on unit 1 alone sends to the screens (AV matrix 2).
QByteArray unitOneDrop()
{
    // Three frames built with the same last three arguments and chained in this order, 33 bytes in
    // all, which is why the follow-up check after a refusal reads exactly 33 bytes.
    return screenFrame(ScreenCommand::InputSelect, 1, 1, 4, 1)
        + screenFrame(ScreenCommand::Splice, 1, 1, 4, 0) + screenFrame(ScreenCommand::Trailer, 1, 1, 4);
}

// %1 is used twice, so the scene name is both the opening and the closing tag; the description
// goes into the name attribute and the windows become the children, while the other attributes are
// fixed.
QString scene(const QString &name, const QString &description, const QString &windows)
{
    return QStringLiteral(R"(<%1 monitor="0" name="%2" content="" begdate="1" begtime="00:00:00" enable="0">%3</%1>)")
        .arg(name, description, windows);
}

// Listening on port 0 lets the system pick an unused port; the probe is destroyed on return, which
// frees the port for the console to bind.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// status stays 0 when no HTTP status came back, for example when the 10-second wait ran out, and
// body stays an empty object when the reply was not a JSON object.
struct Reply
{
    int status = 0;
    QJsonObject body;
};

// The console with one scene, logged in, its API on a free loopback port.
struct ApiConsole
{
    // c is built from the lambda before the body runs, so its directory and sys.ini exist when the
    // body appends the [REMOTE] section. startRemote comes after the write because it reads
    // sys.ini, and setSession comes last so that requests are not refused as at the login.
    ApiConsole()
        : c([] {
              ConfigRecipe cfg;
              cfg.scenes = scene("方案002", "好",
                                 R"(<W001 x1="0" y1="101" x2="710" y2="200" source="0" matrix_in="0" ismy="0" multi="1"/>)");
              return cfg;
          }())
    {
        // The port is chosen before sys.ini is written, so the PORT value and the port that call()
        // uses are the same.
        port = freePort();
        QByteArray ini = c.dir.readFile(QStringLiteral("sys.ini"));
        ini += "\n[REMOTE]\nPORT=" + QByteArray::number(port) + "\nTOKEN=" + Token + "\n";
        c.dir.writeFile(QStringLiteral("sys.ini"), ini);
        c.window->startRemote();
        c.window->setSession({QStringLiteral("Administrator"), QStringLiteral("admin")});
    }

    // Forwards to request() with this fixture's own network manager and port.
    Reply call(const QByteArray &method, const QString &path, const QByteArray &body = {},
               const QByteArray &token = Token)
    {
        return request(network, port, method, path, body, token);
    }

    // Static so that the login test, which has no ApiConsole, can send requests during runConsole.
    // path may carry a query string, as the activity calls do; it is substituted last, so a %2B
    // inside it is inserted as it stands.
    static Reply request(QNetworkAccessManager &network, quint16 port, const QByteArray &method,
                         const QString &path, const QByteArray &body = {},
                         const QByteArray &token = Token)
    {
        QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1/%2").arg(port).arg(path)));
        // A null token sends no Authorization header at all, which is how the "no token" row gets
        // missing_token rather than wrong_token; an empty but non-null token would still send the
        // header.
        if (!token.isNull())
            request.setRawHeader("Authorization", "Bearer " + token);
        if (!body.isEmpty())
            request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        // sendCustomRequest sends any verb as given, so the refused GET rows reach the server
        // unchanged.
        QNetworkReply *reply = network.sendCustomRequest(request, method, body);
        QSignalSpy finished(reply, &QNetworkReply::finished);
        // QSignalSpy::wait runs the event loop until finished is emitted or 10 seconds pass; if
        // the wait runs out, the status attribute is missing and reads as 0.
        if (!reply->isFinished())
            finished.wait(10000);
        Reply out;
        out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Text that is not JSON, or JSON that is not an object, gives an empty object, so value()
        // lookups on it come back empty.
        out.body = QJsonDocument::fromJson(reply->readAll()).object();
        // The reply belongs to the caller's manager, so it is released through deleteLater once
        // the event loop runs again.
        reply->deleteLater();
        return out;
    }

    Console c;
    quint16 port = 0;
    QNetworkAccessManager network;
};

QByteArray json(const char *text)
{
    return QByteArray(text);
}

} // namespace

class TestRemoteApi : public QObject
{
    Q_OBJECT
private slots:
    void offWithoutRemoteSectionAndWithAShortToken();
    void aServerThatCannotStartIsTold_data();
    void aServerThatCannotStartIsTold();
    void addressesAsTheServerReadsThem_data();
    void addressesAsTheServerReadsThem();
    void routeAndRecallSendWhatTheGesturesSend();
    void wallOperationsSendWhatTheGesturesSend_data();
    void wallOperationsSendWhatTheGesturesSend();
    void refusedRequestsSendNothing_data();
    void refusedRequestsSendNothing();
    void oversizedBodyIsRefusedWhileItArrives();
    void refusedAtTheLoginDialog();
    void refusedWhileTheConsoleShowsItsLogin();
    void statusScenesAndActivity();
    void tokenComparison();
};

// Run first without any [REMOTE] section: no server starts and nothing is prompted, since the
// single prompt compared at the end is the one caused by the short token.
void TestRemoteApi::offWithoutRemoteSectionAndWithAShortToken()
{
    Console c;
    QVERIFY(!c.window->remoteServer());

    QByteArray ini = c.dir.readFile(QStringLiteral("sys.ini"));
    // TOKEN=short has 5 characters; the server stays off and the operator is told once.
    c.dir.writeFile(QStringLiteral("sys.ini"), ini + "\n[REMOTE]\nPORT=8765\nTOKEN=short\n");
    c.window->startRemote();
    QVERIFY(!c.window->remoteServer());
    QCOMPARE(c.prompter.texts(), QStringList{QStringLiteral("sys.ini [REMOTE] TOKEN 至少要有 16 个字符")});
}

void TestRemoteApi::aServerThatCannotStartIsTold_data()
{
    // breakage chooses what is broken; the message must begin with start and contain fragment, and
    // an empty fragment is contained in any text.
    QTest::addColumn<QString>("breakage");
    QTest::addColumn<QString>("start");    // how the message begins
    QTest::addColumn<QString>("fragment"); // and the reason it gives
    // The port here is the one the QTcpServer named taken already listens on.
    QTest::newRow("port taken") << "port" << "远程控制无法在 127.0.0.1:" << "";
    QTest::newRow("address not IP") << "address" << "sys.ini [REMOTE] ADDRESS“console.local”不是 IP 地址"
                                    << "";
    // The fragments are loader messages: a missing file, a file that is not an ELF object, and a
    // real shared object that lacks the creation symbol, whose name is the fragment.
    QTest::newRow("library missing") << "missing" << "远程控制模块无法加载："
                                     << "cannot open shared object file";
    QTest::newRow("library not a library") << "garbage" << "远程控制模块无法加载：" << "invalid ELF header";
    QTest::newRow("library without the entry point")
        << "foreign" << "远程控制模块无法加载：" << QUELLIX_REMOTE_CREATE_SYMBOL;
}

void TestRemoteApi::aServerThatCannotStartIsTold()
{
    QFETCH(QString, breakage);
    QFETCH(QString, start);
    QFETCH(QString, fragment);
    Console c;
    const QString module = QLatin1String(RemoteModuleFileName);
    const QString aside = module + QStringLiteral(".aside");
    // taken keeps listening until the test ends, so its port stays busy during startRemote.
    QTcpServer taken;
    QVERIFY(taken.listen(QHostAddress::LocalHost, 0));
    QByteArray remote = "\n[REMOTE]\nTOKEN=" + Token + "\nPORT=";
    // Every other row gets a free port, so only the chosen breakage can stop the server.
    remote += QByteArray::number(breakage == "port" ? taken.serverPort() : freePort()) + "\n";
    if (breakage == "address")
        remote += "ADDRESS=console.local\n";
    else if (breakage == "missing")
        QVERIFY(QFile::rename(c.dir.filePath(module), c.dir.filePath(aside)));
    else if (breakage == "garbage")
        c.dir.writeFile(module, QByteArray(4096, 'x'));
    else if (breakage == "foreign")
        c.dir.writeFile(module, c.dir.readFile(QStringLiteral("nodeprep.so")));
    // The [REMOTE] section goes in after the module is broken, so startRemote meets both at once.
    c.dir.writeFile(QStringLiteral("sys.ini"), c.dir.readFile(QStringLiteral("sys.ini")) + remote);

    c.window->startRemote();
    QVERIFY(!c.window->remoteServer());
    QCOMPARE(c.prompter.entries.size(), 1);
    const auto told = c.prompter.entries.first();
    // QVERIFY2 prints the text that was actually shown when the check fails.
    QVERIFY2(told.text.startsWith(start) && told.text.contains(fragment), qPrintable(told.text));
    QCOMPARE(told.caption, QStringLiteral("远程控制"));
    QCOMPARE(told.icon, Prompter::Icon::Warning);

    // The console runs on: once the library is back, the API starts.
    if (breakage == "missing") {
        // The message for a missing library names its full path in the application directory.
        QVERIFY(told.text.contains(c.dir.filePath(module)));
        QVERIFY(QFile::rename(c.dir.filePath(aside), c.dir.filePath(module)));
        // A second startRemote after the file is put back starts the server without a new prompt,
        // so the count stays at 1.
        c.window->startRemote();
        QVERIFY(c.window->remoteServer());
        QCOMPARE(c.prompter.entries.size(), 1);
    }
}

void TestRemoteApi::addressesAsTheServerReadsThem_data()
{
    QTest::addColumn<QString>("address");
    for (const char *text : {"127.0.0.1", "0.0.0.0", "::", "::1", "::ffff:1.2.3.4", "fe80::1%lo",
                             "fe80::1%no-such-interface", "::1%", "127.1", "0x7f.0.0.1", "010.0.0.1",
                             "4294967295", "1:2:3:4:5:6:7:8", "256.0.0.1", "1.2.3.4.5", "1.2.3.",
                             "1::2::3", "[::1]", "localhost", "1.2.3.4 x", "%lo", "１.2.3.4"})
        QTest::newRow(text) << QString::fromUtf8(text);
}

void TestRemoteApi::addressesAsTheServerReadsThem()
{
    // sys.ini is checked without the network library; what it lets through
    // is what the server can listen on, and the other way round.
    QFETCH(QString, address);
    QHostAddress host;
    // setAddress returns whether Qt can parse the text. Every row, whether accepted or refused,
    // requires RemoteConfig::isIpAddress to give the same answer.
    QCOMPARE(RemoteConfig::isIpAddress(address), host.setAddress(address));
}

void TestRemoteApi::routeAndRecallSendWhatTheGesturesSend()
{
    ApiConsole r;
    Console &c = r.c;
    c.select(0, 0, 0, 0); // the operator's own selection, kept
    // As the drop of 003_… from AV matrix 2 on units 2..3 (the switching test's bytes).
    Reply reply = r.call("POST", "wall/route",
                         json(R"({"first": 2, "last": 3, "kind": "AV", "matrix": 2, "input": 3})"));
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.body.value("outcome").toString(), QStringLiteral("sent"));
    // 33 bytes are three frames of 11 bytes; the hex of both sides is compared so that a failure
    // shows readable bytes.
    QCOMPARE(hex(c.screens.read(33)),
             hex(wire("A57E1402030401AAAAAA65_A57E0202030400AAAAAA78_A57E11020304AAAAAAAABF_")));
    // The AV matrix line is read for 10 bytes and must match this text exactly.
    QCOMPARE(c.av.read(10), QByteArray("3V10.3V11."));
    QCOMPARE(c.unit(2).caption, QStringLiteral("AV矩阵 003 通道"));
    QCOMPARE(c.window->drawgrid1->selectedRange(), (GridRange{0, 0, 0, 0}));

    // VGA matrix 2 ("VGA2", matrix 10), input 5, by rows and columns.
    reply = r.call("POST", "wall/route",
                   json(R"({"rows": [1, 1], "columns": [2, 3], "kind": "VGA", "matrix": 2, "input": 5})"));
    QCOMPARE(reply.status, 200);
    QCOMPARE(hex(c.screens.read(33)),
             hex(wire("A57E1402030409AAAAAA5D_A57E0202030400AAAAAA78_A57E11020304AAAAAAAABF_")));
    QCOMPARE(c.vga.read(10), QByteArray("5V10.5V11."));

    // As the drop of "002_好" from the scene list.
    reply = r.call("POST", "scenes/2/recall");
    QCOMPARE(reply.status, 200);
    QCOMPARE(hex(c.screens.read(22)), hex(wire(W002Frames)));
    QVERIFY(c.prompter.entries.isEmpty());

    // The log is read back from the application directory, oldest entry first, one entry per call,
    // each naming the loopback address it came from.
    const QList<ActivityEntry> log = ActivityLog::read(c.dir.path());
    QCOMPARE(log.size(), 3);
    QCOMPARE(log[0].who, QStringLiteral("remote 127.0.0.1"));
    QCOMPARE(log[0].op, QStringLiteral("route AV"));
    QCOMPARE(log[0].first, 2);
    QCOMPARE(log[0].last, 3);
    QCOMPARE(log[1].op, QStringLiteral("route VGA"));
    QCOMPARE(log[1].matrix, 2);
    QCOMPARE(log[2].scene, QStringLiteral("002"));
    for (const ActivityEntry &e : log)
        QCOMPARE(e.outcome, QStringLiteral("sent"));

    // The operator's next gesture is the operator's again.
    c.trigger("N8");
    const QByteArray splice = screenFrame(ScreenCommand::Splice, 1, 1, 4, 0)
        + screenFrame(ScreenCommand::Trailer, 1, 1, 4);
    QCOMPARE(hex(c.screens.read(22)), hex(splice));
    QCOMPARE(ActivityLog::read(c.dir.path()).last().who, QStringLiteral("Administrator"));
}

void TestRemoteApi::wallOperationsSendWhatTheGesturesSend_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("bytes");

    // Only the initial-scene row appends this final frame.
    const QString trailer = "A57E11010804AAAAAAAABB_";
    // With 4 columns, units 5..8 are the whole second row, the same units the split row addresses
    // by rows and columns.
    QTest::newRow("splice units 5..8") << "wall/splice" << json(R"({"first": 5, "last": 8})")
        << wire("A57E0205080400AAAAAA70_A57E11050804AAAAAAAAB7_");
    QTest::newRow("split row 2") << "wall/split" << json(R"({"rows": [2, 2], "columns": [1, 4]})")
        << wire("A57E0205080401AAAAAA6F_A57E11050804AAAAAAAAB7_");
    QTest::newRow("HDMI1 on unit 1") << "wall/input" << json(R"({"first": 1, "last": 1, "input": "HDMI1"})")
        << wire("A57E140101040FAAAAAA5A_A57E11010104AAAAAAAAC2_");
    // wall/initial takes no body; the request then carries no Content-Type header.
    QTest::newRow("initial scene") << "wall/initial" << QByteArray()
        << wire("A57E1401080400AAAAAA62_A57E0201080401AAAAAA73_" + trailer);
    // Unit 2 is row 1, column 2 and unit 7 is row 2, column 3, so first and last are the corners
    // of the block of units 2, 3, 6 and 7.
    QTest::newRow("power off units 2..7") << "wall/power" << json(R"({"first": 2, "last": 7, "state": "off"})")
        << powerOffFrame(GridRange{1, 0, 2, 1}, 4);
}

void TestRemoteApi::wallOperationsSendWhatTheGesturesSend()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, bytes);
    ApiConsole r;
    const Reply reply = r.call("POST", path, body);
    QCOMPARE(reply.status, 200);
    // Exactly as many bytes as expected are read, so extra bytes after them would not fail this
    // check.
    QCOMPARE(hex(r.c.screens.read(bytes.size())), hex(bytes));
    QVERIFY(r.c.prompter.entries.isEmpty());
}

void TestRemoteApi::refusedRequestsSendNothing_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error");

    const QByteArray route = R"({"first": 1, "last": 2, "kind": "AV", "matrix": 2, "input": 3})";
    // A null token column means no Authorization header is sent.
    QTest::newRow("no token") << QByteArray("POST") << "wall/route" << route << QByteArray() << 401 << "missing_token";
    QTest::newRow("wrong token") << QByteArray("POST") << "wall/route" << route
        << QByteArray("test-token-0123456789abcdeF") << 401 << "wrong_token";
    QTest::newRow("wrong method") << QByteArray("GET") << "wall/route" << QByteArray() << Token << 405 << "method_not_allowed";
    QTest::newRow("recall by GET") << QByteArray("GET") << "scenes/2/recall" << QByteArray() << Token << 405 << "method_not_allowed";
    QTest::newRow("unknown path") << QByteArray("POST") << "wall/explode" << QByteArray() << Token << 404 << "unknown_path";
    QTest::newRow("malformed JSON") << QByteArray("POST") << "wall/route"
        << QByteArray(R"({"first": 1, "last": 2,)") << Token << 400 << "malformed_json";
    // Well-formed JSON that is not an object is refused the same way as broken JSON.
    QTest::newRow("JSON not an object") << QByteArray("POST") << "wall/splice" << QByteArray("[1, 2]") << Token << 400 << "malformed_json";
    QTest::newRow("unknown scene") << QByteArray("POST") << "scenes/7/recall" << QByteArray() << Token << 404 << "unknown_scene";
    // A scene number that is not a number is still unknown_scene, not unknown_path.
    QTest::newRow("scene not a number") << QByteArray("POST") << "scenes/x/recall" << QByteArray() << Token << 404 << "unknown_scene";
    // The wall has 8 units, so 9 is outside it.
    QTest::newRow("unit past the wall") << QByteArray("POST") << "wall/splice"
        << QByteArray(R"({"first": 1, "last": 9})") << Token << 422 << "range_outside_wall";
    QTest::newRow("row past the wall") << QByteArray("POST") << "wall/route"
        << QByteArray(R"({"rows": [1, 3], "columns": [1, 1], "kind": "AV", "matrix": 2, "input": 3})") << Token << 422 << "range_outside_wall";
    // Unit 3 is in column 3 and unit 6 in column 2, so first lies right of last although 3 < 6.
    QTest::newRow("first right of last") << QByteArray("POST") << "wall/splice"
        << QByteArray(R"({"first": 3, "last": 6})") << Token << 422 << "bad_range";
    QTest::newRow("no range") << QByteArray("POST") << "wall/splice" << QByteArray("{}") << Token << 400 << "missing_range";
    // A non-whole number is a 400 bad_range, while a whole number off the wall is a 422.
    QTest::newRow("unit number not whole") << QByteArray("POST") << "wall/splice"
        << QByteArray(R"({"first": 1.5, "last": 2})") << Token << 400 << "bad_range";
    QTest::newRow("input past the list") << QByteArray("POST") << "wall/route"
        << QByteArray(R"({"first": 1, "last": 2, "kind": "AV", "matrix": 2, "input": 17})") << Token << 422 << "unknown_input";
    QTest::newRow("no such matrix") << QByteArray("POST") << "wall/route"
        << QByteArray(R"({"first": 1, "last": 2, "kind": "VGA", "matrix": 3, "input": 1})") << Token << 422 << "unknown_matrix";
    QTest::newRow("kind missing") << QByteArray("POST") << "wall/route"
        << QByteArray(R"({"first": 1, "last": 2, "matrix": 2, "input": 3})") << Token << 400 << "bad_kind";
    QTest::newRow("no such screen input") << QByteArray("POST") << "wall/input"
        << QByteArray(R"({"first": 1, "last": 1, "input": "HDMI9"})") << Token << 422 << "unknown_input";
    QTest::newRow("power on") << QByteArray("POST") << "wall/power"
        << QByteArray(R"({"first": 1, "last": 1, "state": "on"})") << Token << 422 << "power_on_unsupported";
}

void TestRemoteApi::refusedRequestsSendNothing()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, token);
    QFETCH(int, status);
    QFETCH(QString, error);

    // A fresh console for each row, so nothing that earlier rows sent can reach these lines.
    ApiConsole r;
    // The configuration file must be byte for byte the same after the refused request.
    const QByteArray before = r.c.dir.readFile(QStringLiteral("cfg_ch.xml"));
    const Reply reply = r.call(method, path, body, token);
    QCOMPARE(reply.status, status);
    QCOMPARE(reply.body.value("error").toString(), error);
    QVERIFY(!reply.body.value("message").toString().isEmpty());
    QCOMPARE(r.c.dir.readFile(QStringLiteral("cfg_ch.xml")), before);
    for (const Tmonitor_jz &unit : r.c.window->model().units)
        QVERIFY(unit.caption.isEmpty() && !unit.spliced);
    QVERIFY(r.c.prompter.entries.isEmpty());

    // Nothing went out: the next bytes on each line are the next call's.
    QCOMPARE(r.call("POST", "wall/route",
                    json(R"({"first": 1, "last": 1, "kind": "AV", "matrix": 2, "input": 4})")).status, 200);
    QCOMPARE(hex(r.c.screens.read(33)), hex(unitOneDrop()));
    QCOMPARE(r.c.av.read(3), QByteArray("4V9"));

    // A refused action is in the log, with the remote address and why.
    if (method == "POST") {
        const ActivityEntry refused = ActivityLog::read(r.c.dir.path()).first();
        QCOMPARE(refused.who, QStringLiteral("remote 127.0.0.1"));
        QCOMPARE(refused.outcome, QStringLiteral("refused"));
        QCOMPARE(refused.reason, reply.body.value("message").toString());
    }
}

void TestRemoteApi::oversizedBodyIsRefusedWhileItArrives()
{
    ApiConsole r;
    // Declared too long: refused as soon as the headers are in.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, r.port);
    QVERIFY(socket.waitForConnected(5000));
    // Ten million bytes are declared but only a few follow, so the 413 must come from the headers
    // alone.
    socket.write("POST /api/v1/wall/splice HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + Token
                 + "\r\nContent-Type: application/json\r\nContent-Length: 10000000\r\n\r\n{\"first\":");
    QByteArray answer;
    // QTRY_ re-evaluates the expression, appending what has arrived each time, until the closing
    // brace of the JSON error body is seen.
    QTRY_VERIFY_WITH_TIMEOUT((answer += socket.readAll()).contains("}"), 10000);
    QVERIFY2(answer.startsWith("HTTP/1.1 413"), answer.constData());
    QVERIFY(answer.contains("body_too_large"));
    // The server also closes the connection after refusing.
    QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QAbstractSocket::UnconnectedState, 10000);

    // Just past the cap through an ordinary client.
    QByteArray body = R"({"first": 1, "last": 2, "pad": ")";
    body += QByteArray(RemoteServer::MaxBodyBytes, 'x') + "\"}";
    QCOMPARE(r.call("POST", "wall/splice", body).status, 413);

    // Nothing reached the wall.
    QCOMPARE(r.call("POST", "wall/splice", json(R"({"first": 5, "last": 8})")).status, 200);
    QCOMPARE(hex(r.c.screens.read(22)), hex(wire("A57E0205080400AAAAAA70_A57E11050804AAAAAAAAB7_")));
}

void TestRemoteApi::refusedAtTheLoginDialog()
{
    ApiConsole r;
    // An empty session stands for the login dialog: every call, reads included, gets 503 at_login.
    r.c.window->setSession({});
    const Reply reply = r.call("POST", "wall/initial");
    QCOMPARE(reply.status, 503);
    QCOMPARE(reply.body.value("error").toString(), QStringLiteral("at_login"));
    QCOMPARE(r.call("GET", "status").status, 503);
    // Logged in, the same call goes through: nothing was waiting before it.
    r.c.window->setSession({QStringLiteral("User"), QStringLiteral("user")});
    QCOMPARE(r.call("POST", "wall/splice", json(R"({"first": 5, "last": 8})")).status, 200);
    QCOMPARE(hex(r.c.screens.read(22)), hex(wire("A57E0205080400AAAAAA70_A57E11050804AAAAAAAAB7_")));
}

// As the console starts: the API runs while the login dialog is open, when
// the main window has no widgets yet; it refuses until someone has logged in.
void TestRemoteApi::refusedWhileTheConsoleShowsItsLogin()
{
    testsupport::TempAppDir dir(true);
    dir.writeFile(QStringLiteral("cfg_ch.xml"), makeConfig(ConfigRecipe{}));
    const quint16 port = freePort();
    // sys.ini holds only the [REMOTE] section.
    dir.writeFile(QStringLiteral("sys.ini"),
                  "[REMOTE]\nPORT=" + QByteArray::number(port) + "\nTOKEN=" + Token + "\n");
    RecordingPrompter prompter;
    RecordingLauncher launcher;
    SystemClock clock;
    QNetworkAccessManager network;
    QList<Reply> atLogin;
    Reply afterLogin;
    ConsoleHooks hooks;
    // Runs while the login dialog is up and the main window has no widgets yet: both requests go
    // first, then the hook logs in by choosing user index 1 with password "user".
    hooks.loginShown = [&](Tf3_psw &d) {
        atLogin << ApiConsole::request(network, port, "POST", QStringLiteral("wall/initial"))
                << ApiConsole::request(network, port, "GET", QStringLiteral("status"));
        d.userBox()->setCurrentIndex(1);
        d.passwordEdit()->setText(QStringLiteral("user"));
        d.okButton()->click();
    };
    // Runs once the main window is shown: one status request, then close, so that runConsole
    // returns.
    hooks.mainShown = [&](TF1_main &w) {
        afterLogin = ApiConsole::request(network, port, "GET", QStringLiteral("status"));
        w.close();
    };
    // runConsole must return 0 after the window is closed.
    QCOMPARE(runConsole(*qApp, dir.path() + QLatin1Char('/'), launcher, prompter, clock, hooks), 0);
    QCOMPARE(atLogin.size(), 2);
    for (const Reply &reply : atLogin) {
        QCOMPARE(reply.status, 503);
        QCOMPARE(reply.body.value("error").toString(), QStringLiteral("at_login"));
    }
    QCOMPARE(afterLogin.status, 200);
    QCOMPARE(afterLogin.body.value("user").toString(), QStringLiteral("User"));
    // On failure the prompted texts are printed one per line.
    QVERIFY2(prompter.entries.isEmpty(), qPrintable(prompter.texts().join('\n')));
}

void TestRemoteApi::statusScenesAndActivity()
{
    ApiConsole r;
    Reply status = r.call("GET", "status");
    QCOMPARE(status.status, 200);
    // A 2 x 4 wall, the same size the route and splice rows count units against.
    QCOMPARE(status.body.value("wall").toObject(), (QJsonObject{{"rows", 2}, {"columns", 4}}));
    QCOMPARE(status.body.value("user").toString(), QStringLiteral("Administrator"));
    QCOMPARE(status.body.value("sceneDesign").toBool(), false);
    const QJsonArray lines = status.body.value("lines").toArray();
    // Three lines, each reported open; the second line reports com 2.
    QCOMPARE(lines.size(), 3);
    for (const QJsonValue &line : lines)
        QVERIFY(line.toObject().value("open").toBool());
    QCOMPARE(lines[1].toObject().value("com").toInt(), 2);

    const Reply scenes = r.call("GET", "scenes");
    QCOMPARE(scenes.body.value("scenes").toArray().size(), 1);
    QCOMPARE(scenes.body.value("scenes")[0].toObject().value("number").toString(), QStringLiteral("002"));
    QCOMPARE(scenes.body.value("scenes")[0].toObject().value("description").toString(), QStringLiteral("好"));

    // Scene design: operations are refused, the status tells.
    r.c.trigger("N35");
    QCOMPARE(r.call("GET", "status").body.value("sceneDesign").toBool(), true);
    QCOMPARE(r.call("POST", "wall/initial").status, 409);
    r.c.trigger("N36");
    QCOMPARE(r.call("POST", "wall/split", json(R"({"first": 1, "last": 1})")).status, 200);
    // The split's 22 screen bytes are drained without being checked.
    r.c.screens.read(22);

    // Only the two POST outcomes are logged, the 409 refusal and the split; none of the GET calls
    // made before appear.
    const Reply all = r.call("GET", "activity");
    const QJsonArray entries = all.body.value("entries").toArray();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[0].toObject().value("outcome").toString(), QStringLiteral("refused"));
    QCOMPARE(entries[1].toObject().value("op").toString(), QStringLiteral("split"));
    // %2B is the escaped plus sign of the time-zone offset; a far-future since gives no entries,
    // and text that is not a date gives 400.
    QCOMPARE(r.call("GET", "activity?since=2999-01-01T00:00:00%2B08:00").body.value("entries").toArray().size(), 0);
    QCOMPARE(r.call("GET", "activity?since=yesterday").status, 400);
}

void TestRemoteApi::tokenComparison()
{
    QVERIFY(RemoteServer::tokenMatches(Token, Token));
    // A prefix and a longer token are both refused, so a match needs equal length as well as equal
    // bytes.
    QVERIFY(!RemoteServer::tokenMatches(Token.left(Token.size() - 1), Token));
    QVERIFY(!RemoteServer::tokenMatches(Token + "x", Token));
    // Two null arrays do not match, so an empty token is never accepted.
    QVERIFY(!RemoteServer::tokenMatches(QByteArray(), QByteArray()));
}

QUELLIX_TEST_MAIN(TestRemoteApi)
#include "test_remote_api.moc"
