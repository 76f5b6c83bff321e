// The settings and help menus of the main window: each slot hands the
// document, the model and the seams to the settings subsystem.
#include "app/U1_main.h"

#include "config/app_error.h"
#include "config/prompter.h"
#include "settings/settings_menu.h"

#include <QAction>

namespace {

// Built fresh in each slot, from the window's current document, model, prompter, launcher and
// application directory.
SettingsContext contextOf(TF1_main &w, const ModalRunner &runModal)
{
    return {w.document(), w.model(), w.prompter(), w.launcher(), w.appDir(), runModal};
}

} // namespace

// The actions are found by the object names given in buildMenus, so buildMenus must run first.
void TF1_main::connectSettings()
{
    auto onAction = [this](const char *name, void (TF1_main::*slot)()) {
        connect(findChild<QAction *>(QLatin1String(name)), &QAction::triggered, this, slot);
    };
    onAction("AV2", &TF1_main::AV2Click);
    onAction("RGB2", &TF1_main::RGB2Click);
    onAction("N14", &TF1_main::N14Click);
    onAction("N12", &TF1_main::N12Click);
    onAction("N21", &TF1_main::N21Click);
    onAction("N17", &TF1_main::N17Click);
    onAction("N18", &TF1_main::N18Click);
    onAction("NActivityLog", &TF1_main::activityLogClick);
}

void TF1_main::AV2Click()
{
    // Wrapped in recordSettings, so the log says "saved" only when cfg_ch.xml's content changed.
    // applySysValues runs only when runMatrixSettings reports true.
    recordSettings(tr("AV  矩阵设置"), [this] {
        SettingsContext context = contextOf(*this, m_runModal);
        if (runMatrixSettings(context, MatrixKind::Av, this))
            applySysValues();
    });
}

void TF1_main::RGB2Click()
{
    recordSettings(tr("VGA 矩阵设置"), [this] {
        SettingsContext context = contextOf(*this, m_runModal);
        if (runMatrixSettings(context, MatrixKind::Vga, this))
            applySysValues();
    });
}

void TF1_main::N14Click()
{
    recordSettings(tr("屏幕设置"), [this] {
        SettingsContext context = contextOf(*this, m_runModal);
        // The screen settings also receive the serial channels.
        runScreenSettings(context, *m_channels, this);
    });
}

void TF1_main::N12Click()
{
    recordSettings(tr("系统设置"), [this] {
        SettingsContext context = contextOf(*this, m_runModal);
        runSystemSettings(context, this);
    });
}

void TF1_main::N21Click()
{
    recordSettings(tr("密码设置"), [this] {
        SettingsContext context = contextOf(*this, m_runModal);
        // The session's password is replaced by whatever runPasswordChange returns.
        m_session.password =
            runPasswordChange(context, m_session.userName, m_session.password, this);
    });
}

// The About box is not wrapped in recordSettings, so it leaves no log entry.
void TF1_main::N17Click()
{
    SettingsContext context = contextOf(*this, m_runModal);
    runAbout(context, this);
}

void TF1_main::N18Click()
{
    // Only a non-empty returned text reaches the last status panel.
    const QString text = openHelp(m_appDir, m_launcher);
    if (!text.isEmpty())
        setStatusText(3, text);
}
