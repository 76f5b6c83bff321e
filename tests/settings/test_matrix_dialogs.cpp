// The AV and VGA matrix settings and the channel naming through their
// widgets, on the document of a real cfg_ch.xml and from the main window.
#include "settings/U2_chanel.h"
#include "settings/U3_cfg_RGBjz.h"
#include "settings/U3_cfg_avjz.h"
#include "settings/settings_table.h"
#include "settings_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

namespace {

using Column = MatrixSettingsDialog::Column;

// A second VGA matrix beside RGB01.
ConfigRecipe withTwoVgaMatrices()
{
    // Only the VGA input names are set here. RGB02 itself is spliced into the generated bytes by
    // addRgb02.
    ConfigRecipe recipe;
    recipe.vgaIn = QStringLiteral("<P001>工作站</P001>");
    return recipe;
}

QByteArray addRgb02(QByteArray xml)
{
    // RGB02 is inserted before the closing RGBJZ tag, with 4 inputs, 4 outputs, one named input
    // P002 and an empty RGBout.
    return xml.replace("</RGBJZ>",
                       "<RGB02 desc=\"VGA2\" prot=\"VGAmatrix\" jzin=\"4\" jzout=\"4\" com=\"5\" "
                       "baud=\"9600\" parity=\"奇\" enable=\"True\"><RGBin><P002>二号机</P002></RGBin>"
                       "<RGBout/></RGB02></RGBJZ>");
}

} // namespace

class TestMatrixDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Applies the console's look so the fixed dialog sizes checked below match.
        look::applyConsoleLook(*qobject_cast<QApplication *>(QCoreApplication::instance()));
    }

    void layoutAndRows()
    {
        ConsoleFixture f;
        // The protocol list passed in becomes the choices of the hidden Prot column.
        Tf3_cfg_avjz av(f.window->document(), f.prompter, {QStringLiteral("AVmatrix")});
        QCOMPARE(av.windowTitle(), QStringLiteral("AV矩阵设置"));
        // The size is compared exactly; the style set in initTestCase affects it.
        QCOMPARE(av.size(), QSize(809, 378));
        SettingsTable *t = av.table();
        QCOMPARE(headers(t), (QStringList{"矩阵号", "矩阵说明  ", "矩阵协议", "矩阵输入数", "矩阵输出数",
                                          "串口号", "波特率", "奇偶校验", "启用"}));
        QVERIFY(t->isColumnHidden(Column::Prot));
        QCOMPARE(t->column(Column::Prot).choices, QStringList{"AVmatrix"});
        QCOMPARE(columnTexts(t, Column::Number), (QStringList{"01", "02"}));
        QCOMPARE(columnTexts(t, Column::Parity), (QStringList{"奇", "偶"}));
        QVERIFY(t->isChecked(0) && !t->isChecked(1));
        // The AV dialog offers 17 serial-port choices ending in an empty one; the VGA dialog below
        // offers 16.
        QCOMPARE(t->column(Column::Com).choices.size(), 17);
        QCOMPARE(t->column(Column::Com).choices.last(), QString());
        QCOMPARE(t->column(Column::Jzin).choices.last(), QStringLiteral("1024"));
        QCOMPARE(av.inputNamesButton()->text(), QStringLiteral("输入通道命名"));
        QCOMPARE(av.outputNamesButton()->text(), QStringLiteral("输出通道命名"));
        QCOMPARE(av.okButton()->text(), QStringLiteral("确定"));
        QVERIFY(t->horizontalHeader()->sectionsMovable());
        QVERIFY(t->tabKeyNavigation());

        ConsoleFixture g;
        // The window of `g` already loaded the default file, so the rewritten file is read into a
        // separate document for the VGA dialog.
        g.dir.writeFile(QStringLiteral("cfg_ch.xml"), addRgb02(makeConfig(withTwoVgaMatrices())));
        auto doc = g.reread();
        Tf3_cfg_RGBjz vga(*doc, g.prompter, {QStringLiteral("VGAmatrix")});
        QCOMPARE(vga.windowTitle(), QStringLiteral("VGA矩阵设置"));
        QCOMPARE(vga.size(), QSize(766, 378));
        QCOMPARE(columnTexts(vga.table(), Column::Number), (QStringList{"01", "02"}));
        QCOMPARE(vga.table()->column(Column::Com).choices.size(), 16);
    }

    // The protocol list comes from the drivers of the application directory.
    void protocolsDiscovered()
    {
        ConsoleFixture f;
        QStringList av;
        QStringList vga;
        // Steps are consumed in the order dialogs open: the AV menu item's dialog takes the first,
        // the RGB item's the second.
        f.steps << [&](QDialog &d) {
            av = static_cast<MatrixSettingsDialog &>(d).table()->column(Column::Prot).choices;
        };
        f.steps << [&](QDialog &d) {
            vga = static_cast<MatrixSettingsDialog &>(d).table()->column(Column::Prot).choices;
        };
        f.window->findChild<QAction *>(QStringLiteral("AV2"))->trigger();
        f.window->findChild<QAction *>(QStringLiteral("RGB2"))->trigger();
        QCOMPARE(av, QStringList{"AVmatrix"});
        QCOMPARE(vga, QStringList{"VGAmatrix"});
    }

    // Closing while "矩阵说明" is being edited writes it: the row, saved.
    void closeWhileEditing()
    {
        ConsoleFixture f;
        Tf3_cfg_avjz d(f.window->document(), f.prompter, {QStringLiteral("AVmatrix")});
        QVERIFY(showActive(d));
        // typeInto leaves the editor open, so nothing is written yet and modified() is still
        // false.
        typeInto(d.table(), 0, Column::Desc, QStringLiteral("大厅矩阵"));
        QVERIFY(!d.modified());
        // Clicking OK commits the open editor, saves and closes; reread() then checks the file on
        // disk, not the in-memory document.
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
        QVERIFY(!d.isVisible());
        QVERIFY(d.modified());
        const auto saved = f.reread();
        const ConfigNode av01 = saved->select(QStringLiteral("/info/AVJZ/AV01"));
        QCOMPARE(av01.attribute(QStringLiteral("desc")), QStringLiteral("大厅矩阵"));
        QCOMPARE(av01.attribute(QStringLiteral("prot")), QStringLiteral("AVmatrix"));
        QCOMPARE(av01.attribute(QStringLiteral("enable")), QStringLiteral("True"));
        QVERIFY(f.prompter.entries.isEmpty());
    }

    // Entering and leaving cells without a change is no edit.
    void noChangeNoEdit()
    {
        ConsoleFixture f;
        const QByteArray before = f.fileBytes();
        Tf3_cfg_avjz d(f.window->document(), f.prompter, {QStringLiteral("AVmatrix")});
        QVERIFY(showActive(d));
        // Opening an editor in each column of row 1 without typing must leave the file
        // byte-for-byte as it was.
        for (int c : {Column::Desc, Column::Jzin, Column::Com, Column::Baud, Column::Parity})
            enterCell(d.table(), 1, c);
        d.reject();
        QVERIFY(!d.modified());
        QCOMPARE(f.fileBytes(), before);
    }

    // A typed baud rate that is no number: the message, nothing written.
    void typedBaud_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // A row is refused when `stored` differs from `typed`. Letters and empty text fall back to
        // 9600, while 38400 is accepted although it is not among the choices.
        QTest::newRow("letters") << "96OO" << "9600";
        QTest::newRow("empty") << "" << "9600";
        QTest::newRow("not listed") << "38400" << "38400";
    }
    void typedBaud()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        ConsoleFixture f;
        Tf3_cfg_avjz d(f.window->document(), f.prompter, {QStringLiteral("AVmatrix")});
        QVERIFY(showActive(d));
        typeInto(d.table(), 0, Column::Baud, typed);
        // A commit writes at once, so the file is checked without accepting the dialog.
        d.table()->commitOpenEditor();
        const bool refused = stored != typed;
        QCOMPARE(f.prompter.entries.size(), refused ? 1 : 0);
        if (refused)
            QVERIFY(f.prompter.entries[0].text.startsWith(QStringLiteral("波特率必须是 1 到 4000000 之间的整数")));
        QCOMPARE(d.table()->text(0, Column::Baud), stored);
        QCOMPARE(d.modified(), !refused);
        QCOMPARE(f.reread()->select(QStringLiteral("/info/AVJZ/AV01")).attribute(QStringLiteral("baud")),
                 stored);
    }

    void choiceColumns()
    {
        ConsoleFixture f;
        Tf3_cfg_avjz d(f.window->document(), f.prompter, {QStringLiteral("AVmatrix")});
        QVERIFY(showActive(d));
        typeInto(d.table(), 1, Column::Jzout, QStringLiteral("64"));
        // findText("") selects the empty entry when the combo is not editable; an editable one
        // gets empty edit text.
        typeInto(d.table(), 1, Column::Com, QString()); // the empty entry
        typeInto(d.table(), 1, Column::Parity, QStringLiteral("奇"));
        d.accept();
        const auto saved = f.reread();
        const ConfigNode av02 = saved->select(QStringLiteral("/info/AVJZ/AV02"));
        QCOMPARE(av02.attribute(QStringLiteral("jzout")), QStringLiteral("64"));
        QCOMPARE(av02.attribute(QStringLiteral("com")), QString());
        QCOMPARE(av02.attribute(QStringLiteral("parity")), QStringLiteral("奇"));
    }

    // "启用" writes enable alone and is no row edit.
    void toggleEnable()
    {
        ConsoleFixture f;
        Tf3_cfg_avjz d(f.window->document(), f.prompter, {QStringLiteral("AVmatrix")});
        QVERIFY(showActive(d));
        SettingsTable *t = d.table();
        // Setting the check state writes `enable` to the file at once, before any OK.
        t->item(1, Column::Enable)->setCheckState(Qt::Checked); // as a click on the box does
        QCOMPARE(f.reread()->select(QStringLiteral("/info/AVJZ/AV02")).attribute(QStringLiteral("enable")),
                 QStringLiteral("True"));
        t->setCurrentCell(0, Column::Enable);
        // Space toggles the current cell's box, turning AV01 from True to False. Neither toggle
        // counts as a modification.
        QTest::keyClick(t, Qt::Key_Space);
        QCOMPARE(f.reread()->select(QStringLiteral("/info/AVJZ/AV01")).attribute(QStringLiteral("enable")),
                 QStringLiteral("False"));
        QVERIFY(!d.modified());
    }

    // From the menu: no question without an edit, the model reloaded; one
    // question after an edit; OK restarts and reloads, Cancel does neither.
    void restartAndReload()
    {
        ConsoleFixture f;
        RuntimeModel &model = f.window->model();
        auto edit = [](const QString &desc) {
            return [desc](QDialog &dialog) {
                auto &d = static_cast<MatrixSettingsDialog &>(dialog);
                typeInto(d.table(), 0, Column::Desc, desc);
                QTest::mouseClick(d.okButton(), Qt::LeftButton);
            };
        };
        QAction *avItem = f.window->findChild<QAction *>(QStringLiteral("AV2"));

        // The document is changed in memory, without the dialog. OK with no edit asks nothing but
        // still reloads the model, so avMatrices[1] becomes enabled.
        f.window->document().select(QStringLiteral("/info/AVJZ/AV02")).setAttribute(QStringLiteral("enable"), QStringLiteral("True"));
        f.steps << [](QDialog &d) { QTest::mouseClick(static_cast<MatrixSettingsDialog &>(d).okButton(), Qt::LeftButton); };
        avItem->trigger();
        QVERIFY(f.questions().isEmpty());
        QVERIFY(model.avMatrices[1].enable);

        // The restart question is answered no, so no restart happens and the model keeps its old
        // description "AV".
        f.prompter.answers = {false};
        f.steps << edit(QStringLiteral("第一次"));
        avItem->trigger();
        QCOMPARE(f.questions(), QStringList{RestartQuestion});
        QCOMPARE(f.launcher.restarts, 0);
        QCOMPARE(model.avMatrices[0].desc, QStringLiteral("AV"));

        // On the next attempt the question is asked again, the launcher records a restart, and
        // both the model and the saved file hold "第二次".
        f.prompter.clear();
        f.steps << edit(QStringLiteral("第二次"));
        avItem->trigger();
        QCOMPARE(f.questions(), QStringList{RestartQuestion});
        QCOMPARE(f.launcher.restarts, 1);
        QCOMPARE(model.avMatrices[0].desc, QStringLiteral("第二次"));
        QCOMPARE(f.reread()->select(QStringLiteral("/info/AVJZ/AV01")).attribute(QStringLiteral("desc")),
                 QStringLiteral("第二次"));
    }

    // Naming channel 003 of AV01 creates P003; naming it again replaces the text.
    void channelNaming()
    {
        ConfigRecipe recipe;
        recipe.avIn = QStringLiteral("<P001>一号门岗</P001>");
        ConsoleFixture f(recipe);
        auto nameThird = [&f](const QString &name) {
            // Each call queues two steps. The matrix dialog selects row 0 and clicks the
            // input-names button, which opens the naming dialog and hands it the second step; it
            // then clicks OK.
            f.steps << [](QDialog &dialog) {
                auto &d = static_cast<MatrixSettingsDialog &>(dialog);
                d.table()->setCurrentCell(0, Column::Number);
                QTest::mouseClick(d.inputNamesButton(), Qt::LeftButton);
                QTest::mouseClick(d.okButton(), Qt::LeftButton);
            };
            f.steps << [name](QDialog &dialog) {
                // dynamic_cast to a reference throws std::bad_cast if some other dialog arrives
                // here.
                auto &d = dynamic_cast<Tf2_chanel &>(dialog);
                QCOMPARE(d.windowTitle(), QStringLiteral("AV矩阵01 输入通道命名"));
                QCOMPARE(d.size(), QSize(347, 511));
                QCOMPARE(headers(d.table()), (QStringList{"通道号", "通道说明  "}));
                QCOMPARE(d.table()->rowCount(), 16);
                QCOMPARE(d.table()->text(0, 0), QStringLiteral("001"));
                QCOMPARE(d.table()->text(0, 1), QStringLiteral("一号门岗"));
                QCOMPARE(d.table()->text(15, 0), QStringLiteral("016"));
                // Row 2 is channel 003.
                typeInto(d.table(), 2, 1, name);
                QTest::mouseClick(d.okButton(), Qt::LeftButton);
            };
            f.window->findChild<QAction *>(QStringLiteral("AV2"))->trigger();
        };
        nameThird(QStringLiteral("停车场"));
        nameThird(QStringLiteral("停车场入口"));
        // Four dialogs ran: two matrix dialogs and two naming dialogs.
        QCOMPARE(f.dialogsRun, 4);
        const auto saved = f.reread();
        const ConfigNode in = saved->select(QStringLiteral("/info/AVJZ/AV01/AVin"));
        // Only P001 and P003 exist, so the second naming replaced P003's text instead of adding an
        // element.
        QCOMPARE(in.childCount(), 2);
        QCOMPARE(in.child(QStringLiteral("P003")).text(), QStringLiteral("停车场入口"));
        // Naming is no matrix edit: no restart question.
        QVERIFY(f.questions().isEmpty());
    }

    // RGB02 shows "02"; its outputs are named under RGBJZ/RGB02/RGBout.
    void vgaChannels()
    {
        ConsoleFixture f;
        f.dir.writeFile(QStringLiteral("cfg_ch.xml"), addRgb02(makeConfig(withTwoVgaMatrices())));
        auto doc = f.reread();
        QString caption;
        QStringList names;
        // The last argument runs the naming dialog in place of its modal loop, recording its
        // caption and names and then naming row 3, which is P004.
        Tf3_cfg_RGBjz d(*doc, f.prompter, {QStringLiteral("VGAmatrix")}, [&](QDialog &dialog) {
            auto &channels = dynamic_cast<Tf2_chanel &>(dialog);
            channels.show();
            caption = channels.windowTitle();
            names = columnTexts(channels.table(), 1);
            typeInto(channels.table(), 3, 1, QStringLiteral("四号输出"));
            channels.accept();
            return int(QDialog::Accepted);
        });
        QVERIFY(showActive(d));
        // Selects row 1, RGB02, whose outputs the button then names.
        d.table()->setCurrentCell(1, Column::Desc);
        d.table()->commitOpenEditor();
        QTest::mouseClick(d.outputNamesButton(), Qt::LeftButton);
        QCOMPARE(caption, QStringLiteral("RGB矩阵02 输出通道命名"));
        // Four empty names, because RGB02 has 4 outputs and an empty RGBout.
        QCOMPARE(names, (QStringList{"", "", "", ""}));
        QCOMPARE(f.reread()->select(QStringLiteral("/info/RGBJZ/RGB02/RGBout/P004")).text(),
                 QStringLiteral("四号输出"));
        QVERIFY(!d.modified());
    }

    // A row the file does not hold under the name it shows: told, and
    // nothing written.
    void elementsMissing()
    {
        ConsoleFixture f;
        f.dir.writeFile(QStringLiteral("cfg_ch.xml"),
                        makeConfig(ConfigRecipe{}).replace("<AV02 ", "<AV002 ").replace("</AV02>", "</AV002>"));
        auto doc = f.reread();
        const QByteArray before = f.fileBytes();
        Tf3_cfg_avjz d(*doc, f.prompter, {QStringLiteral("AVmatrix")});
        QVERIFY(showActive(d));
        QCOMPARE(d.table()->text(1, Column::Number), QStringLiteral("00"));
        typeInto(d.table(), 1, Column::Desc, QStringLiteral("备用"));
        d.table()->commitOpenEditor();
        d.table()->item(1, Column::Enable)->setCheckState(Qt::Checked);
        const QString missing = QStringLiteral("配置文件中没有矩阵元素 /info/AVJZ/AV00，修改没有保存。");
        // One message for the description commit and one for the enable toggle; neither is saved.
        QCOMPARE(f.prompter.texts(), (QStringList{missing, missing}));
        QVERIFY(!d.modified());

        f.prompter.clear();
        // A naming dialog for the same missing matrix gets the same refusal at the AVin level.
        Tf2_chanel channels(*doc, f.prompter, MatrixKind::Av, QStringLiteral("00"), ChannelDirection::In, 4);
        QVERIFY(showActive(channels));
        typeInto(channels.table(), 0, 1, QStringLiteral("门岗"));
        channels.table()->commitOpenEditor();
        QCOMPARE(f.prompter.texts(),
                 QStringList{QStringLiteral("配置文件中没有元素 /info/AVJZ/AV00/AVin，通道名称没有保存。")});
        QCOMPARE(f.fileBytes(), before);
    }

    // A failed save shows its message; the dialog stays and goes on.
    void failedSave()
    {
        RecordingPrompter prompter;
        // The document's path lies in a folder that does not exist, so every save fails.
        auto doc = ConfigDocument::fromBytes(makeConfig(ConfigRecipe{}),
                                             QStringLiteral("/nonexistent/folder/cfg_ch.xml"));
        Tf3_cfg_avjz d(*doc, prompter, {});
        QVERIFY(showActive(d));
        typeInto(d.table(), 0, Column::Desc, QStringLiteral("x"));
        d.table()->commitOpenEditor();
        QCOMPARE(prompter.entries.size(), 1);
        QVERIFY(prompter.entries[0].text.contains(QStringLiteral("/nonexistent/folder/cfg_ch.xml")));
        QVERIFY(d.isVisible());
        typeInto(d.table(), 0, Column::Desc, QStringLiteral("y"));
        d.table()->commitOpenEditor();
        QCOMPARE(prompter.entries.size(), 2);
        // The save failed, but the in-memory document keeps the last edit, and the dialog stays
        // usable for further edits.
        QCOMPARE(doc->select(QStringLiteral("/info/AVJZ/AV01")).attribute(QStringLiteral("desc")),
                 QStringLiteral("y"));

        Tf2_chanel channels(*doc, prompter, MatrixKind::Av, QStringLiteral("01"), ChannelDirection::In, 4);
        QVERIFY(showActive(channels));
        typeInto(channels.table(), 2, 1, QStringLiteral("停车场"));
        channels.table()->commitOpenEditor();
        QCOMPARE(prompter.entries.size(), 3);
        QVERIFY(channels.isVisible());
        // The channel name is also created in memory even though its save raised the third
        // message.
        QCOMPARE(doc->select(QStringLiteral("/info/AVJZ/AV01/AVin/P003")).text(), QStringLiteral("停车场"));
    }
};

QUELLIX_TEST_MAIN(TestMatrixDialogs)
#include "test_matrix_dialogs.moc"
