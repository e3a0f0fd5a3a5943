#pragma once
// Every box the programs show (a message box, the wait box, a question asked in a dialog) stands
// over a window of the program. A box without one is taken by the window manager for a window of
// its own: it gets a minimise and a maximise on its title bar, and once minimised nothing on view
// takes input (every window of the program waits for the box) and nothing brings the box back.

#include <QPointer>

#include <utility>

class QDialog;
class QWidget;

namespace ui {

// The window a box shown now stands over: the screen at work (whose key, click or timer asked),
// else the modal window on top, else the active window, else the window that was active last.
// Right after a box has closed no window is active until the window manager hands the
// activation on. nullptr when no window of the program is on view.
QWidget* boxOwner();

enum class CloseBox { Shown, None };

// Makes the dialog, not yet shown, stand over `over` (else over boxOwner()) as its parent; the
// window manager is told of its title bar (with or without a close box) and of no minimise or
// maximise, and a minimise it offers all the same is undone at once.
void standOverTheProgram(QDialog& dialog, CloseBox closeBox, QWidget* over = nullptr);

// A box or question dialog standing over a window of the program (standOverTheProgram). It lives
// on the heap, watched: the window it stands over may be deleted while it waits (one queued for
// deletion goes in the dialog's own loop), taking the dialog along; gone() then tells so.
template <class Dialog> class OwnedDialog {
public:
    template <class... Args>
    explicit OwnedDialog(CloseBox closeBox, QWidget* over, Args&&... args)
        : dialog_(new Dialog(std::forward<Args>(args)...))
    {
        standOverTheProgram(*dialog_, closeBox, over);
    }
    ~OwnedDialog() { delete dialog_.data(); }
    OwnedDialog(const OwnedDialog&) = delete;
    OwnedDialog& operator=(const OwnedDialog&) = delete;

    Dialog* operator->() const { return dialog_.data(); }
    Dialog& operator*() const { return *dialog_; }
    bool gone() const { return dialog_.isNull(); }

private:
    QPointer<Dialog> dialog_;
};

} // namespace ui
