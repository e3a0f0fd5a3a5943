#include "platform/ui/form_registry.h"

#include "platform/ui/delete_at_rest.h"
#include "platform/ui/screen_opening.h"

#include <QPointer>

#include <algorithm>
#include <map>
#include <set>

namespace ui::forms {
namespace {

struct Registry {
    std::vector<Screen*> loaded;                   // load order
    std::map<std::type_index, Screen*> instances;  // one per form class
    std::set<const Screen*> owned;                 // created by instance<>(), deleted on unload
};

Registry& registry()
{
    static Registry r;
    return r;
}

} // namespace

std::vector<Screen*> loaded() { return registry().loaded; }

int loadedCount() { return static_cast<int>(registry().loaded.size()); }

void unloadAll()
{
    // Each screen loaded now is asked once; a screen that refuses stays loaded.
    std::vector<QPointer<Screen>> snapshot;
    for (Screen* s : registry().loaded)
        snapshot.emplace_back(s);
    for (const QPointer<Screen>& s : snapshot)
        if (!s.isNull())
            s->unload();
}

void noteLoaded(Screen* screen)
{
    auto& list = registry().loaded;
    if (std::find(list.begin(), list.end(), screen) == list.end()) {
        list.push_back(screen);
        ScreenOpening::noteLoaded(screen);
    }
}

void noteUnloaded(Screen* screen)
{
    Registry& r = registry();
    std::erase(r.loaded, screen);
    std::erase_if(r.instances, [screen](const auto& entry) { return entry.second == screen; });
    if (r.owned.erase(screen) > 0)
        deleteAtRest(screen); // the screen may be running the handler that unloaded it
}

void noteDestroyed(Screen* screen)
{
    Registry& r = registry();
    std::erase(r.loaded, screen);
    std::erase_if(r.instances, [screen](const auto& entry) { return entry.second == screen; });
    r.owned.erase(screen);
}

Screen* instanceOf(std::type_index type)
{
    const auto found = registry().instances.find(type);
    return found == registry().instances.end() ? nullptr : found->second;
}

void adoptInstance(std::type_index type, Screen* screen)
{
    registry().instances[type] = screen;
    registry().owned.insert(screen);
    noteLoaded(screen);
}

} // namespace ui::forms
