/*
 * Non-GUI tests of the wall switching functions. Command builders are compared verbatim with
 * expected command text, and dropCommand is checked on a wired wall model. Other cases parse
 * input-channel numbers and border values, check the flags markBlock and setCaptions leave on
 * units, and check the two screen-input tables. The static wall() helper builds every model-based
 * case, so its wiring pattern decides which outputs the expected commands name.
 */
#include "test_support.h"

#include "comm/u0_comm.h"
#include "config/app_error.h"
#include "wall/switching.h"

// A wall of `rows` x `columns` whose unit u is fed by output u + (k-1)*N of
// AV matrix k and u / u+N of the VGA matrices, as a wall without unit
// elements is wired.
static RuntimeModel wall(int rows, int columns)
{
    RuntimeModel model;
    model.monitor.row = rows;
    model.monitor.col = columns;
    const int n = rows * columns;
    for (int i = 0; i < n; ++i) {
        Tmonitor_jz unit;
        unit.no = i + 1;
        // Wiring is indexed by matrix number starting at 1. On a 2 x 4 wall (n = 8), the unit at
        // index 2 gets AV output 11 on matrix 2.
        for (int k = 1; k <= 8; ++k)
            unit.wiring[k].av_out = i + 1 + (k - 1) * n;
        unit.wiring[1].vga_out = i + 1;
        unit.wiring[2].vga_out = i + 1 + n;
        model.units.append(unit);
    }
    return model;
}

class TestSwitching : public QObject
{
    Q_OBJECT
private slots:
    void commandStrings_data();
    void commandStrings();
    void dropCommand_data();
    void dropCommand();
    void powerOffFrame();
    void inputChannel();
    void blockFlags();
    void inputTables();
};

using Range = GridRange;

void TestSwitching::commandStrings_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");

    // Row 1, columns 0-3 of a 4-column wall are units 1 * 4 + 1 = 5 through 8.
    const Range units5to8{0, 1, 3, 1};
    QTest::newRow("splice units 5..8")
        << spliceCommand(units5to8, 4, true)
        << "A57E0205080400AAAAAA70_A57E11050804AAAAAAAAB7_";
    QTest::newRow("split units 5..8")
        << spliceCommand(units5to8, 4, false)
        << "A57E0205080401AAAAAA6F_A57E11050804AAAAAAAAB7_";
    QTest::newRow("source menu HDMI1 on unit 1")
        << sourceMenuCommand(Range{0, 0, 0, 0}, 4, 15)
        << "A57E140101040FAAAAAA5A_A57E11010104AAAAAAAAC2_";
    QTest::newRow("distributor SVIDEO on 4x2 wall")
        << distributorCommand(Range{0, 0, 3, 1}, 4, 10)
        << "A57E140108040AAAAAAA58_A57E0201080401AAAAAA73_A57E11010804AAAAAAAABB_";
    QTest::newRow("border 5 5 10 10 on 4x2 wall")
        << borderCommand(Range{0, 0, 3, 1}, 4, 5, 5, 10, 10)
        << "A57E0401080405050A0A52_A57E11010804AAAAAAAABB_";
    QTest::newRow("initial scene on 4x2 wall")
        << initialSceneCommand(2, 4)
        << "A57E1401080400AAAAAA62_A57E0201080401AAAAAA73_A57E11010804AAAAAAAABB_";
    // Blanking and VGA auto-adjust: the frame, then the trailer of the range.
    QTest::newRow("blanking on")
        << blankingCommand(Range{0, 0, 3, 1}, 4, true).left(23)
        << "A57E0301080400AAAAAA73_";
    QTest::newRow("blanking off")
        << blankingCommand(Range{0, 0, 3, 1}, 4, false).left(23)
        << "A57E0301080401AAAAAA72_";
    QTest::newRow("vga auto-adjust")
        << vgaAutoAdjustCommand(Range{0, 0, 3, 1}, 4)
        << "A57E07010804AAAAAAAAC5_A57E11010804AAAAAAAABB_";
}

void TestSwitching::commandStrings()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

void TestSwitching::dropCommand_data()
{
    QTest::addColumn<int>("matrix");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("wired");
    QTest::addColumn<QString>("expected");

    // Both AV rows share these three frames and differ only in the text that follows them.
    const QString frames = "A57E1402030401AAAAAA65_A57E0202030400AAAAAA78_A57E11020304AAAAAAAABF_";
    // Each wired unit appends its input channel and output, for example 3*10% for channel 3 on
    // output 10.
    QTest::newRow("AV2, 003_DVD on units 2..3")
        << 2 << "003_DVD" << true << frames + "3*10%3*11%_";
    // Without wired units, only the closing underscore follows the frames.
    QTest::newRow("no unit wired") << 2 << "003_DVD" << false << frames + "_";
    // Matrix 10 gives a different parameter in the first frame, and each unit's entry ends in &
    // instead of %.
    QTest::newRow("VGA2 uses parameter 9 and &")
        << 10 << "005_PC" << true
        << "A57E1402030409AAAAAA5D_A57E0202030400AAAAAA78_A57E11020304AAAAAAAABF_5*10&5*11&_";
}

void TestSwitching::dropCommand()
{
    QFETCH(int, matrix);
    QFETCH(QString, item);
    QFETCH(bool, wired);
    QFETCH(QString, expected);

    RuntimeModel model = wall(2, 4);
    // Units 2 and 3 are fed by outputs 10 and 11 of AV matrix 2 and VGA 2.
    for (int index : {1, 2}) {
        // With wired set, these values equal what wall() already assigns: index 1 gets 10 and
        // index 2 gets 11. Otherwise they are 0, and the command then names no unit.
        model.units[index].wiring[2].av_out = wired ? 9 + index : 0;
        model.units[index].wiring[2].vga_out = wired ? 9 + index : 0;
    }
    // The :: prefix calls the free function, not this slot of the same name. Range{1, 0, 2, 0}
    // covers units 2 and 3.
    QCOMPARE(::dropCommand(model, Range{1, 0, 2, 0}, matrix, inputChannelOf(item)), expected);
}

void TestSwitching::powerOffFrame()
{
    QCOMPARE(frameHexText(::powerOffFrame(Range{1, 0, 2, 0}, 4)), "A57E0102030401AAAAAA78");
}

void TestSwitching::inputChannel()
{
    QCOMPARE(inputChannelOf("003_DVD"), 3);
    QCOMPARE(inputChannelOf("012_摄像机"), 12);
    QCOMPARE(dropCaption(MatrixKind::Av, "003_DVD"), "AV矩阵 003 通道");
    QCOMPARE(dropCaption(MatrixKind::Vga, "003_DVD"), "VGA矩阵 003 通道");
    // From 1000 on the number has four digits: all of them count.
    QCOMPARE(inputChannelOf("1000_摄像机"), 1000);
    QCOMPARE(inputChannelOf("1024_AV矩阵的输入通道"), 1024);
    // Digits are read without an underscore following them.
    QCOMPARE(inputChannelOf("003DVD"), 3);
    QCOMPARE(dropCaption(MatrixKind::Av, "1000_摄像机"), "AV矩阵 1000 通道");
    // Each string must throw AppError with this message. QFAIL is reached only when no exception
    // is thrown.
    for (const char *bad : {"ab_", "", "1_x", " 1_", "12_x", "99999999999_x"}) {
        try {
            inputChannelOf(QString::fromUtf8(bad));
            QFAIL(bad);
        } catch (const AppError &e) {
            QVERIFY(e.text().contains("is not a valid integer value"));
        }
    }
    // Surrounding spaces are accepted, while a fraction or an empty string throws.
    QCOMPARE(borderValue(" 10 "), 10);
    QVERIFY_THROWS_EXCEPTION(AppError, borderValue("1.5"));
    QVERIFY_THROWS_EXCEPTION(AppError, borderValue(""));
}

void TestSwitching::blockFlags()
{
    RuntimeModel model = wall(2, 4);
    model.units[0].caption = "old";
    // The block covers columns 1-2 and rows 0-1, so the unit at (0,0) keeps its caption.
    markBlock(model, Range{1, 0, 2, 1}, true, "AV矩阵 003 通道");
    QCOMPARE(model.units[0].caption, "old"); // outside the range
    const Tmonitor_jz &topLeft = model.unitAt(1, 0);
    // Each unit gets only the edge flags for the block sides it touches: top and left for the
    // top-left corner.
    QVERIFY(topLeft.spliced && topLeft.edge_top && topLeft.edge_left);
    QVERIFY(!topLeft.edge_bottom && !topLeft.edge_right);
    const Tmonitor_jz &bottomRight = model.unitAt(2, 1);
    QVERIFY(bottomRight.edge_bottom && bottomRight.edge_right && !bottomRight.edge_top);

    // The source menu changes captions only.
    setCaptions(model, Range{1, 0, 1, 0}, "HDMI1");
    QCOMPARE(model.unitAt(1, 0).caption, "HDMI1");
    QVERIFY(model.unitAt(1, 0).spliced && model.unitAt(1, 0).edge_top);

    // A split block: every unit framed on its own.
    markBlock(model, Range{1, 0, 2, 1}, false, QString());
    // Splitting with an empty caption clears both the spliced flag and the caption.
    QVERIFY(!model.unitAt(2, 1).spliced);
    QVERIFY(model.unitAt(2, 1).caption.isEmpty());
}

void TestSwitching::inputTables()
{
    QStringList menu, buttons;
    // Each entry is rendered as "objectName=caption:code", so a single comparison checks every
    // field and the order of the table.
    for (const ScreenInput &input : SourceMenuInputs)
        menu << QString("%1=%2:%3").arg(input.objectName, input.caption).arg(input.code);
    for (const ScreenInput &input : DistributorInputs)
        buttons << QString("%1=%2:%3").arg(input.objectName, input.caption).arg(input.code);
    QCOMPARE(menu.join(' '), "sign00=AV1:0 sign01=AV2:1 sign08=VGA1:8 sign09=VGA2:9 "
                             "sign10=S_VIDEO:10 sign11=YPbPr:11 sign15=HDMI1:15 "
                             "sign16=HDMI2:16 sign13=DVI:13 sign18=USB:18");
    QCOMPARE(buttons.join(' '), "btn01=AV1:0 btn02=AV2:1 btn09=VGA1:8 btn19=USB:18 "
                                "btn12=YPBPR1:11 btn14=DVI1:13 btn16=HDMI1:15 btn11=SVIDEO:10");
}

QUELLIX_TEST_CORE_MAIN(TestSwitching)
#include "test_switching.moc"
