#include "common/abort_box.h"

#include "platform/ui/box_owner.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/twips.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QWindow>

namespace {

struct OwnerState {
    QPointer<QWidget> owner;
    bool wasEnabled = true;
    bool remembered = false;
};

OwnerState& ownerState()
{
    static OwnerState state;
    return state;
}

void giveOwnerBack()
{
    OwnerState& state = ownerState();
    if (state.remembered && !state.owner.isNull()) {
        state.owner->setEnabled(state.wasEnabled);
        // Only a window that can take the focus gets it.
        if (state.owner->isVisible() && state.owner->isEnabled()) {
            state.owner->activateWindow();
            state.owner->setFocus();
        }
    }
    state = OwnerState{};
}

// The window the box stands over: the modal window on top when one runs, as every window
// outside it (save its own transient windows) is blocked from input; else the owner's window;
// else, for an operation opened with no owner or whose owner is no longer on view, the window
// any box would stand over now.
QWidget* windowBelow(const AbortBox& box)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal != &box)
        return modal;
    const QPointer<QWidget>& owner = ownerState().owner;
    if (!owner.isNull() && owner->window()->isVisible())
        return owner->window();
    QWidget* other = ui::boxOwner();
    return other != &box ? other : nullptr;
}

// Makes the box a transient window of `below` before it is mapped: the window manager keeps it
// above that window, and a modal `below` lets input through to it.
void standOver(AbortBox& box, QWidget* below)
{
    box.winId();
    QWindow* belowWindow = below != nullptr && below->isVisible() ? below->windowHandle() : nullptr;
    box.windowHandle()->setTransientParent(belowWindow);
}

} // namespace

AbortBox::AbortBox()
{
    setWindowTitle(QStringLiteral("プロセス管理 （ KDW版 ）"));
    setFixedSizeTwips(9075, 2235);
    setWindowFlag(Qt::Tool); // not shown in the taskbar
    // Told to the window manager as a toolbar: it then offers no minimise or maximise, which it
    // still offers a utility window whatever its hints say. A minimised box hid itself and the
    // screen whose work waits, and the program, held by the box, looked frozen.
    winId();
    setAttribute(Qt::WA_X11NetWmWindowTypeToolBar);

    Label1 = new QLabel(QStringLiteral("処理中です。"), this);
    Label1->setAlignment(Qt::AlignCenter);
    ui::setGeometryTwips(*Label1, 2280, 360, 4455, 255);

    Command1 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ(&C)"), this);
    ui::setGeometryTwips(*Command1, 3150, 1080, 2655, 495);
    // A click or Alt+C cancels, nothing else: the box keeps the keyboard while it stands, and
    // an Enter, a Space or an Escape typed for another window must not press Cancel.
    Command1->setFocusPolicy(Qt::NoFocus);
    Command1->setAutoDefault(false);
    ui::connect(Command1, &QPushButton::clicked, this, &AbortBox::cancelClicked);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    ui::setGeometryTwips(*StatusBar1, 0, 2235 - 450, 9075, 450);

    const QStyle::StandardPixmap icons[3] = {QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxInformation,
                                             QStyle::SP_MessageBoxCritical};
    for (int i = 0; i < 3; ++i) {
        Image1[i] = new QLabel(this);
        Image1[i]->setPixmap(style()->standardIcon(icons[i]).pixmap(32, 32));
        ui::setGeometryTwips(*Image1[i], 1680, 240, 480, 480);
    }
    showPicture(0);
    ui::centerOnScreen(*this);
}

int AbortBox::visiblePicture() const
{
    for (int i = 0; i < 3; ++i)
        if (!Image1[i]->isHidden())
            return i;
    return -1;
}

void AbortBox::showPicture(int index)
{
    for (int i = 0; i < 3; ++i)
        Image1[i]->setHidden(i != index);
}

QString AbortBox::statusText() const { return StatusBar1->currentMessage(); }

void AbortBox::setStatusText(const QString& text) { StatusBar1->showMessage(text); }

void AbortBox::unloadForOperation()
{
    closingForOperation_ = true;
    if (!unload())
        closingForOperation_ = false;
}

void AbortBox::cancelClicked()
{
    cancelTag = QStringLiteral("1");
    Command1->setEnabled(false);
    setStatusText(QStringLiteral("ｷｬﾝｾﾙを受け付けました。しばらくお待ちください。"));
    ui::processPendingEvents();
}

AbortBox* loadedAbortBox() { return ui::forms::findLoaded<AbortBox>(); }

bool abortBoxStandsOver(const QWidget& window)
{
    const AbortBox* box = loadedAbortBox();
    return box != nullptr && box->isVisible() && box->windowHandle() != nullptr
           && box->windowHandle()->transientParent() == window.windowHandle();
}

void SUB_AbortBoxOpenEx(QWidget* owner, const QString& caption, short pictureKind)
{
    // A second open before the close first gives the earlier owner its state back, so
    // that no owner is left disabled.
    giveOwnerBack();
    OwnerState& state = ownerState();
    if (owner != nullptr) {
        state.wasEnabled = owner->isEnabled();
        owner->setEnabled(false);
    }
    state.owner = owner;
    state.remembered = owner != nullptr;

    AbortBox& box = ui::forms::instance<AbortBox>();
    if (!caption.isEmpty())
        box.setWindowTitle(caption);
    box.showPicture(pictureKind == 48 ? 0 : pictureKind == 64 ? 1 : 2);
}

void SUB_AbortBoxOpen(QWidget* owner, const QString& caption) { SUB_AbortBoxOpenEx(owner, caption, 48); }

short FNC_AbortBoxUpdate(short flags, const QString& message, const QString& status)
{
    AbortBox& box = ui::forms::instance<AbortBox>();
    if (!box.isVisible()) {
        standOver(box, windowBelow(box));
        // While the box stands, the operator can only wait or cancel: no other window of the
        // program takes input, so nothing else is started on the meet meanwhile.
        box.setWindowModality(Qt::ApplicationModal);
        box.showModeless();
        ui::processPendingEvents();
    }
    if (!box.cancelTag.isEmpty())
        return 1;
    if (flags & 1)
        box.Label1->setText(message);
    if (flags & 2)
        box.setStatusText(status);
    ui::processPendingEvents();
    return 0;
}

void SUB_AbortBoxHide()
{
    if (AbortBox* box = loadedAbortBox()) {
        box->hide();
        ui::processPendingEvents();
    }
}

void SUB_AbortBoxClose()
{
    giveOwnerBack();
    SUB_AbortBoxHide();
    if (AbortBox* box = loadedAbortBox())
        box->unloadForOperation();
}

qint32 FNC_AbortBoxHwnd()
{
    return static_cast<qint32>(ui::forms::instance<AbortBox>().winId());
}
