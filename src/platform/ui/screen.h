#pragma once
// Base of the system's fixed-size dialogs. The window sees every key before its controls
// (function keys work whatever control has the focus), Enter in a field moves to the next
// field, Enter on a button presses it and Enter elsewhere presses no button the screen has not
// named, and closing the window unloads it from the program's form collection.

#include "platform/ui/key_commands.h"

#include <QDialog>

#include <functional>

namespace ui {

class Screen : public QDialog {
    Q_OBJECT

public:
    explicit Screen(QWidget* parent = nullptr);
    ~Screen() override;

    // Fixed client size in twips; no minimise, maximise or resize (a screen minimised by the
    // window manager all the same comes back).
    void setFixedSizeTwips(int width, int height);
    // Widens the fixed size until the title bar shows the whole title, the controls kept in
    // the middle.
    void widenToTitle();

    // Enter in a text, spin, combo, check or option box moves to the next field (on by default),
    // unless the screen's own event filter on the box takes the key.
    void setEnterMovesToNextField(bool on) { enterMovesToNextField_ = on; }
    // Enter moves the focus on as Tab does from every control, buttons and lists included,
    // where the screen's own keys and filters leave it (off by default: Enter presses a button).
    void setEnterMovesLikeTab(bool on) { enterMovesLikeTab_ = on; }

    // Shows without blocking the caller.
    void showModeless();
    // Shows and waits until the screen is closed; Rejected at once, the screen unloaded, when
    // its opening was called off.
    int showModal();
    // A screen whose opening was called off (ScreenOpening) is unloaded instead of shown.
    void setVisible(bool visible) override;
    // Closes the screen and unloads it; false when the screen refused (queryUnload).
    bool unload();

    // The screen's own way out (its F10, 閉じる or 終了), run in place of a close that the
    // window manager asks for (its close box, Alt+F4). Without one such a close is refused:
    // a screen is never hidden behind the program's back. A disabled screen, and one a
    // routine's work holds, refuses it too.
    void setWayOut(std::function<void()> wayOut) { wayOut_ = std::move(wayOut); }
    // Leaves by the screen's own way out (or unloads it when it has none), its questions
    // included; true when the screen has gone (unloaded or hidden), false when it stays.
    bool leaveByOwnWay();

    // Called by the key preview for every key pressed in this window; true when the key
    // was taken by the window and must not reach the control.
    bool previewKeyFor(QKeyEvent& event, QWidget* target);

protected:
    // The one place where a screen binds its keys; called once, before the first key.
    virtual void bindKeys(KeyCommands& keys);
    // Sees each key before the focused control. The default runs the bound key table;
    // a screen with a key rule beyond a table overrides it. True swallows the key.
    virtual bool previewKey(QKeyEvent& event, QWidget* target);
    // Enter in a field: true moves on to the next field, false keeps the focus there. Runs
    // after the screen's own event filter on that field has let the key pass.
    virtual bool fieldEntered(QWidget* field);
    // A screen's filter on its fields ends here, so that the key preview can tell which
    // fields the screen filters.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Asked before the screen unloads; false keeps it loaded.
    virtual bool queryUnload() { return true; }

    // True when the event tells the screen that it has come to the front: what a screen reads
    // again then goes through here, so that no read runs inside a routine's transaction that
    // holds the screen apart and none is missed (it is told once the routine has ended).
    bool cameToFront(const QEvent& event) const;

    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    KeyCommands keys_;
    std::function<void()> wayOut_;
    // Whether the window manager's close runs the way out now: never while the screen is
    // disabled or a routine's work holds it (platform/ui/events_let_run.h), while its way out
    // runs or a question is up. Asked as the request comes and again as it comes to run.
    bool takesOperatorsClose() const;
    // Runs the way out; true when the screen was deleted by it (and must not be touched).
    bool runWayOut();
    bool closeAsked_ = false; // a close request waits to run the way out
    bool leaving_ = false;    // the way out runs
    int standsInLoop_ = 1;    // the event-loop level the screen was shown in (its own when modal)
    // Enter off a button presses one only on a screen that names one its default (setDefault):
    // elsewhere no button becomes the default as a dialog makes one, when shown or when a button
    // has had the focus, so Enter in a list, a grid or a text runs nothing the screen does not
    // bind. Enter on a button presses that button through the key preview (enterPressed).
    void keepEnterToTheNamedButton();
    // True when the screen's event filter sees the events of the field.
    bool filters(QWidget* field);
    // Enter that the screen's own keys left: on a field, a button or, on a screen where Enter
    // moves as Tab does, anywhere. True when it was taken.
    bool enterPressed(QKeyEvent& event, QWidget* target);

    bool keysBound_ = false;
    bool probeSeen_ = false;
    bool enterMovesToNextField_ = true;
    bool enterMovesLikeTab_ = false;
};

} // namespace ui
