// The screen settings, the unit list and the wiring dialogs through their
// widgets, on the document of a real cfg_ch.xml and from the main window;
// the screens' line moved to another pseudo-terminal by "确定".
#include "comm/serial_channels.h"
#include "pty.h"
#include "settings/U3_cfg_monitor.h"
#include "settings/settings_table.h"
#include "settings/u41_child_unit_cfg.h"
#include "settings/u42_child_unit_cfg.h"
#include "settings/u4_monitor_unit_cfg.h"
#include "settings_fixture.h"
#include "wall/screen_frame.h"

#include <QAction>
#include <QComboBox>
#include <QHelpEvent>
#include <QToolTip>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using testsupport::PtyPair;

namespace {

using Column = Tf3_cfg_monitor::Column;

// A 2 × 2 wall whose units hold the wiring the screen settings gave them.
ConfigRecipe twoByTwo()
{
    ConfigRecipe recipe;
    recipe.rows = QStringLiteral("2");
    recipe.cols = QStringLiteral("2");
    // Builds U01 … U04 as the screen settings would have stored them for a 2 × 2 wall, so the
    // tests can tell kept values from fresh defaults.
    for (int u = 1; u <= 4; ++u) {
        recipe.units += QStringLiteral("<U0%1").arg(u);
        // AV0k of unit u is u + (k − 1) × 4, padded to two digits. Unit 2 gets 02, 06, 10 … 30,
        // the list unitWiring reads back. Unit 3's AV02 is 07, which moreRowsFromMenu expects to
        // survive a resize.
        for (int k = 1; k <= 8; ++k)
            recipe.units += QStringLiteral(" AV0%1=\"%2\"").arg(k).arg(u + (k - 1) * 4, 2, 10, QLatin1Char('0'));
        // VGA01 is "0u" and VGA02 is "0(u+4)", so unit 3 reads 03 and 07. Only unit 2 carries myno
        // 7, and every unit has the screen type text 55寸, so a reset myno or a lost type shows in
        // the checks.
        recipe.units += QStringLiteral(" VGA01=\"0%1\" VGA02=\"0%2\" myno=\"%3\">55寸</U0%1>")
                          .arg(u)
                          .arg(u + 4)
                          .arg(u == 2 ? 7 : 0);
    }
    return recipe;
}

// Steps receive a plain QDialog. The reference dynamic_cast throws std::bad_cast when the dialog
// is not the screens dialog, so the step fails instead of reading the wrong widgets.
Tf3_cfg_monitor &outer(QDialog &d) { return dynamic_cast<Tf3_cfg_monitor &>(d); }

} // namespace

class TestScreenDialogs : public QObject
{
    Q_OBJECT
private slots:
    // Applies the console look to the running application before any test. The qobject_cast
    // assumes a widget application instance.
    void initTestCase()
    {
        look::applyConsoleLook(*qobject_cast<QApplication *>(QCoreApplication::instance()));
    }

    // Builds the screens dialog directly on the main window's document, model and channels,
    // without the menu, and checks its fixed size, headings and single wall group row.
    void layoutAndRow()
    {
        ConsoleFixture f(twoByTwo());
        Tf3_cfg_monitor d(f.window->document(), f.window->model(), f.window->channels(), f.prompter);
        QCOMPARE(d.windowTitle(), QStringLiteral("屏幕设置"));
        QCOMPARE(d.size(), QSize(472, 331));
        SettingsTable *t = d.table();
        QCOMPARE(headers(t), (QStringList{"屏组号", "屏组说明  ", "串口号", "行数", "列数", "AV矩阵",
                                          "RGB矩阵", "波特率", "分辩率(只读)", "单元屏宽mm", "单元屏高mm",
                                          "上下拼缝mm", "左右拼缝mm", "启用"}));
        // Every column from Dpi to Hpf inclusive must be hidden; the loop relies on those Column
        // values being consecutive.
        for (int c = Column::Dpi; c <= Column::Hpf; ++c)
            QVERIFY(t->isColumnHidden(c));
        QCOMPARE(t->rowCount(), 1);
        QCOMPARE(t->text(0, Column::Number), QStringLiteral("01"));
        QCOMPARE(t->text(0, Column::Rows), QStringLiteral("2"));
        QCOMPARE(t->text(0, Column::AvMatrix), QStringLiteral("AV01"));
        QVERIFY(t->isChecked(0));
        // Only enabled matrices may feed the wall: AV02 is not offered.
        QCOMPARE(t->column(Column::AvMatrix).choices, QStringList{"AV01"});
        // As with AV, only the enabled RGB matrix is offered.
        QCOMPARE(t->column(Column::VgaMatrix).choices, QStringList{"RGB01"});
        // The row choices end at 32, the same upper bound the row check applies to typed rows.
        QCOMPARE(t->column(Column::Rows).choices.last(), QStringLiteral("32"));
        QCOMPARE(t->column(Column::Baud).choices.last(), QStringLiteral("128000"));
        QCOMPARE(d.unitsButton()->text(), QStringLiteral("矩阵输出通道与屏单元对应关系表及屏属性设置"));
        QCOMPARE(d.okButton()->text(), QStringLiteral("确定"));
    }

    // A description longer than its column shows whole under the mouse.
    void longTextShownWhole()
    {
        ConsoleFixture f;
        const QString desc = QStringLiteral("指挥大厅主屏东侧拼接墙");
        // The description is set on the document before the dialog is built, so row 0 of the table
        // shows it.
        f.window->document().select(QStringLiteral("/info/monitor/M01")).setAttribute(QStringLiteral("desc"), desc);
        Tf3_cfg_monitor d(f.window->document(), f.window->model(), f.window->channels(), f.prompter);
        // The dialog must be shown so that visualItemRect gives a real on-screen rectangle for the
        // help event.
        QVERIFY(showActive(d));
        // Sends a tooltip help event to the viewport at the centre of the given cell in row 0. It
        // returns the tooltip's text, or an empty string when no tooltip appears.
        auto tipOver = [&d](int column) {
            const QRect cell = d.table()->visualItemRect(d.table()->item(0, column));
            QHelpEvent help(QEvent::ToolTip, cell.center(),
                            d.table()->viewport()->mapToGlobal(cell.center()));
            QApplication::sendEvent(d.table()->viewport(), &help);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        // The row count "2" fits its column, so no tooltip appears; the long description does not
        // fit and is shown whole.
        QCOMPARE(tipOver(Column::Rows), QString());
        QCOMPARE(tipOver(Column::Desc), desc);
    }

    // Rows 2 → 3 on two columns, then closed with the close box while the
    // cell is still open: U05 and U06 with the defaults of six units, U01 …
    // U04 untouched, one restart question.
    void moreRowsFromMenu()
    {
        ConsoleFixture f(twoByTwo());
        // The single restart question is answered no, so the launcher records no restart.
        f.prompter.answers = {false};
        // The fixture hands this step the dialog the menu action opens. The step leaves the Rows
        // editor open and closes the box, yet the edit is stored.
        f.steps << [](QDialog &d) {
            QVERIFY(showActive(d));
            typeInto(outer(d).table(), 0, Column::Rows, QStringLiteral("3"));
            d.close();
        };
        // N14 is the menu action that opens the screen settings.
        f.window->findChild<QAction *>(QStringLiteral("N14"))->trigger();
        QCOMPARE(f.questions(), QStringList{RestartQuestion});
        QCOMPARE(f.launcher.restarts, 0);
        // reread parses the file as saved, so these checks see what reached the disk rather than
        // the in-memory document.
        auto doc = f.reread();
        const ConfigNode group = doc->select(QStringLiteral("/info/monitor/M01"));
        QCOMPARE(group.attribute(QStringLiteral("row")), QStringLiteral("3"));
        QCOMPARE(group.childCount(), 6);
        const ConfigNode u5 = group.child(QStringLiteral("U05"));
        QStringList av;
        for (int k = 1; k <= 8; ++k)
            av << u5.attribute(QStringLiteral("AV0%1").arg(k));
        // New units take the six-unit default u + (k − 1) × 6: unit 5 gives 05, 11, 17 … 47.
        QCOMPARE(av, (QStringList{"05", "11", "17", "23", "29", "35", "41", "47"}));
        // VGA01 and VGA02 follow the rule for AV01 and AV02, so U05 reads 05 and 11.
        QCOMPARE(u5.attribute(QStringLiteral("VGA01")), QStringLiteral("05"));
        QCOMPARE(u5.attribute(QStringLiteral("VGA02")), QStringLiteral("11"));
        QCOMPARE(u5.attribute(QStringLiteral("myno")), QStringLiteral("0"));
        // U06's AV02 is 6 + 6 = 12. The existing U03 keeps 07 from the four-unit wiring, and U02
        // keeps its myno.
        QCOMPARE(group.child(QStringLiteral("U06")).attribute(QStringLiteral("AV02")), QStringLiteral("12"));
        QCOMPARE(group.child(QStringLiteral("U03")).attribute(QStringLiteral("AV02")), QStringLiteral("07"));
        QCOMPARE(group.child(QStringLiteral("U02")).attribute(QStringLiteral("myno")), QStringLiteral("7"));
        // The running wall keeps its grid until the console starts again.
        QCOMPARE(f.window->model().monitor.row, 2);
        QCOMPARE(f.window->model().units.size(), 4);
    }

    // "启用" writes enable alone; it is no row edit and asks no question.
    void toggleEnable()
    {
        ConsoleFixture f(twoByTwo());
        f.steps << [](QDialog &d) {
            SettingsTable *t = outer(d).table();
            t->item(0, Column::Enable)->setCheckState(Qt::Unchecked); // as a click on the box does
            // Toggling enable does not count as a modification, which is why closing asks no
            // restart question.
            QVERIFY(!outer(d).modified());
            d.close();
        };
        f.window->findChild<QAction *>(QStringLiteral("N14"))->trigger();
        // Neither a question nor a message reaches the prompter.
        QVERIFY(f.prompter.entries.isEmpty());
        const auto saved = f.reread();
        const ConfigNode group = saved->select(QStringLiteral("/info/monitor/M01"));
        // Only the enable attribute changes, stored as "False"; the description keeps the recipe's
        // value.
        QCOMPARE(group.attribute(QStringLiteral("enable")), QStringLiteral("False"));
        QCOMPARE(group.attribute(QStringLiteral("desc")), QStringLiteral("屏组"));
    }

    // A save that fails shows its message; the dialogs stay and go on.
    void failedSave()
    {
        ConsoleFixture f(twoByTwo());
        // A second document with the same content, but its path lies in a folder that does not
        // exist. Every save from it fails while the window's own file is untouched.
        auto doc = ConfigDocument::fromBytes(makeConfig(twoByTwo()),
                                             QStringLiteral("/nonexistent/folder/cfg_ch.xml"));
        Tf3_cfg_monitor screens(*doc, f.window->model(), f.window->channels(), f.prompter);
        QVERIFY(showActive(screens));
        typeInto(screens.table(), 0, Column::Desc, QStringLiteral("东墙"));
        // Committing the editor writes the cell and saves. The failed save gives exactly one
        // message, naming the path.
        screens.table()->commitOpenEditor();
        QCOMPARE(f.prompter.entries.size(), 1);
        QVERIFY(f.prompter.entries[0].text.contains(QStringLiteral("/nonexistent/folder/cfg_ch.xml")));
        QVERIFY(screens.isVisible());
        // The edit stays in the in-memory document even though it could not be saved.
        QCOMPARE(doc->select(QStringLiteral("/info/monitor/M01")).attribute(QStringLiteral("desc")),
                 QStringLiteral("东墙"));

        // The wiring dialog calls this callback after a change, even when the save that follows
        // fails.
        bool marked = false;
        // Wiring dialog for group 01 and unit 03, with 4 units as the wall size for defaults.
        Tf41_child_unit_cfg wiring(*doc, f.prompter, QStringLiteral("01"), QStringLiteral("03"), 4,
                                   [&marked] { marked = true; });
        QVERIFY(showActive(wiring));
        // Row 1 is AV input 02; its output becomes "00".
        typeInto(wiring.table(), 1, UnitWiringDialog::Output, QStringLiteral("00"));
        wiring.table()->commitOpenEditor();
        // The second failed save adds a second message, and the wiring dialog stays open too.
        QCOMPARE(f.prompter.entries.size(), 2);
        QVERIFY(wiring.isVisible());
        QVERIFY(marked);
        QCOMPARE(doc->select(QStringLiteral("/info/monitor/M01/U03")).attribute(QStringLiteral("AV02")),
                 QStringLiteral("00"));
    }

    // No edit, no question; shrinking keeps the surplus units.
    void shrinkAndNoChange()
    {
        // First pass: the dialog is opened and closed without edits, so no question is asked.
        ConsoleFixture f(twoByTwo());
        f.steps << [](QDialog &d) { d.close(); };
        f.window->findChild<QAction *>(QStringLiteral("N14"))->trigger();
        QVERIFY(f.prompter.entries.isEmpty());

        // Second pass: the restart question is answered yes, and the launcher counts one restart.
        f.prompter.answers = {true};
        f.steps << [](QDialog &d) {
            // One column makes a 2 × 1 wall of 2 units, yet all four unit elements remain.
            typeInto(outer(d).table(), 0, Column::Cols, QStringLiteral("1"));
            d.close();
        };
        f.window->findChild<QAction *>(QStringLiteral("N14"))->trigger();
        QCOMPARE(f.launcher.restarts, 1);
        const auto saved = f.reread();
        const ConfigNode group = saved->select(QStringLiteral("/info/monitor/M01"));
        QCOMPARE(group.attribute(QStringLiteral("col")), QStringLiteral("1"));
        QCOMPARE(group.childCount(), 4);
    }

    // Not numbers, and walls past 255 units: a clear message, nothing written.
    void refusedRow_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // A port must be a plain integer from 0 to 255; a COM prefix or an empty cell is refused.
        QTest::newRow("port letters") << int(Column::Com) << "COM2" << "串口号必须是 0 到 255 之间的整数";
        QTest::newRow("port empty") << int(Column::Com) << "" << "串口号必须是 0 到 255 之间的整数";
        // With the recipe's 16 columns, 16 rows make 256 units, one past the limit.
        QTest::newRow("256 units") << int(Column::Rows) << "16" << "16 行 × 16 列共 256 个屏单元，超过 255 个";
    }
    void refusedRow()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // An 8 × 16 wall of 128 units, so doubling the rows crosses 255.
        ConfigRecipe recipe;
        recipe.rows = QStringLiteral("8");
        recipe.cols = QStringLiteral("16");
        ConsoleFixture f(recipe);
        // The file's bytes before the edit, compared afterwards to show nothing was written.
        const QByteArray before = f.fileBytes();
        Tf3_cfg_monitor d(f.window->document(), f.window->model(), f.window->channels(), f.prompter);
        QVERIFY(showActive(d));
        // The cell's text before typing; after the refusal the cell shows it again.
        const QString shown = d.table()->text(0, column);
        typeInto(d.table(), 0, column, typed);
        d.table()->commitOpenEditor();
        QCOMPARE(f.prompter.entries.size(), 1);
        QVERIFY2(f.prompter.entries[0].text.startsWith(message), qPrintable(f.prompter.entries[0].text));
        QCOMPARE(d.table()->text(0, column), shown);
        QCOMPARE(f.fileBytes(), before);
        // A refused edit also leaves the dialog unmodified.
        QVERIFY(!d.modified());
    }

    // The unit list, the AV wiring of unit 02: "00" stored, myno reset; the
    // question follows even for merely opening a wiring dialog.
    void unitWiring()
    {
        ConsoleFixture f(twoByTwo());
        // Restart questions are answered no.
        f.prompter.answers = {false, false};
        QStringList units;
        QStringList outputs;
        QStringList choices;
        QString hint;
        // Clicking the units button runs the list dialog as the next step; only after it returns
        // does this step close the screens dialog.
        f.steps << [](QDialog &d) { QTest::mouseClick(outer(d).unitsButton(), Qt::LeftButton); d.close(); };
        // Records the unit column, then clicks row 1's AV button (unit 02), which runs the wiring
        // dialog as the third step. Afterwards the list is filled again and still has four rows.
        f.steps << [&](QDialog &d) {
            auto &list = dynamic_cast<Tf4_monitor_unit_cfg &>(d);
            QCOMPARE(list.windowTitle(), QStringLiteral("屏单元与矩阵输出通道对照表"));
            QCOMPARE(list.size(), QSize(424, 445));
            QCOMPARE(headers(list.table()),
                     (QStringList{"屏组号", "屏单元 ", "屏类型", "AV1-AV8通道设置", "VGA1-VGA2 通道设置"}));
            QVERIFY(list.table()->isColumnHidden(Tf4_monitor_unit_cfg::ScreenType));
            units = columnTexts(list.table(), Tf4_monitor_unit_cfg::Unit);
            QTest::mouseClick(list.table()->rowButton(1, Tf4_monitor_unit_cfg::AvButton), Qt::LeftButton);
            QCOMPARE(list.table()->rowCount(), 4); // refilled after the wiring dialog
            list.accept();
        };
        f.steps << [&](QDialog &d) {
            auto &wiring = dynamic_cast<Tf41_child_unit_cfg &>(d);
            QCOMPARE(wiring.size(), QSize(457, 492));
            QCOMPARE(headers(wiring.table()), (QStringList{"屏组号", "屏单元 ", "AV序号", "AV矩阵输出通道设置"}));
            // One row for each AV input 01 … 08 of unit 02.
            QCOMPARE(columnTexts(wiring.table(), UnitWiringDialog::Input),
                     (QStringList{"01", "02", "03", "04", "05", "06", "07", "08"}));
            outputs = columnTexts(wiring.table(), UnitWiringDialog::Output);
            choices = wiring.table()->column(UnitWiringDialog::Output).choices;
            hint = wiring.findChild<QLabel *>(QStringLiteral("StatusBar1"))->text();
            // Sets AV01 to "00" and confirms with the dialog's OK button.
            typeInto(wiring.table(), 0, UnitWiringDialog::Output, QStringLiteral("00"));
            QTest::mouseClick(wiring.okButton(), Qt::LeftButton);
        };
        f.window->findChild<QAction *>(QStringLiteral("N14"))->trigger();
        // All three steps ran, one per dialog, nested inside the single menu action.
        QCOMPARE(f.dialogsRun, 3);
        QCOMPARE(units, (QStringList{"01", "02", "03", "04"}));
        // The outputs shown are unit 2's stored values from twoByTwo.
        QCOMPARE(outputs, (QStringList{"02", "06", "10", "14", "18", "22", "26", "30"}));
        // The choices run from "00" to "16", and the status label says that 00 means no matrix is
        // connected.
        QCOMPARE(choices.first(), QStringLiteral("00"));
        QCOMPARE(choices.last(), QStringLiteral("16"));
        QCOMPARE(hint, QStringLiteral("提示：矩阵输出通道选00,说明未接矩阵"));
        // Three dialogs, but only one restart question.
        QCOMPARE(f.questions(), QStringList{RestartQuestion});

        const auto saved = f.reread();
        const ConfigNode u2 = saved->select(QStringLiteral("/info/monitor/M01/U02"));
        QCOMPARE(u2.attribute(QStringLiteral("AV01")), QStringLiteral("00"));
        QCOMPARE(u2.attribute(QStringLiteral("AV02")), QStringLiteral("06"));
        // The wiring change reset U02's myno from 7 to 0.
        QCOMPARE(u2.attribute(QStringLiteral("myno")), QStringLiteral("0"));
        QCOMPARE(u2.text(), QStringLiteral("55寸")); // the screen type is kept

        // The VGA wiring opened and closed without a change: myno reset all the same.
        f.prompter.clear();
        // Gives U03 a non-zero myno so that its reset is visible.
        f.window->document().select(QStringLiteral("/info/monitor/M01/U03")).setAttribute(QStringLiteral("myno"), QStringLiteral("5"));
        f.steps << [](QDialog &d) { QTest::mouseClick(outer(d).unitsButton(), Qt::LeftButton); d.close(); };
        f.steps << [](QDialog &d) {
            auto &list = dynamic_cast<Tf4_monitor_unit_cfg &>(d);
            // Row 2 is unit 03; this opens its VGA wiring instead of its AV wiring.
            QTest::mouseClick(list.table()->rowButton(2, Tf4_monitor_unit_cfg::VgaButton), Qt::LeftButton);
            list.accept();
        };
        f.steps << [&](QDialog &d) {
            auto &wiring = dynamic_cast<Tf42_child_unit_cfg &>(d);
            QCOMPARE(headers(wiring.table()).at(2), QStringLiteral("VGA序号"));
            outputs = columnTexts(wiring.table(), UnitWiringDialog::Output);
            choices = wiring.table()->column(UnitWiringDialog::Output).choices;
            // Accepted without any edit.
            wiring.accept();
        };
        f.window->findChild<QAction *>(QStringLiteral("N14"))->trigger();
        // VGA01 and VGA02 of unit 3 from twoByTwo, offered with nine choices.
        QCOMPARE(outputs, (QStringList{"03", "07"}));
        QCOMPARE(choices.size(), 9);
        QCOMPARE(f.questions(), QStringList{RestartQuestion});
        // Opening and accepting was enough to reset myno to 0, and a restart question followed.
        QCOMPARE(f.reread()->select(QStringLiteral("/info/monitor/M01/U03")).attribute(QStringLiteral("myno")),
                 QStringLiteral("0"));
    }

    // Units without elements take the running wall's defaults, and opening
    // their wiring creates the element.
    void unitWithoutElement()
    {
        // A 1 × 4 wall whose recipe gives no unit elements.
        ConfigRecipe recipe;
        recipe.rows = QStringLiteral("1");
        recipe.cols = QStringLiteral("4");
        ConsoleFixture f(recipe);
        QStringList outputs;
        // The last argument replaces running nested dialogs, so nothing is shown. The list dialog
        // gets row 1's AV button clicked, any other dialog has its outputs recorded, and every one
        // reports Accepted.
        Tf3_cfg_monitor d(f.window->document(), f.window->model(), f.window->channels(), f.prompter,
                          [&](QDialog &dialog) {
                              if (auto *list = qobject_cast<Tf4_monitor_unit_cfg *>(&dialog)) {
                                  QTest::mouseClick(list->table()->rowButton(1, Tf4_monitor_unit_cfg::AvButton),
                                                    Qt::LeftButton);
                              } else {
                                  // Assumes every dialog other than the list is a TableDialog.
                                  outputs = columnTexts(static_cast<TableDialog &>(dialog).table(),
                                                        UnitWiringDialog::Output);
                              }
                              return int(QDialog::Accepted);
                          });
        QTest::mouseClick(d.unitsButton(), Qt::LeftButton);
        // Without an element, unit 2 shows the defaults for the running wall's four units, 2 + (k
        // − 1) × 4.
        QCOMPARE(outputs, (QStringList{"02", "06", "10", "14", "18", "22", "26", "30"}));
        // The screens dialog counts as modified, and the saved file holds a new U02 element with
        // myno 0.
        QVERIFY(d.modified());
        const auto saved = f.reread();
        const ConfigNode u2 = saved->select(QStringLiteral("/info/monitor/M01/U02"));
        QVERIFY(!u2.isNull());
        QCOMPARE(u2.attribute(QStringLiteral("myno")), QStringLiteral("0"));
    }

    // "确定" moves the screens' line: the next command arrives on the new port.
    void okReopensScreensLine()
    {
        // The console opens each pair's slave path as a COM port, and the test reads what arrives
        // from the other end.
        PtyPair com1;
        PtyPair com2;
        PtyPair com4;
        ConfigRecipe recipe;
        recipe.screenCom = QStringLiteral("1");
        recipe.avCom = QStringLiteral("2");
        recipe.vgaCom = QStringLiteral("2");
        // COM5 maps to a path that does not exist, so opening it fails.
        ConsoleFixture f(recipe, testsupport::portMapIni({{1, com1.slavePath()},
                                                         {2, com2.slavePath()},
                                                         {4, com4.slavePath()},
                                                         {5, QStringLiteral("/nonexistent/tty")}}));
        TF1_main &w = *f.window;
        // At the start the screens use COM1 and both matrices use COM2.
        QCOMPARE(w.statusText(2), QStringLiteral("屏幕:COM1打开 AV矩阵:COM2打开 VGA矩阵:COM2打开"));

        // A port that cannot be opened: the message, the dialog stays.
        f.steps << [&](QDialog &d) {
            // Port 5 cannot be opened: OK shows one message and the dialog stays open.
            typeInto(outer(d).table(), 0, Column::Com, QStringLiteral("5"));
            QTest::mouseClick(outer(d).okButton(), Qt::LeftButton);
            QVERIFY(d.isVisible());
            QCOMPARE(f.prompter.entries.size(), 1);
            // Port 4 opens, and this time OK closes the dialog.
            typeInto(outer(d).table(), 0, Column::Com, QStringLiteral("4"));
            QTest::mouseClick(outer(d).okButton(), Qt::LeftButton);
            QVERIFY(!d.isVisible());
        };
        f.prompter.answers = {false, false, false};
        w.findChild<QAction *>(QStringLiteral("N14"))->trigger();
        // The status bar shows the new line at once, without a restart, and the saved com is 4.
        QCOMPARE(w.statusText(2), QStringLiteral("屏幕:COM4打开 AV矩阵:COM2打开 VGA矩阵:COM2打开"));
        QCOMPARE(f.reread()->select(QStringLiteral("/info/monitor/M01")).attribute(QStringLiteral("com")),
                 QStringLiteral("4"));

        // "关机" on the selected unit 1 of the 2 × 3 wall.
        w.RzButton2Click();
        const QByteArray frame = screenFrame(ScreenCommand::Power, 1, 1, 3, 1);
        // The whole frame arrives on COM4, and nothing comes out on the old COM1 line.
        QCOMPARE(com4.read(frame.size()), frame);
        QCOMPARE(com1.readFor(50), QByteArray());
    }
};

QUELLIX_TEST_MAIN(TestScreenDialogs)
#include "test_screen_dialogs.moc"
