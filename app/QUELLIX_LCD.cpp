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
    const int code = runConsole(app, applicationDirectory(), launcher, prompter, clock);
    // A settings dialog asked for a restart: the window and its ports are gone now.
    launcher.startAgainIfAsked();
    return code;
}
