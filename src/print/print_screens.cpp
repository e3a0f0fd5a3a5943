#include "print/print_screens.h"

#include "print/form22.h"
#include "print/form73.h"
#include "shell/screen_table.h"

namespace print {

void registerScreens()
{
    shell::setScreenOpener(QStringLiteral("Form73"), [](QWidget*) { showStartLists(); });
    shell::setScreenOpener(QStringLiteral("Form22"), [](QWidget*) { showProgrammeList(); });
}

} // namespace print
