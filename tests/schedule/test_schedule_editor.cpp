// The schedule editor on a real document: what it lists, what each edit
// writes and saves, the delete question, and the main window's refresh of
// its scene list and of the scheduler when the editor closes.

#include "app/U1_main.h"
#include "app/source_list.h"
#include "config/config_document.h"
#include "fake_clock.h"
#include "recording_prompter.h"
#include "schedule/U4_faauto_def.h"
#include "schedule/u0_fa_thread.h"
#include "test_support.h"
#include "tests/app/app_fixture.h"
#include "tests/app/recording_launcher.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTimeEdit>
#include <QtTest/QtTest>

namespace {

// Three scenes: 001 has enable="0", 002 has enable="True" and one window child, and 003 has
// enable="False". The list shows each monitor plus one as the group (monitor 0 gives "1"), and
// only "True" shows as on.
const QString Scenes = QStringLiteral(
    R"(<方案001 monitor="0" name="新场景" content="" begdate="1" begtime="00:00:00" enable="0"/>)"
    R"(<方案002 monitor="1" name="大厅" content="内容" begdate="7" begtime="10:30:00" enable="True">)"
    R"(<W001 x1="0" y1="0" x2="80" y2="40" source="1" matrix_in="3" ismy="0" multi="1"/></方案002>)"
    R"(<方案003 monitor="0" name="夜间" content="" begdate="3" begtime="22:00:00" enable="False"/>)");

using Col = TF4_faauto_def;

// Builds a row from number, group, name, day and time, then "on" or "off" from the enabled check
// box. The hidden content and delete columns are left out. Scene 002 gives "002 2 大厅 7 10:30:00
// on".
QString rowText(const QTreeWidgetItem *item)
{
    QStringList cells;
    for (int c : {Col::ColNumber, Col::ColGroup, Col::ColName, Col::ColDay, Col::ColTime})
        cells << item->text(c);
    cells << (item->checkState(Col::ColEnabled) == Qt::Checked ? "on" : "off");
    return cells.join(' ');
}

// Writes a config holding the given scenes into a temporary directory and loads it. It fills the
// scene table from that document, then opens the editor over the document, the table and the
// recording prompter. The dialog is declared last, so it is destroyed before the objects it was
// given.
struct Rig
{
    explicit Rig(const QString &scenes = Scenes)
    {
        ConfigRecipe cfg;
        cfg.scenes = scenes;
        dir.writeFile(QStringLiteral("cfg_ch.xml"), makeConfig(cfg));
        doc = ConfigDocument::load(dir.filePath(QStringLiteral("cfg_ch.xml")));
        reloadSceneTable(table, *doc);
        dialog = std::make_unique<TF4_faauto_def>(*doc, table, prompter);
        dialog->show();
    }

    QTreeWidgetItem *row(const QString &number) const
    {
        // Matches the number column exactly. It returns null when the row is gone, which the
        // delete tests rely on.
        const auto found = dialog->falist2->findItems(number, Qt::MatchExactly, Col::ColNumber);
        return found.isEmpty() ? nullptr : found.first();
    }
    QStringList rows() const
    {
        QStringList out;
        for (int i = 0; i < dialog->falist2->topLevelItemCount(); ++i)
            out << rowText(dialog->falist2->topLevelItem(i));
        return out;
    }
    QString onDisk(const QString &scene, const char *attribute) const
    {
        // Reloads the file rather than reading the open document, so it sees only what the editor
        // has saved.
        const auto saved = ConfigDocument::load(dir.filePath(QStringLiteral("cfg_ch.xml")));
        return saved->select("/info/预设方案/方案" + scene).attribute(QLatin1String(attribute));
    }
    // Opens the editor of a cell as a click would.
    QWidget *openEditor(const QString &number, int column)
    {
        QTreeWidgetItem *item = row(number);
        dialog->falist2->setCurrentItem(item, column);
        dialog->falist2->editItem(item, column);
        // The index widget is the open cell editor. It is null for columns that open none, such as
        // the name column.
        return dialog->falist2->indexWidget(dialog->falist2->currentIndex());
    }

    testsupport::TempAppDir dir{false};
    std::unique_ptr<ConfigDocument> doc;
    // Passed to the editor, which updates it; the tests read fa_day and fa_enable here to see
    // those updates.
    QVector<TFA> table;
    RecordingPrompter prompter;
    std::unique_ptr<TF4_faauto_def> dialog;
};

} // namespace

class TestScheduleEditor : public QObject
{
    Q_OBJECT
private slots:
    void listsEveryScene();
    void choosingADayWritesIt();
    void timeLeftInItsEditorIsWrittenAtClose();
    void toggleWritesTrueOrFalse();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void sceneGoneBehindTheEditorIsNotWritten();
    void mainWindowRefreshesWhenTheEditorCloses();
};

void TestScheduleEditor::listsEveryScene()
{
    Rig rig;
    QCOMPARE(rig.dialog->windowTitle(), QStringLiteral("第 1 组屏"));
    QCOMPARE(rig.dialog->size(), QSize(680, 370));
    QCOMPARE(rig.rows(), (QStringList{"001 1 新场景 1 00:00:00 off", "002 2 大厅 7 10:30:00 on",
                                      "003 1 夜间 3 22:00:00 off"}));
    QStringList captions;
    for (int c = 0; c < rig.dialog->falist2->columnCount(); ++c)
        captions << rig.dialog->falist2->headerItem()->text(c);
    // Compared exactly, so the trailing space in the third caption must stay.
    QCOMPARE(captions, (QStringList{"定时场景号", "屏组号", "场景说明 ", "起动日期", "起动时间",
                                    "删除场景", "是否启用", "方案内容"}));
    // The content column is hidden but still carries the scene's content text.
    QVERIFY(rig.dialog->falist2->isColumnHidden(Col::ColContent));
    QCOMPARE(rig.row("002")->text(Col::ColContent), QStringLiteral("内容"));
    auto *remove = qobject_cast<QPushButton *>(
        rig.dialog->falist2->itemWidget(rig.row("002"), Col::ColDelete));
    QVERIFY(remove);
    // The row's delete button must expose its caption as its accessible name.
    QCOMPARE(remove->accessibleName(), remove->text());
    QCOMPARE(rig.dialog->RzButton3->text(), QStringLiteral("场景删除"));
    QCOMPARE(rig.dialog->RzButton4->text(), QStringLiteral("关闭"));
    QCOMPARE(rig.dialog->findChild<QAction *>(QStringLiteral("autoN2"))->text(),
             QStringLiteral("删除方案"));

    // Only the day and the time open an editor.
    QVERIFY(!rig.openEditor(QStringLiteral("001"), Col::ColName));
    QVERIFY(qobject_cast<QTimeEdit *>(rig.openEditor(QStringLiteral("001"), Col::ColTime)));
}

void TestScheduleEditor::choosingADayWritesIt()
{
    Rig rig;
    auto *box = qobject_cast<QComboBox *>(rig.openEditor(QStringLiteral("001"), Col::ColDay));
    QVERIFY(box);
    QStringList offered;
    for (int i = 0; i < box->count(); ++i)
        offered << box->itemText(i);
    QCOMPARE(offered, (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
    QVERIFY(!box->isEditable());
    // On a non-editable combo box, End selects the last entry, "7", as a user choice would.
    QTest::keyClick(box, Qt::Key_End); // "7", chosen as from the list
    // Written and saved at once.
    QCOMPARE(rig.onDisk("001", "begdate"), QStringLiteral("7"));
    // The table may be updated a turn of the event loop later, so this polls, while the disk check
    // above does not.
    QTRY_COMPARE(rig.table.at(0).fa_day, 7);
    QCOMPARE(rig.row("001")->text(Col::ColDay), QStringLiteral("7"));
    QVERIFY(rig.prompter.entries.isEmpty());
}

void TestScheduleEditor::timeLeftInItsEditorIsWrittenAtClose()
{
    Rig rig;
    auto *edit = qobject_cast<QTimeEdit *>(rig.openEditor(QStringLiteral("003"), Col::ColTime));
    QVERIFY(edit);
    // Setting the time does not commit it. The file keeps 22:00:00 until the close button ends the
    // edit and saves it as hh:mm:ss.
    edit->setTime(QTime(6, 45, 10));
    QCOMPARE(rig.onDisk("003", "begtime"), QStringLiteral("22:00:00"));
    rig.dialog->RzButton4->click();
    QVERIFY(!rig.dialog->isVisible());
    QCOMPARE(rig.onDisk("003", "begtime"), QStringLiteral("06:45:10"));
}

void TestScheduleEditor::toggleWritesTrueOrFalse()
{
    Rig rig;
    // Scene 001 was stored as "0" but is written back as "True". The enabled flag is always
    // written as "True" or "False".
    rig.row("001")->setCheckState(Col::ColEnabled, Qt::Checked);
    QCOMPARE(rig.onDisk("001", "enable"), QStringLiteral("True"));
    QTRY_VERIFY(rig.table.at(0).fa_enable);
    rig.row("002")->setCheckState(Col::ColEnabled, Qt::Unchecked);
    QCOMPARE(rig.onDisk("002", "enable"), QStringLiteral("False"));
    // The list is refilled after the edit, so this polls until the row shows off.
    QTRY_COMPARE(rig.rows().at(1), QStringLiteral("002 2 大厅 7 10:30:00 off"));
    QCOMPARE(rig.rows().at(0), QStringLiteral("001 1 新场景 1 00:00:00 on"));
    // The row edited stays the focused one after the refill.
    QCOMPARE(rig.dialog->falist2->currentItem()->text(Col::ColNumber), QStringLiteral("002"));
}

void TestScheduleEditor::deleteAsksFirst_data()
{
    QTest::addColumn<QString>("via");
    QTest::addColumn<bool>("answer");
    // Three ways of deleting, each answered OK and Cancel, give six rows.
    for (const char *via : {"场景删除", "删除方案", "row button"}) {
        QTest::addRow("%s, OK", via) << QString::fromUtf8(via) << true;
        QTest::addRow("%s, Cancel", via) << QString::fromUtf8(via) << false;
    }
}

void TestScheduleEditor::deleteAsksFirst()
{
    QFETCH(QString, via);
    QFETCH(bool, answer);
    Rig rig;
    // A byte snapshot, so a cancelled delete can be shown to leave the file untouched.
    const QByteArray before = rig.dir.readFile(QStringLiteral("cfg_ch.xml"));
    rig.prompter.answers = {answer};
    rig.dialog->falist2->setCurrentItem(rig.row("003"));
    if (via == QStringLiteral("场景删除")) {
        rig.dialog->RzButton3->click();
    } else if (via == QStringLiteral("删除方案")) {
        rig.dialog->findChild<QAction *>(QStringLiteral("autoN2"))->trigger();
    } else {
        // Moves the selection to 001 to show that the row button deletes its own row, 003, not the
        // current one.
        rig.dialog->falist2->setCurrentItem(rig.row("001"));
        qobject_cast<QPushButton *>(rig.dialog->falist2->itemWidget(rig.row("003"), Col::ColDelete))
            ->click();
        // The row button's question can arrive later than the click, so this waits for it.
        QTRY_COMPARE(rig.prompter.entries.size(), 1);
    }
    QCOMPARE(rig.prompter.entries.size(), 1);
    QCOMPARE(rig.prompter.entries[0].text, QStringLiteral("您要删除方案003吗？"));
    QCOMPARE(rig.prompter.entries[0].caption, QStringLiteral("幕墙控制系统"));
    QVERIFY(rig.prompter.entries[0].question);
    if (answer) {
        QCOMPARE(rig.rows().size(), 2);
        QVERIFY(!rig.row("003"));
        QCOMPARE(rig.table.size(), 2);
        QVERIFY(!rig.dir.readFile(QStringLiteral("cfg_ch.xml")).contains("方案003"));
    } else {
        QCOMPARE(rig.rows().size(), 3);
        QCOMPARE(rig.dir.readFile(QStringLiteral("cfg_ch.xml")), before);
    }
    // Scene 002 keeps its windows either way.
    QCOMPARE(rig.doc->select(QStringLiteral("/info/预设方案/方案002")).childCount(), 1);
}

void TestScheduleEditor::sceneGoneBehindTheEditorIsNotWritten()
{
    Rig rig;
    ConfigNode root = rig.doc->select(QStringLiteral("/info/预设方案"));
    // Removes the scene from the document in memory only. The file on disk still has it.
    root.removeChild(root.child(QStringLiteral("方案002")));
    // Editing a scene missing from the document drops its row and neither saves nor asks anything.
    rig.row("002")->setCheckState(Col::ColEnabled, Qt::Unchecked);
    QTRY_COMPARE(rig.rows().size(), 2);
    QVERIFY(!rig.row("002"));
    QVERIFY(rig.dir.readFile(QStringLiteral("cfg_ch.xml")).contains("方案002")); // not saved
    QVERIFY(rig.prompter.entries.isEmpty());

    // An empty table: delete asks nothing.
    Rig empty(QString{});
    empty.dialog->RzButton3->click();
    QVERIFY(empty.prompter.entries.isEmpty());
}

void TestScheduleEditor::mainWindowRefreshesWhenTheEditorCloses()
{
    testsupport::TempAppDir dir;
    ConfigRecipe cfg;
    cfg.scenes = Scenes;
    dir.writeFile(QStringLiteral("cfg_ch.xml"), makeConfig(cfg));
    RecordingPrompter prompter;
    RecordingLauncher launcher;
    FakeClock clock(QDateTime(QDate(2026, 12, 16), QTime(9, 0))); // a Wednesday
    // The clock starts at 09:00, before any scene's start time, so the scheduler begins with
    // nothing due.
    TF1_main window(dir.path() + QLatin1Char('/'), prompter, clock, launcher);
    window.FormCreate();
    QVERIFY(window.scheduler());
    QVERIFY(window.scheduler()->nothing_due()); // 003 is not enabled
    QCOMPARE(window.falist->topLevelItemCount(), 3);

    prompter.answers = {true};
    bool driven = false;
    // Triggering N19 blocks in the editor's modal loop, so a zero timer runs this lambda inside
    // that loop. A failing check returns only from the lambda, which leaves driven false for the
    // check after trigger returns.
    QTimer::singleShot(0, &window, [&] {
        auto *editor = qobject_cast<TF4_faauto_def *>(QApplication::activeModalWidget());
        QVERIFY(editor);
        QCOMPARE(editor->windowTitle(), QStringLiteral("第 1 组屏"));
        auto row = [&](const char *n) {
            // Searches column 0 by exact number.
            return editor->falist2->findItems(QLatin1String(n), Qt::MatchExactly, 0).first();
        };
        editor->falist2->setCurrentItem(row("001"));
        editor->RzButton3->click();
        // Enabling 003 in the editor is what later makes it the scheduler's next scene.
        row("003")->setCheckState(Col::ColEnabled, Qt::Checked);
        // Not seen by the scheduler while the editor is open.
        QVERIFY(window.scheduler()->nothing_due());
        QCOMPARE(window.falist->topLevelItemCount(), 3);
        editor->RzButton4->click();
        driven = true;
    });
    window.findChild<QAction *>(QStringLiteral("N19"))->trigger();
    QVERIFY(driven);
    QCOMPARE(prompter.texts(), QStringList{"您要删除方案001吗？"});
    // Only after the editor closes does the main list drop 001 and show its rows as number_name.
    QCOMPARE(window.falist->topLevelItemCount(), 2);
    QCOMPARE(window.falist->topLevelItem(0)->text(0), QStringLiteral("002_大厅"));
    // 003 was enabled in the editor and starts at 22:00, so it is the next scene once the
    // scheduler is rebuilt on close.
    QCOMPARE(window.scheduler()->next_fa_name(), QStringLiteral("方案003"));
    QCOMPARE(window.scheduler()->next_fa_time(), QTime(22, 0));
}

QUELLIX_TEST_MAIN(TestScheduleEditor)
#include "test_schedule_editor.moc"
