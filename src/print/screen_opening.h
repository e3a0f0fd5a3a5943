#pragma once
// Opening a printing screen through its single instance: a screen whose load failed (it
// has shown why) is unloaded again and the menu stays where it was.

#include "platform/ui/form_registry.h"

namespace print {

template <class Form> void showUnlessLoadFailed()
{
    const bool fresh = ui::forms::findLoaded<Form>() == nullptr;
    Form& form = ui::forms::instance<Form>();
    if (fresh && !form.loadedOk()) {
        form.unload();
        return;
    }
    form.showModeless();
}

} // namespace print
