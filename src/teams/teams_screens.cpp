#include "teams/teams_screens.h"

#include "common/form_helpers.h"
#include "platform/ui/form_registry.h"
#include "shell/screen_table.h"
#include "teams/form7.h"
#include "teams/form57.h"
#include "teams/form8.h"

namespace teams {

namespace {

// A register whose load failed has said why; it ends there instead of showing.
template <class Form> void showUnlessLoadFailed()
{
    Form& form = ui::forms::instance<Form>();
    if (!form.loadedOk()) {
        form.unload();
        return;
    }
    SUB_FormShow(&form);
}

} // namespace

void registerScreens()
{
    shell::setScreenOpener(QStringLiteral("Form7"), [](QWidget*) { showUnlessLoadFailed<Form7>(); });
    shell::setScreenOpener(QStringLiteral("Form8"), [](QWidget*) { SUB_FormShow(&ui::forms::instance<Form8>()); });
    shell::setScreenOpener(QStringLiteral("Form57"), [](QWidget*) { showUnlessLoadFailed<Form57>(); });
}

} // namespace teams
