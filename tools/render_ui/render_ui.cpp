// Renders the login dialog, the main window, the schedule editor and the
// settings dialogs on an application directory to PNG files, offscreen:
// render_ui <application directory> <output folder>. In English where the
// directory's sys.ini asks for the English edition. Nothing is written to
// the application directory.
#include "app/U1_main.h"
#include "app/U3_psw.h"
#include "app/group_bar.h"
#include "config/app_error.h"
#include "config/clock.h"
#include "config/launcher.h"
#include "config/prompter.h"
#include "config/sys_ini.h"
#include "i18n/edition.h"
#include "look/console_style.h"
#include "render_activity.h"
#include "render_settings.h"
#include "schedule/U4_faauto_def.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <cstdio>
#include <optional>

namespace {

class PrintingPrompter : public Prompter
{
public:
    void message(const QString &text, const QString &caption, Icon) override
    {
        std::fprintf(stderr, "[%s] %s\n", qPrintable(caption), qPrintable(text));
    }
    bool confirm(const QString &text, const QString &caption) override
    {
        message(text, caption, Icon::Question);
        return false;
    }
};

class NoLauncher : public Launcher
{
public:
    bool startProgram(const QString &, const QStringList &, const QString &) override { return false; }
    bool restartSelf() override { return false; }
    bool openDocument(const QString &) override { return false; }
};

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

bool save(const QPixmap &pixmap, const QString &dir, const QString &name)
{
    const QString path = QDir(dir).filePath(name);
    if (!pixmap.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

QPixmap grabMenu(QMenu *menu)
{
    menu->popup(QPoint(0, 0));
    settle();
    const QPixmap shot = menu->grab();
    menu->hide();
    return shot;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: render_ui <application directory> <output folder>\n");
        return 2;
    }
    QString appDir = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + QLatin1Char('/');
    const QString out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);

    std::optional<i18n::EnglishTranslation> english;
    if (SysIni(appDir).englishEdition())
        english.emplace();
    look::applyConsoleLook(app);
    PrintingPrompter prompter;
    SystemClock clock;
    NoLauncher launcher;
    // As the console starts: the window's widgets are built after the login.
    TF1_main main(appDir, prompter, clock, launcher);
    try {
        main.prepareCreation();
    } catch (const AppError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }

    bool ok = true;
    {
        Tf3_psw login(main.document(), appDir, prompter);
        login.show();
        settle();
        ok &= save(login.grab(), out, QStringLiteral("login.png"));
        // An unknown name is refused before anything is written.
        login.userBox()->setEditText(QStringLiteral("Guest"));
        login.passwordEdit()->setText(QStringLiteral("secret"));
        login.RzButton1Click();
        settle();
        ok &= save(login.grab(), out, QStringLiteral("login_refused.png"));
    }

    main.buildWidgets();
    main.setSession({QStringLiteral("Administrator"), QString()});
    main.show();
    settle();
    ok &= save(main.grab(), out, QStringLiteral("main.png"));

    for (CollapsibleGroup *g : main.groupBar->groups())
        g->setExpanded(g->caption() == TF1_main::tr("单元控制"));
    settle();
    ok &= save(main.grab(), out, QStringLiteral("main_unit_control.png"));
    for (CollapsibleGroup *g : main.groupBar->groups())
        g->setExpanded(g->caption() == TF1_main::tr("分配器拼接")
                       || g->caption() == TF1_main::tr("VGA 信号"));
    settle();
    ok &= save(main.grab(), out, QStringLiteral("main_vga_distributor.png"));

    for (QMenu *menu : main.menuBar()->findChildren<QMenu *>(Qt::FindDirectChildrenOnly))
        ok &= save(grabMenu(menu), out, QStringLiteral("%1.png").arg(menu->objectName()));
    ok &= save(grabMenu(main.gridMenu), out, QStringLiteral("grid_menu.png"));
    ok &= save(grabMenu(main.findChild<QMenu *>(QStringLiteral("N4Menu"))), out,
               QStringLiteral("grid_sources_menu.png"));
    ok &= save(grabMenu(main.PopupMenu4), out, QStringLiteral("wall_panel_menu.png"));

    main.setSession({QStringLiteral("User"), QString()});
    main.applyRights();
    ok &= save(grabMenu(main.findChild<QMenu *>(QStringLiteral("menuSettings"))), out,
               QStringLiteral("menuSettings_User.png"));
    ok &= save(grabMenu(main.findChild<QMenu *>(QStringLiteral("menuFile"))), out,
               QStringLiteral("menuFile_User.png"));

    main.resize(1400, 900);
    settle();
    ok &= save(main.grab(), out, QStringLiteral("main_1400x900.png"));

    {
        QVector<TFA> scenes = main.sceneTable();
        TF4_faauto_def editor(main.document(), scenes, prompter, &main);
        editor.show();
        settle();
        ok &= save(editor.grab(), out, QStringLiteral("schedule_editor.png"));
        if (QTreeWidgetItem *first = editor.falist2->topLevelItem(0)) {
            editor.falist2->setCurrentItem(first, TF4_faauto_def::ColTime);
            editor.falist2->editItem(first, TF4_faauto_def::ColTime);
            settle();
            ok &= save(editor.grab(), out, QStringLiteral("schedule_editor_time.png"));
        }
    }
    main.resize(TF1_main::DesignWidth, TF1_main::DesignHeight);
    settle();
    ok &= renderSettings(main, prompter, out);
    ok &= renderActivity(prompter, out);

    for (const char *picture : {"logo.gif", "start.gif", "bk1.gif", "empty.gif"}) {
        QPixmap p(appDir + QLatin1String(picture));
        ok &= !p.isNull() && save(p, out, QLatin1String(picture) + QStringLiteral(".png"));
    }
    return ok ? 0 : 1;
}
