#pragma once
// The one way the programs show a message box. Tests install a scripted responder
// that answers in place of the operator and records what was shown. A box shown inside a
// transaction holds the other windows apart from it as long as it is up
// (platform/ui/events_let_run.h).

#include <QString>

class QMessageBox;
class QWidget;

#include <deque>
#include <functional>
#include <vector>

namespace ui {

enum class MsgIcon { None, Information, Exclamation, Critical, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry, Abort, Ignore, Extra };

struct MsgRequest {
    QString text;
    QString title;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    int defaultButton = 1; // 1 = first button, 2 = second, 3 = third
    QString extraButton;   // a caption of the caller's own after the buttons; it answers Extra
};

// Shows the box (or asks the installed responder) and returns the answer.
MsgAnswer msgBox(const MsgRequest& request);

// True while a box waits for its answer (the operator's, or the installed responder's).
bool messageBoxUp();

// Called with every box before it is shown or answered (tests check when boxes open);
// an empty function removes it.
void setMessageBoxWatch(std::function<void(const MsgRequest&)> watch);

// Holds back the messages shown while alive (each given its default answer), to be shown
// later with showHeldBack(): a report made while a transaction is still open waits until
// the transaction has ended.
class HeldBackMessages {
public:
    HeldBackMessages();
    ~HeldBackMessages();
    HeldBackMessages(const HeldBackMessages&) = delete;
    HeldBackMessages& operator=(const HeldBackMessages&) = delete;
    std::vector<MsgRequest> take() { return std::move(held_); }
    void hold(const MsgRequest& request) { held_.push_back(request); }

private:
    std::vector<MsgRequest> held_;
    HeldBackMessages* previous_;
};
void showHeldBack(const std::vector<MsgRequest>& messages);

// Shorthand for the common shapes.
MsgAnswer msgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                 int defaultButton = 1);

// Replaces the interactive box while alive. Answers are taken in order; when none is
// left, the default button's answer is given. Every request is recorded.
class ScriptedMessageBoxes {
public:
    ScriptedMessageBoxes();
    ~ScriptedMessageBoxes();
    ScriptedMessageBoxes(const ScriptedMessageBoxes&) = delete;
    ScriptedMessageBoxes& operator=(const ScriptedMessageBoxes&) = delete;

    void push(MsgAnswer answer) { answers_.push_back(answer); }
    const std::vector<MsgRequest>& shown() const { return shown_; }
    void clear() { shown_.clear(); }
    // Called with each box as it is shown, while the program waits for the answer.
    void onShown(std::function<void(const MsgRequest&)> look) { look_ = std::move(look); }

    MsgAnswer answer(const MsgRequest& request);

private:
    std::deque<MsgAnswer> answers_;
    std::vector<MsgRequest> shown_;
    std::function<void(const MsgRequest&)> look_;
    ScriptedMessageBoxes* previous_;
};

// The width a window needs for the window manager's title bar to show its whole title.
int titleBarWidth(const QWidget& window);
// Widens a box so that the window manager's title bar shows its whole title.
void fitTitle(QMessageBox& box);

// The answer the default button of these buttons gives.
MsgAnswer defaultAnswer(MsgButtons buttons, int defaultButton);

} // namespace ui
