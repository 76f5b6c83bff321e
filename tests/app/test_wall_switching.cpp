// The wall operations end to end: the real main window offscreen, the real
// nodeprep.so and sample drivers, and the bytes that reach the screens' line
// and the matrix lines (pseudo-terminals).
#include "app/source_list.h"
#include "comm/senders.h"
#include "comm/u4_monitor.h"
#include "console_fixture.h"
#include "wall/picture_grid.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

class TestWallSwitching : public QObject
{
    Q_OBJECT
private slots:
    void avDropSwitchesScreensAndMatrix();
    void avAdapterPluggedInAgainIsUsedAgain();
    void dropWithoutWiredUnitsSendsNoRoute();
    void vgaDropUsesTheVgaMatrix();
    void dropOfAnEntryWithoutNumberChangesNothing();
    void inputsFromAThousandOn();
    void screenCommands_data();
    void screenCommands();
    void spliceAndSplitMarkTheBlock();
    void initialSceneKeepsTheSelection();
    void powerOffIsWrittenAtOnce();
    void powerOffOnAClosedPortSaysWhich();
    void borderFieldThatIsNotANumberSendsNothing();
    void sceneDesignModeRecordsInsteadOfSwitching();
};

// Cells (1,0) to (2,0) are units 2 and 3 on the top row. Ctrl+F8 opens the serial monitor so its
// log can be checked. Button 2 picks the AV source before item 2 (the "003" entry) is dropped on
// the selection.
void TestWallSwitching::avDropSwitchesScreensAndMatrix()
{
    Console c;
    c.select(1, 0, 2, 0);
    QCOMPARE(c.window->statusText(3), QStringLiteral("范围：第 1 行第 2 列 -- 第 1 行第 3 列"));
    QTest::keyClick(c.window->drawgrid1, Qt::Key_F8, Qt::ControlModifier);
    QVERIFY(c.window->serialMonitor());
    c.window->avButtons->button(2)->click();
    c.drop(c.window->AVlist, 2); // 003_…

    // Three 11-byte frames go to the screens' line, 33 bytes in all, and the same text is logged
    // with "_" after each frame.
    const QString frames = "A57E1402030401AAAAAA65_A57E0202030400AAAAAA78_A57E11020304AAAAAAAABF_";
    QCOMPARE(hex(c.screens.read(33)), hex(wire(frames)));
    // The AV driver turns each pair for input 3 into one string, one per output: 10 for unit 2 and
    // 11 for unit 3.
    QCOMPARE(c.av.read(10), QByteArray("3V10.3V11."));
    // The monitor shows the driver's reply, which names the string it got.
    const QString log = c.window->serialMonitor()->textArea()->toPlainText();
    // The command string passed to the driver is the screens' frames followed by the AV pairs and
    // a closing "_".
    QVERIFY2(log.contains(frames + "3*10%3*11%_"), qPrintable(log));

    for (int number : {2, 3}) {
        QCOMPARE(c.unit(number).caption, QStringLiteral("AV矩阵 003 通道"));
        QVERIFY(c.unit(number).spliced && c.unit(number).edge_top && c.unit(number).edge_bottom);
    }
    // Units 2 and 3 form one spliced block: both share the top and bottom edges, unit 2 holds the
    // left edge and unit 3 the right.
    QVERIFY(c.unit(2).edge_left && !c.unit(2).edge_right);
    QVERIFY(!c.unit(3).edge_left && c.unit(3).edge_right);
    QVERIFY(c.unit(1).caption.isEmpty() && !c.unit(1).spliced);
    // Matches the id of the AV button clicked before the drop.
    QCOMPARE(c.window->model().currentSourceCode, 2);
    QVERIFY(c.prompter.entries.isEmpty());
}

// The AV matrix's adapter pulled and plugged in again: one message for the
// loss, and the next drop reaches the matrix through the new device; panel
// 2 and the serial monitor say that the line is back.
void TestWallSwitching::avAdapterPluggedInAgainIsUsedAgain()
{
    Console c;
    QTest::keyClick(c.window->drawgrid1, Qt::Key_F8, Qt::ControlModifier);
    // Closing the AV line's master end makes its device vanish; QTRY waits until status panel 2
    // reports COM2 missing.
    c.av.closeMaster();
    QTRY_COMPARE(c.window->statusText(2),
                 QStringLiteral("屏幕:COM1打开 AV矩阵:COM2不存在 VGA矩阵:COM3打开"));
    QCOMPARE(c.prompter.entries.size(), 1);

    testsupport::PtyPair adapter;
    // The AV link is pointed at a fresh pseudo-terminal, so the next drop has to reopen the device
    // to reach it.
    testsupport::pointLink(c.avLink(), adapter.slavePath());
    c.select(1, 0, 2, 0);
    c.window->avButtons->button(2)->click();
    c.drop(c.window->AVlist, 2);
    QCOMPARE(adapter.read(10), QByteArray("3V10.3V11."));
    QCOMPARE(c.window->statusText(2),
             QStringLiteral("屏幕:COM1打开 AV矩阵:COM2打开 VGA矩阵:COM3打开"));
    const QString log = c.window->serialMonitor()->textArea()->toPlainText();
    // Recovery is logged once, with the port name and the link path it now resolves to.
    QCOMPARE(log.count(QStringLiteral("的设备已恢复")), 1);
    QVERIFY2(log.contains(QStringLiteral("串口COM2（%1）").arg(c.avLink())), qPrintable(log));
    QCOMPARE(c.prompter.entries.size(), 1);
}

void TestWallSwitching::dropWithoutWiredUnitsSendsNoRoute()
{
    ConfigRecipe cfg;
    // Units 2 and 3 have a zero second AV field ("0" and "00"), so they count as unwired for the
    // AV matrix.
    cfg.units = QStringLiteral(R"(<U02 AV01="2" AV02="0" VGA01="2" VGA02="10" myno="0"/>)"
                                R"(<U03 AV01="3" AV02="00" VGA01="3" VGA02="11" myno="0"/>)");
    Console c(cfg);
    c.select(1, 0, 2, 0);
    QTest::keyClick(c.window->drawgrid1, Qt::Key_F8, Qt::ControlModifier);
    c.window->avButtons->button(2)->click();
    c.drop(c.window->AVlist, 2);
    // The screen frames still go out in full even though no route does.
    QCOMPARE(c.screens.read(33).size(), 33);
    const QString log = c.window->serialMonitor()->textArea()->toPlainText();
    // The frames are followed at once by the closing "_", so the driver gets no pair to send.
    QVERIFY2(log.contains("A57E11020304AAAAAAAABF__"), qPrintable(log));

    // Nothing went to the AV line: the next thing on it is the next drop's.
    c.select(0, 0, 0, 0);
    // Item 4 (input 5) dropped on unit 1, whose AV output is 9; reading exactly these 4 bytes
    // shows the earlier drop queued nothing on this line.
    c.drop(c.window->AVlist, 4);
    QCOMPARE(c.av.read(4), QByteArray("5V9."));
}

void TestWallSwitching::vgaDropUsesTheVgaMatrix()
{
    Console c;
    // The range is normalised, so the frames and outputs are the same as for a left-to-right drag.
    c.select(2, 0, 1, 0); // dragged right to left: the same range
    c.window->vgaButtons->button(10)->click();
    c.drop(c.window->VGAlist, 4); // 005_…
    QCOMPARE(hex(c.screens.read(33)),
             hex(wire("A57E1402030409AAAAAA5D_A57E0202030400AAAAAA78_A57E11020304AAAAAAAABF_")));
    // Only the VGA line receives pairs here; the AV line is not touched.
    QCOMPARE(c.vga.read(10), QByteArray("5V10.5V11."));
    QCOMPARE(c.unit(2).caption, QStringLiteral("VGA矩阵 005 通道"));
}

void TestWallSwitching::dropOfAnEntryWithoutNumberChangesNothing()
{
    Console c;
    c.select(1, 0, 2, 0);
    // An entry whose text has no leading number; the reported text shows that the part up to and
    // including "_" is what fails to parse.
    c.window->AVlist->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("ab_x")}));
    c.drop(c.window->AVlist, c.window->AVlist->topLevelItemCount() - 1);
    QCOMPARE(c.prompter.texts(), QStringList{QStringLiteral("'ab_' is not a valid integer value")});
    // The failed drop leaves the unit's caption and splice state as they were.
    QVERIFY(c.unit(2).caption.isEmpty() && !c.unit(2).spliced);

    // The screens' line stays quiet: the next bytes there are the next command's.
    c.trigger("N8");
    // The first bytes read are the splice command's two frames, so the failed drop wrote nothing
    // to the screens.
    QCOMPARE(hex(c.screens.read(22)),
             hex(wire("A57E0202030400AAAAAA78_A57E11020304AAAAAAAABF_")));
}

void TestWallSwitching::inputsFromAThousandOn()
{
    ConfigRecipe cfg;
    cfg.avJzin = QStringLiteral("1024");
    cfg.vgaJzin = QStringLiteral("1024");
    cfg.avIn = QStringLiteral("<P1000>摄像机</P1000>");
    Console c(cfg);
    QTreeWidget *av = c.window->AVlist;
    // Setting the input count to 1024 fills the list with one entry per input.
    QCOMPARE(av->topLevelItemCount(), 1024);
    // Below 1000 the entry number is padded to three digits: item 98 is input 99, shown as "099".
    QCOMPARE(av->topLevelItem(98)->text(0), QStringLiteral("099_AV矩阵的输入通道"));
    // An input named in the configuration replaces the default text of its entry.
    QCOMPARE(av->topLevelItem(999)->text(0), QStringLiteral("1000_摄像机"));
    QCOMPARE(c.window->VGAlist->topLevelItem(1023)->text(0),
             QStringLiteral("1024_VGA矩阵的输入通道"));

    c.select(1, 0, 2, 0); // units 2 and 3: outputs 10 and 11
    c.window->avButtons->button(2)->click();
    c.drop(av, 999);
    QCOMPARE(c.screens.read(33).size(), 33);
    // 1000V10. and 1000V11. are 8 bytes each, so 16 bytes are read.
    QCOMPARE(c.av.read(16), QByteArray("1000V10.1000V11."));
    QCOMPARE(c.unit(2).caption, QStringLiteral("AV矩阵 1000 通道"));

    c.window->vgaButtons->button(10)->click();
    c.drop(c.window->VGAlist, 1023);
    QCOMPARE(c.screens.read(33).size(), 33);
    QCOMPARE(c.vga.read(16), QByteArray("1024V10.1024V11."));
    QCOMPARE(c.unit(3).caption, QStringLiteral("VGA矩阵 1024 通道"));

    // Below 1000 the numbers keep their three digits.
    c.drop(av, 98);
    QCOMPARE(c.screens.read(33).size(), 33);
    // On the matrix line the number has no padding ("99"), while the caption keeps "099".
    QCOMPARE(c.av.read(12), QByteArray("99V10.99V11."));
    QCOMPARE(c.unit(2).caption, QStringLiteral("AV矩阵 099 通道"));
    QVERIFY(c.prompter.entries.isEmpty());
}

void TestWallSwitching::screenCommands_data()
{
    // The QRect holds column, row, width and height. For example, QRect(0, 1, 4, 1) is columns 0
    // to 3 of row 1, which are units 5 to 8.
    QTest::addColumn<QRect>("cells");          // the selected range, in cells
    QTest::addColumn<QStringList>("controls"); // actions or buttons, in order
    QTest::addColumn<QStringList>("items");    // what each one sends

    // This frame ends every command that covers the whole 4 x 2 wall.
    const QString trailer = "A57E11010804AAAAAAAABB_"; // whole 4 x 2 wall
    const QString initial = "A57E1401080400AAAAAA62_A57E0201080401AAAAAA73_" + trailer;
    QTest::newRow("splice units 5..8") << QRect(0, 1, 4, 1) << QStringList{"N8"}
        << QStringList{"A57E0205080400AAAAAA70_A57E11050804AAAAAAAAB7_"};
    QTest::newRow("split units 5..8") << QRect(0, 1, 4, 1) << QStringList{"N9"}
        << QStringList{"A57E0205080401AAAAAA6F_A57E11050804AAAAAAAAB7_"};
    QTest::newRow("HDMI1 from the source menu") << QRect(0, 0, 1, 1) << QStringList{"sign15"}
        << QStringList{"A57E140101040FAAAAAA5A_A57E11010104AAAAAAAAC2_"};
    QTest::newRow("SVIDEO distributor button") << QRect(0, 0, 4, 2) << QStringList{"btn11"}
        << QStringList{"A57E140108040AAAAAAA58_A57E0201080401AAAAAA73_" + trailer};
    // Two controls in one row, each checked against its own frames, in order.
    QTest::newRow("blanking on, then off") << QRect(0, 0, 4, 2)
        << QStringList{"RzRadioButton1", "RzRadioButton2"}
        << QStringList{"A57E0301080400AAAAAA73_" + trailer, "A57E0301080401AAAAAA72_" + trailer};
    QTest::newRow("VGA auto-adjust, button and grid menu") << QRect(0, 0, 4, 2)
        << QStringList{"RzButton4", "VGA1"}
        << QStringList{"A57E07010804AAAAAAAAC5_" + trailer, "A57E07010804AAAAAAAAC5_" + trailer};
    QTest::newRow("initial scene, button and file menu") << QRect(1, 0, 1, 1)
        << QStringList{"RzButton5", "N10"} << QStringList{initial, initial};
    // The row's name gives the four border values that screenCommands puts in the spin boxes
    // before any control runs.
    QTest::newRow("border 5 5 10 10") << QRect(0, 0, 4, 2) << QStringList{"RzButton3"}
        << QStringList{"A57E0401080405050A0A52_" + trailer};
}

void TestWallSwitching::screenCommands()
{
    QFETCH(QRect, cells);
    QFETCH(QStringList, controls);
    QFETCH(QStringList, items);

    Console c;
    // The border values are set for every row, and only RzButton3 sends them.
    const int values[] = {5, 5, 10, 10};
    const char *fields[] = {"topedt", "bottomedt", "leftedt", "rightedt"};
    for (int i = 0; i < 4; ++i)
        c.window->findChild<QSpinBox *>(QLatin1String(fields[i]))->setValue(values[i]);
    // right() and bottom() are inclusive. For example, QRect(0, 1, 4, 1) becomes select(0, 1, 3,
    // 1).
    c.select(cells.left(), cells.top(), cells.right(), cells.bottom());
    for (int i = 0; i < controls.size(); ++i) {
        // A name is first looked up as a QAction and triggered; if none is found, it is clicked as
        // a widget.
        if (QAction *action = c.window->findChild<QAction *>(controls[i]))
            action->trigger();
        else
            c.click(qPrintable(controls[i]));
        // Each operation goes out whole before the next replaces the list.
        const QByteArray expected = wire(items[i]);
        // Reading exactly the expected size per control shows both the order and that nothing
        // extra was sent in between.
        QCOMPARE(hex(c.screens.read(expected.size())), hex(expected));
    }
    QVERIFY(c.prompter.entries.isEmpty());
}

void TestWallSwitching::spliceAndSplitMarkTheBlock()
{
    Console c;
    c.select(0, 0, 0, 0);
    c.drop(c.window->AVlist, 2);
    // The drop's 33 bytes are drained so that later reads start at the splice frames.
    c.screens.read(33);
    QCOMPARE(c.unit(1).caption, QStringLiteral("AV矩阵 003 通道"));

    // Unit numbers run row by row over 4 columns, so cells (0,0) to (1,1) are units 1, 2, 5 and 6.
    c.select(0, 0, 1, 1); // units 1, 2, 5, 6
    c.trigger("N8");
    c.screens.read(22);
    for (int number : {1, 2, 5, 6}) {
        QVERIFY(c.unit(number).spliced);
        QVERIFY(c.unit(number).caption.isEmpty()); // splice clears the captions
    }
    // Each unit keeps the edges of the block it sits on: unit 1 is the top-left corner and unit 6
    // the bottom-right.
    QVERIFY(c.unit(1).edge_left && c.unit(1).edge_top && !c.unit(1).edge_right);
    QVERIFY(c.unit(6).edge_right && c.unit(6).edge_bottom && !c.unit(6).edge_top);

    c.trigger("N9");
    c.screens.read(22);
    for (int number : {1, 2, 5, 6})
        QVERIFY(!c.unit(number).spliced);

    // The source menu switches the input and keeps the block as it is.
    c.trigger("N8");
    c.screens.read(22);
    c.select(0, 0, 0, 0);
    // The source menu is applied to one cell of the spliced block and does not break the block up.
    c.trigger("sign15");
    c.screens.read(22);
    QCOMPARE(c.unit(1).caption, QStringLiteral("HDMI1"));
    QVERIFY(c.unit(1).spliced && c.unit(1).edge_top && !c.unit(1).edge_right);
    QCOMPARE(c.window->model().currentSourceCode, 16);
}

void TestWallSwitching::initialSceneKeepsTheSelection()
{
    Console c;
    c.select(1, 0, 2, 0);
    c.drop(c.window->AVlist, 2);
    c.screens.read(33);
    const QString status = c.window->statusText(3);
    // RzButton5 resets the whole wall; the selection and status panel 3 must survive it.
    c.click("RzButton5");
    c.screens.read(33);
    for (const Tmonitor_jz &unit : c.window->model().units) {
        QVERIFY(unit.caption.isEmpty());
        QVERIFY(!unit.spliced);
        // The edges are those of the whole wall; unspliced, each cell has its frame.
        const int column = (unit.no - 1) % 4;
        QCOMPARE(unit.edge_left, column == 0);
        QCOMPARE(unit.edge_right, column == 3);
    }
    QCOMPARE(c.window->drawgrid1->selectedRange(), (GridRange{1, 0, 2, 0}));
    QCOMPARE(c.window->statusText(3), status);
    QCOMPARE(c.window->model().currentSourceCode, 1);
}

void TestWallSwitching::powerOffIsWrittenAtOnce()
{
    Console c;
    c.select(1, 0, 2, 0);
    c.click("RzButton2");
    QCOMPARE(hex(c.screens.read(11)), QStringLiteral("A57E0102030401AAAAAA78"));
    // The frame has already been written by the time the click returns; no direct send is left
    // active.
    QVERIFY(!c.window->senders().isDirectActive());
    QVERIFY(c.prompter.entries.isEmpty());
}

void TestWallSwitching::powerOffOnAClosedPortSaysWhich()
{
    ConfigRecipe cfg;
    cfg.screenCom = QStringLiteral("5"); // mapped to a device that does not exist
    Console c(cfg);
    // The invalid port is reported once at startup; clear() keeps that message out of the count
    // below.
    QCOMPARE(c.prompter.texts(), QStringList{QStringLiteral("COM5无效,请重新选择串口")});
    c.prompter.clear();
    c.click("RzButton2");
    QCOMPARE(c.prompter.entries.size(), 1);
    // The error names the closed port and uses the error icon under the application caption.
    QCOMPARE(c.prompter.entries[0].text, QStringLiteral("串口COM5没有打开！"));
    QCOMPARE(c.prompter.entries[0].caption, QStringLiteral("幕墙控制系统"));
    QCOMPARE(c.prompter.entries[0].icon, Prompter::Icon::Error);
}

void TestWallSwitching::borderFieldThatIsNotANumberSendsNothing()
{
    Console c;
    c.select(0, 0, 3, 1);
    // Clearing the spin box's line edit leaves the field empty, not zero.
    c.window->findChild<QSpinBox *>(QStringLiteral("leftedt"))->findChild<QLineEdit *>()->clear();
    c.click("RzButton3");
    QCOMPARE(c.prompter.texts(), QStringList{QStringLiteral("'' is not a valid integer value")});
    c.click("RzButton4");
    // The auto-adjust frame is the first data on the line, so the failed border command sent
    // nothing.
    QCOMPARE(hex(c.screens.read(11)), QStringLiteral("A57E07010804AAAAAAAAC5"));
}

void TestWallSwitching::sceneDesignModeRecordsInsteadOfSwitching()
{
    Console c;
    // In scene design mode the switching controls below must change no unit and write nothing to
    // the screens.
    c.window->model().sceneDesignMode = true;
    c.select(1, 0, 2, 0);
    for (const char *control : {"N8", "N9", "sign15", "VGA1", "N10"})
        c.trigger(control);
    for (const char *control : {"btn11", "RzButton3", "RzRadioButton1"})
        c.click(control);
    c.drop(c.window->AVlist, 2);
    for (const Tmonitor_jz &unit : c.window->model().units)
        QVERIFY(unit.caption.isEmpty() && !unit.spliced);
    // Power off acts in any mode; it is the first thing on the line.
    c.click("RzButton2");
    // Power off is the first frame on the line, which shows that none of the earlier controls or
    // the drop reached the screens.
    QCOMPARE(hex(c.screens.read(11)), QStringLiteral("A57E0102030401AAAAAA78"));
    QVERIFY(c.prompter.entries.isEmpty());
}

QUELLIX_TEST_MAIN(TestWallSwitching)
#include "test_wall_switching.moc"
