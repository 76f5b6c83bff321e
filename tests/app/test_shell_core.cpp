// The console's decisions without widgets: the runtime model, the scene
// table, the source labels, the matrix buttons, the grid's default cell
// size, the rights and the login check.
#include "app/console_core.h"
#include "app/login.h"
#include "app_fixture.h"
#include "config/app_error.h"
#include "config/config_document.h"
#include "config/runtime_model.h"
#include "scenes/scene_table.h"
#include "test_support.h"

#include <QRegularExpression>

using testsupport::TempAppDir;

namespace {

// Builds a ConfigDocument from the bytes that makeConfig produces for the recipe. The file
// argument only supplies the path handed over with those bytes, and a fixed /nonexistent path is
// used when the caller passes none.
std::unique_ptr<ConfigDocument> document(const ConfigRecipe &cfg, const QString &file = QString())
{
    return ConfigDocument::fromBytes(makeConfig(cfg), file.isEmpty() ? QStringLiteral("/nonexistent/cfg_ch.xml") : file);
}

QString unitElement(int u, const QString &attributes)
{
    // The width of 2 is a minimum, not a limit. Unit 2 becomes "U02" and unit 100 becomes "U100",
    // which is how unitHundredIsLookedUpInFull reaches a three-digit name.
    const QString name = QStringLiteral("U%1").arg(u, 2, 10, QLatin1Char('0'));
    return QStringLiteral("<%1 %2/>").arg(name, attributes);
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the rows that QFETCH
// reads in the slot of the same name without that suffix.
class TestShellCore : public QObject
{
    Q_OBJECT
private slots:
    // The default recipe is 2 × 3, so there are 6 units. Index 3 is unit number 4, because the
    // list is zero-based and `no` is one-based.
    void defaultWiringOfMissingUnits()
    {
        ConfigRecipe cfg; // 2 x 3, no unit elements
        RuntimeModel model;
        sys_init(model, *document(cfg));
        QCOMPARE(model.units.size(), 6);
        const Tmonitor_jz &u4 = model.units[3];
        QCOMPARE(u4.no, 4);
        QList<int> av;
        for (int k = 1; k <= 8; ++k)
            av << u4.wiring[k].av_out;
        // Each input k defaults to no + (k − 1) × 6, where 6 is the unit count. For unit 4 that
        // gives 4, 10, 16, … 46.
        QCOMPARE(av, (QList<int>{4, 10, 16, 22, 28, 34, 40, 46}));
        // The test expects inputs 9 and 10 to give the same outputs as wiring entries 1 and 2 (4
        // and 10).
        QCOMPARE(u4.outputFor(9), 4);
        QCOMPARE(u4.outputFor(10), 10);
        // With no element, both shown values default to the unit's own number, and myno defaults
        // to 0.
        QCOMPARE(u4.av_show, 4);
        QCOMPARE(u4.vga_show, 4);
        QCOMPARE(u4.myno, 0);
    }

    void unitElementsAndTheirMissingAttributes()
    {
        ConfigRecipe cfg;
        // Leading zeros are accepted, so "07" reads as 7. A three-digit value such as "123" is
        // also taken as it stands.
        cfg.units = unitElement(2, QStringLiteral(R"(AV01="07" AV03="3" VGA01="123" VGA02="05" myno="2")"));
        RuntimeModel model;
        sys_init(model, *document(cfg));
        const Tmonitor_jz &u2 = model.units[1];
        QCOMPARE(u2.av_show, 7);
        QCOMPARE(u2.vga_show, 123);
        QCOMPARE(u2.myno, 2);
        QCOMPARE(u2.wiring[3].av_out, 3);
        // AV02 is missing from the element, so it keeps the default from
        // defaultWiringOfMissingUnits: 2 + (2 − 1) × 6 = 8.
        QCOMPARE(u2.wiring[2].av_out, 2 + 6); // absent: the value a new element gets
        QCOMPARE(u2.wiring[2].vga_out, 5);
    }

    void unitHundredIsLookedUpInFull()
    {
        ConfigRecipe cfg;
        // Ten rows by ten columns gives 100 units. That makes U100 a real unit, distinct from U10.
        cfg.rows = cfg.cols = QStringLiteral("10");
        cfg.units = unitElement(99, QStringLiteral(R"(AV01="1" VGA01="1")"))
                     + unitElement(100, QStringLiteral(R"(AV01="77" VGA01="88")"));
        RuntimeModel model;
        sys_init(model, *document(cfg));
        QCOMPARE(model.units.size(), 100);
        QCOMPARE(model.units[99].no, 100);
        QCOMPARE(model.units[99].av_show, 77);
        QCOMPARE(model.units[99].vga_show, 88);
        // Unit 99's own element still applies, so the two neighbouring names do not interfere with
        // each other.
        QCOMPARE(model.units[98].av_show, 1);
    }

    void unitElementsGoByTheirExactName()
    {
        // Only "U" + two-digit number names a unit, and the first of a name
        // counts: U1, U003 and the second U04 are not read.
        ConfigRecipe cfg;
        cfg.units = QStringLiteral(R"(<U1 AV01="91"/><U003 AV01="93"/><U04 AV01="94"/>)"
                                   R"(<U04 AV01="95"/><U06 AV01="96"/><U07 AV01="97"/>)");
        RuntimeModel model;
        sys_init(model, *document(cfg));
        QList<int> shown;
        for (const Tmonitor_jz &u : model.units)
            shown << u.av_show;
        // These are units 1 to 6. U01, U03 and U05 have no readable element and keep their numbers
        // 1, 3 and 5. The first U04 gives 94 and U06 gives 96. U07 lies outside the 2 × 3 wall and
        // is never read.
        QCOMPARE(shown, (QList<int>{1, 2, 3, 94, 5, 96}));
    }

    void wallGroupMatricesAndSystemValues()
    {
        ConfigRecipe cfg;
        // "0250" has a leading zero and still yields 250, as the comparison below checks.
        cfg.commandDelay = QStringLiteral("0250");
        cfg.screenCom = QStringLiteral("1");
        RuntimeModel model;
        sys_init(model, *document(cfg));
        QVERIFY(model.sys.hasSys);
        QCOMPARE(model.sys.corpname, QStringLiteral("测试单位"));
        QCOMPARE(model.sys.title, QStringLiteral("测试标题"));
        QCOMPARE(model.sys.command_delay, 250);
        QCOMPARE(model.monitor.row, 2);
        QCOMPARE(model.monitor.col, 3);
        QCOMPARE(model.monitor.screen_port, 1);
        QCOMPARE(model.monitor.av_matrix, QStringLiteral("AV01"));
        QCOMPARE(model.monitor.vga_matrix, QStringLiteral("RGB01"));
        QVERIFY(model.monitor.enable);
        // The recipe defines AV01 and AV02. AV02 reads as disabled with 4 inputs, while the single
        // RGB01 matrix has 8 inputs.
        QCOMPARE(model.avMatrices.size(), 2);
        QCOMPARE(model.avMatrices[1].name, QStringLiteral("AV02"));
        QCOMPARE(model.avMatrices[1].jzin, 4);
        QVERIFY(!model.avMatrices[1].enable);
        QCOMPARE(model.vgaMatrices.size(), 1);
        QCOMPARE(model.vgaMatrices[0].jzin, 8);

        // Without the sys element, hasSys is false and command_delay falls back to 100.
        cfg.withSys = false;
        RuntimeModel bare;
        sys_init(bare, *document(cfg));
        QVERIFY(!bare.sys.hasSys);
        QCOMPARE(bare.sys.command_delay, 100);
    }

    void rerunKeepsDisplayStateAndRebuildsMatrixTables()
    {
        ConfigRecipe cfg;
        RuntimeModel model;
        sys_init(model, *document(cfg));
        // These are display fields set by hand between two runs. They check which ones a second
        // sys_init keeps and which it resets.
        model.units[4].caption = QStringLiteral("005_一楼大厅");
        model.units[4].edge_left = true;
        model.units[4].cell_left = 120;
        model.units[4].spliced = true;
        // This adds a matrix that the document does not contain. After the rerun, the count
        // returns to the document's 2, so the matrix tables are rebuilt rather than appended to.
        model.avMatrices.append(Tavjz{QStringLiteral("AV09"), {}, {}, 1, 1, true});

        sys_init(model, *document(cfg));
        QCOMPARE(model.units[4].caption, QStringLiteral("005_一楼大厅"));
        QVERIFY(model.units[4].edge_left);
        QCOMPARE(model.units[4].cell_left, 120);
        // spliced is reset by the rerun, unlike caption, edge_left and cell_left.
        QVERIFY(!model.units[4].spliced);
        QCOMPARE(model.avMatrices.size(), 2);
    }

    // Each row puts one bad value into a field and names a word the error text must contain. Text,
    // empty input, 0 and 33 are all refused for rows. The other rows cover a value too large for
    // cols, a non-numeric com, jzin values of 2000 and −1, and a command_delay of 0.
    void badNumbersAreNamed_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected"); // part of the message
        QTest::newRow("row text") << "rows" << "三" << "row";
        QTest::newRow("row empty") << "rows" << "" << "row";
        QTest::newRow("row 0") << "rows" << "0" << "row";
        QTest::newRow("row 33") << "rows" << "33" << "row";
        QTest::newRow("col huge") << "cols" << "99999999" << "col";
        QTest::newRow("com") << "com" << "COM1" << "com";
        QTest::newRow("jzin text") << "jzin" << "16路" << "jzin";
        QTest::newRow("jzin 2000") << "jzin" << "2000" << "jzin";
        QTest::newRow("jzin negative") << "jzin" << "-1" << "jzin";
        QTest::newRow("command_delay 0") << "delay" << "0" << "command_delay";
        QTest::newRow("unit AV03") << "unit" << "x" << "AV03";
    }
    void badNumbersAreNamed()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        ConfigRecipe cfg;
        if (field == QLatin1String("rows"))
            cfg.rows = value;
        else if (field == QLatin1String("cols"))
            cfg.cols = value;
        else if (field == QLatin1String("com"))
            cfg.screenCom = value;
        else if (field == QLatin1String("jzin"))
            cfg.vgaJzin = value;
        else if (field == QLatin1String("delay"))
            cfg.commandDelay = value;
        else
            cfg.units = unitElement(1, QStringLiteral("AV03=\"%1\"").arg(value));
        RuntimeModel model;
        // The model is first filled from the valid default recipe. This gives a populated baseline
        // that the failed run must leave untouched.
        sys_init(model, *document(ConfigRecipe{}));
        const RuntimeModel before = model;
        try {
            sys_init(model, *document(cfg));
            // This line is reached only if sys_init returns instead of throwing AppError.
            QFAIL("no error");
        } catch (const AppError &e) {
            // The full message is printed on failure, so a wrong field name shows up in the test
            // log.
            QVERIFY2(e.text().contains(expected), qPrintable(e.text()));
        }
        // Nothing of a failed run reaches the model.
        QCOMPARE(model.units.size(), before.units.size());
        QCOMPARE(model.monitor.row, before.monitor.row);
        QCOMPARE(model.sys.command_delay, before.sys.command_delay);
    }

    void unitValuesGoByNameWhateverTheirOrder()
    {
        // The first attribute of a name counts; of two bad values, the one
        // read first (myno, then AV01 … AV08, VGA01, VGA02) is named.
        ConfigRecipe cfg;
        // AV01 appears twice. The first value, "7", is taken, so the later bad "x" causes no
        // error.
        cfg.units = unitElement(1, QStringLiteral(R"(VGA02="5" AV01="7" AV01="x" myno="3")"));
        RuntimeModel model;
        sys_init(model, *document(cfg));
        QCOMPARE(model.units[0].av_show, 7);
        QCOMPARE(model.units[0].wiring[2].vga_out, 5);
        QCOMPARE(model.units[0].myno, 3);

        // Both myno and VGA02 are bad here. myno is read first, so only it is named, with its
        // value quoted in “ ” marks.
        cfg.units = unitElement(1, QStringLiteral(R"(VGA02="y" AV01="1" myno="x")"));
        try {
            sys_init(model, *document(cfg));
            QFAIL("no error");
        } catch (const AppError &e) {
            QVERIFY2(e.text().contains(u"myno") && e.text().contains(u"“x”")
                         && !e.text().contains(u"VGA02"),
                     qPrintable(e.text()));
        }
    }

    void unusedValuesNeverStopTheStart()
    {
        // temperature is never used; AV02 is not the wall's matrix.
        QString xml = QString::fromUtf8(makeConfig(ConfigRecipe{}));
        // These three edits make temperature, AV02's jzin and jzout, and AV02's enable
        // unparseable. None of them stops sys_init; each reads as 0 or false, as the checks below
        // show.
        xml.replace(QStringLiteral("temperature=\"50\""), QStringLiteral("temperature=\"55℃\""));
        xml.replace(QStringLiteral("jzin=\"4\" jzout=\"4\""),
                    QStringLiteral("jzin=\"四\" jzout=\"-4\""));
        xml.replace(QStringLiteral("parity=\"偶\" enable=\"False\""),
                    QStringLiteral("parity=\"偶\" enable=\"否\""));
        auto doc = ConfigDocument::fromBytes(xml.toUtf8(), QStringLiteral("/nonexistent"));
        RuntimeModel model;
        sys_init(model, *doc);
        QCOMPARE(model.sys.temperature, 0);
        QCOMPARE(model.avMatrices.size(), 2);
        QCOMPARE(model.avMatrices[1].jzin, 0);
        QCOMPARE(model.avMatrices[1].jzout, 0);
        QVERIFY(!model.avMatrices[1].enable);
        // AV01, the wall's own matrix, still reads its 16 inputs.
        QCOMPARE(model.avMatrices[0].jzin, 16);

        // The same values in the wall's own matrix stop it, naming both.
        xml.replace(QStringLiteral("jzout=\"16\""), QStringLiteral("jzout=\"十六\""));
        // The AV02 edits are still in the text. The error must name AV01 and its jzout, so the
        // wall's matrix is the one checked.
        doc = ConfigDocument::fromBytes(xml.toUtf8(), QStringLiteral("/nonexistent"));
        try {
            sys_init(model, *doc);
            QFAIL("no error");
        } catch (const AppError &e) {
            QVERIFY2(e.text().contains(QStringLiteral("/info/AVJZ/AV01"))
                         && e.text().contains(QStringLiteral("jzout")),
                     qPrintable(e.text()));
        }
    }

    void missingWallGroupIsNamed()
    {
        QString xml = QString::fromUtf8(makeConfig(ConfigRecipe{}));
        // This replaces the wall group's content with an XML comment, leaving a monitor element
        // that holds no group.
        xml.replace(QRegularExpression(QStringLiteral("<monitor>.*</monitor>")),
                    QStringLiteral("<monitor><!-- 无屏组 --></monitor>"));
        auto doc = ConfigDocument::fromBytes(xml.toUtf8(), QStringLiteral("/nonexistent"));
        RuntimeModel model;
        try {
            sys_init(model, *doc);
            QFAIL("no error");
        } catch (const AppError &e) {
            QVERIFY2(e.text().contains(QStringLiteral("/info/monitor")), qPrintable(e.text()));
        }
    }

    void channelLabels_data()
    {
        QTest::addColumn<QString>("channels");
        QTest::addColumn<int>("jzin");
        QTest::addColumn<QStringList>("labels");
        // There are 12 channels. P012 is named, P002 is empty, and P001 appears twice. Labels are
        // the three-digit channel number, an underscore, then the name. An unnamed or empty
        // channel gets the fallback text passed as the fourth argument, and only the first of a
        // duplicate counts.
        QTest::newRow("named and unnamed")
            << "<P012>摄像机</P012><P002></P002><P001>大厅</P001><P001>重复</P001>" << 12
            << QStringList{"001_大厅", "002_AV矩阵的输入通道"};
        // With jzin 0 the list is empty, even though the document names a channel.
        QTest::newRow("jzin 0") << "<P001>大厅</P001>" << 0 << QStringList{};
    }
    void channelLabels()
    {
        QFETCH(QString, channels);
        QFETCH(int, jzin);
        QFETCH(QStringList, labels);
        ConfigRecipe cfg;
        cfg.avIn = channels;
        const auto doc = document(cfg);
        const QStringList got = ::channelLabels(*doc, QStringLiteral("/info/AVJZ/AV01"),
                                                QStringLiteral("AVin"),
                                                QStringLiteral("AV矩阵的输入通道"), jzin);
        // The list always has exactly jzin entries, however many channel elements exist.
        QCOMPARE(got.size(), jzin);
        for (int i = 0; i < labels.size(); ++i)
            QCOMPARE(got[i], labels[i]);
        if (jzin == 12) {
            QCOMPARE(got[11], QStringLiteral("012_摄像机"));
            // Channel 11 has no element at all, so it gets the same fallback as the empty P002.
            QCOMPARE(got[10], QStringLiteral("011_AV矩阵的输入通道"));
        }
    }

    void matrixLineOfTheWallsMatrix()
    {
        ConfigRecipe cfg;
        cfg.vgaCom = QStringLiteral("3");
        const auto doc = document(cfg);
        // port comes from the recipe's vgaCom of "3". baud and parity are returned as the
        // document's text.
        const MatrixLine line = readMatrixLine(*doc, QStringLiteral("/info/RGBJZ/RGB01"));
        QCOMPARE(line.prot, QStringLiteral("VGAmatrix"));
        QCOMPARE(line.port, 3);
        QCOMPARE(line.baud, QStringLiteral("19200"));
        QCOMPARE(line.parity, QStringLiteral("偶"));
        QCOMPARE(line.jzin, 8);
        // A path to a matrix that is not in the document throws instead of returning an empty
        // line.
        QVERIFY_THROWS_EXCEPTION(AppError, readMatrixLine(*doc, QStringLiteral("/info/RGBJZ/RGB07")));

        // The empty port the AV matrix settings offer: no line, not a refused start.
        ConfigNode rgb01 = doc->select(QStringLiteral("/info/RGBJZ/RGB01"));
        // rgb01 writes through to the document, as the next read shows. An empty com gives port 0,
        // while a non-numeric com still throws.
        rgb01.setAttribute(QStringLiteral("com"), QString());
        QCOMPARE(readMatrixLine(*doc, QStringLiteral("/info/RGBJZ/RGB01")).port, 0);
        rgb01.setAttribute(QStringLiteral("com"), QStringLiteral("x"));
        QVERIFY_THROWS_EXCEPTION(AppError, readMatrixLine(*doc, QStringLiteral("/info/RGBJZ/RGB01")));
    }

    void matrixButtonsWriteExactlyOneTrue()
    {
        const auto doc = document(ConfigRecipe{});
        MatrixSelection s = readMatrixSelection(*doc);
        // In the default document, AV01 is the first AV set to true and VGA10 is the selected VGA.
        QCOMPARE(s.firstAv(), 1);
        QCOMPARE(s.selectedVga(), 10);

        // Writing AV 3 sets AV03 to "True" and every other AV0k to "False". The VGA attributes are
        // left as they were.
        writeAvSelection(*doc, 3);
        // m is fetched once and still reflects the later writes, so the node reads the live
        // document.
        const ConfigNode m = doc->select(QStringLiteral("/info/matrix"));
        QStringList av;
        for (int k = 1; k <= 8; ++k)
            av << m.attribute(QStringLiteral("AV0%1").arg(k));
        QCOMPARE(av, (QStringList{"False", "False", "True", "False", "False", "False", "False", "False"}));
        QCOMPARE(m.attribute(QStringLiteral("VGA09")), QStringLiteral("False"));
        QCOMPARE(m.attribute(QStringLiteral("VGA10")), QStringLiteral("True"));

        // The VGA write changes only VGA09 and VGA10. The AV03 set just before survives.
        writeVgaSelection(*doc, 9);
        QCOMPARE(m.attribute(QStringLiteral("VGA09")), QStringLiteral("True"));
        QCOMPARE(m.attribute(QStringLiteral("VGA10")), QStringLiteral("False"));
        QCOMPARE(m.attribute(QStringLiteral("AV03")), QStringLiteral("True"));
        s = readMatrixSelection(*doc);
        QCOMPARE(s.firstAv(), 3);
        QCOMPARE(s.selectedVga(), 9);
    }

    void matrixSelectionReading()
    {
        ConfigRecipe cfg;
        // "1" and "TRUE" both read as true, and "false" reads as false. The first true AV is
        // therefore 5. With no VGA attributes at all, selectedVga is 0.
        cfg.matrix = QStringLiteral(R"(AV02="false" AV05="1" AV07="TRUE")"); // VGA attributes absent
        MatrixSelection s = readMatrixSelection(*document(cfg));
        QCOMPARE(s.firstAv(), 5);
        QCOMPARE(s.selectedVga(), 0);
        // A value that is none of these accepted forms throws AppError.
        cfg.matrix = QStringLiteral(R"(AV01="ja")");
        QVERIFY_THROWS_EXCEPTION(AppError, readMatrixSelection(*document(cfg)));
    }

    void defaultSectionSize_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("size");
        // The expected size is total / count rounded half to even, minus 2. For example, 171.75 →
        // 172 → 170, 2.5 → 2 → 0, 3.5 → 4 → 2, 110.5 → 110 → 108, and 640 / 32 = 20 → 18.
        QTest::newRow("687/4 = 171.75") << 687 << 4 << 170;
        QTest::newRow("442/3 = 147.33") << 442 << 3 << 145;
        QTest::newRow("5/2 = 2.5 to 2") << 5 << 2 << 0;
        QTest::newRow("7/2 = 3.5 to 4") << 7 << 2 << 2;
        QTest::newRow("442/4 = 110.5 to 110") << 442 << 4 << 108;
        QTest::newRow("687/2 = 343.5 to 344") << 687 << 2 << 342;
        QTest::newRow("exact") << 640 << 32 << 18;
    }
    void defaultSectionSize()
    {
        QFETCH(int, total);
        QFETCH(int, count);
        QFETCH(int, size);
        QCOMPARE(::defaultSectionSize(total, count), size);
    }

    void onlyTheExactNameUserIsRestricted()
    {
        // The match is exact: a different case or a trailing space is not restricted.
        QVERIFY(isRestrictedUser(QStringLiteral("User")));
        QVERIFY(!isRestrictedUser(QStringLiteral("user")));
        QVERIFY(!isRestrictedUser(QStringLiteral("User ")));
        QVERIFY(!isRestrictedUser(QStringLiteral("Administrator")));
        // The restricted menu list has seven entries.
        QCOMPARE(restrictedMenuItems().size(), 7);
    }

    void sceneTableReload()
    {
        ConfigRecipe cfg;
        cfg.scenes = QStringLiteral(
            R"(<方案001 monitor="0" name="白天" content="c" begdate="3" begtime="08:30:00" enable="True"/>)"
            R"(<方案007 monitor="0" name=" 夜间 " content="" begdate="7" begtime="20:00:00" enable="0"/>)");
        // The table starts with 5 entries and ends with the 2 scenes from the document, so the
        // reload replaces its contents.
        QVector<TFA> table(5);
        reloadSceneTable(table, *document(cfg));
        QCOMPARE(table.size(), 2);
        QCOMPARE(sceneListText(table[0]), QStringLiteral("001_白天"));
        // The list text is the scene's number and its name exactly as written, spaces included.
        QCOMPARE(sceneListText(table[1]), QStringLiteral("007_ 夜间 "));
        QCOMPARE(table[0].fa_day, 3);
        QCOMPARE(table[0].fa_time, QTime(8, 30));
        QVERIFY(table[0].fa_enable);
        // enable "True" reads as true and "0" reads as false.
        QVERIFY(!table[1].fa_enable);

        // A scene with a value that does not convert is left out whole, with
        // its message; the scenes after it are listed.
        cfg.scenes = QStringLiteral(
            R"(<方案001 monitor="0" name="甲" content="" begdate="1" begtime="08:00:00" enable="1"/>)"
            R"(<方案002 monitor="0" name="乙" content="" begdate="周一" begtime="08:00:00" enable="1"/>)"
            R"(<方案003 monitor="0" name="丙" content="" begdate="2" begtime="8点" enable="1"/>)"
            R"(<方案004 monitor="0" name="丁" content="" begdate="2" begtime="09:00:00" enable="1"/>)");
        // Scenes 002 and 003 are dropped. The returned messages name the element and the attribute
        // that failed.
        const QStringList skipped = reloadSceneTable(table, *document(cfg));
        QCOMPARE(skipped.size(), 2);
        QVERIFY2(skipped[0].contains(QStringLiteral("方案002")) && skipped[0].contains(u"begdate"),
                 qPrintable(skipped[0]));
        QVERIFY2(skipped[1].contains(QStringLiteral("方案003")) && skipped[1].contains(u"begtime"),
                 qPrintable(skipped[1]));
        QCOMPARE(table.size(), 2);
        QCOMPARE(sceneListText(table[0]), QStringLiteral("001_甲"));
        QCOMPARE(sceneListText(table[1]), QStringLiteral("004_丁"));
        QCOMPARE(table[1].fa_time, QTime(9, 0));
    }

    void loginCheck_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("result");
        // The default recipe's users are Administrator with password "admin" and User with
        // password "user". The password comparison is case-sensitive.
        QTest::newRow("right") << "Administrator" << "admin" << int(LoginResult::Accepted);
        QTest::newRow("case matters") << "Administrator" << "Admin" << int(LoginResult::WrongPassword);
        QTest::newRow("user") << "User" << "user" << int(LoginResult::Accepted);
        QTest::newRow("unknown") << "Guest" << "" << int(LoginResult::UnknownUser);
        QTest::newRow("empty name") << "" << "" << int(LoginResult::UnknownUser);
        // Last is an attribute of the password element (see lastUserIndex_data), not a user, so it
        // is refused as unknown.
        QTest::newRow("Last is no user") << "Last" << "0" << int(LoginResult::UnknownUser);
    }
    void loginCheck()
    {
        QFETCH(QString, user);
        QFETCH(QString, typed);
        QFETCH(int, result);
        LoginSession session;
        QCOMPARE(int(verifyLogin(*document(ConfigRecipe{}), user, typed, session)), result);
        // userName is recorded even when the user is unknown. The stored password is only checked
        // for known users.
        QCOMPARE(session.userName, user);
        if (result != int(LoginResult::UnknownUser))
            QCOMPARE(session.password, user == QLatin1String("User") ? QStringLiteral("user")
                                                                      : QStringLiteral("admin"));
    }

    void lastUserIndex_data()
    {
        QTest::addColumn<QString>("psw");
        QTest::addColumn<int>("index");
        // Last gives the index to return. When it is missing or not a number, the result is −1.
        QTest::newRow("1") << R"(User="u" Last="1")" << 1;
        QTest::newRow("missing") << R"(User="u")" << -1;
        QTest::newRow("not a number") << R"(User="u" Last="x")" << -1;
    }
    void lastUserIndex()
    {
        QFETCH(QString, psw);
        QFETCH(int, index);
        ConfigRecipe cfg;
        cfg.psw = psw;
        QCOMPARE(::lastUserIndex(*document(cfg)), index);
    }
};

QUELLIX_TEST_CORE_MAIN(TestShellCore)
#include "test_shell_core.moc"
