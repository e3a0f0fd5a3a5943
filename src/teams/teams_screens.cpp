#include "teams/teams_screens.h"

#include "common/form_helpers.h"
#include "platform/ui/form_registry.h"
#include "shell/screen_table.h"
#include "teams/form7.h"
#include "teams/form57.h"
#include "teams/form8.h"

namespace teams {

namespace {

template <class Form> void showThroughFormShow()
{
    SUB_FormShow(&ui::forms::instance<Form>());
}

} // namespace

void registerScreens()
{
    shell::setScreenOpener(QStringLiteral("Form7"), [](QWidget*) { showThroughFormShow<Form7>(); });
    shell::setScreenOpener(QStringLiteral("Form8"), [](QWidget*) { showThroughFormShow<Form8>(); });
    shell::setScreenOpener(QStringLiteral("Form57"), [](QWidget*) {
        Form57& form = ui::forms::instance<Form57>();
        if (!form.loadedOk()) {
            form.unload();
            return;
        }
        SUB_FormShow(&form);
    });
}

} // namespace teams
