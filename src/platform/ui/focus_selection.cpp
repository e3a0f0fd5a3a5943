#include "platform/ui/focus_selection.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>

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
            return receiver->isWidgetType() && pressHeldBack(static_cast<QWidget*>(receiver));
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            if (pressHeld_.isNull())
                return false;
            if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) {
                const bool ours = receiver == pressHeld_;
                pressHeld_ = nullptr;
                return ours;
            }
            return receiver == pressHeld_;
        default:
            return false;
        }
    }

private:
    bool pressHeldBack(QWidget* receiver)
    {
        // A multi-line box takes its presses in its viewport.
        const bool giving = !arriving_.isNull() && (receiver == arriving_ || arriving_->isAncestorOf(receiver));
        const bool hold = giving && selectedOnArrival_;
        arriving_ = nullptr;
        selectedOnArrival_ = false;
        pressHeld_ = hold ? receiver : nullptr;
        return hold;
    }

    QPointer<QWidget> arriving_;  // given the focus by a press not yet delivered
    bool selectedOnArrival_ = false;
    QPointer<QWidget> pressHeld_; // its press held back: so are its moves and release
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
