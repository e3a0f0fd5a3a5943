/*
 * Tells the operator's input from the program's own events and finds input that arrives for a
 * window already hidden. inputToAWindowGone joins the other functions: first the kind of event,
 * then the receiver's window, then whether that window has gone.
 */
#include "platform/ui/operator_input.h"

#include <QEvent>
#include <QWidget>

namespace ui {

bool isOperatorInput(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    case QEvent::Close:
        // The window system's close is spontaneous; one caused by a close() call in the program is
        // not.
        return event.spontaneous();
    default:
        return false;
    }
}

QWidget* windowOf(QObject* object)
{
    // The first widget on the way up is enough, as its window() finds the top-level one.
    for (; object != nullptr; object = object->parent())
        if (object->isWidgetType())
            return static_cast<QWidget*>(object)->window();
    return nullptr;
}

bool shownThenHidden(const QWidget& window)
{
    // isHidden() is also true of a new window; Qt sets the attribute only once show or hide has
    // been called.
    return window.isHidden() && window.testAttribute(Qt::WA_WState_ExplicitShowHide);
}

bool inputToAWindowGone(QObject* receiver, const QEvent& event)
{
    if (!isOperatorInput(event))
        return false;
    // A receiver with no widget above it gives null, and its input is not counted.
    const QWidget* window = windowOf(receiver);
    return window != nullptr && shownThenHidden(*window);
}

} // namespace ui
