/*
 * Registers openers under "Form25" and "Form34"; each fetches its form's instance when called and
 * shows it modeless, ignoring the widget passed in.
 */
#include "transfer/transfer_screens.h"

#include "transfer/form25.h"
#include "transfer/form34.h"

#include "platform/ui/form_registry.h"
#include "shell/screen_table.h"

namespace transfer {

void registerScreens()
{
    shell::setScreenOpener(QStringLiteral("Form25"), [](QWidget*) { ui::forms::instance<Form25>().showModeless(); });
    shell::setScreenOpener(QStringLiteral("Form34"), [](QWidget*) { ui::forms::instance<Form34>().showModeless(); });
}

} // namespace transfer
