#include "swimmers/swimmers_screens.h"

#include "common/form_helpers.h"
#include "common/swgene.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/guarded_handler.h"
#include "shell/screen_table.h"
#include "swimmers/form50.h"
#include "swimmers/form52.h"

namespace swimmers {

void registerScreens()
{
    // The search opens the register modally, to edit the swimmer of its pressed line; the
    // register so opened keeps the menu from opening another.
    shell::setScreenOpener(QStringLiteral("Form50"), [](QWidget* caller) {
        if (auto* search = qobject_cast<Form52*>(caller)) {
            Form50& form = ui::forms::instance<Form50>();
            form.setEditMode(search->chosenNumberText());
            // A register whose opening was called off is never on view and closes unasked.
            bool onView = false;
            const QMetaObject::Connection closed =
                ui::connect(&form, &QDialog::finished, search, [&onView] { onView = true; });
            form.showModal();
            QObject::disconnect(closed);
            if (onView)
                search->registerClosed();
        } else if (!swgene::gSenshuPickFlg) {
            SUB_FormShow(&ui::forms::instance<Form50>());
        }
    });
    shell::setScreenOpener(QStringLiteral("Form52"), [](QWidget*) { SUB_FormShow(&ui::forms::instance<Form52>()); });
}

} // namespace swimmers
