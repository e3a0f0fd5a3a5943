// The main program: its only entry is the start-up window.
#include "app/zu_screens.h"
#include "common/lock_wait_box.h"
#include "live/serial_lines.h"
#include "platform/printer/font_mapping.h"
#include "platform/ui/desktop.h"
#include "shell/registry_hooks.h"
#include "shell/system_menu.h"

#include "platform/ui/application.h"

int main(int argc, char* argv[])
{
    ui::Application app(argc, argv);
    printer::installFontSubstitutions();
    ui::loadJapaneseQtTexts();
    // Windows hand over to each other; the program ends only through its own end paths.
    QApplication::setQuitOnLastWindowClosed(false);
    zu::registerAllScreens();
    // The console, scoreboard and LED board reach the serial ports; each port opens only
    // while a screen needs it.
    const live::SerialLines serialLines;
    shell::installRegistryHooks();
    // A save that meets another terminal's write lock waits in the wait box.
    const common::LockWaitBoxInstalled lockWait;
    auto* startup = new shell::SystemMenu;
    if (!startup->load()) {
        delete startup;
        return 0;
    }
    startup->show();
    return app.exec();
}
