// Enter on every window of the main program. On a focused button it presses that button. In
// each list, grid and read-only text it presses no button, and no window has a default button,
// except where the window's own rules bind Enter to a command. On the windows whose rules make
// Enter move the focus on as Tab does (the certificate program's settings among them), Enter on
// every button, list and grid goes where Tab goes and presses nothing. The roads the windows lay
// with Enter, from a box to a button and then through it, lead to their commands.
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
#include <utility>
#include <vector>

namespace {

using screentest::zuWindowNames;

// What the window's own rules make of Enter where they bind it.
enum class EnterRule {
    RunsACommand, // a command of the window runs, not the focused button's
    MovesLikeTab, // the focus moves on as Tab moves it, and nothing is pressed
    Desktops,     // the desktop's own dialog, whose keys are its own
};

// Where the window's own rules bind Enter: the window, the button whose caption it presses or
// the class of the control it is pressed in (none: every control of the window), and the rule.
struct EnterBinding {
    const char* window;
    const char* where;
    EnterRule rule;
    const char* why;
};

const EnterBinding kEnterBindings[] = {
    {"RnkTip", "OK", EnterRule::RunsACommand, "the event-result prompt is a confirmation: Enter prints, as its OK"},
    {"Form24", "QListWidget", EnterRule::RunsACommand, "Enter in the meet list runs the select road"},
    {"Form12", "印刷(F4)", EnterRule::RunsACommand, "Enter on the print button prints, as the window's own key"},
    {"Form14", "印刷(F4)", EnterRule::RunsACommand, "Enter on the print button prints, as the window's own key"},
    {"Form50", nullptr, EnterRule::MovesLikeTab, "the register turns every Enter into a Tab, on a button and in a list too"},
    {"JPNSet", nullptr, EnterRule::MovesLikeTab, "the meet information moves on from every control as Tab does"},
    {"CRS210", nullptr, EnterRule::MovesLikeTab, "the certificate settings move on from every control as Tab does"},
    {"menu1", "QPushButton", EnterRule::RunsACommand, "Enter runs the chosen item wherever the focus stands, on a button too"},
    {"QFileDialog", nullptr, EnterRule::Desktops, "the desktop's file dialog"},
    {"QInputDialog", nullptr, EnterRule::Desktops, "the desktop's input box"},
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

// Records the captions of the window's buttons as they are pressed.
class PressedButtons {
public:
    explicit PressedButtons(QWidget& window)
    {
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
            auto& spy = spies_.emplace_back(std::make_unique<QObject>());
            QObject::connect(button, &QAbstractButton::clicked, spy.get(),
                             [this, text = button->text()] { pressed_ << text; });
        }
    }
    // The buttons pressed since the last call.
    QStringList take() { return std::exchange(pressed_, {}); }

private:
    QStringList pressed_;
    std::vector<std::unique_ptr<QObject>> spies_;
};

// Enter on the focused control, and what it ran there that the window binds to no Enter: a
// button pressed, a box shown, the window closed (`closed` is then set).
QStringList enterRan(QWidget& window, QWidget& control, const QString& what, PressedButtons& pressed, bool& closed)
{
    const QString said = window.windowTitle() + QStringLiteral(": Enter in ") + what;
    const QPointer<QWidget> guarded(&window);
    ui::ScriptedMessageBoxes boxes;
    pressed.take();
    QTest::keyClick(&control, Qt::Key_Return);
    QCoreApplication::processEvents();
    QStringList faults;
    if (const QStringList buttons = pressed.take(); !buttons.isEmpty())
        faults << said + QStringLiteral(" pressed ") + buttons.join(QLatin1Char(','));
    if (!boxes.shown().empty())
        faults << said + QStringLiteral(" showed ") + boxes.shown().front().text;
    closed = guarded.isNull() || !window.isVisible();
    if (closed)
        faults << said + QStringLiteral(" closed the window");
    return faults;
}

QStringList enterFaults(QWidget& window)
{
    QStringList faults;
    const QString title = window.windowTitle();
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->isDefault() && !bindsEnter(window, button->text()))
            faults << title + QStringLiteral(": default button ") + button->text();
    PressedButtons pressed(window);
    for (QWidget* control : enterTargets(window)) {
        if (bindsEnter(window, QString::fromLatin1(control->metaObject()->className())))
            continue;
        control->setFocus();
        bool closed = false;
        faults << enterRan(window, *control, describe(*control), pressed, closed);
        if (closed)
            break;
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

// Where the focus stands: the control, and in a list or a grid its current cell (the focus in
// a cell's own box, a list cell's or an editor, stands in that grid).
struct FocusPlace {
    QWidget* control = nullptr;
    int row = -1;
    int column = -1;
    bool operator==(const FocusPlace&) const = default;
};

FocusPlace focusPlace()
{
    QWidget* focused = QApplication::focusWidget();
    for (QWidget* above = focused; above != nullptr && !above->isWindow(); above = above->parentWidget())
        if (qobject_cast<QAbstractItemView*>(above) != nullptr)
            focused = above;
    const auto* view = qobject_cast<const QAbstractItemView*>(focused);
    const QModelIndex cell = view != nullptr ? view->currentIndex() : QModelIndex();
    return {focused, cell.row(), cell.column()};
}

QString describe(const FocusPlace& place)
{
    if (place.control == nullptr)
        return QStringLiteral("nothing");
    const auto* button = qobject_cast<const QAbstractButton*>(place.control);
    QString shown = button != nullptr ? button->text() : describe(*place.control);
    if (place.row >= 0)
        shown += QStringLiteral(" cell %1,%2").arg(place.row).arg(place.column);
    return shown;
}

// Puts the focus back where it stood, in a list or a grid on the cell it stood on (or none).
void putFocusBack(const FocusPlace& at)
{
    if (auto* view = qobject_cast<QAbstractItemView*>(at.control); view != nullptr)
        view->setCurrentIndex(view->model()->index(at.row, at.column));
    at.control->setFocus();
    QCoreApplication::processEvents();
}

// Enter on each button, list, grid and read-only text of a window whose rules make Enter move
// the focus on as Tab does: the focus goes where Tab takes it from there, and nothing is
// pressed, said or closed.
QStringList enterMovesLikeTabFaults(QWidget& window)
{
    QStringList faults;
    std::vector<QWidget*> controls = enterTargets(window);
    for (QPushButton* button : focusableButtons(window))
        controls.push_back(button);
    PressedButtons pressed(window);
    for (QWidget* control : controls) {
        // A list or a grid is walked from its last cell, as one the operator clicked on.
        if (auto* view = qobject_cast<QAbstractItemView*>(control); view != nullptr && view->model()->rowCount() > 0)
            view->setCurrentIndex(view->model()->index(view->model()->rowCount() - 1, view->model()->columnCount() - 1));
        control->setFocus();
        QCoreApplication::processEvents();
        if (QApplication::focusWidget() != control)
            continue;
        const FocusPlace from = focusPlace();
        QTest::keyClick(control, Qt::Key_Tab);
        const FocusPlace afterTab = focusPlace();
        putFocusBack(from);
        bool closed = false;
        faults << enterRan(window, *control, describe(from), pressed, closed);
        if (closed)
            break;
        if (focusPlace() != afterTab)
            faults << window.windowTitle() + QStringLiteral(": Enter in ") + describe(from) + QStringLiteral(" moved the focus to ")
                          + describe(focusPlace()) + QStringLiteral(", Tab to ") + describe(afterTab);
    }
    return faults;
}

// The windows among those named whose rules make Enter move the focus on as Tab does.
QStringList windowsWhereEnterMovesLikeTab(const QStringList& among)
{
    QStringList names;
    for (const EnterBinding& e : kEnterBindings)
        if (e.rule == EnterRule::MovesLikeTab && among.contains(QString::fromUtf8(e.window)))
            names << QString::fromUtf8(e.window);
    return names;
}

class EnterWalkLikeTab : public screentest::ZuScreen {};

TEST_P(EnterWalkLikeTab, MovesTheFocusOnAsTabDoesAndPressesNothing)
{
    lookAtTheNamedWindow(enterMovesLikeTabFaults);
}

INSTANTIATE_TEST_SUITE_P(Windows, EnterWalkLikeTab, ::testing::ValuesIn(windowsWhereEnterMovesLikeTab(zuWindowNames())),
                         [](const ::testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });

class CertificateEnterWalkLikeTab : public screentest::CertificateScreen {};

TEST_P(CertificateEnterWalkLikeTab, MovesTheFocusOnAsTabDoesAndPressesNothing)
{
    screentest::takeBackQuitRequest();
    QWidget* window = screentest::reachCertificateWindow(GetParam());
    ASSERT_NE(window, nullptr) << "not reached";
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const QStringList faults = enterMovesLikeTabFaults(*window);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(CertificateProgram, CertificateEnterWalkLikeTab,
                         ::testing::ValuesIn(windowsWhereEnterMovesLikeTab(screentest::certificateWindows())),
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
