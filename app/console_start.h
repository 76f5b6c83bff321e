#pragma once

#include <QString>
#include <functional>

class Clock;
class Launcher;
class Prompter;
class QApplication;
class TF1_main;
class Tf3_psw;

// Calls made once a window of the start-up is on screen; tests drive the
// dialogs from them, the start-up benchmark ends the run from the first.
struct ConsoleHooks
{
    std::function<void(Tf3_psw &)> loginShown;
    std::function<void(TF1_main &)> mainShown;
};

// Which program runs: QUELLIX_LCD (Chinese), which hands over to the English
// edition when sys.ini asks for it, or KVL_Mon_EN (English), which never
// hands over and shows every text in English.
enum class Edition { Chinese, English };

// The whole life of the console: the language edition of sys.ini, the main
// window's creation, the login and the event loop until the main window
// closes. Returns the process exit code: 0 after a normal end, a cancelled
// login or the start of the English edition; 1 when the configuration could
// not be used (one message box told the operator why).
int runConsole(QApplication &app, const QString &appDir, Launcher &launcher,
               Prompter &prompter, Clock &clock, const ConsoleHooks &hooks = {},
               Edition edition = Edition::Chinese);
