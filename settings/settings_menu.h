#pragma once

#include "settings/settings_dialog.h"
#include "wall/switching.h"

#include <QString>

class ConfigDocument;
class Launcher;
class Prompter;
class QWidget;
class SerialChannels;
struct RuntimeModel;

// What the settings commands of the main window's menus work on.
struct SettingsContext
{
    ConfigDocument &doc;
    RuntimeModel &model;
    Prompter &prompter;
    Launcher &launcher;
    QString appDir;
    ModalRunner runModal = execRunner();
};

// "AV  矩阵设置" / "VGA 矩阵设置": the dialog, then the restart offer when a
// matrix row changed; unless the restart was declined, the runtime model is
// reloaded (AppError from the reload is shown). True when it was reloaded.
bool runMatrixSettings(SettingsContext &context, MatrixKind kind, QWidget *parent);
// "屏幕设置": the dialog, then the restart offer after any change.
void runScreenSettings(SettingsContext &context, SerialChannels &channels, QWidget *parent);
// "系统设置": the dialog, then the restart offer after "提交".
void runSystemSettings(SettingsContext &context, QWidget *parent);
// "密码设置": returns the user's password after the dialog (changed or not).
QString runPasswordChange(SettingsContext &context, const QString &userName,
                          const QString &password, QWidget *parent);
// "关于".
void runAbout(SettingsContext &context, QWidget *parent);
// "帮助": opens help.chm, or else the manual help.html; returns the text of
// the status bar's fourth panel ("" when help.chm was opened).
QString openHelp(const QString &appDir, Launcher &launcher);
