// The real wallsim program, headless, on a temporary application directory:
// its COM links are written to as the console would, and what it prints is
// checked.

#include "config/sys_ini.h"
#include "test_support.h"

#include <QProcess>
#include <QSerialPort>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Generous guard against a hung program; no test depends on speed.
constexpr int GuardMs = 60000;

// Runs the built program as a child process; output builds up in m_out, so lines() returns every
// line printed so far and not just the newest ones.
class Simulator
{
public:
    explicit Simulator(const QStringList &args)
    {
        m_process.setProgram(QStringLiteral(WALLSIM_PROGRAM));
        m_process.setArguments(args);
        m_process.start();
    }
    ~Simulator()
    {
        // A program still running when a test fails is killed and waited for, so no simulator
        // outlives its test.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(GuardMs);
        }
    }

    // Waits until a printed line starts with `prefix`; returns it.
    QString waitForLine(const QString &prefix)
    {
        // Each pass rescans all output, so a line printed before the call is also found; timeout
        // or program exit gives an empty string, which the tests check with isEmpty.
        QElapsedTimer guard;
        guard.start();
        for (;;) {
            for (const QString &l : lines())
                if (l.startsWith(prefix))
                    return l;
            if (guard.elapsed() > GuardMs || m_process.state() == QProcess::NotRunning)
                return QString();
            // Waiting at most 200 ms per pass means the guard time and the process state are
            // checked at least that often.
            m_process.waitForReadyRead(200);
        }
    }

    QStringList lines()
    {
        m_out += m_process.readAllStandardOutput();
        // The whole buffer is decoded each time, so a UTF-8 character split between two reads is
        // never cut apart.
        return QString::fromUtf8(m_out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    void command(const QByteArray &line) { m_process.write(line + '\n'); }

    int terminate()
    {
        // SIGTERM rather than kill lets the program run its exit path; a crash gives -1, otherwise
        // its exit code, and lines() then collects what it printed on the way out.
        m_process.terminate(); // SIGTERM
        m_process.waitForFinished(GuardMs);
        lines();
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }

    QProcess &process() { return m_process; }

private:
    QProcess m_process;
    QByteArray m_out;
};

// Writes through the link as the console's serial port would.
bool writeToLink(const QString &link, const QByteArray &bytes)
{
    // O_NOCTTY keeps the terminal behind the link from becoming the test's controlling terminal.
    const int fd = ::open(QFile::encodeName(link).constData(), O_RDWR | O_NOCTTY);
    if (fd < 0)
        return false;
    // A short write counts as a failure.
    const bool ok = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    ::close(fd);
    return ok;
}

QByteArray fixture()
{
    QFile f(QStringLiteral(WALLSIM_TEST_DIR "/cfg_shared_line.xml"));
    // An unreadable fixture gives an empty array, and writing that as cfg_ch.xml makes the
    // program's start fail.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestWallsimProgram : public QObject
{
    Q_OBJECT

private slots:
    void dropOnSharedLinesHeadless();
    void consoleSerialPortReachesTheSimulator();
    void refusesWhatItCannotUse_data();
    void refusesWhatItCannotUse();
};

// A full headless run with --write-sys-ini: the links are created, sys.ini is filled in, bytes are
// decoded on both lines, the state is dumped twice, and the links are removed on exit.
void TestWallsimProgram::dropOnSharedLinesHeadless()
{
    testsupport::TempAppDir app(false);
    app.writeFile(QStringLiteral("cfg_ch.xml"), fixture());
    app.writeFile(QStringLiteral("sys.ini"), "[LANGUAGE]\nLANGUAGE=CH\n");
    const QString com1 = app.filePath(QStringLiteral("dev/COM1"));
    const QString com2 = app.filePath(QStringLiteral("dev/COM2"));
    // A link left behind by an earlier run is replaced.
    QDir().mkpath(app.filePath(QStringLiteral("dev")));
    // A dangling link at the COM1 path, which the program must replace.
    QVERIFY(QFile::link(QStringLiteral("/nonexistent/pts"), com1));

    Simulator sim({QStringLiteral("--headless"), QStringLiteral("--write-sys-ini"), app.path()});
    // READY lists each link's absolute path, in COM order.
    QCOMPARE(sim.waitForLine(QStringLiteral("READY")),
             QStringLiteral("READY COM1=%1 COM2=%2").arg(com1, com2));
    QVERIFY(QFileInfo(com1).symLinkTarget().startsWith(QLatin1String("/dev/pts/")));
    // The console finds the links through sys.ini.
    const SysIni ini(app.path());
    QCOMPARE(ini.portDevice(1), com1);
    QCOMPARE(ini.portDevice(2), com2);
    // The LANGUAGE section written before the start survives the PORTS update.
    QCOMPARE(ini.language(), QStringLiteral("CH"));

    // Screens on COM1; AV and VGA matrices share COM2.
    QVERIFY(writeToLink(com1, QByteArray::fromHex("A57E1402030401AAAAAA65A57E0202030400AAAAAA78")));
    QVERIFY(writeToLink(com1, QByteArray::fromHex("A57E11020304AAAAAAAABF")));
    QVERIFY(writeToLink(com2, "3V10.3V11."));
    // The console closes and reopens its port; the line keeps working.
    QVERIFY(writeToLink(com2, QByteArray::fromHex("B200023002030033") + "\xFF"));
    // The whole expected line is passed as the prefix.
    QVERIFY(
        !sim.waitForLine(QStringLiteral("UNIT COM2 window-deleted v=02 first=2 last=3")).isEmpty());
    QVERIFY(!sim.waitForLine(QStringLiteral("ERROR COM2 garbage bytes=1 hex=FF")).isEmpty());

    // The state command prints a block that ends with STATE END.
    sim.command("state");
    QVERIFY(!sim.waitForLine(QStringLiteral("STATE END")).isEmpty());
    QCOMPARE(sim.terminate(), 0);

    const QStringList out = sim.lines();
    // Each expected text is accepted as a whole line or as the start of one, so a line may carry
    // more fields.
    for (const char *expected :
         {"FRAME COM1 input-select first=2 last=3 cols=4 block=0,1-0,2", "SCREEN 2 input=1:AV2",
          "SCREEN 3 block=0,1-0,2", "ROUTE COM2 in=3 out=11", "MATRIX AV out=11 in=3",
          "MATRIX VGA out=11 in=3"})
        QVERIFY2(out.contains(QString::fromUtf8(expected))
                     || std::any_of(out.begin(), out.end(),
                                    [&](const QString &l) {
                                        return l.startsWith(QString::fromUtf8(expected));
                                    }),
                 expected);
    // Printed once for "state" and once more on SIGTERM.
    const QString screen2 =
        QStringLiteral("STATE SCREEN 2 row=0 col=1 power=on input=1:AV2 block=0,1-0,2 blanking=off "
                       "border=0,0,0,0 vga-adjust=0 matrix=AV out=10 in=3 label=003 摄像机");
    QCOMPARE(out.count(screen2), 2);
    QCOMPARE(out.count(QStringLiteral("STATE MATRIX AV out=10 in=3")), 2);
    QCOMPARE(out.count(QStringLiteral("STATE END")), 2);
    // Nothing may be printed after the dump made on SIGTERM.
    QCOMPARE(out.last(), QStringLiteral("STATE END"));

    // Its links go with it.
    QVERIFY(!QFileInfo::exists(com1) && !QFileInfo(com1).isSymLink());
    QVERIFY(!QFileInfo(com2).isSymLink());
}

// The port is opened, set up and closed twice, so the link must accept the serial settings and
// keep working after a close.
void TestWallsimProgram::consoleSerialPortReachesTheSimulator()
{
    testsupport::TempAppDir app(false);
    app.writeFile(QStringLiteral("cfg_ch.xml"), fixture());
    Simulator sim({QStringLiteral("--headless"), app.path()});
    QVERIFY(!sim.waitForLine(QStringLiteral("READY")).isEmpty());

    // Opened, set up and written the way the console drives its lines, twice.
    for (const char *text : {"5V1.", "6V2."}) {
        QSerialPort port(app.filePath(QStringLiteral("dev/COM2")));
        QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
        port.setBaudRate(QSerialPort::Baud9600);
        port.setParity(QSerialPort::EvenParity);
        port.setDataBits(QSerialPort::Data8);
        port.setStopBits(QSerialPort::OneStop);
        port.write(text);
        QVERIFY(port.waitForBytesWritten(GuardMs));
        port.close();
    }
    QVERIFY(!sim.waitForLine(QStringLiteral("ROUTE COM2 in=6 out=2")).isEmpty());
    // The later route is awaited first, so the earlier one must already be in the output.
    QVERIFY(sim.lines().contains(QStringLiteral("ROUTE COM2 in=5 out=1")));
    QCOMPARE(sim.terminate(), 0);
}

void TestWallsimProgram::refusesWhatItCannotUse_data()
{
    QTest::addColumn<bool>("withConfig");
    QTest::addColumn<QString>("message");
    // Without cfg_ch.xml the start fails on the configuration; with it, the start fails on
    // links/COM2, a regular file where a link belongs.
    QTest::newRow("no cfg_ch.xml") << false << "cfg_ch.xml";
    QTest::newRow("a file where a link goes") << true << "不是符号链接";
}

void TestWallsimProgram::refusesWhatItCannotUse()
{
    QFETCH(bool, withConfig);
    QFETCH(QString, message);
    testsupport::TempAppDir app(false);
    if (withConfig)
        app.writeFile(QStringLiteral("cfg_ch.xml"), fixture());
    QDir().mkpath(app.filePath(QStringLiteral("links")));
    app.writeFile(QStringLiteral("links/COM2"), "operator's file");

    Simulator sim(
        {QStringLiteral("--headless"), app.path(), app.filePath(QStringLiteral("links"))});
    // The program must exit by itself with code 1 and explain itself on stderr.
    QVERIFY(sim.process().waitForFinished(GuardMs));
    QCOMPARE(sim.process().exitCode(), 1);
    const QString err = QString::fromUtf8(sim.process().readAllStandardError());
    QVERIFY2(err.contains(message), qPrintable(err));
    // The refused file keeps its bytes unchanged.
    QCOMPARE(app.readFile(QStringLiteral("links/COM2")), QByteArray("operator's file"));
    // Nothing is left behind of a start that failed.
    QVERIFY(!QFileInfo(app.filePath(QStringLiteral("links/COM1"))).isSymLink());
}

QUELLIX_TEST_CORE_MAIN(TestWallsimProgram)
#include "test_wallsim_program.moc"
