// The certificate program: its only entry is the meet-selection window.
#include "certificate/program.h"
#include "platform/printer/font_mapping.h"
#include "platform/ui/desktop.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    printer::installFontSubstitutions();
    ui::loadJapaneseQtTexts();
    // Windows hand over to each other; the program ends only through its own end paths.
    QApplication::setQuitOnLastWindowClosed(false);
    crs::configureProgram();
    if (!crs::showMeetSelection() || crs::programEnded())
        return 0;
    return app.exec();
}
