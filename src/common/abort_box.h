#pragma once
// The wait box: one small window with a message line, a status line, a picture and a Cancel
// button, shown by a long operation that polls it (the operation's own loop runs, not the
// box's). Its owner is disabled while it is open and gets its own Enabled state back when it
// closes. While it is on view no other window of the program takes input. It is shown over
// the modal window on top (or else over its owner). Cancel, by a click or Alt+C, is its only
// way out: no minimise, no close, no other key. Sent to another desktop or rolled up to its title bar by the
// window manager, it is straight back in view.

#include "platform/ui/kept_in_view.h"
#include "platform/ui/screen.h"

#include <QPointer>

class QLabel;
class QPushButton;
class QStatusBar;

class AbortBox : public ui::Screen {
public:
    AbortBox();

    QLabel* Label1;          // message line
    QPushButton* Command1;   // Cancel
    QStatusBar* StatusBar1;  // status line
    QLabel* Image1[3];       // 0 warning, 1 information, 2 error; one visible
    QString cancelTag;       // "1" once Cancel was pressed

    int visiblePicture() const;
    QString statusText() const;
    void showPicture(int index);
    void setStatusText(const QString& text);

    // Unloads the box; only the operation that opened it does so (SUB_AbortBoxClose).
    void unloadForOperation();

protected:
    // Refuses every other way of closing (such as the window manager's close key): only Cancel
    // stops the work, and only the work closes the box.
    bool queryUnload() override { return closingForOperation_; }

private:
    void cancelClicked();
    bool closingForOperation_ = false;
    ui::KeptInView keptInView_{*this};
};

// Opens the box hidden: disables the owner (remembering its Enabled state), sets the caption
// when one is given and the picture (48 warning, 64 information, any other error).
void SUB_AbortBoxOpenEx(QWidget* owner, const QString& caption, short pictureKind);
void SUB_AbortBoxOpen(QWidget* owner, const QString& caption);

// Shows the box (over the window that waits), then: 1 when Cancel has been pressed; otherwise
// sets the message line (flag 1) and the status line (flag 2), lets pending events run and gives 0.
short FNC_AbortBoxUpdate(short flags, const QString& message, const QString& status);

// Gives the owner back its Enabled state, hides and unloads the box.
void SUB_AbortBoxClose();
void SUB_AbortBoxHide();

// The window handle of the box (for the archiver's progress).
qint32 FNC_AbortBoxHwnd();

// The loaded box, or nullptr.
AbortBox* loadedAbortBox();
// Whether the box is on view and stands over `window` (the window it was shown over).
bool abortBoxStandsOver(const QWidget& window);

// Opens the box for a scope and closes it on every way out.
class AbortBoxScope {
public:
    AbortBoxScope(QWidget* owner, const QString& caption, short pictureKind = 48)
    {
        SUB_AbortBoxOpenEx(owner, caption, pictureKind);
    }
    ~AbortBoxScope() { SUB_AbortBoxClose(); }
    AbortBoxScope(const AbortBoxScope&) = delete;
    AbortBoxScope& operator=(const AbortBoxScope&) = delete;
};
