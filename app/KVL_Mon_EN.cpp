// The English edition: the same console with every text in English. It is
// what QUELLIX_LCD starts when sys.ini says LANGUAGE=EN, and it never hands
// over again whatever sys.ini says.
#include "app/app_paths.h"
#include "app/console_start.h"
#include "app/message_box_prompter.h"
#include "app/process_launcher.h"
#include "config/clock.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ProcessLauncher launcher;
    MessageBoxPrompter prompter;
    SystemClock clock;
    const int code = runConsole(app, applicationDirectory(), launcher, prompter, clock, {},
                                Edition::English);
    launcher.startAgainIfAsked();
    return code;
}
