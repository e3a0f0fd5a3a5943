#include "platform/ui/focus_selection.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>

#include <memory>
#include <utility>

namespace ui {
namespace {

// Follows each focus a mouse press gives, from the focus-in to the press itself, which reaches
// the box only after the focus has moved.
class FocusPressWatch final : public QObject {
public:
    using QObject::QObject;

    void selectedWhileArriving(const QWidget& box)
    {
        if (arriving_ == &box)
            selectedOnArrival_ = true;
    }

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            if (receiver->isWidgetType() && static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) {
                arriving_ = static_cast<QWidget*>(receiver);
                selectedOnArrival_ = false;
            }
            return false;
        case QEvent::KeyPress:
            arriving_ = nullptr;
            return false;
        case QEvent::MouseButtonPress:
            // The window hears of the press first, before it moves the focus; the box after.
            return receiver->isWidgetType()
                   && pressHeldBack(static_cast<QWidget*>(receiver), *static_cast<QMouseEvent*>(event));
        case QEvent::MouseMove:
            if (pressHeld_.isNull() || receiver != pressHeld_)
                return false;
            if (!dragging(*static_cast<QMouseEvent*>(event)))
                return true;
            pressGivenBack();
            return false;
        case QEvent::MouseButtonRelease:
            if (pressHeld_.isNull())
                return false;
            if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) {
                const bool ours = receiver == pressHeld_;
                pressHeld_ = nullptr;
                heldPress_.reset();
                return ours;
            }
            return receiver == pressHeld_;
        default:
            return false;
        }
    }

private:
    // A move farther from the press than a click's tremble, with the pressed button still down.
    bool dragging(const QMouseEvent& move) const
    {
        return (move.buttons() & heldPress_->button()) != 0
               && (move.position() - heldPress_->position()).manhattanLength() >= QApplication::startDragDistance();
    }

    // The operator drags from where the press was: the box gets its press after all, so that the
    // caret goes there and the moves select what the drag covers. The selection made on arrival
    // goes first: a multi-line box would take a press inside its selection for the start of
    // dragging the selected text away.
    void pressGivenBack()
    {
        const QPointer<QWidget> pressed = std::exchange(pressHeld_, nullptr);
        const std::unique_ptr<QMouseEvent> press = std::move(heldPress_);
        if (pressed.isNull())
            return;
        if (auto* line = qobject_cast<QLineEdit*>(pressed.data())) {
            line->deselect();
        } else if (auto* notes = qobject_cast<QPlainTextEdit*>(pressed->parentWidget())) {
            QTextCursor caret = notes->textCursor();
            caret.clearSelection();
            notes->setTextCursor(caret);
        }
        QCoreApplication::sendEvent(pressed.data(), press.get());
    }

    bool pressHeldBack(QWidget* receiver, const QMouseEvent& press)
    {
        // A multi-line box takes its presses in its viewport.
        const bool giving = !arriving_.isNull() && (receiver == arriving_ || arriving_->isAncestorOf(receiver));
        const bool hold = giving && selectedOnArrival_;
        arriving_ = nullptr;
        selectedOnArrival_ = false;
        pressHeld_ = hold ? receiver : nullptr;
        heldPress_.reset(hold ? static_cast<QMouseEvent*>(press.clone()) : nullptr);
        return hold;
    }

    QPointer<QWidget> arriving_;  // given the focus by a press not yet delivered
    bool selectedOnArrival_ = false;
    QPointer<QWidget> pressHeld_; // its press held back: so are its release and its moves short of a drag
    std::unique_ptr<QMouseEvent> heldPress_;
};

QPointer<FocusPressWatch>& watch()
{
    static QPointer<FocusPressWatch> installed;
    return installed;
}

void installFocusPressWatch()
{
    auto* app = QCoreApplication::instance();
    watch() = new FocusPressWatch(app);
    app->installEventFilter(watch().data());
}

void selectedWhileArriving(const QWidget& box)
{
    if (!watch().isNull())
        watch()->selectedWhileArriving(box);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installFocusPressWatch)

void selectWholeText(QLineEdit& box)
{
    box.selectAll();
    selectedWhileArriving(box);
}

void selectWholeText(QPlainTextEdit& box)
{
    box.selectAll();
    selectedWhileArriving(box);
}

} // namespace ui
