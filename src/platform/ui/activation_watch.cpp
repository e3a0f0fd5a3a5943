#include "platform/ui/activation_watch.h"

#include "platform/ui/events_let_run.h"
#include "platform/ui/guarded_handler.h"
#include "platform/ui/message_box.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QWidget>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace ui {
namespace {

QWidget* widgetOf(const QWindow* window)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == window)
            return top;
    return nullptr;
}

bool countsAsOtherWindow(const QWindow* now, const QWidget& watched)
{
    if (now == nullptr || now->type() == Qt::Popup || now->type() == Qt::ToolTip)
        return false; // another program, or a list that drops down
    const QWidget* widget = widgetOf(now);
    return widget != nullptr && widget != &watched && qobject_cast<const QMessageBox*>(widget) == nullptr;
}

// The program's windows, the one active most recently last.
std::vector<QPointer<QWidget>>& activationOrder()
{
    static std::vector<QPointer<QWidget>> order;
    return order;
}

void noteActivation(const QWindow* now)
{
    if (now == nullptr || now->type() == Qt::Popup || now->type() == Qt::ToolTip)
        return; // another program, or a list that drops down
    QWidget* window = widgetOf(now);
    if (window == nullptr)
        return;
    std::vector<QPointer<QWidget>>& order = activationOrder();
    std::erase_if(order, [window](const QPointer<QWidget>& entry) { return entry.isNull() || entry == window; });
    order.emplace_back(window);
}

class EveryActivation : public QObject {
public:
    EveryActivation(QWidget& window, std::function<void()> run) : QObject(&window), window_(window), run_(std::move(run))
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Shown, it shows what it reads at once, before the window system activates it.
        const bool shown = event->type() == QEvent::Show;
        if (watched == &window_ && (shown || cameToFront(window_, *event)))
            run_();
        return false;
    }

private:
    QWidget& window_;
    std::function<void()> run_;
};

} // namespace

void runOnEveryActivation(QWidget& window, std::function<void()> run) { new EveryActivation(window, std::move(run)); }

void keepActivationHistory()
{
    static QPointer<QObject> watch;
    if (watch.isNull() && qApp != nullptr) {
        watch = new QObject(qApp);
        ui::connect(qApp, &QGuiApplication::focusWindowChanged, watch.data(), &noteActivation);
    }
}

QWidget* lastActiveWindow(const std::function<bool(const QWidget&)>& fits)
{
    const std::vector<QPointer<QWidget>>& order = activationOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (!it->isNull() && (*it)->isVisible() && (!fits || fits(**it)))
            return it->data();
    return nullptr;
}

ActivationWatch::ActivationWatch(QWidget& window) : QObject(&window), window_(window)
{
    ui::connect(qApp, &QGuiApplication::focusWindowChanged, this, &ActivationWatch::focusWindowChanged);
}

bool ActivationWatch::takeActivation()
{
    const bool operatorsActivation = otherWindowSince_;
    otherWindowSince_ = false;
    return operatorsActivation;
}

void ActivationWatch::focusWindowChanged(QWindow* now)
{
    // Windows taken in turn while a question waits are no return of the operator's: the
    // window's own activation once the box has closed then asks nothing again.
    if (!messageBoxUp() && countsAsOtherWindow(now, window_))
        otherWindowSince_ = true;
}

} // namespace ui
