// Enter on every window of the main program. On a focused button it presses that button. In
// each list, grid and read-only text it presses no button, and no window has a default button,
// except where the window's own rules bind Enter to a command. The roads the windows lay with
// Enter, from a box to a button and then through it, lead to their commands.
#include "exchange/import_frame.h"
#include "platform/ui/message_box.h"
#include "points/swpc03.h"
#include "print/form73.h"
#include "print/result_dialogs.h"
#include "shell/form24.h"
#include "window_walk.h"
#include "zu_screen.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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
    {"Form12", "印刷(F4)", "Enter on the print button prints, as the window's own key"},
    {"Form14", "印刷(F4)", "Enter on the print button prints, as the window's own key"},
    {"Form50", "QPushButton", "the register turns every Enter into a Tab, on a button too"},
    {"menu1", "QPushButton", "Enter runs the chosen item wherever the focus stands, on a button too"},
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

// The buttons an operator can reach with Tab.
std::vector<QPushButton*> focusableButtons(QWidget& window)
{
    std::vector<QPushButton*> buttons;
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->isVisible() && button->isEnabled() && (button->focusPolicy() & Qt::TabFocus) != 0
            && button->window() == &window)
            buttons.push_back(button);
    return buttons;
}

// Enter on each button of the window, the focus on it. The window's own commands are taken off
// the buttons first, so that one press runs nothing that would change the window for the next:
// what is looked at is that Enter presses the button.
QStringList unpressedButtons(QWidget& window)
{
    QStringList faults;
    const QString title = window.windowTitle();
    ui::ScriptedMessageBoxes boxes;
    const QPointer<QWidget> guarded(&window);
    for (QPushButton* button : focusableButtons(window)) {
        if (bindsEnter(window, button->text()) || bindsEnter(window, QString::fromLatin1(button->metaObject()->className())))
            continue;
        QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
        int presses = 0;
        QObject::connect(button, &QAbstractButton::clicked, button, [&presses] { ++presses; });
        button->setFocus();
        QCoreApplication::processEvents();
        if (guarded.isNull())
            return faults << title + QStringLiteral(": the window went as the focus moved");
        if (QApplication::focusWidget() != button)
            continue; // a box left on the way took the focus back
        QTest::keyClick(button, Qt::Key_Return);
        if (presses != 1)
            faults << title + QStringLiteral(": Enter on ") + button->text() + QStringLiteral(" pressed it %1 times").arg(presses);
    }
    return faults;
}

class EnterWalk : public screentest::ZuScreen {};

TEST_P(EnterWalk, RunsNoCommandNoPartBinds)
{
    lookAtTheNamedWindow(enterFaults);
}

TEST_P(EnterWalk, PressesTheFocusedButton)
{
    lookAtTheNamedWindow(unpressedButtons);
}

INSTANTIATE_TEST_SUITE_P(Windows, EnterWalk, ::testing::ValuesIn(zuWindowNames()),
                         [](const ::testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });

// A road the window lays with Enter: from a box (or from nothing, the window as it opens) the
// focus goes to a button, and the next Enter runs it.
struct EnterRoad {
    const char* window;
    std::function<QWidget*(QWidget& window)> from; // where the first Enter is pressed; none: none
    const char* button;                            // the button's caption
    // What the command says; none: the window goes; empty: the command is taken off the button
    // first (printing and opening a meet need what the walk does not set up), the press looked at.
    const char* said;
};

template <class Window> Window& as(QWidget& window) { return static_cast<Window&>(window); }

QWidget* importStartNumber(QWidget& window) { return as<exchange::ImportFrame>(window).Text1; }

print::ResultDialog& typedEvent1(print::ResultDialog& dialog)
{
    dialog.Text1->setFocus();
    QTest::keyClicks(dialog.Text1, QStringLiteral("1"));
    QTest::keyClick(dialog.Text1, Qt::Key_Return);
    return dialog;
}

const EnterRoad kEnterRoads[] = {
    {"CSVInp", importStartNumber, "実行(F5)", "入力ファイルを指定してください。"},
    {"CSVTeam", importStartNumber, "実行(F5)", "入力ファイルを指定してください。"},
    {"KDWTeam", importStartNumber, "実行(F5)", "入力ファイルを指定してください。"},
    {"SWPC03", [](QWidget& w) -> QWidget* { return as<points::SWPC03>(w).Text1; }, "選択(F6)", ""},
    {"Form73", [](QWidget& w) -> QWidget* { return as<print::Form73>(w).Text2; }, "印刷(F5)", ""},
    // Event 1 typed and Enter, then Enter in the heat box; in the event dialog Enter in the event
    // box leads to the print button where the class box is off (as for a meet without classes).
    {"Form74", [](QWidget& w) -> QWidget* { return typedEvent1(as<print::Form74>(w)).Text2; }, "印刷(F5)", ""},
    {"Form75", [](QWidget& w) -> QWidget* {
         auto& dialog = as<print::Form75>(w);
         dialog.Combo2->setEnabled(false);
         dialog.Text1->setFocus();
         QTest::keyClicks(dialog.Text1, QStringLiteral("1"));
         return dialog.Text1;
     }, "印刷(F5)", ""},
    // A new meet's number, then its name box left empty: the select road.
    {"Form24", [](QWidget& w) -> QWidget* {
         auto& selection = as<shell::Form24>(w);
         selection.numberBox()->setFocus();
         selection.numberBox()->selectAll();
         QTest::keyClicks(selection.numberBox(), QStringLiteral("77"));
         QTest::keyClick(selection.numberBox(), Qt::Key_Return);
         return selection.nameBox();
     }, "大会選択(F1)", ""},
    {"SysInfo", nullptr, "閉じる", nullptr},
};

QPushButton* buttonCaptioned(QWidget& window, const QString& caption)
{
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->text() == caption)
            return button;
    return nullptr;
}

QStringList roadFaults(QWidget& window, const EnterRoad& road)
{
    QStringList faults;
    const QString caption = QString::fromUtf8(road.button);
    QPushButton* button = buttonCaptioned(window, caption);
    if (button == nullptr)
        return faults << QStringLiteral("no button ") + caption;
    if (road.said != nullptr && *road.said == '\0')
        QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
    int presses = 0;
    QObject::connect(button, &QAbstractButton::clicked, button, [&presses] { ++presses; });
    ui::ScriptedMessageBoxes boxes;
    const QPointer<QWidget> guarded(&window);
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return faults << QStringLiteral("the window did not become active");
    if (road.from) {
        QWidget* box = road.from(window);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
    } else {
        button->setFocus(); // the window's one control, which has the focus as it opens
    }
    if (QApplication::focusWidget() != button)
        return faults << QStringLiteral("Enter left the focus on ")
                             + (QApplication::focusWidget() != nullptr ? QString::fromLatin1(QApplication::focusWidget()->metaObject()->className())
                                                                       : QStringLiteral("nothing"));
    boxes.clear();
    QTest::keyClick(button, Qt::Key_Return);
    QCoreApplication::processEvents();
    if (presses != 1)
        faults << QStringLiteral("the next Enter pressed ") + caption + QStringLiteral(" %1 times").arg(presses);
    if (road.said == nullptr && !guarded.isNull() && window.isVisible())
        faults << QStringLiteral("the window stayed");
    if (road.said != nullptr && *road.said != '\0'
        && (boxes.shown().empty() || boxes.shown().front().text != QString::fromUtf8(road.said)))
        faults << QStringLiteral("the command said ") + (boxes.shown().empty() ? QStringLiteral("nothing") : boxes.shown().front().text);
    return faults;
}

QStringList roadWindows()
{
    QStringList names;
    for (const EnterRoad& road : kEnterRoads)
        names << QString::fromUtf8(road.window);
    return names;
}

class EnterWalkRoad : public screentest::ZuScreen {};

TEST_P(EnterWalkRoad, LeadsToTheButtonAndThroughIt)
{
    const auto road = std::find_if(std::begin(kEnterRoads), std::end(kEnterRoads),
                                   [](const EnterRoad& r) { return QString::fromUtf8(r.window) == GetParam(); });
    lookAtTheNamedWindow([&](QWidget& window) { return roadFaults(window, *road); });
}

INSTANTIATE_TEST_SUITE_P(Roads, EnterWalkRoad, ::testing::ValuesIn(roadWindows()),
                         [](const ::testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });

} // namespace
