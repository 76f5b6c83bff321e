/*
 * Runs the dialogs behind the settings menu commands on a SettingsContext. Each dialog is shown
 * through context.runModal, so tests can drive it, and a dialog that reports a change is followed
 * by the restart offer. Matrix settings also reload the runtime model from the document
 * afterwards. The password command returns the password to keep, and openHelp returns status-bar
 * text instead of prompting.
 */
#include "settings/settings_menu.h"

#include "comm/protocol_driver.h"
#include "config/app_error.h"
#include "config/launcher.h"
#include "config/prompter.h"
#include "settings/U3_about.h"
#include "settings/U3_cfg_monitor.h"
#include "settings/U3_cfg_RGBjz.h"
#include "settings/U3_cfg_avjz.h"
#include "settings/matrix_settings.h"
#include "settings/settings_common.h"
#include "settings/system_settings.h"
#include "settings/u1_pswd.h"
#include "settings/u3_sys.h"

#include <QCoreApplication>

namespace {
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(SettingsMenu)
};
} // namespace

bool runMatrixSettings(SettingsContext &context, MatrixKind kind, QWidget *parent)
{
    // The names discover() reports for this matrix kind, from a driver built on the application
    // directory, become the dialog's protocol choices.
    const ProtocolDriver drivers(context.appDir);
    const QStringList names = drivers.discover(kind == MatrixKind::Av ? ProtocolDriver::Matrix::Av
                                                                      : ProtocolDriver::Matrix::Vga);
    MatrixSettingsDialog dialog(context.doc, context.prompter, kind, names, context.runModal,
                                parent);
    context.runModal(dialog);
    // Declining the restart returns before the reload; when nothing changed, the reload still
    // runs.
    if (dialog.modified() && !offerRestart(context.prompter, context.launcher))
        return false;
    try {
        reloadRuntimeModel(context.model, context.doc);
    } catch (const AppError &e) {
        context.prompter.error(e.text());
        return false;
    }
    return true;
}

void runSystemSettings(SettingsContext &context, QWidget *parent)
{
    Tf3_sys dialog(context.doc, context.prompter, parent);
    context.runModal(dialog);
    if (dialog.modified())
        offerRestart(context.prompter, context.launcher);
}

QString runPasswordChange(SettingsContext &context, const QString &userName,
                          const QString &password, QWidget *parent)
{
    Tf1_psw dialog(context.doc, context.prompter, userName, parent);
    // Any result other than Accepted keeps the password passed in.
    if (context.runModal(dialog) == QDialog::Accepted)
        return dialog.password();
    return password;
}

void runAbout(SettingsContext &context, QWidget *parent)
{
    Tf3_about dialog(context.doc, parent);
    context.runModal(dialog);
}

QString openHelp(const QString &appDir, Launcher &launcher)
{
    const HelpChoice help = chooseHelpFile(appDir);
    // A file that fails to open yields an error text naming it; with no file chosen, nothing is
    // opened and only the missing-chm text can be returned.
    if (!help.file.isEmpty() && !launcher.openDocument(help.file))
        return Tr::tr("无法打开帮助文件 %1").arg(help.file);
    return help.chmMissing ? helpMissingText() : QString();
}

void runScreenSettings(SettingsContext &context, SerialChannels &channels, QWidget *parent)
{
    Tf3_cfg_monitor dialog(context.doc, context.model, channels, context.prompter,
                           context.runModal, parent);
    context.runModal(dialog);
    if (dialog.modified())
        offerRestart(context.prompter, context.launcher);
}
