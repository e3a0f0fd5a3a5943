#pragma once
// The key table of one screen: each key bound once to the command it runs.

#include <QKeyEvent>

#include <functional>
#include <vector>

namespace ui {

// Where a digit key may come from: the main keyboard, the numeric keypad or either.
enum class KeySource { Any, MainKeyboard, Keypad };

class KeyCommands {
public:
    // Binds a Qt::Key to a command. Shift, Ctrl and Alt are not looked at: Alt with a bound
    // letter or digit runs its command as the key alone does.
    void bind(int key, std::function<void()> command, KeySource source = KeySource::Any);

    // Runs the command bound to the key of the event; true when one ran.
    bool run(const QKeyEvent& event) const;

    bool empty() const { return bindings_.empty(); }

private:
    struct Binding {
        int key;
        KeySource source;
        std::function<void()> command;
    };
    std::vector<Binding> bindings_;
};

} // namespace ui
