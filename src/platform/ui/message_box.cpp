#include "platform/ui/message_box.h"

#include "platform/ui/box_owner.h"
#include "platform/ui/events_let_run.h"
#include "platform/ui/screen_opening.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include <optional>
#include <utility>

namespace ui {
namespace {

ScriptedMessageBoxes* g_responder = nullptr;

std::vector<MsgAnswer> answersOf(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok: return {MsgAnswer::Ok};
    case MsgButtons::OkCancel: return {MsgAnswer::Ok, MsgAnswer::Cancel};
    case MsgButtons::YesNo: return {MsgAnswer::Yes, MsgAnswer::No};
    case MsgButtons::YesNoCancel: return {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel};
    case MsgButtons::RetryCancel: return {MsgAnswer::Retry, MsgAnswer::Cancel};
    case MsgButtons::AbortRetryIgnore: return {MsgAnswer::Abort, MsgAnswer::Retry, MsgAnswer::Ignore};
    }
    return {MsgAnswer::Ok};
}

QMessageBox::StandardButton standardButton(MsgAnswer answer)
{
    switch (answer) {
    case MsgAnswer::Ok: return QMessageBox::Ok;
    case MsgAnswer::Cancel: return QMessageBox::Cancel;
    case MsgAnswer::Yes: return QMessageBox::Yes;
    case MsgAnswer::No: return QMessageBox::No;
    case MsgAnswer::Retry: return QMessageBox::Retry;
    case MsgAnswer::Abort: return QMessageBox::Abort;
    case MsgAnswer::Ignore: return QMessageBox::Ignore;
    case MsgAnswer::Extra: break;
    }
    return QMessageBox::Ok;
}

// The button captions of the desktop's Japanese message boxes.
QString buttonText(MsgAnswer answer)
{
    switch (answer) {
    case MsgAnswer::Ok: return QStringLiteral("OK");
    case MsgAnswer::Cancel: return QStringLiteral("キャンセル");
    case MsgAnswer::Yes: return QStringLiteral("はい(&Y)");
    case MsgAnswer::No: return QStringLiteral("いいえ(&N)");
    case MsgAnswer::Retry: return QStringLiteral("再試行(&R)");
    case MsgAnswer::Abort: return QStringLiteral("中止(&A)");
    case MsgAnswer::Ignore: return QStringLiteral("無視(&I)");
    case MsgAnswer::Extra: break;
    }
    return QStringLiteral("OK");
}

QMessageBox::Icon qtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// What the box's close (its close box, Alt+F4) and Escape answer: Cancel where the question
// has it, OK on a box with OK alone. A question with neither (Yes/No, Abort/Retry/Ignore) has no
// way to be given up: only its buttons answer it.
std::optional<MsgAnswer> escapeAnswer(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok: return MsgAnswer::Ok;
    case MsgButtons::OkCancel:
    case MsgButtons::YesNoCancel:
    case MsgButtons::RetryCancel: return MsgAnswer::Cancel;
    case MsgButtons::YesNo:
    case MsgButtons::AbortRetryIgnore: break;
    }
    return std::nullopt;
}

// Keeps a question without an escape up through its close and Escape, which the box would
// otherwise take as its No (or Abort).
class AnsweredByItsButtonsOnly : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Close && event->spontaneous()) {
            event->ignore();
            return true;
        }
        return event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    }
};

} // namespace

int titleBarWidth(const QWidget& window)
{
    // Room for the title in the window manager's bold face, its icon and its buttons.
    QFont titleFont = window.font();
    titleFont.setBold(true);
    constexpr int kTitleBarExtras = 160;
    return QFontMetrics(titleFont).horizontalAdvance(window.windowTitle()) + kTitleBarExtras;
}

void fitTitle(QMessageBox& box)
{
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(titleBarWidth(box), 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(),
                      0, 1, grid->columnCount());
}

namespace {

MsgAnswer showInteractive(const MsgRequest& request)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return defaultAnswer(request.buttons, request.defaultButton);
    const std::vector<MsgAnswer> answers = answersOf(request.buttons);
    const std::optional<MsgAnswer> escape = escapeAnswer(request.buttons);
    // A box that went with the window it stands over answers as closed.
    OwnedDialog<QMessageBox> box(escape ? CloseBox::Shown : CloseBox::None, nullptr, qtIcon(request.icon), request.title,
                                 request.text, QMessageBox::NoButton);
    for (MsgAnswer a : answers)
        box->addButton(standardButton(a))->setText(buttonText(a));
    QPushButton* extra =
        request.extraButton.isEmpty() ? nullptr : box->addButton(request.extraButton, QMessageBox::ActionRole);
    box->setDefaultButton(standardButton(defaultAnswer(request.buttons, request.defaultButton)));
    if (escape)
        box->setEscapeButton(box->button(standardButton(*escape)));
    else
        box->installEventFilter(new AnsweredByItsButtonsOnly(&*box));
    fitTitle(*box);
    box->exec();
    if (box.gone())
        return answers.back();
    if (extra != nullptr && box->clickedButton() == extra)
        return MsgAnswer::Extra;
    for (MsgAnswer a : answers)
        if (box->clickedButton() == box->button(standardButton(a)))
            return a;
    return answers.back();
}

} // namespace

MsgAnswer defaultAnswer(MsgButtons buttons, int defaultButton)
{
    const std::vector<MsgAnswer> answers = answersOf(buttons);
    const size_t index = defaultButton >= 1 ? static_cast<size_t>(defaultButton - 1) : 0;
    return index < answers.size() ? answers[index] : answers.front();
}

namespace {
std::function<void(const MsgRequest&)> g_watch;
HeldBackMessages* g_holding = nullptr;
int g_boxesUp = 0;

// Counts a box as up while the program waits for its answer.
struct BoxUp {
    BoxUp() { ++g_boxesUp; }
    ~BoxUp() { --g_boxesUp; }
    BoxUp(const BoxUp&) = delete;
    BoxUp& operator=(const BoxUp&) = delete;
};
} // namespace

bool messageBoxUp() { return g_boxesUp > 0; }

void setMessageBoxWatch(std::function<void(const MsgRequest&)> watch) { g_watch = std::move(watch); }

HeldBackMessages::HeldBackMessages() : previous_(g_holding) { g_holding = this; }
HeldBackMessages::~HeldBackMessages() { g_holding = previous_; }

void showHeldBack(const std::vector<MsgRequest>& messages)
{
    for (const MsgRequest& message : messages)
        msgBox(message);
}

MsgAnswer msgBox(const MsgRequest& request)
{
    if (g_holding != nullptr) {
        g_holding->hold(request);
        return defaultAnswer(request.buttons, request.defaultButton);
    }
    // A box that follows the one saying why a screen's opening was called off stays unseen.
    if (ScreenOpening::silences())
        return defaultAnswer(request.buttons, request.defaultButton);
    const ScreenOpening::Aside aside;
    // The box lets events run: what they start takes no part in a transaction open beneath it.
    const EventsLetRun apart;
    const BoxUp up;
    if (g_watch)
        g_watch(request);
    if (g_responder != nullptr)
        return g_responder->answer(request);
    return showInteractive(request);
}

MsgAnswer msgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                 int defaultButton)
{
    return msgBox(MsgRequest{text, title, buttons, icon, defaultButton, QString()});
}

ScriptedMessageBoxes::ScriptedMessageBoxes() : previous_(g_responder) { g_responder = this; }

ScriptedMessageBoxes::~ScriptedMessageBoxes() { g_responder = previous_; }

MsgAnswer ScriptedMessageBoxes::answer(const MsgRequest& request)
{
    shown_.push_back(request);
    if (look_)
        look_(request);
    if (answers_.empty())
        return defaultAnswer(request.buttons, request.defaultButton);
    const MsgAnswer next = answers_.front();
    answers_.pop_front();
    return next;
}

} // namespace ui
