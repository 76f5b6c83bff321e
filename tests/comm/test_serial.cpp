// Serial lines and the opening of the serial channels, on pseudo-terminals.

#include "comm/serial_channels.h"
#include "comm/serial_port_line.h"
#include "config/app_error.h"
#include "config/runtime_model.h"
#include "config/sys_ini.h"
#include "pty.h"
#include "recording_prompter.h"
#include "test_support.h"

#include <QProcess>
#include <QSerialPort>
#include <cstring>
#include <iostream>

using testsupport::PtyPair;

namespace {

const char kHoldPort[] = "--hold-port";

// Run as a child: holds a port open until its standard input closes.
int holdPort(const char *device)
{
    // Opens the device with QSerialPort itself rather than through a SerialLine, so the port is
    // taken by a separate process that shares none of this process's bookkeeping.
    QSerialPort port;
    port.setPortName(QString::fromLocal8Bit(device));
    // If the open fails, the child exits with 1 and prints nothing, so the parent's
    // waitForReadyRead times out instead of reading "held".
    if (!port.open(QIODevice::ReadWrite))
        return 1;
    // std::endl flushes, so "held" reaches the parent as soon as the port is open. The parent
    // waits for this output before it tries the same port.
    std::cout << "held" << std::endl;
    std::string line;
    // Blocks until the parent closes the child's standard input. The port stays open until the
    // function returns and the QSerialPort is destroyed.
    std::getline(std::cin, line);
    return 0;
}

// Returns the text of the AppError the action throws, or an empty string when nothing is thrown,
// so tests can treat an empty result as success. Exceptions of any other type are not caught here
// and reach the test framework.
QString errorText(const std::function<void()> &action)
{
    try {
        action();
    } catch (const AppError &e) {
        return e.text();
    }
    return QString();
}

// COM1..COM3 on pseudo-terminals, COM5 on a missing device, COM6 on a
// regular file.
struct Rig
{
    // The temporary directory holds sys.ini and the plain file. ini() reads from its path, so
    // every line the rig makes resolves COM numbers through this sys.ini.
    testsupport::TempAppDir dir{false};
    // Pseudo-terminals for COM1 to COM3, in order. COM4 gets no sys.ini entry and no pty.
    PtyPair pty[3];
    // Records every message the channels would show a user, so tests can check the prompts and
    // their order.
    RecordingPrompter prompter;

    Rig()
    {
        // plain.txt is written before sys.ini names it. "missing" is never created, so COM5 maps
        // to a path that does not exist.
        dir.writeFile(QStringLiteral("plain.txt"), "not a tty");
        dir.writeFile(QStringLiteral("sys.ini"),
                      testsupport::portMapIni({{1, pty[0].slavePath()},
                                               {2, pty[1].slavePath()},
                                               {3, pty[2].slavePath()},
                                               {5, dir.filePath(QStringLiteral("missing"))},
                                               {6, dir.filePath(QStringLiteral("plain.txt"))}}));
    }
    SysIni ini() const { return SysIni(dir.path()); }
    // Maps a COM number to the array index, e.g. com(3) is pty[2]; meant for 1 to 3.
    PtyPair &com(int n) { return pty[n - 1]; }
    // Each call builds a fresh factory from the rig's sys.ini and sets only the port. The line
    // comes back closed, with whatever settings a new line starts with.
    std::unique_ptr<SerialLine> line(int port)
    {
        auto line = SerialPortLineFactory(ini()).create();
        line->setCommPort(port);
        return line;
    }
};

// Fills a wall group whose three devices each have a different rate, so a test reading one shared
// line can tell whose settings were applied last. Each test then chooses only the ports and
// whether the group is enabled.
Tmonitor wall(int av, int vga, int screen, bool enable = true)
{
    Tmonitor m;
    m.av_port = av;
    m.vga_port = vga;
    m.screen_port = screen;
    m.enable = enable;
    m.screen_baud = QStringLiteral("9600");
    m.av_baud = QStringLiteral("19200");
    m.av_parity = QStringLiteral("奇");
    m.vga_baud = QStringLiteral("38400");
    m.vga_parity = QStringLiteral("偶");
    return m;
}

// A real line that reports "not open" while being configured on one port.
class NotOpenWhenConfigured : public SerialPortLine
{
public:
    NotOpenWhenConfigured(DeviceResolver r, int port) : SerialPortLine(std::move(r)), m_port(port) {}
    // Throws the same NotOpen text a real line uses, but only on the chosen port, so
    // SerialChannels::open meets the failure while configuring that one channel. Every other port
    // goes through the real SerialPortLine path.
    void setBuffers(const SerialBuffers &b) override
    {
        if (commPort() == m_port)
            throw AppError(QString::fromLatin1(SerialErrorText::NotOpen));
        SerialPortLine::setBuffers(b);
    }

private:
    int m_port;
};

class NotOpenFactory : public SerialLineFactory
{
public:
    NotOpenFactory(SysIni ini, int port) : m_ini(std::move(ini)), m_port(port) {}
    std::unique_ptr<SerialLine> create() override
    {
        // The sys.ini is copied into a local, and the lambda captures that copy by value. Each
        // line therefore resolves its device from its own copy, independent of the factory's
        // lifetime.
        const SysIni ini = m_ini;
        return std::make_unique<NotOpenWhenConfigured>(
            [ini](int p) { return ini.portDevice(p); }, m_port);
    }

private:
    SysIni m_ini;
    int m_port;
};

} // namespace

class TestSerial : public QObject
{
    Q_OBJECT

private slots:
    void settingsText_data();
    void settingsText();
    void settingsReachTheDevice_data();
    void settingsReachTheDevice();
    void refusedSettingsKeepTheLine();
    void bytesAndTextArriveInOrder();
    void lineErrors();
    void portHeldByAnotherProcess();
    void vanishedDeviceIsReportedOnce();

    void channelRouting_data();
    void channelRouting();
    void settingsOnASharedLine_data();
    void settingsOnASharedLine();
    void openFailures();
    void notOpenWhileConfiguringAbandonsCreation();
    void lostChannelUpdatesStatus();
    void immediateWriteToScreens();
    void reopenScreenChannel();
};

// The accepted rows show the canonical form: parity in lower case, blanks around fields dropped,
// 1.5 stop bits kept, and a rate outside the standard list accepted. The refused rows cover an
// empty or zero rate, parity x, 4 data bits, 3 stop bits and missing fields.
void TestSerial::settingsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("canonical"); // empty: refused

    QTest::newRow("plain") << "9600,n,8,1" << "9600,n,8,1";
    QTest::newRow("even, upper case") << "9600,E,8,1" << "9600,e,8,1";
    QTest::newRow("spaces") << " 19200 , o , 7 , 2 " << "19200,o,7,2";
    QTest::newRow("one and a half") << "1200,m,5,1.5" << "1200,m,5,1.5";
    QTest::newRow("non-standard baud") << "128000,s,6,1" << "128000,s,6,1";
    QTest::newRow("empty baud") << ",n,8,1" << "";
    QTest::newRow("zero baud") << "0,n,8,1" << "";
    QTest::newRow("bad parity") << "9600,x,8,1" << "";
    QTest::newRow("four data bits") << "9600,n,4,1" << "";
    QTest::newRow("three stop bits") << "9600,n,8,3" << "";
    QTest::newRow("three fields") << "9600,n,8" << "";
    QTest::newRow("empty") << "" << "";
}

void TestSerial::settingsText()
{
    QFETCH(QString, text);
    QFETCH(QString, canonical);
    if (canonical.isEmpty()) {
        const QString error = errorText([&] { SerialSettings::parse(text); });
        QVERIFY2(error.contains(QStringLiteral("串口参数")) && error.contains(text), qPrintable(error));
    } else {
        // Parsing followed by toText defines the canonical text, e.g. " 19200 , o , 7 , 2 "
        // becomes "19200,o,7,2".
        QCOMPARE(SerialSettings::parse(text).toText(), canonical);
    }
}

void TestSerial::settingsReachTheDevice_data()
{
    QTest::addColumn<QString>("text");
    // Only the rate and the stop bits can be checked on the device itself, so this column repeats
    // the stop bits from the text; it is 2 only for "4800,o,7,2".
    QTest::addColumn<int>("stopBits");

    // Every rate a matrix or the screens may be configured with, the
    // non-standard ones (3600, 7200, 14400, 28800, 128000) included.
    for (int baud : {1200, 1800, 2400, 3600, 4800, 7200, 9600, 14400, 19200, 28800, 38400,
                     57600, 115200, 128000})
        QTest::newRow(qPrintable(QString::number(baud))) << QStringLiteral("%1,n,8,1").arg(baud) << 1;
    QTest::newRow("even") << "9600,E,8,1" << 1;
    QTest::newRow("odd, 7, 2") << "4800,o,7,2" << 2;
    QTest::newRow("mark") << "9600,m,8,1" << 1;
}

// A pseudo-terminal keeps 8 data bits without parity whatever it is told,
// so the device shows the rate and the stop bits; parity and data bits are
// read back from the line.
void TestSerial::settingsReachTheDevice()
{
    QFETCH(QString, text);
    QFETCH(int, stopBits);
    // The rate is the first comma-separated field, e.g. "4800,o,7,2" gives 4800, which is compared
    // with what the pty reports.
    const unsigned baud = text.section(QLatin1Char(','), 0, 0).toUInt();

    Rig rig;
    // Given before the open (applied by it) and again while open.
    auto line = rig.line(1);
    line->setSettings(text);
    line->setOpen(true);
    QCOMPARE(rig.com(1).lineSettings().baud, baud);
    QCOMPARE(rig.com(1).lineSettings().stopBits, stopBits);
    // settings() returns the canonical form of the given text, so "9600,E,8,1" reads back as
    // "9600,e,8,1", even though the pty keeps no parity.
    QCOMPARE(line->settings(), SerialSettings::parse(text).toText());

    // While open (a pty refuses parity and data-bit changes then).
    line->setSettings(QStringLiteral("2400,n,8,1"));
    // Changing to 2400 first makes the next call a real change. The final comparison then proves
    // that the while-open path applies both the rate and the stop bits, rather than leaving the
    // values set at the open.
    QCOMPARE(rig.com(1).lineSettings().baud, 2400u);
    QCOMPARE(rig.com(1).lineSettings().stopBits, 1);
    // Uses n,8 in place of the row's own parity and data bits, e.g. "4800,o,7,2" becomes
    // "4800,n,8,2".
    line->setSettings(QStringLiteral("%1,n,8,%2").arg(baud).arg(stopBits));
    QCOMPARE(rig.com(1).lineSettings().baud, baud);
    QCOMPARE(rig.com(1).lineSettings().stopBits, stopBits);
}

void TestSerial::refusedSettingsKeepTheLine()
{
    Rig rig;
    auto line = rig.line(1);
    line->setSettings(QStringLiteral("19200,n,8,2"));
    line->setOpen(true);
    // Even parity with 7 data bits is refused on the open pty. The error names the port and quotes
    // the refused text.
    const QString error = errorText([&] { line->setSettings(QStringLiteral("9600,e,7,1")); });
    QVERIFY2(error.contains(QStringLiteral("COM1")) && error.contains(QStringLiteral("9600,e,7,1")),
             qPrintable(error));
    // A refused text applies nothing: the stored text and the device's rate and stop bits all stay
    // as they were set before the open.
    QCOMPARE(line->settings(), QStringLiteral("19200,n,8,2"));
    QCOMPARE(rig.com(1).lineSettings().baud, 19200u);
    QCOMPARE(rig.com(1).lineSettings().stopBits, 2);
}

void TestSerial::bytesAndTextArriveInOrder()
{
    Rig rig;
    auto line = rig.line(2);
    // The device name is sys.ini's entry for COM2, which is the second pty's slave path.
    QCOMPARE(line->deviceName(), rig.com(2).slavePath());
    line->setOpen(true);
    QVERIFY(line->isOpen());
    line->write(QByteArray::fromHex("A57E0102"));
    line->writeText(QStringLiteral("3V10."));
    line->write(QByteArray("\0\n\r\x11", 4)); // raw: no translation of any byte
    // The 13 bytes are the three writes together: 4 from hex, 5 text characters and 4 raw bytes.
    // Reading them as one block checks their order and that writeText adds no bytes before or
    // between them.
    QCOMPARE(rig.com(2).read(13), QByteArray::fromHex("A57E0102") + "3V10." + QByteArray("\0\n\r\x11", 4));
    // No byte may reach another pty of the rig.
    QCOMPARE(rig.com(1).readFor(20), QByteArray());
}

void TestSerial::lineErrors()
{
    Rig rig;
    // These are the fixed texts the line throws. Comparing whole texts rather than fragments ties
    // each failure to one category.
    const QString invalid = QString::fromLatin1(SerialErrorText::InvalidPort);
    const QString busy = QString::fromLatin1(SerialErrorText::PortAlreadyOpen);
    const QString notOpen = QString::fromLatin1(SerialErrorText::NotOpen);

    auto line = rig.line(1);
    // Ports below 1 are refused as invalid, and the port the line had before stays set.
    QCOMPARE(errorText([&] { line->setCommPort(0); }), invalid);
    QCOMPARE(errorText([&] { line->setCommPort(-3); }), invalid);
    QCOMPARE(line->commPort(), 1);
    // Writing before any open fails with the not-open text.
    QCOMPARE(errorText([&] { line->write("x"); }), notOpen);

    auto missing = rig.line(5);
    // A mapped path that does not exist counts as an invalid port, and the failed open leaves the
    // line closed.
    QCOMPARE(errorText([&] { missing->setOpen(true); }), invalid);
    QVERIFY(!missing->isOpen());

    // No sys.ini key: the default device /dev/ttyS<n-1>, absent here.
    auto unmapped = rig.line(250);
    QCOMPARE(unmapped->deviceName(), QStringLiteral("/dev/ttyS249"));
    QCOMPARE(errorText([&] { unmapped->setOpen(true); }), invalid);

    auto plain = rig.line(6);
    // A regular file exists but is no serial device. Its error is none of the fixed texts, so the
    // test checks only that it names both COM6 and the file.
    const QString other = errorText([&] { plain->setOpen(true); });
    QVERIFY2(other.contains(QStringLiteral("COM6")) && other.contains(QStringLiteral("plain.txt")),
             qPrintable(other));

    line->setOpen(true);
    // Opening an open line again, changing its port while it is open, and opening a second line on
    // the same COM all give the already-open text. A second line in the same process is therefore
    // refused too, not just the same object.
    QCOMPARE(errorText([&] { line->setOpen(true); }), busy);
    QCOMPARE(errorText([&] { line->setCommPort(2); }), busy);
    auto second = rig.line(1);
    QCOMPARE(errorText([&] { second->setOpen(true); }), busy);

    // A refused settings text leaves the line as it was.
    QVERIFY(!errorText([&] { line->setSettings(QStringLiteral("fast,n,8,1")); }).isEmpty());
    // "fast" is refused before anything changes. The line keeps "9600,n,8,1", the text a line has
    // when it was never given settings.
    QCOMPARE(line->settings(), QStringLiteral("9600,n,8,1"));

    line->setOpen(false);
    QVERIFY(!line->isOpen());
    QCOMPARE(errorText([&] { line->write("x"); }), notOpen);
    second->setOpen(true); // free again once closed
    QVERIFY(second->isOpen());
}

void TestSerial::portHeldByAnotherProcess()
{
    Rig rig;
    QProcess holder;
    // Starts this same binary with the hold switch and COM3's slave path, so main runs holdPort in
    // the child.
    holder.start(QCoreApplication::applicationFilePath(),
                 {QString::fromLatin1(kHoldPort), rig.com(3).slavePath()});
    // Waits up to 20000 ms for the child's output, i.e. until it really holds the port. Trying
    // earlier could succeed and prove nothing.
    QVERIFY(holder.waitForReadyRead(20000));
    QCOMPARE(holder.readAllStandardOutput().trimmed(), QByteArray("held"));

    auto line = rig.line(3);
    // The text is the same already-open text whether the port is held by another line or by
    // another process.
    QCOMPARE(errorText([&] { line->setOpen(true); }),
             QString::fromLatin1(SerialErrorText::PortAlreadyOpen));

    // Closing the child's standard input ends its getline, so holdPort returns and the port is
    // released. Waiting for the child to finish guarantees that the port is free before the retry.
    holder.closeWriteChannel();
    QVERIFY(holder.waitForFinished(20000));
    line->setOpen(true);
    QVERIFY(line->isOpen());
}

void TestSerial::vanishedDeviceIsReportedOnce()
{
    Rig rig;
    auto line = rig.line(2);
    line->setOpen(true);
    QSignalSpy lost(line.get(), &SerialLine::lost);
    // Closing the master end makes the device vanish under the open line.
    rig.com(2).closeMaster();
    // QTRY_COMPARE polls, because the loss is only noticed through the event loop.
    QTRY_COMPARE(lost.size(), 1);
    const QString message = lost.first().first().toString();
    QVERIFY2(message.contains(QStringLiteral("COM2")) && message.contains(rig.com(2).slavePath()),
             qPrintable(message));
    // On a loss the line closes itself, so a later write reports not-open rather than an I/O
    // failure.
    QVERIFY(!line->isOpen());
    QCOMPARE(errorText([&] { line->write("x"); }),
             QString::fromLatin1(SerialErrorText::NotOpen));
    // A further 100 ms with the device still gone must bring no second report.
    QTest::qWait(100);
    QCOMPARE(lost.size(), 1);
}

void TestSerial::channelRouting_data()
{
    QTest::addColumn<int>("av");
    QTest::addColumn<int>("vga");
    QTest::addColumn<int>("screen");
    QTest::addColumn<bool>("enable");
    QTest::addColumn<QString>("status");
    // Where the screens', AV and VGA lines lead: a COM number whose pty
    // receives the bytes, "x" for a line that is not open, "-" for none.
    QTest::addColumn<QStringList>("routes");
    // Holds the open state of slots 1 to 3. The rows show that slot 1 follows the AV port, slot 2
    // the VGA port and slot 3 the screens. A device on the same port as one earlier in that order
    // leaves its own slot closed and uses that device's line.
    QTest::addColumn<QList<bool>>("slotOpen");

    QTest::newRow("separate") << 2 << 3 << 1 << true
        << "屏幕:COM1打开 AV矩阵:COM2打开 VGA矩阵:COM3打开"
        << QStringList{"1", "2", "3"} << QList<bool>{true, true, true};
    QTest::newRow("AV and VGA share COM2") << 2 << 2 << 1 << true
        << "屏幕:COM1打开 AV矩阵:COM2打开 VGA矩阵:COM2打开"
        << QStringList{"1", "2", "2"} << QList<bool>{true, false, true};
    QTest::newRow("all on COM1") << 1 << 1 << 1 << true
        << "屏幕:COM1打开 AV矩阵:COM1打开 VGA矩阵:COM1打开"
        << QStringList{"1", "1", "1"} << QList<bool>{true, false, false};
    QTest::newRow("screens share the VGA line") << 2 << 1 << 1 << true
        << "屏幕:COM1打开 AV矩阵:COM2打开 VGA矩阵:COM1打开"
        << QStringList{"1", "2", "1"} << QList<bool>{true, true, false};
    // Port 0 leaves the AV channel existing but closed, and its slot closed, while the other two
    // open normally and no prompt is shown.
    QTest::newRow("AV port 0") << 0 << 3 << 1 << true
        << "屏幕:COM1打开 AV矩阵:COM0不存在 VGA矩阵:COM3打开"
        << QStringList{"1", "x", "3"} << QList<bool>{false, true, true};
    // A disabled group opens no line and gives no channel for any kind.
    QTest::newRow("group disabled") << 2 << 3 << 1 << false
        << "屏幕:COM1不存在 AV矩阵:COM2不存在 VGA矩阵:COM3不存在"
        << QStringList{"-", "-", "-"} << QList<bool>{false, false, false};
}

void TestSerial::channelRouting()
{
    QFETCH(int, av);
    QFETCH(int, vga);
    QFETCH(int, screen);
    QFETCH(bool, enable);
    QFETCH(QString, status);
    QFETCH(QStringList, routes);
    QFETCH(QList<bool>, slotOpen);

    Rig rig;
    SerialPortLineFactory factory(rig.ini());
    SerialChannels channels;
    const SerialOpenResult result = channels.open(wall(av, vga, screen, enable), factory, rig.prompter);
    // Every row opens without a failure, so creation may continue and the prompter stays empty.
    QVERIFY(result.creationMayContinue);
    QCOMPARE(result.statusText, status);
    QCOMPARE(channels.statusText(), status);
    QCOMPARE(rig.prompter.texts(), QStringList());
    for (int slot = 1; slot <= 3; ++slot)
        QCOMPARE(channels.slotLine(slot)->isOpen(), slotOpen[slot - 1]);

    for (int kind = 0; kind < 3; ++kind) {
        // Kinds 0, 1 and 2 are the screens, AV and VGA, the same order the routes column uses.
        SerialLine *line = channels.channelForKind(kind);
        const QString route = routes[kind];
        if (route == QLatin1String("-")) {
            QVERIFY(!line);
            continue;
        }
        QVERIFY(line);
        // Each kind writes a different probe, e.g. "kind1" for AV, so bytes that land on the wrong
        // pty do not match.
        const QByteArray probe = "kind" + QByteArray::number(kind);
        if (route == QLatin1String("x")) {
            QVERIFY(!line->isOpen());
            QCOMPARE(errorText([&] { line->write(probe); }),
                     QString::fromLatin1(SerialErrorText::NotOpen));
            continue;
        }
        line->write(probe);
        // Reads exactly the probe's length from the pty the route names. A shared route, such as
        // "2" for both AV and VGA, receives both probes one after the other.
        QCOMPARE(rig.com(route.toInt()).read(probe.size()), probe);
    }
    // Kinds outside 0 to 2 give no channel.
    QVERIFY(!channels.channelForKind(3));
    QVERIFY(!channels.channelForKind(-1));
    // Once every probe has been read, all three ptys must be empty, so no channel wrote twice or
    // to a second device.
    for (int n = 1; n <= 3; ++n)
        QCOMPARE(rig.com(n).readFor(10), QByteArray());
}

void TestSerial::settingsOnASharedLine_data()
{
    QTest::addColumn<QString>("avParity");
    QTest::addColumn<QString>("vgaParity");
    QTest::addColumn<QString>("settings");

    // Screens 9600, AV 19200, VGA 38400, applied in that order; "奇"
    // means no parity, "偶" even, anything else leaves the line alone.
    QTest::newRow("奇 / 偶") << "奇" << "偶" << "38400,e,8,1";
    QTest::newRow("偶 / 奇") << "偶" << "奇" << "38400,n,8,1";
    QTest::newRow("偶 / other") << "偶" << "无" << "19200,e,8,1";
    QTest::newRow("other / other") << "" << "odd" << "9600,n,8,1";
}

void TestSerial::settingsOnASharedLine()
{
    QFETCH(QString, avParity);
    QFETCH(QString, vgaParity);
    QFETCH(QString, settings);

    Rig rig;
    Tmonitor m = wall(1, 1, 1);
    m.av_parity = avParity;
    m.vga_parity = vgaParity;
    SerialPortLineFactory factory(rig.ini());
    SerialChannels channels;
    // All three devices are on COM1, so one line carries them, and each device's settings are
    // applied to it in turn. For "偶 / other": the screens set 9600,n, AV sets 19200 with 偶, giving
    // 19200,e, and VGA's "无" changes nothing, so the result is 19200,e,8,1.
    QVERIFY(channels.open(m, factory, rig.prompter).creationMayContinue);
    SerialLine *line = channels.slotLine(1);
    QCOMPARE(line->settings(), settings);
    QCOMPARE(rig.com(1).lineSettings().baud, settings.section(QLatin1Char(','), 0, 0).toUInt());
    // The buffer settings are present on the shared line too, so they are applied even when one
    // line serves every device.
    QCOMPARE(line->buffers().inBufferSize, 512);
    QCOMPARE(line->buffers().rThreshold, 8);
    QVERIFY(line->buffers().rtsEnable);
}

void TestSerial::openFailures()
{
    Rig rig;
    SerialPortLineFactory factory(rig.ini());

    // COM2 is held by a line of its own; the screens are on a missing
    // device; the VGA matrix on a plain file.
    auto holder = rig.line(2);
    // Opening COM2 through a separate line first makes it busy for the channels.
    holder->setOpen(true);
    SerialChannels channels;
    const SerialOpenResult result = channels.open(wall(2, 6, 5), factory, rig.prompter);
    // Even with every port failing, creation may continue. The failures show only in the status
    // and the prompts.
    QVERIFY(result.creationMayContinue);
    QCOMPARE(result.statusText,
             QStringLiteral("屏幕:COM5不存在 AV矩阵:COM2不存在 VGA矩阵:COM6不存在"));
    const QStringList texts = rig.prompter.texts();
    // One prompt per failed port, in slot order: AV, VGA, then the screens.
    QCOMPARE(texts.size(), 3);
    QCOMPARE(texts[0], QStringLiteral("COM2重复打开,请重新选择串口"));
    QVERIFY2(texts[1].contains(QStringLiteral("COM6")) && texts[1].contains(QStringLiteral("plain.txt")),
             qPrintable(texts[1]));
    // A held port gets the repeated-open prompt and a missing device the invalid prompt. The plain
    // file gets the line's own message, naming COM6 and plain.txt.
    QCOMPARE(texts[2], QStringLiteral("COM5无效,请重新选择串口"));

    // A malformed baud rate is reported and the line keeps its settings.
    rig.prompter.clear();
    Tmonitor m = wall(2, 3, 1);
    m.screen_baud = QStringLiteral("fast");
    SerialChannels again;
    QVERIFY(again.open(m, factory, rig.prompter).creationMayContinue);
    QCOMPARE(rig.prompter.texts().size(), 2); // the baud rate, then COM2 still held
    QVERIFY(rig.prompter.texts()[0].contains(QStringLiteral("fast,n,8,1")));
    // The refused text was never applied, so the screen line opened with a new line's rate, 9600.
    QCOMPARE(rig.com(1).lineSettings().baud, 9600u);
    // A refused rate does not keep the screen channel from opening.
    QVERIFY(again.screenChannel()->isOpen());
}

void TestSerial::notOpenWhileConfiguringAbandonsCreation()
{
    Rig rig;
    // wall(2, 3, 1) puts VGA on COM3, so the failure comes while that line is being configured.
    NotOpenFactory factory(rig.ini(), 3);
    SerialChannels channels;
    const SerialOpenResult result = channels.open(wall(2, 3, 1), factory, rig.prompter);
    // Unlike the open failures above, a not-open error during setup abandons creation. There is no
    // status text, and a single error prompt with the fixed caption.
    QVERIFY(!result.creationMayContinue);
    QCOMPARE(result.statusText, QString());
    QCOMPARE(rig.prompter.entries.size(), 1);
    QCOMPARE(rig.prompter.entries[0].text, QStringLiteral("串口COM3没有打开！"));
    QCOMPARE(rig.prompter.entries[0].caption, QStringLiteral("幕墙控制系统"));
    QCOMPARE(rig.prompter.entries[0].icon, Prompter::Icon::Error);
    // Abandoned before any port was opened: COM2 was configured, COM1 not.
    for (int slot = 1; slot <= 3; ++slot)
        QVERIFY(!channels.slotLine(slot)->isOpen());
}

void TestSerial::lostChannelUpdatesStatus()
{
    Rig rig;
    SerialPortLineFactory factory(rig.ini());
    SerialChannels channels;
    QVERIFY(channels.open(wall(2, 3, 1), factory, rig.prompter).creationMayContinue);
    // The spy is attached after the open, so only changes caused by the loss are counted.
    QSignalSpy status(&channels, &SerialChannels::statusTextChanged);

    // COM2 carries the AV line. Its loss must update the status once and prompt once, naming COM2.
    rig.com(2).closeMaster();
    QTRY_COMPARE(status.size(), 1);
    QCOMPARE(status.first().first().toString(),
             QStringLiteral("屏幕:COM1打开 AV矩阵:COM2不存在 VGA矩阵:COM3打开"));
    QCOMPARE(rig.prompter.entries.size(), 1);
    QVERIFY(rig.prompter.entries[0].text.contains(QStringLiteral("COM2")));
    QCOMPARE(rig.prompter.entries[0].caption, QStringLiteral("幕墙控制系统"));
    // A further 100 ms brings neither a second prompt nor a second status change.
    QTest::qWait(100);
    QCOMPARE(rig.prompter.entries.size(), 1);
    QCOMPARE(status.size(), 1);
}

void TestSerial::immediateWriteToScreens()
{
    Rig rig;
    SerialPortLineFactory factory(rig.ini());
    // Compared byte for byte only; its content has no part in the checks.
    const QByteArray powerOff = QByteArray::fromHex("A57E0102030401AAAAAA78");

    {
        // Each SerialChannels lives in its own block, so its lines are gone before the next one
        // opens COM2 and COM3. The expected prompts show that those later opens meet no busy port.
        SerialChannels channels;
        channels.open(wall(2, 3, 1), factory, rig.prompter);
        // true means the bytes went out; they arrive unchanged on COM1.
        QVERIFY(channels.writeToScreens(powerOff));
        QCOMPARE(rig.com(1).read(powerOff.size()), powerOff);
        // Closed, missing (port 0) and disabled: the same message, nothing sent.
        channels.screenChannel()->setOpen(false);
        // Once the screen line is closed, the same call returns false and prompts instead of
        // throwing.
        QVERIFY(!channels.writeToScreens(powerOff));
    }
    {
        SerialChannels portZero;
        portZero.open(wall(2, 3, 0), factory, rig.prompter);
        // Screen port 0: the write is refused and the prompt names COM0.
        QVERIFY(!portZero.writeToScreens(powerOff));
    }
    {
        SerialChannels disabled;
        disabled.open(wall(2, 3, 1, false), factory, rig.prompter);
        // Disabled group: the prompt still names the configured COM1, though no line exists.
        QVERIFY(!disabled.writeToScreens(powerOff));
    }

    // Exactly one prompt per refused write, in order. The three open() calls add none.
    QCOMPARE(rig.prompter.texts(), (QStringList{QStringLiteral("串口COM1没有打开！"),
                                                QStringLiteral("串口COM0没有打开！"),
                                                QStringLiteral("串口COM1没有打开！")}));
    for (const auto &entry : rig.prompter.entries) {
        QCOMPARE(entry.caption, QStringLiteral("幕墙控制系统"));
        QCOMPARE(entry.icon, Prompter::Icon::Error);
    }
    // Nothing beyond the first frame reached COM1.
    QCOMPARE(rig.com(1).readFor(20), QByteArray());
}

void TestSerial::reopenScreenChannel()
{
    Rig rig;
    SerialPortLineFactory factory(rig.ini());
    SerialChannels channels;
    channels.open(wall(2, 3, 1), factory, rig.prompter);
    QSignalSpy status(&channels, &SerialChannels::statusTextChanged);

    channels.reopenScreenChannel(3); // COM3 is held by the VGA line
    QCOMPARE(rig.prompter.texts(), QStringList{QStringLiteral("COM3重复打开,请重新选择串口")});
    // Only the last emission is checked: the screens fail on COM3 while VGA keeps it.
    QCOMPARE(status.last().first().toString(),
             QStringLiteral("屏幕:COM3不存在 AV矩阵:COM2打开 VGA矩阵:COM3打开"));

    // Moving back to a free port reopens the screens, and writes reach COM1 again.
    channels.reopenScreenChannel(1);
    QCOMPARE(status.last().first().toString(),
             QStringLiteral("屏幕:COM1打开 AV矩阵:COM2打开 VGA矩阵:COM3打开"));
    QVERIFY(channels.writeToScreens("on COM1"));
    QCOMPARE(rig.com(1).read(7), QByteArray("on COM1"));
}

int main(int argc, char *argv[])
{
    // The hold mode is chosen before QTest sees the arguments, so the child runs no tests.
    if (argc == 3 && std::strcmp(argv[1], kHoldPort) == 0) {
        QCoreApplication app(argc, argv);
        return holdPort(argv[2]);
    }
    QCoreApplication app(argc, argv);
    TestSerial test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_serial.moc"
