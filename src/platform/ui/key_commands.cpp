#include "platform/ui/key_commands.h"

namespace ui {
namespace {

bool sourceMatches(KeySource source, const QKeyEvent& event)
{
    const bool fromKeypad = event.modifiers().testFlag(Qt::KeypadModifier);
    switch (source) {
    case KeySource::Any: return true;
    case KeySource::MainKeyboard: return !fromKeypad;
    case KeySource::Keypad: return fromKeypad;
    }
    return true;
}

} // namespace

void KeyCommands::bind(int key, std::function<void()> command, KeySource source)
{
    bindings_.push_back(Binding{key, source, std::move(command)});
}

bool KeyCommands::run(const QKeyEvent& event) const
{
    for (const Binding& binding : bindings_) {
        if (binding.key == event.key() && sourceMatches(binding.source, event)) {
            // Copy: the command may unload the screen that owns this table.
            const std::function<void()> command = binding.command;
            command();
            return true;
        }
    }
    return false;
}

} // namespace ui
