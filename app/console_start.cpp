#include "app/console_start.h"

#include "app/U1_main.h"
#include "app/U3_psw.h"
#include "config/config_document.h"
#include "config/launcher.h"
#include "config/prompter.h"
#include "config/sys_ini.h"
#include "i18n/edition.h"
#include "look/console_style.h"

#include <QApplication>

#include <future>
#include <memory>
#include <optional>

int runConsole(QApplication &app, const QString &appDir, Launcher &launcher,
               Prompter &prompter, Clock &clock, const ConsoleHooks &hooks, Edition edition)
{
    std::optional<i18n::EnglishTranslation> english;
    if (edition == Edition::English) {
        english.emplace();
    } else if (SysIni(appDir).englishEdition()) {
        // Whether it starts is not this edition's concern: it ends either way.
        launcher.startProgram(appDir + QStringLiteral("KVL_Mon_EN"), {}, appDir);
        return 0;
    }

    // The login's picture is decoded, and the configuration read, on workers
    // while the GUI thread sets up the look and the wall grid (the grid's
    // font starts the font system, which the login dialog needs anyway).
    std::future<QImage> loginPicture =
        std::async(std::launch::async, [appDir] { return Tf3_psw::loadBackground(appDir); });
    look::applyConsoleLook(app);

    // Everything creation tells the operator comes before the login; the
    // main window's widgets are built only once somebody has logged in.
    TF1_main main(appDir, prompter, clock, launcher);
    // Built while the configuration is still being read; shown only once
    // creation has told everything it had to.
    auto login = std::make_unique<Tf3_psw>(loginPicture.get(), prompter);
    try {
        main.prepareCreation();
    } catch (const ConfigLoadError &e) {
        prompter.error(e.text());
        return 1;
    } catch (const AppError &e) {
        prompter.error(QObject::tr("配置文件 %1 无法使用：\n%2")
                           .arg(appDir + QStringLiteral("cfg_ch.xml"), e.text()));
        return 1;
    }

    login->setDocument(main.document());
    QObject::connect(login.get(), &Tf3_psw::loginTried, &main, &TF1_main::recordLogin);
    if (hooks.loginShown)
        QObject::connect(login.get(), &Tf3_psw::shown, login.get(),
                         [&] { hooks.loginShown(*login); }, Qt::QueuedConnection);
    if (login->exec() != QDialog::Accepted)
        return 0;
    const LoginSession session = login->session();
    login.reset();
    main.buildWidgets();
    // Remote requests are served from here on, to the whole window.
    main.setSession(session);

    if (hooks.mainShown)
        QObject::connect(&main, &TF1_main::shown, &main, [&] { hooks.mainShown(main); },
                         Qt::QueuedConnection);
    main.show();
    return app.exec();
}
