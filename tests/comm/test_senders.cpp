// The send timers, the built list and the send queue, with the real
// nodeprep.so and drivers, writing to pseudo-terminals.

#include "comm/command_list.h"
#include "comm/senders.h"
#include "comm/serial_channels.h"
#include "comm/serial_port_line.h"
#include "config/runtime_model.h"
#include "config/sys_ini.h"
#include "pty.h"
#include "recording_prompter.h"
#include "test_support.h"

#include <QFile>
#include <QTimer>

#include <chrono>
#include <thread>
#include <vector>

using testsupport::PtyPair;
using Clock = std::chrono::steady_clock;

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Real lines that note when each write has been handed to the device.
class StampingFactory : public SerialLineFactory
{
public:
    StampingFactory(SysIni ini, std::vector<Clock::time_point> &stamps)
        : m_ini(std::move(ini)), m_stamps(stamps) {}
    std::unique_ptr<SerialLine> create() override
    {
        class Line : public SerialPortLine
        {
        public:
            using SerialPortLine::SerialPortLine;
            std::vector<Clock::time_point> *stamps = nullptr;
            void write(const QByteArray &bytes) override
            {
                SerialPortLine::write(bytes);
                stamps->push_back(Clock::now());
            }
        };
        const SysIni ini = m_ini;
        auto line = std::make_unique<Line>([ini](int port) { return ini.portDevice(port); });
        line->stamps = &m_stamps;
        return line;
    }

private:
    SysIni m_ini;
    std::vector<Clock::time_point> &m_stamps;
};

// Screens on COM1 at 4800 baud, AV matrix on COM2 at 19200, VGA matrix on
// COM3 at 9600; sys.ini maps the three to links in the application
// directory (as to stable device names), which lead to pseudo-terminals.
// Five milliseconds between commands.
struct Rig
{
    testsupport::TempAppDir dir;
    PtyPair pty[3];
    RecordingPrompter prompter;
    SerialChannels channels;
    CommandSenders senders{dir.path(), channels, prompter};
    std::vector<Clock::time_point> writes; // of every line, in order

    explicit Rig(bool enable = true)
    {
        for (int n = 1; n <= 3; ++n)
            testsupport::pointLink(link(n), com(n).slavePath());
        dir.writeFile(QStringLiteral("sys.ini"),
                      testsupport::portMapIni({{1, link(1)}, {2, link(2)}, {3, link(3)}}));
        Tmonitor m;
        m.screen_port = 1;
        m.av_port = 2;
        m.vga_port = 3;
        m.enable = enable;
        m.screen_baud = QStringLiteral("4800");
        m.av_baud = QStringLiteral("19200");
        m.vga_baud = QStringLiteral("9600");
        m.av_parity = m.vga_parity = QStringLiteral("奇");
        StampingFactory factory(SysIni(dir.path()), writes);
        if (!channels.open(m, factory, prompter).creationMayContinue)
            qFatal("channels did not open");
        senders.setInterval(5);
    }
    PtyPair &com(int n) { return pty[n - 1]; }
    QString link(int n) const { return dir.filePath(QStringLiteral("COM%1").arg(n)); }
    // Waits for the queue to be sent and freed.
    bool queueDone() { return QTest::qWaitFor([this] { return !senders.sendCursor(); }, 5000); }
    QByteArray silence(int n) { return com(n).readFor(60); }
};

const char F1[] = "A57E1402030401AAAAAA65";
const char F2[] = "A57E0202030400AAAAAA78";
const char F3[] = "A57E11020304AAAAAAAABF";
const char U1[] = "B200023002030033";
const char U2[] = "B200023005080039";

QString items(std::initializer_list<const char *> list)
{
    QString s;
    for (const char *item : list)
        s += QLatin1String(item) + QLatin1Char('_');
    return s;
}

} // namespace

class TestSenders : public QObject
{
    Q_OBJECT

private slots:
    void directSendingWalksTheBuiltList();
    void writesKeepTheDelayWhileTheGuiThreadIsLate_data();
    void writesKeepTheDelayWhileTheGuiThreadIsLate();
    void driverListReachesTheMatrixLines();
    void secondBuildReplacesTheFirst();
    void enqueueWhileSendingAppendsInOrder();
    void queueEndLeavesADirectRunAlone();
    void notOpenDuringQueuedSendingIsReportedOnceAndTheQueueGoesOn();
    void notOpenDuringDirectSendingStopsAtTheNode();
    void lostLineIsUsedAgainWhenItsDeviceIsBack_data();
    void lostLineIsUsedAgainWhenItsDeviceIsBack();
    void disabledGroupSendsNothing();
    void otherKindsAreDroppedSilently();
    void failingBuildKeepsThePreviousList();
    void failingDriverSendsNothing();
    void monitorHook();
};

void TestSenders::directSendingWalksTheBuiltList()
{
    Rig rig;
    QVERIFY(rig.senders.buildCommandList(11, items({F1, U1, F2, U2})));
    rig.senders.startDirectSending();
    QVERIFY(rig.senders.isDirectActive());
    QCOMPARE(rig.com(1).read(22), hex(F1) + hex(F2));
    QCOMPARE(rig.com(2).read(16), hex(U1) + hex(U2));
    QTRY_VERIFY(!rig.senders.builtHead());
    QVERIFY(!rig.senders.isDirectActive());
    // The build list owner keeps the nodes until the next build.
    QCOMPARE(rig.senders.buildOwner().nodeCount(), 4);
    QCOMPARE(rig.silence(3), QByteArray());
    QCOMPARE(rig.prompter.texts(), QStringList());
}

void TestSenders::writesKeepTheDelayWhileTheGuiThreadIsLate_data()
{
    QTest::addColumn<int>("direct");
    QTest::addColumn<int>("queued");
    QTest::newRow("Timer4") << 60 << 0;
    QTest::newRow("Timer1") << 0 << 60;
    QTest::newRow("Timer4 and Timer1 at once") << 30 << 30;
}

// A tick that comes late is not made up by sending the next one sooner,
// and the timers running at once take turns: however late the GUI thread
// runs, no write follows the previous one (on any line) within the delay.
void TestSenders::writesKeepTheDelayWhileTheGuiThreadIsLate()
{
    QFETCH(int, direct);
    QFETCH(int, queued);
    constexpr int Delay = 20;
    Rig rig;
    rig.senders.setInterval(Delay);
    // Screens and AV line in turn: one pace for all lines.
    auto frames = [](int count) {
        QString s;
        for (int i = 0; i < count; ++i)
            s += QLatin1String(i % 2 ? U1 : F1) + QLatin1Char('_');
        return s;
    };
    if (queued) {
        QVERIFY(rig.senders.buildCommandList(11, frames(queued)));
        rig.senders.enqueueBuiltList();
    }
    if (direct)
        QVERIFY(rig.senders.buildCommandList(11, frames(direct)));

    // Something on the GUI thread holds it now and then for a few to a few
    // tens of milliseconds, at varying moments against the ticks.
    QTimer hog;
    int turn = 0;
    QObject::connect(&hog, &QTimer::timeout, [&turn] {
        static const int blockMs[] = {0, 13, 0, 27, 0, 0, 8, 35, 0, 19, 4};
        std::this_thread::sleep_for(std::chrono::milliseconds(blockMs[turn++ % 11]));
    });
    hog.start(7);

    if (queued)
        rig.senders.startQueuedSending(CommandSenders::QueueTimer::Timer1);
    if (direct)
        rig.senders.startDirectSending();
    const size_t total = size_t(direct + queued);
    QVERIFY(QTest::qWaitFor([&] { return rig.writes.size() == total; }, 20000));
    hog.stop();
    QCOMPARE(rig.com(1).read(qsizetype(total / 2) * 11).size(), qsizetype(total / 2) * 11);
    QCOMPARE(rig.com(2).read(qsizetype(total / 2) * 8).size(), qsizetype(total / 2) * 8);

    int shortGaps = 0;
    auto shortest = std::chrono::duration<double, std::milli>::max();
    for (size_t i = 1; i < rig.writes.size(); ++i) {
        const std::chrono::duration<double, std::milli> gap = rig.writes[i] - rig.writes[i - 1];
        shortest = std::min(shortest, gap);
        shortGaps += gap < std::chrono::milliseconds(Delay);
    }
    QVERIFY2(shortGaps == 0, qPrintable(QStringLiteral("%1 of %2 gaps shorter than %3 ms, the "
                                                       "shortest %4 ms")
                                            .arg(shortGaps)
                                            .arg(total - 1)
                                            .arg(Delay)
                                            .arg(shortest.count(), 0, 'f', 3)));
}

void TestSenders::driverListReachesTheMatrixLines()
{
    Rig rig;
    QString reply;
    QVERIFY(rig.senders.interpretWithDriver(QStringLiteral("AVmatrix"),
                                            items({F1}) + QStringLiteral("3*10%3*11%_"), &reply));
    QVERIFY(reply.contains(QStringLiteral("3V10. 3V11.")));
    rig.senders.startDirectSending();
    QCOMPARE(rig.com(1).read(11), hex(F1));
    QCOMPARE(rig.com(2).read(10), QByteArray("3V10.3V11."));

    QVERIFY(rig.senders.interpretWithDriver(QStringLiteral("VGAmatrix"),
                                            QStringLiteral("4*1&4*2&_"), &reply));
    rig.senders.startDirectSending();
    QCOMPARE(rig.com(3).read(8), QByteArray("4V1.4V2."));
    QCOMPARE(rig.silence(2), QByteArray());
}

void TestSenders::secondBuildReplacesTheFirst()
{
    Rig rig;
    QVERIFY(rig.senders.buildCommandList(11, items({F1, F1, U1})));
    QVERIFY(rig.senders.buildCommandList(11, items({F2, F3})));
    rig.senders.startDirectSending();
    QCOMPARE(rig.com(1).read(22), hex(F2) + hex(F3));
    QCOMPARE(rig.silence(1), QByteArray());
    QCOMPARE(rig.silence(2), QByteArray());
}

void TestSenders::enqueueWhileSendingAppendsInOrder()
{
    Rig rig;
    QVERIFY(rig.senders.buildCommandList(11, items({F1, F2, F3})));
    rig.senders.enqueueBuiltList();
    QVERIFY(!rig.senders.builtHead());
    QCOMPARE(rig.senders.queuedCopies(), 3);
    rig.senders.startQueuedSending(CommandSenders::QueueTimer::Timer1);
    QVERIFY(rig.senders.isActive(CommandSenders::QueueTimer::Timer1));
    QCOMPARE(rig.com(1).read(11), hex(F1));

    // A placement while the recall is being sent: appended, no second sender.
    QVERIFY(rig.senders.buildCommandList(11, items({F3, U1, F1})));
    rig.senders.enqueueBuiltList();
    rig.senders.startQueuedSending(CommandSenders::QueueTimer::Timer3);
    QVERIFY(!rig.senders.isActive(CommandSenders::QueueTimer::Timer3));

    QCOMPARE(rig.com(1).read(44), hex(F2) + hex(F3) + hex(F3) + hex(F1));
    QCOMPARE(rig.com(2).read(8), hex(U1));
    QVERIFY(rig.queueDone());
    QCOMPARE(rig.senders.queuedCopies(), 0);
    QVERIFY(!rig.senders.queueHead());
    QVERIFY(!rig.senders.isActive(CommandSenders::QueueTimer::Timer1));

    // Idle again: the next queued sending starts a timer.
    QVERIFY(rig.senders.buildCommandList(11, items({F2})));
    rig.senders.enqueueBuiltList();
    rig.senders.startQueuedSending(CommandSenders::QueueTimer::Timer3);
    QVERIFY(rig.senders.isActive(CommandSenders::QueueTimer::Timer3));
    QCOMPARE(rig.com(1).read(11), hex(F2));
    QVERIFY(rig.queueDone());
    QCOMPARE(rig.silence(1), QByteArray());
}

// The end of a queued run frees the copies but does not cut short a direct
// run that is still going through its own list.
void TestSenders::queueEndLeavesADirectRunAlone()
{
    Rig rig;
    QVERIFY(rig.senders.buildCommandList(11, items({U1})));
    rig.senders.enqueueBuiltList();
    rig.senders.startQueuedSending(CommandSenders::QueueTimer::Timer1);
    QVERIFY(rig.senders.buildCommandList(11, items({F1, F2, F3, F1})));
    rig.senders.startDirectSending();

    QCOMPARE(rig.com(2).read(8), hex(U1));
    QVERIFY(rig.queueDone());
    QCOMPARE(rig.com(1).read(44), hex(F1) + hex(F2) + hex(F3) + hex(F1));
}

// A line that is not open costs its own nodes and one message per run, not
// the rest of the queue nor every later queued sending.
void TestSenders::notOpenDuringQueuedSendingIsReportedOnceAndTheQueueGoesOn()
{
    Rig rig;
    rig.channels.avChannel()->setOpen(false);

    QVERIFY(rig.senders.buildCommandList(11, items({F1, U1, U2, F2})));
    rig.senders.enqueueBuiltList();
    rig.senders.startQueuedSending(CommandSenders::QueueTimer::Timer1);
    QCOMPARE(rig.com(1).read(22), hex(F1) + hex(F2));
    QVERIFY(rig.queueDone());
    QCOMPARE(rig.senders.queuedCopies(), 0);
    QCOMPARE(rig.prompter.entries.size(), 1);
    QCOMPARE(rig.prompter.entries[0].text, QStringLiteral("串口没有打开！"));
    QCOMPARE(rig.prompter.entries[0].caption, QStringLiteral("幕墙控制系统"));
    QCOMPARE(rig.prompter.entries[0].icon, Prompter::Icon::Error);

    // The next placement is sent, and the operator hears of the closed line
    // again.
    QVERIFY(rig.senders.buildCommandList(11, items({U1, F3})));
    rig.senders.enqueueBuiltList();
    rig.senders.startQueuedSending(CommandSenders::QueueTimer::Timer3);
    QCOMPARE(rig.com(1).read(11), hex(F3));
    QVERIFY(rig.queueDone());
    QCOMPARE(rig.prompter.texts(),
             (QStringList{QStringLiteral("串口没有打开！"), QStringLiteral("串口没有打开！")}));

    // Once the line is open again its nodes go out.
    rig.channels.avChannel()->setOpen(true);
    QVERIFY(rig.senders.buildCommandList(11, items({U2, F1})));
    rig.senders.enqueueBuiltList();
    rig.senders.startQueuedSending(CommandSenders::QueueTimer::Timer1);
    QCOMPARE(rig.com(2).read(8), hex(U2));
    QCOMPARE(rig.com(1).read(11), hex(F1));
    QVERIFY(rig.queueDone());
    QCOMPARE(rig.prompter.entries.size(), 2);
}

void TestSenders::notOpenDuringDirectSendingStopsAtTheNode()
{
    Rig rig;
    rig.channels.avChannel()->setOpen(false);
    QVERIFY(rig.senders.buildCommandList(11, items({F1, U1, F2})));
    Tcommlinknode *failing = rig.senders.builtHead()->next;
    rig.senders.startDirectSending();
    QCOMPARE(rig.com(1).read(11), hex(F1));
    QTRY_COMPARE(rig.prompter.texts(), QStringList{QStringLiteral("串口没有打开！")});
    QCOMPARE(rig.silence(1), QByteArray());
    QCOMPARE(rig.senders.builtHead(), failing);
    QVERIFY(!rig.senders.isDirectActive());

    // The next command replaces the list and goes out.
    QVERIFY(rig.senders.buildCommandList(11, items({F3})));
    rig.senders.startDirectSending();
    QCOMPARE(rig.com(1).read(11), hex(F3));
    QCOMPARE(rig.prompter.entries.size(), 1);
}

void TestSenders::lostLineIsUsedAgainWhenItsDeviceIsBack_data()
{
    QTest::addColumn<int>("port");
    // What finds the device back: "command" (direct sending), "power off"
    // (the immediate write to the screens) or "retry" (no command at all).
    QTest::addColumn<QString>("back");
    QTest::newRow("AV line, next command") << 2 << "command";
    QTest::newRow("AV line, quiet retry") << 2 << "retry";
    QTest::newRow("screens' line, power off") << 1 << "power off";
}

// An adapter pulled and plugged in again behind the same path: the loss is
// reported once, commands meanwhile get the usual not-open reports, and the
// line opens again by itself with its own settings; the operator hears once
// that it is back.
void TestSenders::lostLineIsUsedAgainWhenItsDeviceIsBack()
{
    QFETCH(int, port);
    QFETCH(QString, back);
    const bool byRetry = back == QLatin1String("retry");
    Rig rig;
    // Without a command only the retry can find the device; with one the
    // command has to, the retry being far too slow to come first.
    rig.channels.setRetryInterval(byRetry ? 10 : 3600 * 1000);
    const QByteArray own = hex(port == 1 ? F2 : U2); // for the lost line
    const QByteArray other = hex(port == 1 ? U1 : F1);
    const char *ownItem = port == 1 ? F2 : U2;
    const char *otherItem = port == 1 ? U1 : F1;
    PtyPair &otherLine = rig.com(port == 1 ? 2 : 1);
    const QString notOpen = QStringLiteral("串口没有打开！");
    const QString openStatus = QStringLiteral("屏幕:COM1打开 AV矩阵:COM2打开 VGA矩阵:COM3打开");
    QString lostStatus = openStatus;
    lostStatus.replace(QStringLiteral("COM%1打开").arg(port), QStringLiteral("COM%1不存在").arg(port));
    QSignalSpy status(&rig.channels, &SerialChannels::statusTextChanged);
    QSignalSpy restored(&rig.channels, &SerialChannels::lineRestored);

    rig.com(port).closeMaster();
    QTRY_COMPARE(status.size(), 1);
    QCOMPARE(status.last().first().toString(), lostStatus);
    QCOMPARE(rig.prompter.entries.size(), 1);
    QVERIFY(rig.prompter.texts()[0].contains(QStringLiteral("COM%1").arg(port)));

    // While it is away: one report per direct command and per queued run,
    // the other line served all the while.
    QVERIFY(rig.senders.buildCommandList(11, items({otherItem, ownItem, ownItem})));
    rig.senders.startDirectSending();
    QCOMPARE(otherLine.read(other.size()), other);
    QTRY_COMPARE(rig.prompter.entries.size(), 2);
    QVERIFY(rig.senders.buildCommandList(11, items({ownItem, ownItem, otherItem})));
    rig.senders.enqueueBuiltList();
    rig.senders.startQueuedSending(CommandSenders::QueueTimer::Timer1);
    QCOMPARE(otherLine.read(other.size()), other);
    QVERIFY(rig.queueDone());
    QStringList expected{rig.prompter.texts()[0], notOpen, notOpen};
    if (port == 1) {
        QVERIFY(!rig.channels.writeToScreens(own));
        expected << QStringLiteral("串口COM1没有打开！");
    }
    QCOMPARE(rig.prompter.texts(), expected);
    QCOMPARE(status.size(), 1);
    QCOMPARE(restored.size(), 0);

    PtyPair device;
    testsupport::pointLink(rig.link(port), device.slavePath());
    if (back == QLatin1String("command")) {
        QVERIFY(rig.senders.buildCommandList(11, items({ownItem})));
        rig.senders.startDirectSending();
        QCOMPARE(device.read(own.size()), own);
    } else if (back == QLatin1String("power off")) {
        QVERIFY(rig.channels.writeToScreens(own));
        QCOMPARE(device.read(own.size()), own);
    } else {
        QTRY_COMPARE(restored.size(), 1);
    }
    QCOMPARE(restored.size(), 1);
    const QString message = restored.first().first().toString();
    QVERIFY2(message.contains(QStringLiteral("COM%1").arg(port)) && message.contains(rig.link(port)),
             qPrintable(message));
    QCOMPARE(status.size(), 2);
    QCOMPARE(status.last().first().toString(), openStatus);
    QCOMPARE(device.lineSettings().baud, port == 1 ? 4800u : 19200u);

    // An ordinary line again; nothing more is said.
    QVERIFY(rig.senders.buildCommandList(11, items({ownItem, otherItem, ownItem})));
    rig.senders.enqueueBuiltList();
    rig.senders.startQueuedSending(CommandSenders::QueueTimer::Timer3);
    QCOMPARE(device.read(2 * own.size()), own + own);
    QCOMPARE(otherLine.read(other.size()), other);
    QVERIFY(rig.queueDone());
    QCOMPARE(rig.prompter.texts(), expected);
    QCOMPARE(restored.size(), 1);
    QCOMPARE(status.size(), 2);
}

void TestSenders::disabledGroupSendsNothing()
{
    Rig rig(false);
    QVERIFY(rig.senders.buildCommandList(11, items({F1, U1})));
    rig.senders.startDirectSending();
    QTRY_VERIFY(!rig.senders.builtHead());

    QVERIFY(rig.senders.buildCommandList(11, items({F2, U2})));
    rig.senders.enqueueBuiltList();
    rig.senders.startQueuedSending(CommandSenders::QueueTimer::Timer1);
    QVERIFY(rig.queueDone());
    QCOMPARE(rig.senders.queuedCopies(), 0);
    for (int n = 1; n <= 3; ++n)
        QCOMPARE(rig.silence(n), QByteArray());
    QCOMPARE(rig.prompter.texts(), QStringList());
}

void TestSenders::otherKindsAreDroppedSilently()
{
    Rig rig;
    CommandNodeOwner &owner = rig.senders.buildOwner();
    Tcommlinknode *a = owner.createNode(COMMNODE_PAYLOAD_BYTES, hex(F1), 7);
    Tcommlinknode *b = owner.createNode(COMMNODE_PAYLOAD_TEXT, "9V9.", COMMNODE_KIND_VGA);
    Tcommlinknode *c = owner.createNode(COMMNODE_PAYLOAD_BYTES, hex(F2), -1);
    Tcommlinknode *d = owner.createNode(COMMNODE_PAYLOAD_BYTES, hex(F3), COMMNODE_KIND_SCREENS);
    a->next = b;
    b->next = c;
    c->next = d;
    rig.senders.setBuiltHead(a);
    rig.senders.startDirectSending();
    QCOMPARE(rig.com(3).read(4), QByteArray("9V9."));
    QCOMPARE(rig.com(1).read(11), hex(F3));
    QTRY_VERIFY(!rig.senders.builtHead());
    QCOMPARE(rig.silence(1), QByteArray());
    QCOMPARE(rig.silence(2), QByteArray());
    QCOMPARE(rig.prompter.texts(), QStringList());
}

void TestSenders::failingBuildKeepsThePreviousList()
{
    Rig rig;
    QVERIFY(rig.senders.buildCommandList(11, items({F1, F2})));
    Tcommlinknode *head = rig.senders.builtHead();

    QVERIFY(QFile::remove(rig.dir.filePath(QStringLiteral("nodeprep.so"))));
    QVERIFY(!rig.senders.buildCommandList(11, items({F3})));
    QCOMPARE(rig.prompter.entries.size(), 1);
    QVERIFY2(rig.prompter.entries[0].text.contains(rig.dir.filePath(QStringLiteral("nodeprep.so"))),
             qPrintable(rig.prompter.entries[0].text));
    QCOMPARE(rig.senders.builtHead(), head);
    rig.senders.startDirectSending();
    QCOMPARE(rig.com(1).read(22), hex(F1) + hex(F2));

    // A bad hex pair: the library's own message, the items before it kept.
    rig.dir.addLibrary(QStringLiteral("nodeprep.so"));
    rig.prompter.clear();
    QVERIFY(rig.senders.buildCommandList(11, QStringLiteral("%1_A5ZZ_%2_").arg(F3, F1)));
    QCOMPARE(rig.prompter.texts(), QStringList{QStringLiteral("'$ZZ' is not a valid integer value")});
    rig.senders.startDirectSending();
    QCOMPARE(rig.com(1).read(11), hex(F3));
    QCOMPARE(rig.silence(1), QByteArray());
}

void TestSenders::failingDriverSendsNothing()
{
    Rig rig;
    QVERIFY(rig.senders.buildCommandList(11, items({F1})));
    rig.senders.startDirectSending();
    QCOMPARE(rig.com(1).read(11), hex(F1));
    QTRY_VERIFY(!rig.senders.builtHead());

    QString reply = QStringLiteral("untouched");
    QVERIFY(!rig.senders.interpretWithDriver(QStringLiteral("Missing"),
                                             items({F2}) + QStringLiteral("3*10%_"), &reply));
    QCOMPARE(reply, QStringLiteral("untouched"));
    QVERIFY(rig.prompter.texts().value(0).contains(QStringLiteral("Missing.so")));
    QVERIFY(!rig.senders.builtHead());
    QCOMPARE(rig.senders.buildOwner().nodeCount(), 1); // the previous build's node
    rig.senders.enqueueBuiltList();
    rig.senders.startQueuedSending(CommandSenders::QueueTimer::Timer3);
    rig.senders.startDirectSending();
    QVERIFY(!rig.senders.isActive(CommandSenders::QueueTimer::Timer3));
    for (int n = 1; n <= 3; ++n)
        QCOMPARE(rig.silence(n), QByteArray());
}

void TestSenders::monitorHook()
{
    Rig rig;
    rig.senders.logToMonitor(QStringLiteral("nobody listens")); // no hook: nothing
    QStringList lines;
    rig.senders.setMonitorHook([&](const QString &line) { lines << line; });
    rig.senders.logToMonitor(QStringLiteral("A57E_"));
    rig.senders.setMonitorHook({});
    rig.senders.logToMonitor(QStringLiteral("closed again"));
    QCOMPARE(lines, QStringList{QStringLiteral("A57E_")});
}

QUELLIX_TEST_CORE_MAIN(TestSenders)
#include "test_senders.moc"
