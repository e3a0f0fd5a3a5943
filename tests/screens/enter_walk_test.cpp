// Enter on every window of the main program where no box takes it: in each list, grid and
// read-only text. It presses no button, and no window has a default button, except where
// the window's own rules bind Enter to a command.
#include "platform/ui/message_box.h"
#include "window_walk.h"
#include "zu_screen.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace {

using screentest::zuWindowNames;

// Where the window's own rules bind Enter to a command: the window, and the button whose
// caption it presses or the class of the control it is pressed in; none for a window whose Enter
// is the desktop's own.
struct EnterBinding {
    const char* window;
    const char* where;
    const char* why;
};

const EnterBinding kEnterBindings[] = {
    {"RnkTip", "OK", "the event-result prompt is a confirmation: Enter prints, as its OK"},
    {"Form24", "QListWidget", "Enter in the meet list runs the select road"},
    {"QFileDialog", nullptr, "the desktop's file dialog"},
    {"QInputDialog", nullptr, "the desktop's input box"},
};

// Whether Enter on that window runs what is named here (a button's caption, a control's class).
bool bindsEnter(const QWidget& window, const QString& what)
{
    const QString shown = screentest::classNameOf(window);
    return std::any_of(std::begin(kEnterBindings), std::end(kEnterBindings), [&](const EnterBinding& e) {
        return shown == QString::fromUtf8(e.window) && (e.where == nullptr || what == QString::fromUtf8(e.where));
    });
}

// The controls where Enter belongs to no box: lists, grids and read-only texts.
std::vector<QWidget*> enterTargets(QWidget& window)
{
    std::vector<QWidget*> targets;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisible() || !control->isEnabled() || control->focusPolicy() == Qt::NoFocus)
            continue;
        const auto* plain = qobject_cast<QPlainTextEdit*>(control);
        const auto* rich = qobject_cast<QTextEdit*>(control);
        if (qobject_cast<QAbstractItemView*>(control) != nullptr || (plain != nullptr && plain->isReadOnly())
            || (rich != nullptr && rich->isReadOnly()))
            targets.push_back(control);
    }
    return targets;
}

QString describe(const QWidget& control)
{
    return QString::fromLatin1(control.metaObject()->className()) + QLatin1Char(' ') + control.objectName();
}

QStringList enterFaults(QWidget& window)
{
    QStringList faults;
    const QString title = window.windowTitle();
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->isDefault() && !bindsEnter(window, button->text()))
            faults << title + QStringLiteral(": default button ") + button->text();
    QStringList pressed;
    std::vector<std::unique_ptr<QObject>> spies;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        auto& spy = spies.emplace_back(std::make_unique<QObject>());
        QObject::connect(button, &QAbstractButton::clicked, spy.get(),
                         [&pressed, text = button->text()] { pressed << text; });
    }
    ui::ScriptedMessageBoxes boxes;
    const QPointer<QWidget> guarded(&window);
    for (QWidget* control : enterTargets(window)) {
        if (bindsEnter(window, QString::fromLatin1(control->metaObject()->className())))
            continue;
        const QString what = describe(*control);
        pressed.clear();
        boxes.clear();
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Return);
        QCoreApplication::processEvents();
        if (!pressed.isEmpty())
            faults << title + QStringLiteral(": Enter in ") + what + QStringLiteral(" pressed ") + pressed.join(QLatin1Char(','));
        if (!boxes.shown().empty())
            faults << title + QStringLiteral(": Enter in ") + what + QStringLiteral(" showed ") + boxes.shown().front().text;
        if (guarded.isNull() || !window.isVisible()) {
            faults << title + QStringLiteral(": Enter in ") + what + QStringLiteral(" closed the window");
            break;
        }
    }
    return faults;
}

class EnterWalk : public screentest::ZuScreen {};

TEST_P(EnterWalk, RunsNoCommandNoPartBinds)
{
    lookAtTheNamedWindow(enterFaults);
}

INSTANTIATE_TEST_SUITE_P(Windows, EnterWalk, ::testing::ValuesIn(zuWindowNames()),
                         [](const ::testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });

} // namespace
