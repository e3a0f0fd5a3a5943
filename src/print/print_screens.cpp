/*
 * Ties the printing screens to the shell by storing an opener for each under its screen name.
 * Nothing is opened here: each opener is a small function without captures that fetches its form,
 * or calls a show function, only when the shell runs it. The widget passed to an opener is ignored
 * throughout.
 */
#include "print/print_screens.h"

#include "common/form_helpers.h"
#include "platform/ui/form_registry.h"
#include "print/booklet_screen.h"
#include "print/form12.h"
#include "print/form14.h"
#include "print/form15.h"
#include "print/form16.h"
#include "print/form22.h"
#include "print/form54.h"
#include "print/form59.h"
#include "print/form73.h"
#include "print/form77.h"
#include "print/form79.h"
#include "print/name_list_screen.h"
#include "print/result_dialogs.h"
#include "print/result_sheet_screens.h"
#include "shell/screen_table.h"

namespace print {

// Has to run before the shell is asked for one of these screens. The names are plain strings, so
// the compiler cannot tell when a name and the form opened under it do not belong together; change
// both at once.
void registerScreens()
{
    shell::setScreenOpener(QStringLiteral("Form55"), [](QWidget*) { ui::forms::instance<Form55>().showModeless(); });
    shell::setScreenOpener(QStringLiteral("Form32"), [](QWidget*) { ui::forms::instance<Form32>().showModeless(); });
    shell::setScreenOpener(QStringLiteral("Form13"), [](QWidget*) { ui::forms::instance<Form13>().showModeless(); });
    // This screen and the next three are opened through functions of their own instead of by
    // fetching the form here, so whatever those functions do before showing belongs to the
    // opening.
    shell::setScreenOpener(QStringLiteral("Form73"), [](QWidget*) { showStartLists(); });
    shell::setScreenOpener(QStringLiteral("Form22"), [](QWidget*) { showProgrammeList(); });
    shell::setScreenOpener(QStringLiteral("Form14"), [](QWidget*) { showDeckSheets(); });
    shell::setScreenOpener(QStringLiteral("Form79"), [](QWidget*) { showCoverPages(); });
    // These forms go through SUB_FormShow, which takes a pointer, while others call showModeless
    // on the instance directly. Keep the way each form is shown when adding or moving entries.
    shell::setScreenOpener(QStringLiteral("Form12"), [](QWidget*) { SUB_FormShow(&ui::forms::instance<Form12>()); });
    shell::setScreenOpener(QStringLiteral("Form54"), [](QWidget*) { SUB_FormShow(&ui::forms::instance<Form54>()); });
    shell::setScreenOpener(QStringLiteral("Form59"), [](QWidget*) { SUB_FormShow(&ui::forms::instance<Form59>()); });
    shell::setScreenOpener(QStringLiteral("Form74"), [](QWidget*) { ui::forms::instance<Form74>().showModeless(); });
    shell::setScreenOpener(QStringLiteral("Form75"), [](QWidget*) { ui::forms::instance<Form75>().showModeless(); });
    shell::setScreenOpener(QStringLiteral("Form16"), [](QWidget*) { ui::forms::instance<Form16>().showModeless(); });
    shell::setScreenOpener(QStringLiteral("Form17"), [](QWidget*) { SUB_FormShow(&ui::forms::instance<Form17>()); });
    shell::setScreenOpener(QStringLiteral("Form18"), [](QWidget*) { SUB_FormShow(&ui::forms::instance<Form18>()); });
    shell::setScreenOpener(QStringLiteral("Form77"), [](QWidget*) { ui::forms::instance<Form77>().showModeless(); });
    shell::setScreenOpener(QStringLiteral("Form33"), [](QWidget*) { ui::forms::instance<Form33>().showModeless(); });
    shell::setScreenOpener(QStringLiteral("Form76"), [](QWidget*) { ui::forms::instance<Form76>().showModeless(); });
    shell::setScreenOpener(QStringLiteral("Form15"), [](QWidget*) { ui::forms::instance<Form15>().showModeless(); });
}

} // namespace print
