#pragma once
// The opening of a screen, from its opener's start until the screen is shown. An opening can be
// called off (the operator gave up the reads it waited for): the screen it would show is then
// unloaded instead, and of the messages that follow the call-off only the first is shown, the
// one that says why; the others take their default answers unseen. A screen that runs
// modally ends its opening as its run begins: what it does from then on is its use.

#include <QPointer>

#include <vector>

namespace ui {

class Screen;

class ScreenOpening {
public:
    ScreenOpening();
    // Called off: every screen loaded since the opening began goes.
    ~ScreenOpening();
    ScreenOpening(const ScreenOpening&) = delete;
    ScreenOpening& operator=(const ScreenOpening&) = delete;

    bool calledOff() const { return calledOff_; }

    // The opening under way (the innermost, unless its screen runs modally already).
    static bool currentCalledOff();
    static void callOffCurrent();
    static void endCurrent();
    // For each message: true when it is to be left unseen.
    static bool silences();

    // While a message box is up, what runs (another window's timer) is no part of the opening.
    class Aside {
    public:
        Aside();
        ~Aside();
        Aside(const Aside&) = delete;
        Aside& operator=(const Aside&) = delete;

    private:
        ScreenOpening* kept_;
    };

private:
    static ScreenOpening* current();

    ScreenOpening* outer_;
    std::vector<QPointer<Screen>> loadedBefore_;
    bool calledOff_ = false;
    bool ended_ = false;
    bool told_ = false; // the message saying why was shown
};

} // namespace ui
