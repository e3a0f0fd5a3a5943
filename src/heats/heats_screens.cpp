/*
 * Ties screen names to the code that builds and shows each seeding screen; registering opens
 * nothing, since a lambda runs when its screen is asked for. Form19 and Form23 take their input
 * from the Form26 that calls them.
 */
#include "heats/heats_screens.h"

#include "heats/form19.h"
#include "heats/form23.h"
#include "heats/form26.h"
#include "heats/form72.h"
#include "heats/yosen_ex.h"
#include "shell/screen_table.h"

namespace heats {

void registerScreens()
{
    shell::setScreenOpener(QStringLiteral("YosenEX"), [](QWidget*) { showYosenEX(); });
    shell::setScreenOpener(QStringLiteral("Form72"), [](QWidget* caller) { showForm72(caller); });
    shell::setScreenOpener(QStringLiteral("Form26"), [](QWidget* caller) {
        Form26 chooser(caller);
        if (chooser.activate())
            chooser.showModal();
    });
    // The heat sheets open from the chooser only, on what it hands over.
    shell::setScreenOpener(QStringLiteral("Form19"), [](QWidget* caller) {
        // A caller that is null or of another type makes the cast null, and the request ends
        // without a screen.
        if (auto* chooser = qobject_cast<Form26*>(caller)) {
            Form19 sheet(chooser->handOver(), chooser);
            if (sheet.activate())
                sheet.showModal();
        }
    });
    shell::setScreenOpener(QStringLiteral("Form23"), [](QWidget* caller) {
        if (auto* chooser = qobject_cast<Form26*>(caller)) {
            // The callback holds the bare chooser pointer, so the chooser must outlive the sheet.
            Form23 sheet(chooser->handOver(), [chooser] { return chooser->autoSearch(); }, chooser);
            if (sheet.activate())
                sheet.showModal();
        }
    });
}

} // namespace heats
