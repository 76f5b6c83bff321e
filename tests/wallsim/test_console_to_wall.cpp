// Command strings of the console, through the real nodeprep.so and sample
// drivers, onto the simulated lines: what the wall would show.

#include "comm/command_list.h"
#include "comm/node_library.h"
#include "comm/protocol_driver.h"
#include "test_support.h"
#include "tools/wallsim/wall_session.h"
#include "wall/screen_frame.h"

using namespace wallsim;

namespace {

// 2 x 4 wall, default wiring; screens on COM1, AV matrix COM2, VGA matrix COM3.
WallConfig wall()
{
    // The braces fill the matrix fields in declaration order (element name, present, line, inputs,
    // outputs, input names), the same values test_wall_model.cpp sets one by one; only AV input 3
    // has a name, so only its pictures carry a label.
    WallConfig c = WallConfig::withDefaults(2, 4);
    c.screenCom = 1;
    c.av = MatrixConfig{QStringLiteral("AV01"), true, 2, 16, 64, {{3, QStringLiteral("摄像机")}}};
    c.vga = MatrixConfig{QStringLiteral("RGB01"), true, 3, 8, 16, {}};
    return c;
}

// Lets a data row build its command string from typed screen frames instead of a hex literal; the
// joined text is whatever frameItems produces.
QString frames(std::initializer_list<QByteArray> list)
{
    return frameItems(list);
}

} // namespace

class TestConsoleToWall : public QObject
{
    Q_OBJECT

private slots:
    void commandStringsReachTheWall_data();
    void commandStringsReachTheWall();
};

// Each expected entry is only a prefix of a log line, and the entries must be found in this order;
// log lines between them are allowed.
void TestConsoleToWall::commandStringsReachTheWall_data()
{
    QTest::addColumn<QString>("library"); // a driver, or "nodeprep" (kind 11)
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("expected"); // log lines, in this order

    QTest::newRow("AV drop")
        << "AVmatrix"
        << "A57E1402030401AAAAAA65_A57E0202030400AAAAAA78_A57E11020304AAAAAAAABF_3*10%3*11%_"
        << QStringList{"SCREEN 2 input=1:AV2",      "SCREEN 3 input=1:AV2",
                       "SCREEN 2 block=0,1-0,2",    "SCREEN 3 block=0,1-0,2",
                       "ROUTE COM2 in=3 out=10",    "MATRIX AV out=10 in=3",
                       "MATRIX AV out=11 in=3"};
    // Only some of the model's lines are listed here, which the ordered prefix search allows.
    QTest::newRow("VGA2 drop")
        << "VGAmatrix"
        << frames({screenFrame(ScreenCommand::InputSelect, 2, 3, 4, 9),
                   screenFrame(ScreenCommand::Splice, 2, 3, 4, 0),
                   screenFrame(ScreenCommand::Trailer, 2, 3, 4)})
               + "5*10&5*11&_"
        << QStringList{"SCREEN 2 input=9:VGA2", "SCREEN 3 block=0,1-0,2", "ROUTE COM3 in=5 out=10",
                       "MATRIX VGA out=10 in=5", "MATRIX VGA out=11 in=5"};
    // The matrix text is fed before the screen frames, so the last route is expected ahead of the
    // screen lines: the log keeps the order of the nodes.
    QTest::newRow("window placement: matrix part first")
        << "AVmatrix"
        << "3*10%3*11%_A57E1402030401AAAAAA65_A57E0202030400AAAAAA78_A57E11020304AAAAAAAABF_"
        << QStringList{"MATRIX AV out=11 in=3", "SCREEN 2 input=1:AV2", "SCREEN 3 block=0,1-0,2"};
    // nodeprep rows are built by the node library as kind 11; the driver rows are interpreted by
    // the named sample driver.
    QTest::newRow("split") << "nodeprep"
                           << "A57E0205080401AAAAAA6F_A57E11050804AAAAAAAAB7_"
                           << QStringList{"FRAME COM1 splice first=5 last=8", "APPLY block=1,0-1,3 frames=1"};
    QTest::newRow("window deleted") << "nodeprep"
                                    << "B200023002070037_"
                                    << QStringList{"UNIT COM2 window-deleted v=02 first=2 last=7",
                                                   "WINDOW-DELETED block=0,1-1,2"};
    QTest::newRow("scheduled recall prelude")
        << "nodeprep" << frames({scheduledRecallUnitFrame(2, 4)})
        << QStringList{"UNIT COM2 recall-prelude v=00 first=1 last=8 w=61",
                       "RECALL block=0,0-1,3"};
}

// Builds the linked node list for the row, feeds each node's payload to the simulated line of its
// kind, flushes, then checks the log against the expected prefixes.
void TestConsoleToWall::commandStringsReachTheWall()
{
    QFETCH(QString, library);
    QFETCH(QString, command);
    QFETCH(QStringList, expected);

    testsupport::TempAppDir app;
    CommandNodeOwner owner;
    // The owner keeps the nodes alive while the list is walked; a null head fails the row at once.
    const Tcommlinknode *head = library == QLatin1String("nodeprep")
                                    ? NodeLibrary(app.path()).build(11, owner, command)
                                    : ProtocolDriver(app.path()).interpret(library, owner, command).head;
    QVERIFY(head);

    WallSession session(wall());
    QStringList log;
    connect(&session, &WallSession::logged, this, [&](const LogEntry &e) { log << e.machine; });
    const int lineOfKind[] = {1, 2, 3};
    for (const Tcommlinknode *n = head; n; n = n->next) {
        QVERIFY(n->kind >= 0 && n->kind <= 2);
        session.feed(lineOfKind[n->kind], nodePayload(n));
    }
    // Flushing makes the session apply anything still held in its decoders before the log is read.
    session.flushAll();

    // Each search starts just after the previous match, so out-of-order lines fail, and a line
    // expected twice needs two log lines; on failure the missing prefix and the whole log are
    // printed.
    int from = 0;
    for (const QString &line : expected) {
        const auto it = std::find_if(log.begin() + from, log.end(),
                                     [&](const QString &l) { return l.startsWith(line); });
        QVERIFY2(it != log.end(), qPrintable(line + QStringLiteral("\n") + log.join(QLatin1Char('\n'))));
        from = int(it - log.begin()) + 1;
    }
    // Besides the expected lines, no ERROR or WARN line may appear anywhere in the log.
    for (const QString &l : log)
        QVERIFY2(!l.startsWith(QLatin1String("ERROR")) && !l.startsWith(QLatin1String("WARN")), qPrintable(l));
    // Zero pending frames means every screen frame met the trailer of its block.
    QCOMPARE(session.model().pendingFrameCount(), 0);
}

QUELLIX_TEST_MAIN(TestConsoleToWall)
#include "test_console_to_wall.moc"
