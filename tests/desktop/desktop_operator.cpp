#include "desktop_operator.h"

#include <QProcess>
#include <QWidget>

namespace desktoptest {

namespace {

constexpr int kPollMs = 50;

void xdotool(const QStringList& arguments) { QProcess::execute(QStringLiteral("xdotool"), arguments); }

} // namespace

DesktopOperator::DesktopOperator(int patienceMs) : patienceMs_(patienceMs)
{
    timer_.setInterval(kPollMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
}

DesktopOperator& DesktopOperator::when(const char* what, std::function<bool()> ready, std::function<void()> act)
{
    steps_.push_back({QString::fromUtf8(what), std::move(ready), std::move(act)});
    return *this;
}

void DesktopOperator::start(std::function<void()> rescue)
{
    rescue_ = std::move(rescue);
    waiting_.start();
    timer_.start();
}

void DesktopOperator::poll()
{
    if (steps_.empty()) {
        timer_.stop();
        return;
    }
    if (!steps_.front().ready()) {
        // Real time: the program may let the timer fire only now and then.
        if (waiting_.elapsed() < patienceMs_)
            return;
        stuckAt_ = steps_.front().what;
        steps_.clear();
        timer_.stop();
        rescue_();
        return;
    }
    // The step leaves the queue before it acts: its keys may start a modal run in which
    // this timer fires again.
    const Step step = steps_.front();
    steps_.pop_front();
    waiting_.restart();
    step.act();
}

void DesktopOperator::click(const QWidget& control)
{
    const QPoint middle = control.mapTo(control.window(), control.rect().center());
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(control.window()->winId()),
             QString::number(middle.x()), QString::number(middle.y()), QStringLiteral("click"), QStringLiteral("1")});
}

void DesktopOperator::type(const QString& text)
{
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), text});
}

void DesktopOperator::keys(const QStringList& names)
{
    if (names.isEmpty())
        return;
    xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("80")} + names);
}

void DesktopOperator::wheelUpOnTitleBar(const QWidget& window)
{
    // Both rectangles on the screen: the frame the window manager adds and the window inside it.
    const QRect frame = window.frameGeometry();
    const QRect inside = window.geometry();
    xdotool({QStringLiteral("mousemove"), QString::number(inside.center().x()), QString::number((frame.top() + inside.top()) / 2),
             QStringLiteral("sleep"), QStringLiteral("0.3"), QStringLiteral("click"), QStringLiteral("4")});
}

void DesktopOperator::sendToDesktop(const QWidget& window, int desktop)
{
    xdotool({QStringLiteral("set_desktop_for_window"), QString::number(window.winId()), QString::number(desktop)});
}

void DesktopOperator::showDesktop(int desktop)
{
    xdotool({QStringLiteral("set_desktop"), QString::number(desktop)});
}

} // namespace desktoptest
