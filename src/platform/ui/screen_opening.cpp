/*
 * Tracks the opening of screens as nested scopes, linked through outer_ with innermost on top. An
 * opening gathers the screens noted while it is current, may be called off, and ends early once
 * one of them is shown. Scopes must be destroyed in the reverse order of their creation, since
 * each destructor puts its outer one back.
 */
#include "platform/ui/screen_opening.h"

#include "platform/ui/screen.h"

#include <QEvent>

#include <algorithm>

namespace ui {
namespace {

ScreenOpening* innermost = nullptr;

} // namespace

ScreenOpening::ScreenOpening() : outer_(innermost) { innermost = this; }

// Walks a copy of the list, so that a change to loaded_ during an unload cannot upset the loop; a
// screen deleted on the way reads as null.
ScreenOpening::~ScreenOpening()
{
    // Still inside the opening, so that what the screens say as they go stays unseen.
    if (calledOff_)
        for (const QPointer<Screen>& screen : std::vector<QPointer<Screen>>(loaded_))
            if (!screen.isNull())
                screen->unload();
    innermost = outer_;
}

ScreenOpening* ScreenOpening::current()
{
    // An ended opening still hides the one around it: the search does not go on to outer_.
    return innermost != nullptr && !innermost->ended_ ? innermost : nullptr;
}

bool ScreenOpening::currentCalledOff()
{
    const ScreenOpening* opening = current();
    return opening != nullptr && opening->calledOff_;
}

void ScreenOpening::callOffCurrent()
{
    if (ScreenOpening* opening = current())
        opening->calledOff_ = true;
}

void ScreenOpening::shown(const Screen* screen)
{
    ScreenOpening* opening = current();
    // Showing a screen that is not in the list leaves the opening running.
    if (opening != nullptr && std::find(opening->loaded_.begin(), opening->loaded_.end(), screen) != opening->loaded_.end())
        opening->ended_ = true;
}

bool ScreenOpening::silences()
{
    ScreenOpening* opening = current();
    if (opening == nullptr || !opening->calledOff_)
        return false;
    // The first call after the calling off returns false, so one message gets through; later calls
    // return true.
    if (!opening->told_) {
        opening->told_ = true;
        return false;
    }
    return true;
}

void ScreenOpening::noteLoaded(Screen* screen)
{
    ScreenOpening* opening = current();
    if (opening != nullptr && std::find(opening->loaded_.begin(), opening->loaded_.end(), screen) == opening->loaded_.end())
        opening->loaded_.emplace_back(screen);
}

bool ScreenOpening::startsWorkAside(const Screen* screen, const QEvent& event)
{
    const ScreenOpening* opening = current();
    if (opening == nullptr)
        return false;
    // What the opener's own code sends (a show, a focus move) is part of its work.
    const bool fromTheLoop
        = event.spontaneous() || event.type() == QEvent::Timer || event.type() == QEvent::MetaCall;
    // An event with no screen counts as work aside, like one for a screen the opening did not
    // load.
    return fromTheLoop
           && (screen == nullptr
               || std::find(opening->loaded_.begin(), opening->loaded_.end(), screen) == opening->loaded_.end());
}

// While an Aside lives, current() finds no opening, so nothing is silenced, called off or noted;
// its destructor brings the kept one back.
ScreenOpening::Aside::Aside() : kept_(innermost) { innermost = nullptr; }

ScreenOpening::Aside::~Aside() { innermost = kept_; }

} // namespace ui
