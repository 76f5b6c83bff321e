// The English edition: the console started as KVL_Mon_EN shows no Chinese
// text in its windows, menus and dialogs, and its gestures put the same
// bytes on the lines and into the file as the Chinese edition's.
#include "app/U3_psw.h"
#include "app/console_start.h"
#include "comm/u4_monitor.h"
#include "console_fixture.h"
#include "i18n/edition.h"
#include "schedule/U4_faauto_def.h"
#include "scenes/U4_fa_save.h"
#include "settings/settings_table.h"
#include "tools/wallsim/sim_window.h"
#include "tools/wallsim/wall_config.h"
#include "tools/wallsim/wall_session.h"
#include "wall/picture_grid.h"

#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

#include <optional>

using testsupport::TempAppDir;

namespace {

bool hasCjk(const QString &text)
{
    static const QRegularExpression cjk(QStringLiteral("[\\x{3000}-\\x{303f}\\x{3400}-\\x{9fff}"
                                                       "\\x{f900}-\\x{faff}\\x{ff00}-\\x{ffef}]"));
    return text.contains(cjk);
}

// Every text a widget tree shows or gives a screen reader, that has Chinese
// in it, with where it was found.
class ChineseFinder
{
public:
    void check(const QString &where, const QString &text)
    {
        if (hasCjk(text))
            found << where + QStringLiteral(": ") + text;
    }

    void walk(QWidget *root)
    {
        QList<QWidget *> widgets = root->findChildren<QWidget *>();
        widgets.prepend(root);
        for (QWidget *w : widgets)
            widget(w);
        for (QAction *a : root->findChildren<QAction *>())
            action(QStringLiteral("action ") + a->objectName(), a);
        accessible(QAccessible::queryAccessibleInterface(root), 0);
    }

    QStringList found;

private:
    void action(const QString &where, QAction *a)
    {
        check(where, a->text());
        check(where, a->toolTip());
        check(where, a->statusTip());
    }

    void widget(QWidget *w)
    {
        const QString id =
            QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
        check(id, w->windowTitle());
        check(id, w->toolTip());
        check(id, w->statusTip());
        check(id, w->accessibleName());
        check(id, w->accessibleDescription());
        if (auto *l = qobject_cast<QLabel *>(w))
            check(id, l->text());
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            check(id, b->text());
        if (auto *g = qobject_cast<QGroupBox *>(w))
            check(id, g->title());
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            check(id, e->text());
            check(id, e->placeholderText());
        }
        if (auto *c = qobject_cast<QComboBox *>(w))
            for (int i = 0; i < c->count(); ++i)
                check(id, c->itemText(i));
        if (auto *t = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < t->count(); ++i)
                check(id, t->tabText(i));
        if (auto *m = qobject_cast<QMenu *>(w))
            check(id, m->title());
        if (auto *p = qobject_cast<QPlainTextEdit *>(w))
            check(id, p->toPlainText());
        if (auto *t = qobject_cast<QTableWidget *>(w)) {
            for (int c = 0; c < t->columnCount(); ++c)
                if (QTableWidgetItem *h = t->horizontalHeaderItem(c))
                    check(id, h->text());
            for (int r = 0; r < t->rowCount(); ++r)
                for (int c = 0; c < t->columnCount(); ++c)
                    if (QTableWidgetItem *item = t->item(r, c))
                        check(id, item->text());
        }
        if (auto *t = qobject_cast<QTreeWidget *>(w)) {
            for (int c = 0; c < t->columnCount(); ++c)
                check(id, t->headerItem()->text(c));
            for (int i = 0; i < t->topLevelItemCount(); ++i)
                for (int c = 0; c < t->columnCount(); ++c)
                    check(id, t->topLevelItem(i)->text(c));
        }
        for (QAction *a : w->actions())
            action(id + QStringLiteral(" action"), a);
    }

    // The painted parts (the wall's cells) exist only for a screen reader.
    void accessible(QAccessibleInterface *item, int depth)
    {
        if (!item || depth > 12)
            return;
        check(QStringLiteral("accessible"), item->text(QAccessible::Name));
        check(QStringLiteral("accessible"), item->text(QAccessible::Description));
        for (int i = 0; i < item->childCount(); ++i)
            accessible(item->child(i), depth + 1);
    }
};

QApplication &application() { return *qobject_cast<QApplication *>(QCoreApplication::instance()); }

// The operators' own texts in ASCII, so that any Chinese found is the console's.
QByteArray asciiConfig()
{
    ConfigRecipe recipe;
    recipe.scenes = QStringLiteral(R"(<方案001 monitor="0" name="Morning" content="" begdate="1" )"
                                 R"(begtime="08:00:00" enable="True"/>)");
    QByteArray xml = makeConfig(recipe);
    xml.replace("测试单位", "Acme Control Room").replace("测试标题", "Video Wall");
    xml.replace("desc=\"屏组\"", "desc=\"Wall\"").replace("About=\"关于\"", "About=\"Acme\"");
    return xml;
}

// A modal dialog as the main window runs it, looked at instead of run: its
// texts, then the dialogs its buttons open.
int inspectDialog(QDialog &dialog, ChineseFinder &finder, QStringList &titles)
{
    dialog.show();
    QCoreApplication::processEvents();
    titles << dialog.windowTitle();
    finder.walk(&dialog);
    auto *table = dialog.findChild<SettingsTable *>();
    const QString name = dialog.objectName();
    if (table && table->rowCount() > 0) {
        table->setCurrentCell(0, 0);
        if (name == QLatin1String("f3_cfg_avjz") || name == QLatin1String("f3_cfg_RGBjz")
            || name == QLatin1String("f3_cfg_monitor")) {
            for (const char *button : {"RzButton1", "RzButton2"})
                if (auto *b = dialog.findChild<QPushButton *>(QLatin1String(button)))
                    b->click();
        }
        for (int c = 0; c < table->columnCount(); ++c)
            if (QPushButton *b = table->rowButton(0, c))
                b->click();
    }
    dialog.hide(); // as at the end of its modal loop
    return QDialog::Rejected;
}

// Runs `inside` on the dialog that the next modal loop opens.
void whenModal(QObject *context, std::function<void(QWidget *)> inside)
{
    QTimer::singleShot(0, context, [inside] {
        if (QWidget *modal = QApplication::activeModalWidget())
            inside(modal);
    });
}

// The gestures of an operator on the wall, with what each put on the lines.
QByteArray wireOfGestures(Console &c, QString &caption)
{
    QByteArray out;
    c.select(1, 0, 2, 0);
    c.window->avButtons->button(2)->click();
    c.drop(c.window->AVlist, 2);
    out += c.screens.read(33) + '|' + c.av.read(10) + '|';
    c.window->vgaButtons->button(10)->click();
    c.drop(c.window->VGAlist, 4);
    out += c.screens.read(33) + '|' + c.vga.read(10) + '|';
    caption = c.unit(2).caption;
    c.trigger("N8");
    out += c.screens.read(22) + '|';
    return out;
}

} // namespace

class TestEnglishEdition : public QObject
{
    Q_OBJECT
private slots:
    void noChineseOnAnyEnglishScreen();
    void sameBytesOnTheLinesInBothEditions();
    void parityIsStoredAsTheFileHasIt();
    void wallSimulatorInEnglish();
};

void TestEnglishEdition::noChineseOnAnyEnglishScreen()
{
    TempAppDir dir(true);
    dir.writeFile(QStringLiteral("cfg_ch.xml"), asciiConfig());
    for (const char *picture :
         {"logo.gif", "start.gif", "bk1.gif", "empty.gif", "help.html", "help_en.html"}) {
        QFile built(testsupport::builtAppDir() + QLatin1Char('/') + QLatin1String(picture));
        if (built.open(QIODevice::ReadOnly))
            dir.writeFile(QLatin1String(picture), built.readAll());
    }
    // Its own sys.ini asks for English: the English edition runs, it does not hand over.
    dir.writeFile(QStringLiteral("sys.ini"), "[LANGUAGE]\nLANGUAGE=EN\n");
    RecordingPrompter prompter;
    RecordingLauncher launcher;
    FixedClock clock;
    ChineseFinder finder;
    QStringList titles;
    int loginShown = 0;
    int mainShown = 0;

    ConsoleHooks hooks;
    hooks.loginShown = [&](Tf3_psw &login) {
        ++loginShown;
        titles << login.windowTitle();
        finder.walk(&login);
        login.userBox()->setEditText(QStringLiteral("Guest"));
        login.RzButton1Click();
        finder.walk(&login);
        login.userBox()->setCurrentIndex(0);
        login.passwordEdit()->setText(QStringLiteral("wrong"));
        login.RzButton1Click();
        QCOMPARE(login.errorLine()->text(), QStringLiteral("Wrong password!"));
        finder.walk(&login);
        login.passwordEdit()->setText(QStringLiteral("admin"));
        login.RzButton1Click();
    };
    hooks.mainShown = [&](TF1_main &w) {
        ++mainShown;
        titles << w.windowTitle();
        finder.walk(&w);

        // A range selected and a source dropped: the status bar and the cells.
        selectCells(*w.drawgrid1, 1, 0, 2, 0);
        w.avButtons->button(1)->click();
        w.AVlist->setCurrentItem(w.AVlist->topLevelItem(2));
        w.drawGrid1DragDrop(w.AVlist);
        finder.walk(&w);

        // The serial monitor and what it logged.
        QTest::keyClick(w.drawgrid1, Qt::Key_F8, Qt::ControlModifier);
        QVERIFY(w.serialMonitor());
        titles << w.serialMonitor()->windowTitle();
        finder.walk(w.serialMonitor());

        // The settings, the password and the about box, with the dialogs they open.
        w.setModalRunner([&](QDialog &d) { return inspectDialog(d, finder, titles); });
        for (const char *item : {"AV2", "RGB2", "N14", "N12", "N21", "N17"})
            w.findChild<QAction *>(QLatin1String(item))->trigger();

        // The schedule editor.
        whenModal(&w, [&](QWidget *editor) {
            titles << editor->windowTitle();
            finder.walk(editor);
            static_cast<QDialog *>(editor)->reject();
        });
        w.findChild<QAction *>(QStringLiteral("N19"))->trigger();

        // A scene designed and saved: its roaming window, the save dialog, the list.
        w.findChild<QAction *>(QStringLiteral("N35"))->trigger();
        selectCells(*w.drawgrid1, 0, 0, 0, 0);
        w.drawGrid1DragDrop(w.AVlist);
        finder.walk(&w);
        whenModal(&w, [&](QWidget *modal) {
            auto *save = qobject_cast<TF4_fa_save *>(modal);
            if (!save)
                return;
            titles << save->windowTitle();
            finder.walk(save);
            save->namedt->setText(QStringLiteral("Evening"));
            save->RzButton1->click();
        });
        w.findChild<QAction *>(QStringLiteral("N33"))->trigger();
        finder.walk(&w);

        // Help: the English manual is opened and the status bar says help.chm is missing.
        w.findChild<QAction *>(QStringLiteral("N18"))->trigger();
        QCOMPARE(launcher.opened, QStringList{dir.filePath(QStringLiteral("help_en.html"))});
        finder.walk(&w);
        w.close();
    };

    const int code = runConsole(application(), dir.path() + QLatin1Char('/'), launcher, prompter,
                                clock, hooks, Edition::English);
    QCOMPARE(code, 0);
    QVERIFY(launcher.started.isEmpty());
    QCOMPARE(loginShown, 1);
    QCOMPARE(mainShown, 1);
    for (const RecordingPrompter::Entry &e : prompter.entries) {
        finder.check(QStringLiteral("message"), e.text);
        finder.check(QStringLiteral("message caption"), e.caption);
    }
    // Every dialog was reached: login, main, monitor, 6 menu dialogs and the
    // ones they open, the schedule editor and the save dialog.
    QVERIFY2(titles.size() >= 14, qPrintable(titles.join(QLatin1String(", "))));
    QVERIFY2(finder.found.isEmpty(), qPrintable(finder.found.join(QLatin1Char('\n'))));
    QVERIFY2(dir.readFile(QStringLiteral("cfg_ch.xml")).contains("name=\"Evening\""),
             "the scene was saved");
}

void TestEnglishEdition::sameBytesOnTheLinesInBothEditions()
{
    QByteArray chinese;
    {
        Console c;
        QString caption;
        chinese = wireOfGestures(c, caption);
        QCOMPARE(caption, QStringLiteral("VGA矩阵 005 通道"));
        QVERIFY(c.prompter.entries.isEmpty());
    }
    i18n::EnglishTranslation english;
    QVERIFY(english.isLoaded());
    Console c;
    QString caption;
    QCOMPARE(wireOfGestures(c, caption), chinese);
    QCOMPARE(caption, QStringLiteral("VGA matrix input 005"));
    QVERIFY(c.prompter.entries.isEmpty());
    QCOMPARE(chinese.count('|'), 5);
    QCOMPARE(chinese.size(), 33 + 10 + 33 + 10 + 22 + 5);
}

// The English list shows "Odd"/"Even"; the file keeps the Chinese values
// whatever cell of the row the operator edits.
void TestEnglishEdition::parityIsStoredAsTheFileHasIt()
{
    i18n::EnglishTranslation english;
    Console c;
    const QByteArray before = c.dir.readFile(QStringLiteral("cfg_ch.xml"));
    QVERIFY(before.contains("parity=\"奇\""));
    QStringList shown;
    c.window->setModalRunner([&](QDialog &d) {
        auto *table = d.findChild<SettingsTable *>();
        shown << table->text(0, 7) << table->text(1, 7);
        table->setText(0, 1, QStringLiteral("Main AV"));
        emit table->edited(0, 1);
        return int(QDialog::Accepted);
    });
    c.trigger("AV2");
    QCOMPARE(shown, (QStringList{QStringLiteral("Odd"), QStringLiteral("Even")}));
    const QByteArray after = c.dir.readFile(QStringLiteral("cfg_ch.xml"));
    QVERIFY2(after.contains("desc=\"Main AV\""), after.constData());
    QVERIFY2(after.contains("parity=\"奇\"") && after.contains("parity=\"偶\""), after.constData());
    QVERIFY(!after.contains("Odd") && !after.contains("Even"));
}

void TestEnglishEdition::wallSimulatorInEnglish()
{
    TempAppDir dir(false);
    dir.writeFile(QStringLiteral("cfg_ch.xml"), asciiConfig());
    i18n::EnglishTranslation english;
    wallsim::WallSession session(wallsim::loadWallConfig(dir.path()));
    wallsim::SimWindow window(session);
    window.show();
    ChineseFinder finder;
    finder.walk(&window);
    QCOMPARE(window.windowTitle(), QStringLiteral("Video Wall Simulator"));
    QVERIFY2(finder.found.isEmpty(), qPrintable(finder.found.join(QLatin1Char('\n'))));
}

QUELLIX_TEST_MAIN(TestEnglishEdition)
#include "test_english_edition.moc"
