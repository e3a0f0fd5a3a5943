#pragma once
// Pointer, placement and event-loop services shared by every screen.

class QWidget;

namespace ui {

// The hourglass while alive: for a piece of work inside one function.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool active_;
};

// The screen pointer as the programs set it across events: the hourglass on or off.
// Setting it twice the same way is the same as once.
void setHourglass(bool on);
bool hourglassShown();

// Puts the default arrow back whatever hourglasses are in force, as an error handler does
// before it reports; hourglass scopes that end later then change nothing.
void resetPointer();

// Centres a window on its screen unless it is minimised or maximised.
void centerOnScreen(QWidget& window);

// Makes Japanese the default locale and loads Qt's own Japanese texts (print, preview and file
// dialogs), whatever the system's locale; false when the texts are not installed (the dialogs
// then speak English).
bool loadJapaneseQtTexts();

// Lets pending window events run (repaints, clicks on Cancel) inside a long loop. Inside the
// caller's transaction only the caller's own windows take input, and what still starts is
// refused on every database inside it (platform/ui/events_let_run.h): the only way the programs
// let events run inside their work.
void processPendingEvents();

} // namespace ui
