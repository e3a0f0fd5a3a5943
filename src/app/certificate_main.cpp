// The certificate program: its only entry is the meet-selection window.
#include "certificate/program.h"
#include "common/lock_wait_box.h"
#include "platform/printer/font_mapping.h"
#include "platform/ui/desktop.h"

#include "platform/ui/application.h"

int main(int argc, char* argv[])
{
    ui::Application app(argc, argv);
    printer::installFontSubstitutions();
    ui::loadJapaneseQtTexts();
    // Windows hand over to each other; the program ends only through its own end paths.
    QApplication::setQuitOnLastWindowClosed(false);
    crs::configureProgram();
    // A save that meets another user's write lock waits in the wait box.
    const common::LockWaitBoxInstalled lockWait;
    if (!crs::showMeetSelection() || crs::programEnded())
        return 0;
    return app.exec();
}
