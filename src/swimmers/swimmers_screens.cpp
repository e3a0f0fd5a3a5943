#include "swimmers/swimmers_screens.h"

#include "common/form_helpers.h"
#include "common/swgene.h"
#include "platform/ui/form_registry.h"
#include "shell/screen_table.h"
#include "swimmers/form50.h"
#include "swimmers/form52.h"

namespace swimmers {

void registerScreens()
{
    // The register opened from the search for editing keeps the menu from opening another.
    shell::setScreenOpener(QStringLiteral("Form50"), [](QWidget*) {
        if (!swgene::gSenshuPickFlg)
            SUB_FormShow(&ui::forms::instance<Form50>());
    });
    shell::setScreenOpener(QStringLiteral("Form52"), [](QWidget*) { SUB_FormShow(&ui::forms::instance<Form52>()); });
}

} // namespace swimmers
