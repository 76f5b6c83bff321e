// The settings' document edits without widgets: numbers checked before
// anything is written, passwords, centring, help, matrix rows, channel
// names, the wall group with its new units, and the unit wiring.
#include "config/app_error.h"
#include "config/config_document.h"
#include "config/runtime_model.h"
#include "settings/matrix_settings.h"
#include "settings/screen_settings.h"
#include "settings/system_settings.h"
#include "tests/app/app_fixture.h"
#include "test_support.h"

#include <QtTest/QtTest>

using testsupport::TempAppDir;

namespace {

// Parses the recipe's XML into a document in memory, under a path whose folder does not exist.
std::unique_ptr<ConfigDocument> documentOf(const ConfigRecipe &recipe)
{
    return ConfigDocument::fromBytes(makeConfig(recipe), QStringLiteral("/nonexistent/cfg_ch.xml"));
}

// Unit elements as a 2 × 2 wall's screen settings made them.
QString unitsOfTwoByTwo()
{
    // The same unit elements a 2 × 2 wall's screen settings write, with AV and VGA values from
    // defaultWiring for four units and the type text 屏.
    QString units;
    for (int u = 1; u <= 4; ++u) {
        units += QStringLiteral("<U0%1").arg(u);
        for (int k = 1; k <= 8; ++k)
            units += QStringLiteral(" AV0%1=\"%2\"").arg(k).arg(defaultWiring(u, k, 4));
        // The two-argument arg fills %1 and %2 with VGA01 and VGA02, then the next arg fills %3
        // with the unit number; for unit 1 that gives 01 and 05.
        units += QStringLiteral(" VGA01=\"%1\" VGA02=\"%2\" myno=\"0\">屏</U0%3>")
                     .arg(defaultWiring(u, 1, 4), defaultWiring(u, 2, 4))
                     .arg(u);
    }
    return units;
}

WallGroupRow groupRow(const ConfigDocument &doc)
{
    // Aborts the whole run with qFatal when the document has no wall group, so callers always get
    // a row.
    const std::optional<WallGroupRow> row = readWallGroupRow(doc);
    if (!row)
        qFatal("no wall group");
    return *row;
}

} // namespace

class TestSettingsCore : public QObject
{
    Q_OBJECT
private slots:
    void numericField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("shown");
        // Thousands commas and surrounding blanks are accepted, and parentheses mean negative. The
        // formatter writes commas and parentheses back: " 60000 " gives 60000, shown as "60,000";
        // "(5)" gives −5, shown as "(5)".
        QTest::newRow("plain") << "100" << true << 100 << "100";
        QTest::newRow("thousands") << "1,000" << true << 1000 << "1,000";
        QTest::newRow("blanks") << " 60000 " << true << 60000 << "60,000";
        QTest::newRow("parentheses") << "(5)" << true << -5 << "(5)";
        // value and shown are unused for refused texts; a leading minus sign is refused.
        QTest::newRow("empty") << "" << false << 0 << "";
        QTest::newRow("letters") << "1OO" << false << 0 << "";
        QTest::newRow("minus sign") << "-5" << false << 0 << "";
    }
    void numericField()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, value);
        QFETCH(QString, shown);
        const std::optional<int> parsed = parseNumericField(text);
        QCOMPARE(parsed.has_value(), valid);
        if (valid) {
            QCOMPARE(*parsed, value);
            QCOMPARE(formatNumericField(*parsed), shown);
        }
    }

    // Only what start-up accepts is stored; anything else leaves the file's value.
    void commandDelay_data()
    {
        // Accepted delays run from 1 to 60000 and are stored without commas, so "1,500" becomes
        // "1500". "(5)" parses to −5 and is refused like 0 and 60001.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // "" when refused
        QTest::newRow("usual") << "100" << "100";
        QTest::newRow("thousands") << "1,500" << "1500";
        QTest::newRow("smallest") << "1" << "1";
        QTest::newRow("largest") << "60,000" << "60000";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("zero") << "0" << "";
        QTest::newRow("too long") << "60001" << "";
        QTest::newRow("negative") << "(5)" << "";
        QTest::newRow("not a number") << "1OO" << "";
    }
    void commandDelay()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        auto doc = documentOf(ConfigRecipe{});
        const ConfigNode sys = doc->select(QStringLiteral("/info/SYS"));
        // A refused text must throw an AppError naming the range and must leave the recipe's 100
        // in place.
        if (stored.isEmpty()) {
            try {
                writeCommandDelay(*doc, typed);
                QFAIL("accepted");
            } catch (const AppError &e) {
                QVERIFY(e.text().contains(QStringLiteral("串口命令间隔必须是 1 到 60,000 之间的整数")));
            }
            QCOMPARE(sys.attribute(QStringLiteral("command_delay")), QStringLiteral("100"));
        } else {
            writeCommandDelay(*doc, typed);
            QCOMPARE(sys.attribute(QStringLiteral("command_delay")), stored);
            // What is stored, start-up takes.
            RuntimeModel model;
            // sys_init reads the stored text back, showing that start-up accepts every value the
            // writer stores.
            sys_init(model, *doc);
            QCOMPARE(model.sys.command_delay, stored.toInt());
        }
    }

    // Without a SYS element, both readers give empty optionals and writing the delay throws.
    void commandDelayWithoutSys()
    {
        ConfigRecipe recipe;
        recipe.withSys = false;
        auto doc = documentOf(recipe);
        QVERIFY(!commandDelayField(*doc));
        QVERIFY(!aboutText(*doc));
        QVERIFY_THROWS_EXCEPTION(AppError, writeCommandDelay(*doc, QStringLiteral("100")));
    }

    void passwordRules_data()
    {
        // The old password is compared after trimming blanks but is case-sensitive. The new
        // password and its confirmation must match exactly, blanks and case included. A wrong old
        // password is reported before a mismatch.
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("fresh");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<int>("check");
        QTest::newRow("exact") << "admin" << "new" << "new" << int(PasswordCheck::Accepted);
        QTest::newRow("old with blanks") << " admin  " << "new" << "new"
                                         << int(PasswordCheck::Accepted);
        QTest::newRow("case differs") << "Admin" << "new" << "new"
                                      << int(PasswordCheck::WrongOldPassword);
        QTest::newRow("wrong old wins") << "x" << "a" << "b" << int(PasswordCheck::WrongOldPassword);
        QTest::newRow("blank differs") << "admin" << "new " << "new"
                                       << int(PasswordCheck::ConfirmationDiffers);
        QTest::newRow("new case differs") << "admin" << "New" << "new"
                                          << int(PasswordCheck::ConfirmationDiffers);
    }
    void passwordRules()
    {
        QFETCH(QString, old);
        QFETCH(QString, fresh);
        QFETCH(QString, confirmation);
        QFETCH(int, check);
        QCOMPARE(int(checkPasswordChange(QStringLiteral("admin"), old, fresh, confirmation)), check);
    }

    void passwordWrite()
    {
        auto doc = documentOf(ConfigRecipe{});
        // In the recipe, the User password is "user" and the Administrator password is "admin".
        QCOMPARE(storedPassword(*doc, QStringLiteral("User")), QStringLiteral("user"));
        // writePassword trims the outer blanks, keeps the inner one and returns what it stored.
        QCOMPARE(writePassword(*doc, QStringLiteral("User"), QStringLiteral("  s3 cret ")),
                 QStringLiteral("s3 cret"));
        const ConfigNode psw = doc->select(QStringLiteral("/info/PSW"));
        QCOMPARE(psw.attribute(QStringLiteral("User")), QStringLiteral("s3 cret"));
        QCOMPARE(psw.attribute(QStringLiteral("Administrator")), QStringLiteral("admin"));
        // An unknown user throws for both reading and writing, and no attribute is created for it.
        QVERIFY_THROWS_EXCEPTION(AppError, storedPassword(*doc, QStringLiteral("Guest")));
        QVERIFY_THROWS_EXCEPTION(AppError, writePassword(*doc, QStringLiteral("Guest"), QStringLiteral("x")));
        QVERIFY(!psw.hasAttribute(QStringLiteral("Guest")));
    }

    void centring_data()
    {
        // centredLeft(371, w) is (371 − w) / 2 rounded half to even: 326 gives 22.5 → 22, 324
        // gives 23.5 → 24, and 376 gives −2.5 → −2. Anything wider than 371 gets a negative left.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("left");
        QTest::newRow("half to even below") << 326 << 22; // 22.5
        QTest::newRow("half to even above") << 324 << 24; // 23.5
        QTest::newRow("whole") << 325 << 23;
        QTest::newRow("wider than the box") << 374 << -2; // -1.5
        QTest::newRow("much wider") << 376 << -2;        // -2.5
    }
    void centring()
    {
        QFETCH(int, width);
        QFETCH(int, left);
        QCOMPARE(centredLeft(371, width), left);
    }

    void helpChoice()
    {
        TempAppDir dir(false);
        const QString appDir = dir.path() + QLatin1Char('/');
        // With neither file present, no help file is chosen and the chm is reported missing.
        HelpChoice none = chooseHelpFile(appDir);
        QVERIFY(none.file.isEmpty() && none.chmMissing);
        dir.writeFile(QStringLiteral("help.html"), "<html/>");
        // help.html alone is chosen, but the chm is still reported missing.
        HelpChoice manual = chooseHelpFile(appDir);
        QCOMPARE(manual.file, appDir + QStringLiteral("help.html"));
        QVERIFY(manual.chmMissing);
        dir.writeFile(QStringLiteral("help.chm"), "ITSF");
        // Once help.chm exists, it is chosen over help.html.
        HelpChoice chm = chooseHelpFile(appDir);
        QCOMPARE(chm.file, appDir + QStringLiteral("help.chm"));
        QVERIFY(!chm.chmMissing);
        QCOMPARE(helpMissingText(), QStringLiteral("安装目录中没有发现 help.chm 文件"));
    }

    void matrixRows()
    {
        // The default recipe has AV01 enabled and AV02 disabled with even parity, plus one RGB
        // matrix at 19200 baud.
        auto doc = documentOf(ConfigRecipe{});
        const QVector<MatrixRow> av = readMatrixRows(*doc, MatrixKind::Av);
        QCOMPARE(av.size(), 2);
        QCOMPARE(av[1].number, QStringLiteral("02"));
        QCOMPARE(av[1].parity, QStringLiteral("偶"));
        QVERIFY(av[0].enable && !av[1].enable);
        const QVector<MatrixRow> vga = readMatrixRows(*doc, MatrixKind::Vga);
        QCOMPARE(vga.size(), 1);
        QCOMPARE(vga[0].number, QStringLiteral("01"));
        QCOMPARE(vga[0].baud, QStringLiteral("19200"));

        MatrixRow row = av[0];
        row.desc = QStringLiteral("新矩阵");
        row.com = QString(); // the AV list's empty entry: no line
        row.baud = QStringLiteral("38400");
        // Writing an existing row returns true and changes desc, com and baud in place.
        QVERIFY(writeMatrixRow(*doc, MatrixKind::Av, row));
        const ConfigNode av01 = doc->select(QStringLiteral("/info/AVJZ/AV01"));
        QCOMPARE(av01.attribute(QStringLiteral("desc")), QStringLiteral("新矩阵"));
        QCOMPARE(av01.attribute(QStringLiteral("com")), QString());
        QCOMPARE(av01.attribute(QStringLiteral("baud")), QStringLiteral("38400"));

        row.number = QStringLiteral("07");
        // There is no AV07, so the write returns false rather than creating it.
        QVERIFY(!writeMatrixRow(*doc, MatrixKind::Av, row));
        // VGA matrices are stored under RGBJZ with RGB-prefixed numbers.
        QVERIFY(writeMatrixEnable(*doc, MatrixKind::Vga, QStringLiteral("01"), false));
        QCOMPARE(doc->select(QStringLiteral("/info/RGBJZ/RGB01")).attribute(QStringLiteral("enable")),
                 QStringLiteral("False"));
    }

    // A number that is not acceptable writes none of the row.
    void matrixRowRefused_data()
    {
        // Limits: baud 1 … 4000000, port 0 … 255, matrix inputs and outputs 1 … 1024.
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("baud letters") << "baud" << "96OO" << "波特率必须是 1 到 4000000 之间的整数，“96OO”不是。";
        QTest::newRow("baud empty") << "baud" << "" << "波特率必须是";
        QTest::newRow("port letters") << "com" << "COM3" << "串口号必须是 0 到 255 之间的整数";
        QTest::newRow("no inputs") << "jzin" << "0" << "矩阵输入数必须是 1 到 1024";
        QTest::newRow("too many outputs") << "jzout" << "1025" << "矩阵输出数必须是 1 到 1024";
    }
    void matrixRowRefused()
    {
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        auto doc = documentOf(ConfigRecipe{});
        const QByteArray before = doc->serialize();
        MatrixRow row = readMatrixRows(*doc, MatrixKind::Av).first();
        // The description changes too, so a partial write would show in the serialized document.
        row.desc = QStringLiteral("changed too");
        if (column == QLatin1String("baud"))
            row.baud = typed;
        else if (column == QLatin1String("com"))
            row.com = typed;
        else if (column == QLatin1String("jzin"))
            row.jzin = typed;
        else
            row.jzout = typed;
        try {
            writeMatrixRow(*doc, MatrixKind::Av, row);
            QFAIL("accepted");
        } catch (const AppError &e) {
            QVERIFY2(e.text().startsWith(message), qPrintable(e.text()));
        }
        // A byte-identical document means nothing of the row was written.
        QCOMPARE(doc->serialize(), before);
    }

    void channelNames()
    {
        ConfigRecipe recipe;
        // AV01's input names hold P001 with a name and an empty P004.
        recipe.avIn = QStringLiteral("<P001>一号门</P001><P004></P004>");
        auto doc = documentOf(recipe);
        QCOMPARE(channelDialogCaption(MatrixKind::Av, QStringLiteral("01"), ChannelDirection::In),
                 QStringLiteral("AV矩阵01 输入通道命名"));
        QCOMPARE(channelDialogCaption(MatrixKind::Vga, QStringLiteral("02"), ChannelDirection::Out),
                 QStringLiteral("RGB矩阵02 输出通道命名"));
        QCOMPARE(channelContainerPath(MatrixKind::Vga, QStringLiteral("02"), ChannelDirection::In),
                 QStringLiteral("/info/RGBJZ/RGB02/RGBin"));
        // Four names by position, each empty where the element is missing or has no text; a count
        // of 0 gives an empty list.
        QCOMPARE(readChannelNames(*doc, MatrixKind::Av, QStringLiteral("01"), ChannelDirection::In, 4),
                 (QStringList{"一号门", "", "", ""}));
        QVERIFY(readChannelNames(*doc, MatrixKind::Av, QStringLiteral("01"), ChannelDirection::In, 0)
                    .isEmpty());

        // Created when missing, replaced when there; never duplicated.
        for (const QString &name : {QStringLiteral("停车场"), QStringLiteral("停车场入口")})
            QVERIFY(writeChannelName(*doc, MatrixKind::Av, QStringLiteral("01"),
                                     ChannelDirection::In, QStringLiteral("003"), name));
        QVERIFY(writeChannelName(*doc, MatrixKind::Av, QStringLiteral("01"), ChannelDirection::In,
                                 QStringLiteral("004"), QStringLiteral("大厅")));
        const ConfigNode in = doc->select(QStringLiteral("/info/AVJZ/AV01/AVin"));
        // P003 was created by the first write and replaced by the second, and P004 got its name in
        // place: three children, none duplicated.
        QCOMPARE(in.childCount(), 3);
        QCOMPARE(in.child(QStringLiteral("P003")).text(), QStringLiteral("停车场入口"));
        QCOMPARE(in.child(QStringLiteral("P004")).text(), QStringLiteral("大厅"));
        // There is no AV05, so nothing is written.
        QVERIFY(!writeChannelName(*doc, MatrixKind::Av, QStringLiteral("05"), ChannelDirection::In,
                                  QStringLiteral("001"), QStringLiteral("x")));
    }

    // The matrices come anew; the running wall keeps its size until the restart.
    void reloadAfterMatrixSettings()
    {
        auto doc = documentOf(ConfigRecipe{});
        // sys_init builds the running model from the default recipe's two rows and six units.
        RuntimeModel model;
        sys_init(model, *doc);
        // A caption set on a unit must survive the reload.
        model.units[4].caption = QStringLiteral("AV矩阵 003 通道");
        doc->select(QStringLiteral("/info/AVJZ/AV02")).addAttribute(QStringLiteral("enable"), QStringLiteral("True"));
        // reloadRuntimeModel reads the matrices anew, so AV02 is now enabled.
        reloadRuntimeModel(model, *doc);
        QVERIFY(model.avMatrices[1].enable);
        QCOMPARE(model.units[4].caption, QStringLiteral("AV矩阵 003 通道"));

        doc->select(QStringLiteral("/info/monitor/M01")).setAttribute(QStringLiteral("row"), QStringLiteral("1"));
        doc->select(QStringLiteral("/info/AVJZ/AV01")).setAttribute(QStringLiteral("desc"), QStringLiteral("新"));
        reloadRuntimeModel(model, *doc);
        // The document's row of 1 is not taken: the running wall keeps 2 rows and 6 units, while
        // the matrix description is updated.
        QCOMPARE(model.monitor.row, 2);
        QCOMPARE(model.units.size(), 6);
        QCOMPARE(model.avMatrices[0].desc, QStringLiteral("新"));
    }

    // defaultWiring(unit, k, units) is unit + (k − 1) × units, padded to at least two digits and
    // never cut. Unit 3 of 4 gives 03, 07 … 31; unit 100 of 100 gives 100 … 800.
    void defaultWiringTable_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("units");
        QTest::addColumn<QStringList>("av");
        QTest::newRow("1 x 4, unit 2") << 2 << 4
            << QStringList{"02", "06", "10", "14", "18", "22", "26", "30"};
        QTest::newRow("2 x 2, unit 3") << 3 << 4
            << QStringList{"03", "07", "11", "15", "19", "23", "27", "31"};
        QTest::newRow("never cut") << 100 << 100
            << QStringList{"100", "200", "300", "400", "500", "600", "700", "800"};
    }
    void defaultWiringTable()
    {
        QFETCH(int, unit);
        QFETCH(int, units);
        QFETCH(QStringList, av);
        QStringList got;
        for (int k = 1; k <= 8; ++k)
            got << defaultWiring(unit, k, units);
        QCOMPARE(got, av);
    }

    // Rows 2 → 3 on two columns: U05 and U06 with the defaults of six units;
    // U01 … U04 keep what they had.
    void moreRowsCreateUnits()
    {
        ConfigRecipe recipe;
        recipe.rows = QStringLiteral("2");
        recipe.cols = QStringLiteral("2");
        recipe.units = unitsOfTwoByTwo();
        auto doc = documentOf(recipe);
        WallGroupRow row = groupRow(*doc);
        row.row = QStringLiteral("3");
        QVERIFY(writeWallGroupRow(*doc, row));

        const ConfigNode group = doc->select(QStringLiteral("/info/monitor/M01"));
        QCOMPARE(group.attribute(QStringLiteral("row")), QStringLiteral("3"));
        QCOMPARE(group.childCount(), 6);
        const ConfigNode u5 = group.child(QStringLiteral("U05"));
        // New units use six units: U05's AV01 is 5, its AV02 is 5 + 6 = 11 and its AV08 is 5 + 42
        // = 47; VGA02 follows AV02.
        QCOMPARE(u5.attribute(QStringLiteral("AV01")), QStringLiteral("05"));
        QCOMPARE(u5.attribute(QStringLiteral("AV02")), QStringLiteral("11"));
        QCOMPARE(u5.attribute(QStringLiteral("AV08")), QStringLiteral("47"));
        QCOMPARE(u5.attribute(QStringLiteral("VGA02")), QStringLiteral("11"));
        QCOMPARE(u5.attribute(QStringLiteral("myno")), QStringLiteral("0"));
        QCOMPARE(group.child(QStringLiteral("U06")).attribute(QStringLiteral("AV01")), QStringLiteral("06"));
        const ConfigNode u1 = group.child(QStringLiteral("U01"));
        // U01's AV02 stays 05, which is 1 + 4 from the four-unit wiring.
        QCOMPARE(u1.attribute(QStringLiteral("AV02")), QStringLiteral("05")); // for 4 units
        QCOMPARE(u1.text(), QStringLiteral("屏"));

        row.row = QStringLiteral("1");
        QVERIFY(writeWallGroupRow(*doc, row));
        // Shrinking to one row leaves all six elements in place.
        QCOMPARE(group.childCount(), 6); // surplus units stay
    }

    void missingAttributesOnly()
    {
        ConfigRecipe recipe;
        recipe.rows = QStringLiteral("1");
        recipe.cols = QStringLiteral("4");
        recipe.units = QStringLiteral("<U02 AV01=\"09\" myno=\"2\"/>");
        auto doc = documentOf(recipe);
        // Writing the unchanged row fills only the attributes a unit lacks. U02's AV01 of 09 and
        // myno of 2 stay; AV02 becomes 2 + 4 = 06 and AV08 becomes 2 + 28 = 30.
        QVERIFY(writeWallGroupRow(*doc, groupRow(*doc)));
        const ConfigNode u2 = doc->select(QStringLiteral("/info/monitor/M01/U02"));
        QCOMPARE(u2.attribute(QStringLiteral("AV01")), QStringLiteral("09"));
        QCOMPARE(u2.attribute(QStringLiteral("AV02")), QStringLiteral("06"));
        QCOMPARE(u2.attribute(QStringLiteral("AV08")), QStringLiteral("30"));
        QCOMPARE(u2.attribute(QStringLiteral("myno")), QStringLiteral("2"));
        // Attributes the group never had are not invented for it.
        QVERIFY(!doc->select(QStringLiteral("/info/monitor/M01")).hasAttribute(QStringLiteral("DPI")));
    }

    // Refused, with nothing written: not numbers, and walls the screen
    // frames' one-byte unit numbers cannot address.
    void groupRowRefused_data()
    {
        // Port 0 … 255, rows and columns 1 … 32 each, and rows × columns at most 255.
        QTest::addColumn<QString>("com");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("cols");
        QTest::addColumn<QString>("message");
        QTest::newRow("port letters") << "COM2" << "2" << "3" << "串口号必须是 0 到 255 之间的整数，“COM2”不是。";
        QTest::newRow("port empty") << "" << "2" << "3" << "串口号必须是";
        QTest::newRow("rows letters") << "1" << "x" << "3" << "行数必须是 1 到 32 之间的整数";
        QTest::newRow("columns too many") << "1" << "2" << "33" << "列数必须是 1 到 32 之间的整数";
        QTest::newRow("256 units") << "1" << "16" << "16"
            << "16 行 × 16 列共 256 个屏单元，超过 255 个：屏幕命令中的屏单元号只有一个字节";
        // 32 × 32 passes both per-dimension limits but makes 1024 units.
        QTest::newRow("1024 units") << "1" << "32" << "32" << "32 行 × 32 列共 1024 个屏单元";
    }
    void groupRowRefused()
    {
        QFETCH(QString, com);
        QFETCH(QString, rows);
        QFETCH(QString, cols);
        QFETCH(QString, message);
        auto doc = documentOf(ConfigRecipe{});
        const QByteArray before = doc->serialize();
        WallGroupRow row = groupRow(*doc);
        // The description changes too, so any partial write would show in the serialized bytes.
        row.desc = QStringLiteral("changed too");
        row.com = com;
        row.row = rows;
        row.col = cols;
        try {
            writeWallGroupRow(*doc, row);
            QFAIL("accepted");
        } catch (const AppError &e) {
            QVERIFY2(e.text().startsWith(message), qPrintable(e.text()));
        }
        QCOMPARE(doc->serialize(), before);
    }

    void largestAddressableWall()
    {
        ConfigRecipe recipe;
        recipe.rows = QStringLiteral("1");
        recipe.cols = QStringLiteral("1");
        auto doc = documentOf(recipe);
        WallGroupRow row = groupRow(*doc);
        // 15 × 17 = 255, the largest count allowed; the write creates all 255 unit elements.
        row.row = QStringLiteral("15");
        row.col = QStringLiteral("17");
        QVERIFY(writeWallGroupRow(*doc, row));
        QCOMPARE(doc->select(QStringLiteral("/info/monitor/M01")).childCount(), 255);
        // U255's AV02 is 255 + 255 = 510, kept as three digits.
        QCOMPARE(doc->select(QStringLiteral("/info/monitor/M01/U255")).attribute(QStringLiteral("AV02")),
                 QStringLiteral("510"));
    }

    void unitTypeAndWiring()
    {
        ConfigRecipe recipe;
        recipe.rows = QStringLiteral("1");
        recipe.cols = QStringLiteral("4");
        recipe.units = QStringLiteral("<U01 AV01=\"01\" AV02=\"\" VGA01=\"07\" myno=\"3\">55寸</U01>");
        auto doc = documentOf(recipe);
        // unitCountOf gives rows × columns = 4. Group 02 does not exist, so asking for it throws.
        QCOMPARE(unitCountOf(*doc, QStringLiteral("01")), 4);
        QCOMPARE(unitNumbers(3), (QStringList{"01", "02", "03"}));
        QVERIFY_THROWS_EXCEPTION(AppError, unitCountOf(*doc, QStringLiteral("02")));

        // writeUnitType resets myno from 3 to 0 and keeps the type text.
        writeUnitType(*doc, QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("55寸"));
        const ConfigNode u1 = doc->select(QStringLiteral("/info/monitor/M01/U01"));
        QCOMPARE(u1.attribute(QStringLiteral("myno")), QStringLiteral("0"));
        QCOMPARE(u1.text(), QStringLiteral("55寸"));
        // U03 has no element in the recipe, yet afterwards it reads myno 0.
        writeUnitType(*doc, QStringLiteral("01"), QStringLiteral("03"), QString());
        QCOMPARE(doc->select(QStringLiteral("/info/monitor/M01/U03")).attribute(QStringLiteral("myno")),
                 QStringLiteral("0"));

        // Stored where there is a value, the default of the running wall elsewhere.
        QCOMPARE(readUnitWiring(*doc, QStringLiteral("01"), QStringLiteral("01"), MatrixKind::Av, 6),
                 (QStringList{"01", "07", "13", "19", "25", "31", "37", "43"}));
        // For AV, the stored 01 is kept, while the empty AV02 and the missing AV03 … AV08 take the
        // six-unit default: 07, 13 … 43. For VGA, the stored VGA01 of 07 is kept and VGA02
        // defaults to 1 + 6 = 07.
        QCOMPARE(readUnitWiring(*doc, QStringLiteral("01"), QStringLiteral("01"), MatrixKind::Vga, 6),
                 (QStringList{"07", "07"}));
        // Nine VGA choices 00 … 08; the AV list has seventeen.
        QCOMPARE(wiringChoices(*doc, QStringLiteral("01"), MatrixKind::Vga),
                 (QStringList{"00", "01", "02", "03", "04", "05", "06", "07", "08"}));
        QCOMPARE(wiringChoices(*doc, QStringLiteral("01"), MatrixKind::Av).size(), 17);

        // The value is trimmed before it is stored, so " 00 " becomes "00".
        QVERIFY(writeUnitWiring(*doc, QStringLiteral("01"), QStringLiteral("01"), MatrixKind::Av,
                                QStringLiteral("01"), QStringLiteral(" 00 ")));
        QCOMPARE(u1.attribute(QStringLiteral("AV01")), QStringLiteral("00"));
        // VGA input 02 writes the VGA02 attribute.
        QVERIFY(writeUnitWiring(*doc, QStringLiteral("01"), QStringLiteral("01"), MatrixKind::Vga,
                                QStringLiteral("02"), QStringLiteral("05")));
        QCOMPARE(u1.attribute(QStringLiteral("VGA02")), QStringLiteral("05"));
        // U04 has no element, so writing its wiring returns false.
        QVERIFY(!writeUnitWiring(*doc, QStringLiteral("01"), QStringLiteral("04"), MatrixKind::Av,
                                 QStringLiteral("01"), QStringLiteral("02")));
    }
};

QUELLIX_TEST_CORE_MAIN(TestSettingsCore)
#include "test_settings_core.moc"
