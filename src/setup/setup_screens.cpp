/*
 * Connects the screen names to the functions that show the set-up forms. registerScreens() only
 * hands over the openers; a form is fetched when its opener runs, and the widget passed to the
 * opener is ignored.
 */
#include "setup/setup_screens.h"

#include "common/form_helpers.h"
#include "platform/ui/form_registry.h"
#include "setup/form3.h"
#include "setup/form4.h"
#include "setup/form5.h"
#include "setup/form9.h"
#include "shell/screen_table.h"

namespace setup {

namespace {

template <class Form> void showInstance(bool throughFormShow)
{
    Form& form = ui::forms::instance<Form>();
    if (throughFormShow)
        SUB_FormShow(&form);
    else
        form.showModeless();
}

void showMeetNames()
{
    // The meet-name screen unloads itself again when its row cannot be opened.
    const bool fresh = ui::forms::findLoaded<Form4>() == nullptr;
    // Whether the form was loaded has to be looked up before this call, which loads it and would
    // make fresh false every time. A form that was already open is shown without the loadedOk()
    // check.
    Form4& form = ui::forms::instance<Form4>();
    if (fresh && !form.loadedOk()) {
        form.unload();
        return;
    }
    form.showModeless();
}

void showMeetSettings() { showInstance<Form3>(true); }
void showProgramme() { showInstance<Form5>(true); }
void showPoolConditions() { showInstance<Form9>(false); }

} // namespace

void registerScreens()
{
    shell::setScreenOpener(QStringLiteral("Form3"), [](QWidget*) { showMeetSettings(); });
    shell::setScreenOpener(QStringLiteral("Form4"), [](QWidget*) { showMeetNames(); });
    shell::setScreenOpener(QStringLiteral("Form5"), [](QWidget*) { showProgramme(); });
    shell::setScreenOpener(QStringLiteral("Form9"), [](QWidget*) { showPoolConditions(); });
}

} // namespace setup
