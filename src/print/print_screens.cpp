#include "print/print_screens.h"

#include "platform/ui/form_registry.h"
#include "print/booklet_screen.h"
#include "print/form16.h"
#include "print/result_dialogs.h"
#include "shell/screen_table.h"

namespace print {

void registerScreens()
{
    shell::setScreenOpener(QStringLiteral("Form55"), [](QWidget*) { ui::forms::instance<Form55>().showModeless(); });
    shell::setScreenOpener(QStringLiteral("Form32"), [](QWidget*) { ui::forms::instance<Form32>().showModeless(); });
    shell::setScreenOpener(QStringLiteral("Form13"), [](QWidget*) { ui::forms::instance<Form13>().showModeless(); });
    shell::setScreenOpener(QStringLiteral("Form74"), [](QWidget*) { ui::forms::instance<Form74>().showModeless(); });
    shell::setScreenOpener(QStringLiteral("Form75"), [](QWidget*) { ui::forms::instance<Form75>().showModeless(); });
    shell::setScreenOpener(QStringLiteral("Form16"), [](QWidget*) { ui::forms::instance<Form16>().showModeless(); });
}

} // namespace print
