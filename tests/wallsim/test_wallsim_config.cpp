// Reading cfg_ch.xml for the simulator, the lines it makes of the ports,
// and the [PORTS] section it writes into sys.ini.

#include "config/app_error.h"
#include "config/sys_ini.h"
#include "test_support.h"
#include "tools/wallsim/sys_ini_ports.h"
#include "tools/wallsim/wall_config.h"
#include "tools/wallsim/wall_session.h"

using namespace wallsim;

class TestWallsimConfig : public QObject
{
    Q_OBJECT

private slots:
    void readsWallMatricesAndWiring_data();
    void readsWallMatricesAndWiring();
    void unusableConfiguration_data();
    void unusableConfiguration();
    void sharedPortsShareOneLine();
    void writesPortsSection_data();
    void writesPortsSection();
};

// Both rows make the same checks on the same content, so the results must not depend on the
// fixture's encoding; each fixture is copied into the temporary directory as cfg_ch.xml.
void TestWallsimConfig::readsWallMatricesAndWiring_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::newRow("UTF-8") << "cfg_small_utf8.xml";
    QTest::newRow("GB2312") << "cfg_small_gb2312.xml";
}

void TestWallsimConfig::readsWallMatricesAndWiring()
{
    QFETCH(QString, fixture);
    testsupport::TempAppDir app(false);
    app.addFixture(fixture, QStringLiteral("cfg_ch.xml"));
    // loadWallConfig takes the application directory, not a file, and finds cfg_ch.xml in it by
    // name.
    const WallConfig c = loadWallConfig(app.path());
    QCOMPARE(c.rows, 2);
    QCOMPARE(c.columns, 2);
    QCOMPARE(c.screenCom, 1);
    QCOMPARE(c.description, QStringLiteral("一号屏组"));
    QCOMPARE(c.organisation, QStringLiteral("测试单位"));
    QCOMPARE(c.av.element, QStringLiteral("AV01"));
    QCOMPARE(c.av.com, 2);
    QCOMPARE(c.av.outputs, 16);
    // inputLabel takes the matrix kind and a channel number counted from 1; each label begins with
    // that number padded to three digits.
    QCOMPARE(c.av.inputLabel(MatrixKind::Av, 1), QStringLiteral("001 摄像机 1"));
    QCOMPARE(c.av.inputLabel(MatrixKind::Av, 3), QStringLiteral("003 AV矩阵的输入通道"));
    QCOMPARE(c.vga.com, 3);
    QCOMPARE(c.vga.inputLabel(MatrixKind::Vga, 1), QStringLiteral("001 VGA矩阵的输入通道"));
    // Four units come from the 2 by 2 wall, and units is indexed from 0, so units[2] is the third
    // unit.
    QCOMPARE(c.units.size(), 4);
    QCOMPARE(c.units[1].av[1], 2);
    QCOMPARE(c.units[1].av[2], 0); // element without AV02: not wired
    // U03 is missing: the console's default wiring.
    QCOMPARE(c.units[2].av[1], 3);
    QCOMPARE(c.units[2].av[2], 7);
    QCOMPARE(c.units[2].vga[2], 7);
    // QCOMPARE on doubles allows for rounding, so the ratio 1000/600 ≈ 1.667 need not come out
    // bit-exact.
    QCOMPARE(c.unitAspect, 1000.0 / 600.0);
}

void TestWallsimConfig::unusableConfiguration_data()
{
    QTest::addColumn<QByteArray>("xml"); // empty: no file at all
    QTest::addColumn<QString>("message");

    QTest::newRow("no file") << QByteArray() << "无法打开配置文件";
    QTest::newRow("not XML") << QByteArray("<info><monitor>") << "cfg_ch.xml";
    QTest::newRow("no wall group") << QByteArray("<info><monitor/></info>") << "没有屏组元素";
    // A row count of 0 is refused even though the column count is valid.
    QTest::newRow("no rows") << QByteArray(
        "<info><monitor><M01 row=\"0\" col=\"2\"/></monitor></info>")
                             << "行列数无效";
    QTest::newRow("rows not a number")
        << QByteArray("<info><monitor><M01 row=\"x\" col=\"2\"/></monitor></info>") << "row";
}

void TestWallsimConfig::unusableConfiguration()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, message);
    testsupport::TempAppDir app(false);
    // An empty row writes no file at all, so the "no file" row reaches the open failure.
    if (!xml.isEmpty())
        app.writeFile(QStringLiteral("cfg_ch.xml"), xml);
    try {
        loadWallConfig(app.path());
        // Returning normally from loadWallConfig counts as a failure; only an AppError passes.
        QFAIL("loaded");
    } catch (const AppError &e) {
        // The message is matched as a substring, so the text may carry more detail; the whole text
        // is shown when the check fails.
        QVERIFY2(e.text().contains(message), qPrintable(e.text()));
    }
}

// Ports are grouped by COM number: kinds on the same COM share one line, and rolesText joins their
// role names with '+'.
void TestWallsimConfig::sharedPortsShareOneLine()
{
    WallConfig c = WallConfig::withDefaults(1, 2);
    c.screenCom = 1;
    c.av.present = c.vga.present = true;
    c.av.com = c.vga.com = 2;
    {
        // The first session ends in this inner block before c is changed for the second.
        WallSession s(c);
        // The screen is on 1 and both matrices are on 2, so there are two lines, listed in
        // ascending order.
        QCOMPARE(s.ports(), (QList<int>{1, 2}));
        QCOMPARE(s.rolesText(2), QStringLiteral("AV矩阵+VGA矩阵"));
    }
    c.av.com = 1;  // all three kinds on one port
    c.vga.com = 0; // never opened by the console
    WallSession s(c);
    // COM 0 leaves the VGA matrix out, so only port 1 remains and its roles omit VGA.
    QCOMPARE(s.ports(), (QList<int>{1}));
    QCOMPARE(s.rolesText(1), QStringLiteral("屏幕+AV矩阵"));
}

// before is the existing sys.ini, or empty for no file; after is the exact bytes expected, line
// endings included.
void TestWallsimConfig::writesPortsSection_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("no file") << QByteArray()
                             << QByteArray("[PORTS]\nCOM1=dev/COM1\nCOM2=/elsewhere/COM2\n");
    QTest::newRow("language only")
        << QByteArray("[LANGUAGE]\nLANGUAGE=CH\n")
        << QByteArray("[LANGUAGE]\nLANGUAGE=CH\n\n[PORTS]\nCOM1=dev/COM1\nCOM2=/elsewhere/COM2\n");
    // The CRLF endings are kept, COM1 is replaced where it stands, COM5 is kept, and the new COM2
    // goes after the section's last entry, before the blank line.
    QTest::newRow("existing section, other ports kept")
        << QByteArray("[PORTS]\r\nCOM1=/dev/ttyUSB0\r\nCOM5=/dev/"
                      "ttyS4\r\n\r\n[LANGUAGE]\r\nLANGUAGE=EN\r\n")
        << QByteArray("[PORTS]\r\nCOM1=dev/COM1\r\nCOM5=/dev/ttyS4\r\nCOM2=/elsewhere/"
                      "COM2\r\n\r\n[LANGUAGE]\r\nLANGUAGE=EN\r\n");
}

void TestWallsimConfig::writesPortsSection()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    testsupport::TempAppDir app(false);
    if (!before.isEmpty())
        app.writeFile(QStringLiteral("sys.ini"), before);
    // A device inside the application directory is written relative to it (dev/COM1), while one
    // outside stays absolute, as the rows' expected bytes show.
    writeSysIniPorts(app.path(), {{1, app.filePath(QStringLiteral("dev/COM1"))},
                                  {2, QStringLiteral("/elsewhere/COM2")}});
    QCOMPARE(app.readFile(QStringLiteral("sys.ini")), after);
    // The console's own reader finds the devices.
    const SysIni ini(app.path());
    // SysIni resolves the relative entry against the application directory, so it returns the same
    // absolute path that was passed in.
    QCOMPARE(ini.portDevice(1), app.filePath(QStringLiteral("dev/COM1")));
    QCOMPARE(ini.portDevice(2), QStringLiteral("/elsewhere/COM2"));
}

QUELLIX_TEST_CORE_MAIN(TestWallsimConfig)
#include "test_wallsim_config.moc"
