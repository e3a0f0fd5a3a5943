#pragma once
// The swimmer register as the walks find it on the display. Header only: its user links the screens.

#include "platform/ui/form_registry.h"
#include "swimmers/form50.h"

#include <QWindow>

namespace desktoptest {

// The register, loaded, shown and mapped where the operator sees it; nullptr otherwise.
inline swimmers::Form50* registerOnView()
{
    auto* form = ui::forms::findLoaded<swimmers::Form50>();
    return form != nullptr && form->isVisible() && form->windowHandle()->isExposed() ? form : nullptr;
}

} // namespace desktoptest
