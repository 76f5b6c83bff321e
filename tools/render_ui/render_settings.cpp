// The settings dialogs rendered to PNG, each as the menus open it, without
// changing anything in the document.
#include "render_settings.h"

#include "app/U1_main.h"
#include "comm/protocol_driver.h"
#include "settings/U2_chanel.h"
#include "settings/U3_about.h"
#include "settings/U3_cfg_RGBjz.h"
#include "settings/U3_cfg_avjz.h"
#include "settings/U3_cfg_monitor.h"
#include "settings/settings_table.h"
#include "settings/u1_pswd.h"
#include "settings/u3_sys.h"
#include "settings/u41_child_unit_cfg.h"
#include "settings/u42_child_unit_cfg.h"
#include "settings/u4_monitor_unit_cfg.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <cstdio>

namespace {

// Shows the dialog, lets queued events settle, saves a grab and hides the dialog again, so each
// picture holds one dialog. The path is printed even when saving fails.
bool shoot(QWidget &w, const QString &dir, const QString &name)
{
    w.show();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const QString path = QDir(dir).filePath(name);
    const bool ok = w.grab().save(path);
    std::printf("%s\n", qPrintable(path));
    w.hide();
    return ok;
}

ModalRunner noRunner()
{
    // Takes the place of running a modal dialog: it returns Rejected at once, so nothing opened
    // from a settings dialog blocks or is accepted.
    return [](QDialog &) { return int(QDialog::Rejected); };
}

} // namespace

bool renderSettings(TF1_main &main, Prompter &prompter, const QString &out)
{
    ConfigDocument &doc = main.document();
    const ProtocolDriver drivers(main.appDir());
    // The wall's unit count, rows times columns, which the unit dialogs receive.
    const int units = main.model().monitor.row * main.model().monitor.col;
    bool ok = true;

    // Each matrix dialog gets the drivers discovered for its own matrix kind.
    Tf3_cfg_avjz av(doc, prompter, drivers.discover(ProtocolDriver::Matrix::Av), noRunner(), &main);
    ok &= shoot(av, out, QStringLiteral("settings_av_matrices.png"));
    // The baud rate's drop-down open in the first row, as an operator sees it.
    av.show();
    av.table()->setFocus();
    av.table()->setCurrentCell(0, MatrixSettingsDialog::Baud);
    ok &= shoot(av, out, QStringLiteral("settings_av_matrices_editing.png"));
    // The open editor is committed before the next dialog is built.
    av.table()->commitOpenEditor();

    Tf3_cfg_RGBjz vga(doc, prompter, drivers.discover(ProtocolDriver::Matrix::Vga), noRunner(), &main);
    ok &= shoot(vga, out, QStringLiteral("settings_vga_matrices.png"));

    // Channel dialog for the inputs of the first AV matrix. Its count comes from that matrix's
    // jzin, and QList::value gives a default-constructed matrix when the list is empty.
    Tf2_chanel channels(doc, prompter, MatrixKind::Av, QStringLiteral("01"), ChannelDirection::In,
                        main.model().avMatrices.value(0).jzin, &main);
    ok &= shoot(channels, out, QStringLiteral("settings_channel_names.png"));

    Tf3_cfg_monitor screens(doc, main.model(), main.channels(), prompter, noRunner(), &main);
    ok &= shoot(screens, out, QStringLiteral("settings_screens.png"));

    // The empty lambdas are callbacks that have nothing to do here.
    Tf4_monitor_unit_cfg unitList(doc, prompter, QStringLiteral("01"), units, [] {}, noRunner(), &main);
    ok &= shoot(unitList, out, QStringLiteral("settings_units.png"));
    Tf41_child_unit_cfg avWiring(doc, prompter, QStringLiteral("01"), QStringLiteral("02"), units,
                                 [] {}, &main);
    ok &= shoot(avWiring, out, QStringLiteral("settings_unit_av_wiring.png"));
    Tf42_child_unit_cfg vgaWiring(doc, prompter, QStringLiteral("01"), QStringLiteral("02"), units,
                                  [] {}, &main);
    ok &= shoot(vgaWiring, out, QStringLiteral("settings_unit_vga_wiring.png"));

    Tf3_sys sys(doc, prompter, &main);
    ok &= shoot(sys, out, QStringLiteral("settings_system.png"));
    Tf1_psw password(doc, prompter, QStringLiteral("Administrator"), &main);
    // The old password field is pre-filled before the shot.
    password.oldEdit()->setText(QStringLiteral("admin"));
    ok &= shoot(password, out, QStringLiteral("settings_password.png"));
    Tf3_about about(doc, &main);
    // Each shot is combined with &=, so every dialog is rendered even after a failed save.
    ok &= shoot(about, out, QStringLiteral("settings_about.png"));
    return ok;
}
