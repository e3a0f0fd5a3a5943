#include "platform/ui/screen_opening.h"

#include "platform/ui/form_registry.h"
#include "platform/ui/screen.h"

#include <algorithm>

namespace ui {
namespace {

ScreenOpening* innermost = nullptr;

} // namespace

ScreenOpening::ScreenOpening() : outer_(innermost)
{
    for (Screen* screen : forms::loaded())
        loadedBefore_.emplace_back(screen);
    innermost = this;
}

ScreenOpening::~ScreenOpening()
{
    if (calledOff_) {
        // Still inside the opening, so that what the screens say as they go stays unseen.
        std::vector<QPointer<Screen>> opened;
        for (Screen* screen : forms::loaded())
            if (std::find(loadedBefore_.begin(), loadedBefore_.end(), screen) == loadedBefore_.end())
                opened.emplace_back(screen);
        for (const QPointer<Screen>& screen : opened)
            if (!screen.isNull())
                screen->unload();
    }
    innermost = outer_;
}

ScreenOpening* ScreenOpening::current()
{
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

void ScreenOpening::endCurrent()
{
    if (ScreenOpening* opening = current())
        opening->ended_ = true;
}

bool ScreenOpening::silences()
{
    ScreenOpening* opening = current();
    if (opening == nullptr || !opening->calledOff_)
        return false;
    if (!opening->told_) {
        opening->told_ = true;
        return false;
    }
    return true;
}

ScreenOpening::Aside::Aside() : kept_(innermost) { innermost = nullptr; }

ScreenOpening::Aside::~Aside() { innermost = kept_; }

} // namespace ui
