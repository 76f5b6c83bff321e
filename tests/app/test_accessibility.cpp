// What a screen reader gets from the console's windows: every window's
// accessibility tree walked for names, the labels read by their text as it
// changes, and the pop-up menus found from the application's root while
// they are open.
#include "accessibility_check.h"
#include "app/U1_main.h"
#include "app/U3_psw.h"
#include "app/wall_panel.h"
#include "app_fixture.h"
#include "comm/u4_monitor.h"
#include "config/clock.h"
#include "recording_launcher.h"
#include "recording_prompter.h"
#include "scenes/roaming_windows.h"
#include "schedule/U4_faauto_def.h"
#include "test_support.h"
#include "tools/wallsim/sim_window.h"
#include "tools/wallsim/wall_session.h"
#include "wall/picture_grid.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>

using testsupport::findFromRoot;
using testsupport::TempAppDir;

namespace {

class FixedClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime(QDate(2024, 3, 7), QTime(9, 30)); }
};

struct Console
{
    explicit Console(const ConfigRecipe &cfg = ConfigRecipe{}) : dir(false)
    {
        dir.writeFile(QStringLiteral("cfg_ch.xml"), makeConfig(cfg));
        window = std::make_unique<TF1_main>(dir.path() + QLatin1Char('/'), prompter, clock, launcher);
        window->FormCreate();
        window->setSession({QStringLiteral("Administrator"), QString()});
        window->show();
    }

    TempAppDir dir;
    RecordingPrompter prompter;
    RecordingLauncher launcher;
    FixedClock clock;
    std::unique_ptr<TF1_main> window;
};

QString nameOf(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
}

// A right click as the window system delivers it: a context-menu event.
void contextMenuAt(QWidget *target, const QPoint &pos)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, target->mapToGlobal(pos));
    QApplication::sendEvent(target, &event);
}

// The open pop-up and the names of its items as found from the root.
QStringList reachableItems(QMenu *menu)
{
    QStringList names;
    for (QAction *action : menu->actions())
        if (!action->isSeparator())
            if (QAccessibleInterface *item = findFromRoot(action))
                names << item->text(QAccessible::Name);
    return names;
}

// Triggers `action`, whose dialog runs modally over `window`, and looks at
// the dialog while it is open: its title, and the faults the accessibility
// check finds in it (none seen when no dialog opened).
QStringList faultsOfModalDialog(QWidget *window, QAction *action, QString *title)
{
    QStringList faults;
    QTimer::singleShot(0, window, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || dialog == window)
            return;
        *title = dialog->windowTitle();
        faults = testsupport::accessibilityFaults(dialog);
        dialog->close();
    });
    action->trigger();
    return faults;
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT
private slots:
    void mainWindowIsNamedByWhatItShows();
    void loginDialogReadsItsMessage();
    void popupMenusAreReachableWhileOpen();
    void monitorAndItsMenu();
    void scheduleEditorAndItsMenu();
    void roamingWindowAndSceneSaveDialog();
    void settingsDialogs_data();
    void settingsDialogs();
    void wallSimulatorWindow();
};

void TestAccessibility::mainWindowIsNamedByWhatItShows()
{
    Console c;
    TF1_main &w = *c.window;
    QUELLIX_VERIFY_ACCESSIBLE(&w);

    // The title and the status panels read as they show, also after a change.
    QCOMPARE(nameOf(w.flowlabel1), QStringLiteral("测试单位"));
    QCOMPARE(nameOf(w.findChild<QLabel *>(QStringLiteral("StatusPanel0"))),
             QStringLiteral("测试单位"));
    QTest::mouseClick(w.drawgrid1->panelParent(), Qt::LeftButton, {},
                      w.drawgrid1->cellRect(1, 0).center());
    QCOMPARE(nameOf(w.findChild<QLabel *>(QStringLiteral("StatusPanel3"))),
             QStringLiteral("范围：第 1 行第 2 列 -- 第 1 行第 2 列"));
    w.setStatusText(2, QStringLiteral("屏幕:COM1打开"));
    QCOMPARE(nameOf(w.findChild<QLabel *>(QStringLiteral("StatusPanel2"))),
             QStringLiteral("屏幕:COM1打开"));
    // The lists say what they hold, not their component names.
    for (const char *list : {"AVlist", "VGAlist", "falist"}) {
        const QString name = nameOf(w.findChild<QWidget *>(QLatin1String(list)));
        QVERIFY2(!name.isEmpty() && name != QLatin1String(list), list);
    }
    QUELLIX_VERIFY_ACCESSIBLE(&w);
}

void TestAccessibility::loginDialogReadsItsMessage()
{
    Console c;
    Tf3_psw login(c.window->document(), c.dir.path() + QLatin1Char('/'), c.prompter);
    login.show();
    QUELLIX_VERIFY_ACCESSIBLE(&login);
    login.userBox()->setEditText(QStringLiteral("Guest"));
    login.RzButton1Click();
    QCOMPARE(nameOf(login.errorLine()), QStringLiteral("用户名不存在!"));
    login.userBox()->setEditText(QStringLiteral("User"));
    login.passwordEdit()->setText(QStringLiteral("wrong"));
    login.RzButton1Click();
    QCOMPARE(nameOf(login.errorLine()), QStringLiteral("密码错误!"));
    QUELLIX_VERIFY_ACCESSIBLE(&login);
}

void TestAccessibility::popupMenusAreReachableWhileOpen()
{
    Console c;
    TF1_main &w = *c.window;
    QVERIFY(!findFromRoot(w.gridMenu));

    contextMenuAt(w.drawgrid1->viewport(), w.drawgrid1->cellRect(0, 0).center());
    QTRY_VERIFY(w.gridMenu->isVisible());
    QAccessibleInterface *menu = findFromRoot(w.gridMenu);
    QVERIFY(menu);
    QCOMPARE(menu->role(), QAccessible::PopupMenu);
    QCOMPARE(reachableItems(w.gridMenu),
             (QStringList{"信源", "拼接", "分解", "VGA自动调整"}));
    QVERIFY(testsupport::accessibilityFaults(menu).isEmpty());

    // The source submenu hangs under its item, once.
    auto *sources = w.findChild<QMenu *>(QStringLiteral("N4Menu"));
    sources->popup(w.gridMenu->geometry().topRight());
    QTRY_VERIFY(sources->isVisible());
    QCOMPARE(reachableItems(sources).size(), 10);
    QAccessibleInterface *sourceItem = findFromRoot(sources->menuAction());
    QVERIFY(sourceItem);
    QCOMPARE(sourceItem->child(0), findFromRoot(sources));
    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(qApp);
    for (int i = 0; i < root->childCount(); ++i)
        QVERIFY(root->child(i)->object() != sources);
    sources->hide();
    w.gridMenu->hide();
    QTRY_VERIFY(!findFromRoot(w.gridMenu));

    // The wall panel's menu, from a right click beside the grid.
    contextMenuAt(w.wallPanel, QPoint(20, 20));
    QTRY_VERIFY(w.PopupMenu4->isVisible());
    QVERIFY(findFromRoot(w.PopupMenu4));
    QCOMPARE(reachableItems(w.PopupMenu4),
             (QStringList{"删除所有操作", "进入场景设计", "取消场景设计", "保存场景设计"}));
    w.PopupMenu4->hide();
}

void TestAccessibility::monitorAndItsMenu()
{
    Console c;
    QTest::keyClick(c.window->drawgrid1, Qt::Key_F8, Qt::ControlModifier);
    Tf4_monitor *monitor = c.window->serialMonitor();
    QVERIFY(monitor);
    QUELLIX_VERIFY_ACCESSIBLE(monitor);

    // Its menu runs modally: look while it is open, then close it.
    QStringList items;
    QTimer::singleShot(0, monitor, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        items = reachableItems(menu);
        menu->close();
    });
    QWidget *text = monitor->textArea()->viewport();
    contextMenuAt(text, text->rect().center());
    QCOMPARE(items, (QStringList{"清除", "复制"}));
}

void TestAccessibility::scheduleEditorAndItsMenu()
{
    ConfigRecipe cfg;
    cfg.scenes = QStringLiteral(R"(<方案001 monitor="0" name="日间" content="" begdate="1" )"
                                R"(begtime="08:00:00" enable="True"/>)");
    Console c(cfg);
    // The editor runs modally from "查看所有场景": look while it is open.
    bool opened = false;
    QStringList faults, items;
    QTimer::singleShot(0, c.window.get(), [&] {
        auto *editor = c.window->findChild<TF4_faauto_def *>();
        if (!editor)
            return;
        opened = true;
        faults = testsupport::accessibilityFaults(editor);
        contextMenuAt(editor->falist2->viewport(), QPoint(10, 10));
        items = reachableItems(editor->autopop);
        editor->autopop->hide();
        editor->reject();
    });
    c.window->findChild<QAction *>(QStringLiteral("N19"))->trigger();
    QVERIFY(opened);
    for (const QString &fault : faults)
        qWarning("%s", qPrintable(fault));
    QVERIFY(faults.isEmpty());
    QCOMPARE(items, QStringList{"删除方案"});
}

void TestAccessibility::roamingWindowAndSceneSaveDialog()
{
    Console c;
    TF1_main &w = *c.window;
    RoamingRecord record;
    record.name = QStringLiteral("W012");
    record.x2 = 176;
    record.y2 = 99;
    TTransPnl *panel = w.roamingWindows().makePanel(record);
    QCOMPARE(nameOf(panel), QStringLiteral("12")); // its caption, not W012
    QUELLIX_VERIFY_ACCESSIBLE(&w);

    // Its menu, from a right click on it.
    RoamingWindows &roaming = w.roamingWindows();
    contextMenuAt(panel, QPoint(20, 20));
    QTRY_VERIFY(roaming.PopupMenu3->isVisible());
    QCOMPARE(reachableItems(roaming.PopupMenu3), QStringList{"删除该设计操作"});
    roaming.PopupMenu3->hide();

    // "保存场景设计" runs its dialog modally: look while it is open.
    QString title;
    const QStringList faults =
        faultsOfModalDialog(c.window.get(), w.findChild<QAction *>(QStringLiteral("N33")), &title);
    QCOMPARE(title, QStringLiteral("场景保存"));
    for (const QString &fault : faults)
        qWarning("%s", qPrintable(fault));
    QVERIFY(faults.isEmpty());
}

void TestAccessibility::settingsDialogs_data()
{
    QTest::addColumn<QString>("menuItem");
    for (const char *item : {"AV2", "RGB2", "N14", "N12", "N21", "N17"})
        QTest::newRow(item) << QString::fromLatin1(item);
}

void TestAccessibility::settingsDialogs()
{
    QFETCH(QString, menuItem);
    Console c;
    // Each dialog runs modally from its menu item: look while it is open.
    QString title;
    const QStringList faults =
        faultsOfModalDialog(c.window.get(), c.window->findChild<QAction *>(menuItem), &title);
    QVERIFY(!title.isEmpty());
    for (const QString &fault : faults)
        qWarning("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(), qPrintable(title));
}

void TestAccessibility::wallSimulatorWindow()
{
    TempAppDir dir(false);
    dir.writeFile(QStringLiteral("cfg_ch.xml"), makeConfig(ConfigRecipe{}));
    wallsim::WallSession session(wallsim::loadWallConfig(dir.path()));
    wallsim::SimWindow window(session);
    window.show();
    QUELLIX_VERIFY_ACCESSIBLE(&window);
}

QUELLIX_TEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
