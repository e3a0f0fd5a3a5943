#include "print/print_screens.h"

#include "common/form_helpers.h"
#include "platform/ui/form_registry.h"
#include "print/form12.h"
#include "print/form54.h"
#include "print/form59.h"
#include "shell/screen_table.h"

namespace print {

void registerScreens()
{
    shell::setScreenOpener(QStringLiteral("Form12"), [](QWidget*) { SUB_FormShow(&ui::forms::instance<Form12>()); });
    shell::setScreenOpener(QStringLiteral("Form54"), [](QWidget*) { SUB_FormShow(&ui::forms::instance<Form54>()); });
    shell::setScreenOpener(QStringLiteral("Form59"), [](QWidget*) { SUB_FormShow(&ui::forms::instance<Form59>()); });
}

} // namespace print
