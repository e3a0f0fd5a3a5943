/*
 * Connects two screen names to openers that fetch the form from the form registry and show it;
 * Form6 is first checked for a failed load, Form20 is not.
 */
#include "records/records_screens.h"

#include "common/form_helpers.h"
#include "platform/ui/form_registry.h"
#include "records/form20.h"
#include "records/form6.h"
#include "shell/screen_table.h"

namespace records {

namespace {

void showRecordSettings()
{
    // A screen whose tables cannot be opened does not come up.
    const bool fresh = ui::forms::findLoaded<Form6>() == nullptr;
    // Whether the form was already loaded has to be noted before this call, which creates it when
    // needed.
    Form6& form = ui::forms::instance<Form6>();
    if (fresh && !form.loadedOk()) {
        form.unload();
        return;
    }
    SUB_FormShow(&form);
}

} // namespace

void registerScreens()
{
    shell::setScreenOpener(QStringLiteral("Form6"), [](QWidget*) { showRecordSettings(); });
    shell::setScreenOpener(QStringLiteral("Form20"), [](QWidget*) { SUB_FormShow(&ui::forms::instance<Form20>()); });
}

} // namespace records
