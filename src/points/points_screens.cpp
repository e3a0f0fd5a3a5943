/*
 * Connects screen names to the code that opens them. registerScreens() hands the shell one opener
 * per name, and nothing is built until an opener runs.
 */
#include "points/points_screens.h"

#include "common/form_helpers.h"
#include "platform/ui/form_registry.h"
#include "points/check_list_handover.h"
#include "points/swpc01.h"
#include "points/swpc02.h"
#include "points/swpc03.h"
#include "points/swpm01.h"
#include "points/swpm02.h"
#include "points/swpm03.h"
#include "points/swpr01.h"
#include "points/swpr02.h"
#include "shell/screen_table.h"

namespace points {

void registerScreens()
{
    // The instance is fetched inside the lambda, so registering creates no form; opening shows the
    // instance the form registry gives.
    shell::setScreenOpener(QStringLiteral("SWPC01"), [](QWidget*) { SUB_FormShow(&ui::forms::instance<SWPC01>()); });
    shell::setScreenOpener(QStringLiteral("SWPM01"), [](QWidget*) { SUB_FormShow(&ui::forms::instance<SWPM01>()); });
    shell::setScreenOpener(QStringLiteral("SWPM02"), [](QWidget*) { SUB_FormShow(&ui::forms::instance<SWPM02>()); });
    shell::setScreenOpener(QStringLiteral("SWPM03"), [](QWidget*) { SUB_FormShow(&ui::forms::instance<SWPM03>()); });
    // This screen is a temporary built for its caller: it lives until showModal() returns and is
    // then destroyed, so no state stays in it between openings.
    shell::setScreenOpener(checkListScreen(), [](QWidget* caller) { SWPC02(caller).showModal(); });
    shell::setScreenOpener(QStringLiteral("SWPC03"), [](QWidget*) { SUB_FormShow(&ui::forms::instance<SWPC03>()); });
    shell::setScreenOpener(QStringLiteral("SWPR01"), [](QWidget*) { SUB_FormShow(&ui::forms::instance<SWPR01>()); });
    shell::setScreenOpener(QStringLiteral("SWPR02"), [](QWidget*) { SUB_FormShow(&ui::forms::instance<SWPR02>()); });
}

} // namespace points
