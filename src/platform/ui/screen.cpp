#include "platform/ui/screen.h"

#include "platform/ui/application.h"
#include "platform/ui/delete_at_rest.h"
#include "platform/ui/events_let_run.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/key_preview.h"
#include "platform/ui/no_minimise.h"
#include "platform/ui/message_box.h"
#include "platform/ui/opener_wait.h"
#include "platform/ui/operator_input.h"
#include "platform/ui/screen_opening.h"
#include "platform/ui/twips.h"
#include "platform/ui/wrapped_line_box.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>

#include <algorithm>

namespace ui {
namespace {

bool isField(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) != nullptr
        || qobject_cast<const QAbstractSpinBox*>(widget) != nullptr
        || qobject_cast<const QComboBox*>(widget) != nullptr
        || qobject_cast<const QCheckBox*>(widget) != nullptr
        || qobject_cast<const QRadioButton*>(widget) != nullptr
        || qobject_cast<const WrappedLineBox*>(widget) != nullptr;
}

// Sent to a field to learn whether its screen filters its events.
QEvent::Type filterProbeType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

} // namespace

// The window manager is told of a title bar with a close box (which runs the screen's way out)
// and of no minimise or maximise: told nothing, it takes every function as offered.
Screen::Screen(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    installKeyPreview();
    forms::noteLoaded(this);
}

Screen::~Screen()
{
    forgetScreen(this);
    forms::noteDestroyed(this);
}

void Screen::setFixedSizeTwips(int width, int height)
{
    setFixedSize(twipsToPixels(width), twipsToPixels(height));
}

void Screen::widenToTitle()
{
    const int shift = (std::max(0, titleBarWidth(*this) - width()) + 1) / 2;
    setFixedSize(width() + 2 * shift, height());
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->move(control->x() + shift, control->y());
}

void Screen::showModeless()
{
    show();
    raise();
    activateWindow();
}

int Screen::showModal()
{
    if (ScreenOpening::currentCalledOff()) {
        unload();
        return Rejected;
    }
    // The window the screen was opened over takes the keyboard again however the screen left.
    // The window manager does not always give it back: when a question box over the screen
    // closes just before the screen does (a leave answered Yes), it finds no window to focus.
    const QPointer<QWidget> below = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    int result = Rejected;
    {
        // A screen shown over a routine's open transaction works apart from it.
        const EventsLetRun apart;
        result = exec();
    }
    if (!below.isNull() && below->isVisible())
        below->activateWindow();
    return result;
}

void Screen::setVisible(bool visible)
{
    if (visible && !isVisible() && ScreenOpening::currentCalledOff()) {
        unload();
        return;
    }
    QDialog::setVisible(visible);
    // Shown: the opening that loaded it has done its work, whatever loop its opener runs next.
    if (visible && isVisible())
        ScreenOpening::shown(this);
}

bool Screen::unload() { return close(); }

bool Screen::leaveByOwnWay()
{
    if (!wayOut_)
        return unload();
    // A way out already running asks its own questions; the screen stays until they are answered.
    if (leaving_)
        return false;
    if (runWayOut())
        return true;
    // Gone when unloaded, or hidden by a way out that only hides its screen.
    const std::vector<Screen*> stillLoaded = forms::loaded();
    return !isVisible() || std::find(stillLoaded.begin(), stillLoaded.end(), this) == stillLoaded.end();
}

bool Screen::runWayOut()
{
    // Given back however the way out ends, an engine error included (said over the screen,
    // which stays), unless the screen has gone with it.
    struct Leaving {
        QPointer<Screen> screen;
        ~Leaving()
        {
            if (!screen.isNull())
                screen->leaving_ = false;
        }
    } leaving{this};
    leaving_ = true;
    runGuarded(this, wayOut_);
    return leaving.screen.isNull();
}

bool Screen::previewKeyFor(QKeyEvent& event, QWidget* target)
{
    if (!keysBound_) {
        keysBound_ = true;
        bindKeys(keys_);
    }
    // The screen's keys run the program's commands: an engine error ending one is said here,
    // and the key counts as taken.
    bool taken = false;
    if (!runGuarded(this, [&] { taken = previewKey(event, target); }) || taken)
        return true;
    return isEnterAlone(event) && enterPressed(event, target);
}

bool Screen::enterPressed(QKeyEvent& event, QWidget* target)
{
    const bool field = enterMovesToNextField_ && isField(target);
    auto* button = qobject_cast<QPushButton*>(target);
    if (!field && button == nullptr && !enterMovesLikeTab_)
        return false;
    // The screen's own handling of the key in that control comes before the move or the press.
    if (filters(target) && eventFilter(target, &event))
        return true;
    if (field && !fieldEntered(target))
        return true;
    if (enterMovesLikeTab_) {
        // The control is handed a Tab of its own: a grid goes on to its next cell, and a cell
        // being edited keeps what was typed into it, where the window's next control would take
        // the focus out of the grid and leave the edit to wherever the focus chain put its box.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        QCoreApplication::sendEvent(target, &tab);
    } else if (field) {
        focusNextChild();
    } else if (button->isEnabled()) {
        // As the button's own key pressed (Space); the screen may be gone once it has run.
        button->click();
    }
    return true;
}

bool Screen::filters(QWidget* field)
{
    probeSeen_ = false;
    QEvent probe(filterProbeType());
    QCoreApplication::sendEvent(field, &probe);
    return probeSeen_;
}

bool Screen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == filterProbeType()) {
        probeSeen_ = true;
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Screen::bindKeys(KeyCommands&) {}

bool Screen::previewKey(QKeyEvent& event, QWidget*) { return keys_.run(event); }

bool Screen::fieldEntered(QWidget*) { return true; }

bool Screen::cameToFront(const QEvent& event) const { return ui::cameToFront(*this, event); }

bool Screen::event(QEvent* event)
{
    // Held apart by a routine, the screen is told of its activation once the routine has ended.
    if (activationKeptUntilFree(*this, *event))
        return true;
    return QDialog::event(event);
}

void Screen::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    comeBackIfMinimised(*this, *event);
}

void Screen::closeEvent(QCloseEvent* event)
{
    if (event->spontaneous()) {
        // Asked for by the window manager: the screen leaves only by its own way out, which
        // asks its questions and runs its checks. It runs once this close has been refused,
        // so that it may close the screen itself; by then a routine may have begun.
        // One request runs it once: a second request before it runs, or while it asks, is dropped.
        // What came with it in the same pass (a key that asks a question, another window's
        // way out that leaves this one) may have begun by the time it runs: it is then dropped.
        // Nor does it run inside a loop deeper than the one the request came in (a dialog opened
        // meanwhile by what came with it): what opened that loop still runs beneath.
        event->ignore();
        if (closeAsked_ || !takesOperatorsClose())
            return;
        closeAsked_ = true;
        ui::singleShot(0, this, [this, askedIn = QThread::currentThread()->loopLevel()] {
            closeAsked_ = false;
            if (takesOperatorsClose() && QThread::currentThread()->loopLevel() <= askedIn)
                runWayOut();
        });
        return;
    }
    if (!queryUnload()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event); // ends a modal run
    if (!event->isAccepted())
        return;
    forms::noteUnloaded(this);
    // Deleted as every unloaded screen is, not at once by the close (which may run inside a
    // handler standing on the screen).
    if (testAttribute(Qt::WA_DeleteOnClose)) {
        setAttribute(Qt::WA_DeleteOnClose, false);
        deleteAtRest(this);
    }
}

bool Screen::takesOperatorsClose() const
{
    // A disabled screen has a window above it that keeps it so (a screen opened from it, the
    // wait box) and that gives it back when that window's own work is done; it takes no key,
    // no click and no close meanwhile. Nor does a screen while its way out runs (its own, or
    // as the main menu's runs it, leaving every screen by its own way), nor while a question
    // waits for its answer: what asked it goes on once it is answered, and may stand on this
    // screen. Nor does a screen that has left by another road since the request came (the
    // main menu's way out, run first in the same pass, unloads every screen and closes the
    // meet): there is nothing left to close. Nor while a loop deeper than the one the screen
    // stands in runs (a file dialog's, still ending after its close): what opened it is still
    // under way beneath, perhaps on this screen, which its way out would delete under it. An
    // opener's wait run since the screen was shown (the partner import window's) is a loop the
    // screen stands in: every window works beside it. The request is dropped, not kept: the
    // operator asks again.
    return wayOut_ && !shownThenHidden(*this) && isEnabled() && !closeHeldOff(*this) && !leaving_ && !messageBoxUp()
        && QThread::currentThread()->loopLevel() <= loopStoodIn(standsInLoop_);
}

void Screen::keyPressEvent(QKeyEvent* event)
{
    // Escape does not close a screen by itself; screens that close on it bind the key.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Screen::showEvent(QShowEvent* event)
{
    // A modal screen runs a loop of its own; a modeless one stands in the loop that runs as it
    // is shown, the program's main loop at the least (it may be shown before that one runs).
    standsInLoop_ = std::max(1, QThread::currentThread()->loopLevel() + (isModal() ? 1 : 0));
    forms::noteLoaded(this);
    keepEnterToTheNamedButton();
    QDialog::showEvent(event);
}

void Screen::keepEnterToTheNamedButton()
{
    // Runs before the dialog, now shown, makes its first auto-default button the default.
    const QList<QPushButton*> buttons = findChildren<QPushButton*>();
    if (std::any_of(buttons.begin(), buttons.end(), [](const QPushButton* b) { return b->isDefault(); }))
        return;
    for (QPushButton* button : buttons)
        button->setAutoDefault(false);
}

} // namespace ui
