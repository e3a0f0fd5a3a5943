#pragma once
// The opening of a screen: the work its opener does until the screen is shown. An opening can
// be called off (the operator gave up a read it waited for): the screen it would show is then
// unloaded instead, with every screen the opening itself loaded, and of the messages that
// follow the call-off only the first is shown, the one that says why; the others take their
// default answers unseen.
//
// The opening ends as its own screen (one it loaded) is shown, modeless or modal, whatever loop
// its opener runs afterwards: what the screen does from then on is its use, never part of the
// opening. Another screen shown meanwhile ends nothing: the opening's reads still to come stay
// its own, to be called off with it. Nor is anything the event loop starts meanwhile in another
// window (a key, a click, a timer, a queued call) part of the opening: that work runs aside from
// it, so a wait given up there calls off nothing of it and no message of it is left unseen.

#include <QPointer>

#include <vector>

class QEvent;

namespace ui {

class Screen;

class ScreenOpening {
public:
    ScreenOpening();
    // Called off: every screen this opening loaded goes.
    ~ScreenOpening();
    ScreenOpening(const ScreenOpening&) = delete;
    ScreenOpening& operator=(const ScreenOpening&) = delete;

    bool calledOff() const { return calledOff_; }

    // The opening under way: the innermost, unless it has ended or the work running is aside.
    static bool currentCalledOff();
    static void callOffCurrent();
    // The screen has been shown: the opening under way ends when the screen is its own.
    static void shown(const Screen* screen);
    // For each message: true when it is to be left unseen.
    static bool silences();
    // Bookkeeping of the form registry: a screen loaded by the opening under way is its own.
    static void noteLoaded(Screen* screen);
    // True when the event, delivered to an object of `screen` (nullptr: of no screen), starts
    // work aside from the opening under way: it comes from the event loop (the window system,
    // a timer, a queued call) and is not for a screen that opening loaded.
    static bool startsWorkAside(const Screen* screen, const QEvent& event);

    // While one lives, what runs is no part of any opening (a message box's events, another
    // window's work, the wait box standing for a read).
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
    std::vector<QPointer<Screen>> loaded_; // by this opening, in load order
    bool calledOff_ = false;
    bool ended_ = false;
    bool told_ = false; // the message saying why was shown
};

} // namespace ui
