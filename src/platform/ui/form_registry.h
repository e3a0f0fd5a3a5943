#pragma once
// The program's form collection: every loaded screen in load order, and the single
// instance of each form class through which menus open their screens.

#include "platform/ui/screen.h"

#include <typeindex>
#include <vector>

namespace ui::forms {

// Loaded screens, in the order they were loaded.
std::vector<Screen*> loaded();
int loadedCount();
// Unloads every loaded screen, first loaded first.
void unloadAll();

// Bookkeeping used by Screen itself.
void noteLoaded(Screen* screen);
void noteUnloaded(Screen* screen); // closed: forgotten, and deleted when the registry made it
void noteDestroyed(Screen* screen); // destroyed by its owner: forgotten only

Screen* instanceOf(std::type_index type);
void adoptInstance(std::type_index type, Screen* screen);

// The single instance of a form class, loaded (created, hidden) on first use.
template <class Form> Form& instance()
{
    if (Screen* existing = instanceOf(typeid(Form)))
        return static_cast<Form&>(*existing);
    auto* created = new Form(); // owned by the registry; deleted when unloaded
    adoptInstance(typeid(Form), created);
    return *created;
}

// The instance when loaded, else nullptr.
template <class Form> Form* findLoaded() { return static_cast<Form*>(instanceOf(typeid(Form))); }

} // namespace ui::forms
