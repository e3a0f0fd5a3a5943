/*
 * Maps screen names to the callbacks that open them. An entry holding an empty function counts as
 * having no opener in the lookups, the list and openScreen alike.
 */
#include "shell/screen_table.h"

#include "platform/ui/screen_opening.h"

#include <map>

namespace shell {
namespace {

std::map<QString, ScreenOpener>& openers()
{
    // Built on first use, so registration works whatever the order of static initialisation.
    static std::map<QString, ScreenOpener> table;
    return table;
}

} // namespace

void setScreenOpener(const QString& screen, ScreenOpener opener)
{
    // A second registration under the same name replaces the first.
    openers()[screen] = std::move(opener);
}

bool hasScreenOpener(const QString& screen)
{
    const auto it = openers().find(screen);
    return it != openers().end() && it->second;
}

QStringList registeredScreens()
{
    QStringList names;
    for (const auto& [name, opener] : openers())
        if (opener)
            names << name;
    return names;
}

bool openScreen(const QString& screen, QWidget* caller)
{
    const auto it = openers().find(screen);
    if (it == openers().end() || !it->second)
        return false;
    // A screen whose opening reads were given up says so once and does not open.
    const ui::ScreenOpening opening;
    it->second(caller);
    return true;
}

} // namespace shell
