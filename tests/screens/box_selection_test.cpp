// Boxes that select their whole text as they get the focus, clicked into from another
// control as the operator does: the click leaves the whole text (trimmed where the box trims
// it) selected, and digits typed then replace it instead of joining the old number. A second
// click, in the box that has the focus, places the caret, but in the boxes whose click
// selects the whole text again. A switch to another window and back leaves a half-typed box
// as it was.
#include "zu_screen.h"

#include "board/form30.h"
#include "exchange/import_frame.h"
#include "exchange/jpn_set.h"
#include "heats/form26.h"
#include "heats/form72.h"
#include "heats/heat_sheet_screen.h"
#include "heats/form23.h"
#include "points/swpc03.h"
#include "points/swpm02.h"
#include "print/form54.h"
#include "print/form59.h"
#include "print/form73.h"
#include "print/form79.h"
#include "print/result_dialogs.h"
#include "print/rnk_tip.h"
#include "records/form6.h"
#include "results/event_chooser.h"
#include "results/form28.h"
#include "results/form71.h"
#include "setup/class_tab.h"
#include "setup/form3.h"
#include "setup/form4.h"
#include "setup/form5.h"
#include "setup/form9.h"
#include "shell/form24.h"
#include "swimmers/form50.h"
#include "teams/form57.h"
#include "teams/form7.h"
#include "teams/form8.h"

#include "platform/ui/message_box.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <optional>

namespace {

using screentest::ZuScreen;

enum class Inside { PlacesTheCaret, SelectsAgain };

// One box of a window: how it is found on the window's screen class, the text it holds
// before the click, the whole text the click must leave selected, what a click inside does
// once the box has the focus, and what the operator does first to bring the box into view
// and open it to typing (a tab chosen, a number picked).
struct Box {
    const char* what;
    std::function<QLineEdit*(QWidget&)> find;
    const char* before;
    const char* selected;
    Inside click;
    std::function<void(QWidget&)> reach;
};

template <typename Screen>
Box box(const char* what, std::function<QLineEdit*(Screen&)> of, const char* before, const char* selected,
        Inside click = Inside::PlacesTheCaret, std::function<void(Screen&)> reach = {})
{
    return {what,
            [of](QWidget& window) -> QLineEdit* {
                auto* screen = dynamic_cast<Screen*>(&window);
                return screen == nullptr ? nullptr : of(*screen);
            },
            before, selected, click,
            [reach](QWidget& window) {
                if (reach)
                    reach(dynamic_cast<Screen&>(window));
            }};
}

// The operator's click on the tab of the caption.
void clickTab(QTabWidget& tabs, const QString& caption)
{
    QTabBar* bar = tabs.tabBar();
    for (int tab = 0; tab < bar->count(); ++tab)
        if (bar->tabText(tab) == caption)
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    QCoreApplication::processEvents();
}

struct SelectingWindow {
    const char* window; // as the walk names it
    std::vector<Box> boxes;
    std::optional<screentest::WindowWay> way = {}; // where the walk's way does not reach the boxes
    std::vector<Box> checkedOnLeaving = {};         // further boxes with a check on leaving, for the switch
    const char* ownActivation = nullptr;            // what the window does as the operator activates it
};

// The goal box of the first lane that holds a swimmer (the empty lanes' boxes take no time).
QLineEdit* firstLaneSwum(const results::Form28& entry)
{
    for (int lane = 1; lane <= results::kLanes; ++lane)
        if (entry.goalBox(lane)->isEnabled())
            return entry.goalBox(lane);
    return entry.goalBox(1);
}

// Result entry shows a heat only when it opens from its chooser: the operator types an
// individual event and its first heat there, where two swimmers are seated.
screentest::WindowWay entryOnAHeat()
{
    return {QStringLiteral("Form28"), [](const testsupport::MeetDatabase& meet, screentest::WalkKeep& keep) {
                const QString event =
                    meet.value(QStringLiteral("SELECT MIN(競技番号) FROM プログラム WHERE instr(種目, 'リレー') = 0")).toString();
                for (int lane : {4, 5})
                    meet.exec(QStringLiteral("INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号) SELECT %1, 1, %2, 選手番号 "
                                             "FROM 選手マスター WHERE 性別 = (SELECT 性別 FROM プログラム WHERE 競技番号 = %1) "
                                             "ORDER BY 選手番号 LIMIT 1 OFFSET %2")
                                  .arg(event)
                                  .arg(lane));
                auto chooser = std::make_unique<results::Form71>();
                if (!chooser->loadedOk() || !chooser->activate())
                    return false;
                chooser->showModeless();
                chooser->activateWindow();
                if (!QTest::qWaitForWindowActive(chooser.get()))
                    return false;
                QTest::keyClicks(QApplication::focusWidget(), event);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // the entry screen opens
                keep.objects.push_back(std::move(chooser));
                return true;
            }};
}

const std::vector<SelectingWindow>& selectingWindows()
{
    using heats::HeatSheetScreen;
    static const std::vector<SelectingWindow> windows{
        {"Form23", {box<heats::Form23>("leg box 1", [](auto& s) { return s.Text1[1]; }, "  114", "114"),
                    box<HeatSheetScreen>("lane box 2", [](auto& s) { return s.Text6[2]; }, "  101", "101")}},
        {"Form19", {box<HeatSheetScreen>("lane box 2", [](auto& s) { return s.Text6[2]; }, "  114", "114")}},
        {"Form26", {box<heats::Form26>("event", [](auto& s) { return s.Text1; }, "  1", "  1")}},
        {"Form28", {box<results::Form28>("goal of the first lane swum", [](auto& s) { return firstLaneSwum(s); }, "   58.20", "   58.20")},
         entryOnAHeat()},
        {"Form72", {box<heats::Form72>("preliminary event", [](auto& s) { return s.Text1[1]; }, "  1", "1", Inside::SelectsAgain)}},
        {"Form29", {box<results::EventChooser>("event", [](auto& s) { return s.eventBox(); }, "  1", "1", Inside::SelectsAgain)}},
        {"Form71", {box<results::EventChooser>("event", [](auto& s) { return s.eventBox(); }, "  1", "1", Inside::SelectsAgain)}},
        {"Form11", {box<results::EventChooser>("event", [](auto& s) { return s.eventBox(); }, "  1", "1", Inside::SelectsAgain)}},
        {"Form30", {box<board::Form30>("event", [](auto& s) { return s.eventBox(); }, "  1", "1", Inside::SelectsAgain)},
         std::nullopt, {}, "the event box takes the focus, its number selected"},
        {"Form4", {box<setup::Form4>("meet name 1", [](auto& s) { return s.Text1; }, "市民大会  ", "市民大会")}},
        {"Form5", {box<setup::Form5>("event number", [](auto& s) { return s.Text1; }, "  7", "7")}},
        {"Form3", {box<setup::Form3>("class number", [](auto& s) { return s.classTab->Text9; }, " 7", "7",
                                     Inside::PlacesTheCaret,
                                     [](auto& s) { clickTab(*s.SSTab1, QStringLiteral("ｸﾗｽ登録")); })},
         std::nullopt, {}, "the reminder of a meet with classes"},
        {"Form6", {box<records::Form6>("short mark of slot 1", [](auto& s) { return s.Text4[0]; }, "WR", "WR",
                                       Inside::PlacesTheCaret,
                                       [](auto& s) { clickTab(*s.SSTab1, QStringLiteral("新記録設定")); })}},
        {"SWPM02", {box<points::SWPM02>("name", [](auto& s) { return s.TXT_PNAM; }, "高校  ", "高校",
                                        Inside::PlacesTheCaret,
                                        // a point system picked from the list opens its name
                                        [](auto& s) { QTest::keyClick(s.CBX_PNT, Qt::Key_Down); })}},
        {"Form9", {box<setup::Form9>("date", [](auto& s) { return s.Text1; }, "2026/07/01  ", "2026/07/01")},
         std::nullopt, {}, "the date box takes the focus"},
        {"Form24", {box<shell::Form24>("meet number", [](auto& s) { return s.numberBox(); }, "  1", "1")}},
        {"Form50", {box<swimmers::Form50>("organisation number", [](auto& s) { return s.Text14; }, "  12", "12")},
         std::nullopt,
         {box<swimmers::Form50>("number", [](auto& s) { return s.Text3; }, "", ""),
          box<swimmers::Form50>("kana", [](auto& s) { return s.Text5; }, "ｶﾝｻｲ", ""),
          box<swimmers::Form50>("birth date", [](auto& s) { return s.Text6; }, "2010/04/01", "")}},
        {"Form57", {box<teams::Form57>("team number", [](auto& s) { return s.Text2; }, "  12", "12")},
         std::nullopt,
         {box<teams::Form57>("affiliation number", [](auto& s) { return s.Text3; }, "  12", "")}},
        {"Form7", {box<teams::Form7>("affiliation number", [](auto& s) { return s.Text3; }, "  12", "12")}},
        {"Form8", {box<teams::Form8>("organisation number", [](auto& s) { return s.Text1; }, "  12", "12")}},
        {"JPNSet", {box<exchange::JPNSet>("meet code", [](auto& s) { return s.Text1; }, "1234567  ", "1234567")}},
        {"CSVInp", {box<exchange::ImportFrame>("first number", [](auto& s) { return s.Text1; }, "  12", "12")}},
        {"CSVTeam", {box<exchange::ImportFrame>("first number", [](auto& s) { return s.Text1; }, "  12", "12")}},
        {"KDWTeam", {box<exchange::ImportFrame>("first number", [](auto& s) { return s.Text1; }, "  12", "12")}},
        {"SWPC03", {box<points::SWPC03>("event", [](auto& s) { return s.Text1; }, "  1", "1")}},
        {"Form54", {box<print::Form54>("first swimmer", [](auto& s) { return s.Text1; }, "   12", "12")}},
        {"Form59", {box<print::Form59>("first team", [](auto& s) { return s.Text1[0]; }, "   12", "12")}},
        {"Form73", {box<print::Form73>("event", [](auto& s) { return s.Text1; }, "  1", "1")}},
        {"Form74", {box<print::ResultDialog>("event", [](auto& s) { return s.Text1; }, "  1", "1")}},
        {"Form75", {box<print::ResultDialog>("event", [](auto& s) { return s.Text1; }, "  1", "1")}},
        {"Form79", {box<print::Form79>("first day", [](auto& s) { return s.Text1[0]; }, " 1", "1")}},
        {"RnkTip", {box<print::RnkTip>("class", [](auto& s) { return s.Text1; }, " 1", "1")}},
    };
    return windows;
}

const SelectingWindow* rowOf(const QString& window)
{
    const auto& windows = selectingWindows();
    const auto row = std::find_if(windows.begin(), windows.end(),
                                  [&window](const SelectingWindow& w) { return QString::fromUtf8(w.window) == window; });
    return row == windows.end() ? nullptr : &*row;
}

QStringList windowNames()
{
    QStringList names;
    for (const SelectingWindow& window : selectingWindows())
        names << QString::fromUtf8(window.window);
    return names;
}

// Takes the focus away from the box before coming back to it, as the operator does: a press
// on a button that takes the focus by a click, let go beside it so that the button does
// nothing; where the window's buttons take no focus, Tab, or else a click into another box.
// False when the box keeps the focus.
bool focusElsewhere(QWidget& window, const QLineEdit& box)
{
    const auto open = [](const QWidget* w) {
        return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus) != 0;
    };
    const QList<QPushButton*> buttons = window.findChildren<QPushButton*>();
    if (const auto button = std::find_if(buttons.begin(), buttons.end(), open); button != buttons.end()) {
        QTest::mousePress(*button, Qt::LeftButton);
        QTest::mouseRelease(*button, Qt::LeftButton, {}, QPoint(-8, -8));
    } else if (QWidget* focused = QApplication::focusWidget()) {
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    QCoreApplication::processEvents();
    const QList<QLineEdit*> boxes = window.findChildren<QLineEdit*>();
    const auto other =
        std::find_if(boxes.begin(), boxes.end(), [&](const QLineEdit* b) { return b != &box && open(b); });
    if (box.hasFocus() && other != boxes.end()) {
        QTest::mouseClick(*other, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    return !box.hasFocus();
}

// The probe's box, its window made active and the box reached; null, with the fault added,
// when the window would not become active.
QLineEdit* reachedBox(QWidget& window, const Box& probe, QString& what, QStringList& fault)
{
    what = window.windowTitle() + QStringLiteral(", ") + QString::fromUtf8(probe.what);
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) {
        fault << what + QStringLiteral(": the window is not active");
        return nullptr;
    }
    probe.reach(window);
    return probe.find(window);
}

QStringList clickFaults(QWidget& window, const Box& probe)
{
    QString what;
    QStringList faults;
    QLineEdit* box = reachedBox(window, probe, what, faults);
    if (box == nullptr)
        return faults;
    if (!box->isVisible() || !box->isEnabled())
        return {what + QStringLiteral(": not open to a click")};
    // The box is left holding its text, as the operator leaves it: an empty box may refuse
    // to be left (the heat-sheet chooser's event box does), and the click would then fall
    // into a box that already has the focus.
    box->setText(QString::fromUtf8(probe.before));
    if (!focusElsewhere(window, *box))
        return {what + QStringLiteral(": leaving it keeps the focus in it")};
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    if (QApplication::focusWidget() != box)
        return {what + QStringLiteral(": the click gave it no focus")};
    if (box->text() != QString::fromUtf8(probe.selected) || box->selectedText() != box->text())
        faults << what + QStringLiteral(": after the click \"%1\" of \"%2\" selected, not \"%3\" whole")
                             .arg(box->selectedText(), box->text(), QString::fromUtf8(probe.selected));
    QTest::keyClicks(box, QStringLiteral("12"));
    if (box->text() != QStringLiteral("12"))
        faults << what + QStringLiteral(": 12 typed makes \"%1\"").arg(box->text());
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    const bool selectsAgain = probe.click == Inside::SelectsAgain;
    if (box->selectedText() != (selectsAgain ? box->text() : QString()))
        faults << what + QStringLiteral(": a click inside leaves \"%1\" selected").arg(box->selectedText());
    return faults;
}

// The operator, half-way through typing into the box, switches to another window and back: the
// box keeps what was typed with the caret where it was, nothing selected, and nothing is asked
// or shown (no check on leaving runs, no select on arriving).
QStringList switchFaults(QWidget& window, const Box& probe)
{
    QString what;
    QStringList faults;
    QLineEdit* box = reachedBox(window, probe, what, faults);
    if (box == nullptr)
        return faults;
    if (*probe.before != '\0') // else as the window shows it
        box->setText(QString::fromUtf8(probe.before));
    if (!focusElsewhere(window, *box))
        return {what + QStringLiteral(": leaving it keeps the focus in it")};
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    QTest::keyClicks(box, QStringLiteral("12"));
    box->setCursorPosition(1);
    const QString typed = box->text();
    QStringList shown;
    ui::setMessageBoxWatch([&shown](const ui::MsgRequest& request) { shown << request.text; });
    QWidget other;
    other.show();
    other.activateWindow();
    const bool away = QTest::qWaitForWindowActive(&other);
    window.activateWindow();
    const bool back = QTest::qWaitForWindowActive(&window);
    ui::setMessageBoxWatch({});
    if (!away || !back)
        return {what + QStringLiteral(": the switch did not happen")};
    if (!shown.isEmpty())
        faults << what + QStringLiteral(": the switch showed ") + shown.join(QStringLiteral(" / "));
    if (QApplication::focusWidget() != box)
        faults << what + QStringLiteral(": the switch moved the focus");
    if (box->text() != typed || box->cursorPosition() != 1 || box->hasSelectedText())
        faults << what + QStringLiteral(": \"%1\" with the caret at 1 is \"%2\" at %3, \"%4\" selected")
                             .arg(typed, box->text())
                             .arg(box->cursorPosition())
                             .arg(box->selectedText());
    return faults;
}

class SelectingBoxes : public ZuScreen {
protected:
    // Runs the look on each box of the window's row, every box reached.
    void lookAtEachBox(const std::function<QStringList(QWidget&, const Box&)>& lookAtBox, bool checkedOnLeavingToo = false);
};

void SelectingBoxes::lookAtEachBox(const std::function<QStringList(QWidget&, const Box&)>& lookAtBox, bool checkedOnLeavingToo)
{
    const SelectingWindow* row = rowOf(GetParam());
    ASSERT_NE(row, nullptr);
    std::vector<const Box*> unreached;
    for (const Box& probe : row->boxes)
        unreached.push_back(&probe);
    if (checkedOnLeavingToo)
        for (const Box& probe : row->checkedOnLeaving)
            unreached.push_back(&probe);
    const std::vector<const Box*> probes = unreached;
    const auto look = [&](QWidget& window) {
        QStringList faults;
        for (const Box* probe : probes) {
            if (probe->find(window) == nullptr)
                continue;
            std::erase(unreached, probe);
            faults << lookAtBox(window, *probe);
        }
        return faults;
    };
    if (row->way)
        lookAtTheWindow(*row->way, look);
    else
        lookAtTheWindow(look);
    for (const Box* probe : unreached)
        ADD_FAILURE() << probe->what << " was not reached";
}

TEST_P(SelectingBoxes, AClickThatGivesTheFocusLeavesTheWholeTextSelectedToBeTypedOver)
{
    lookAtEachBox(clickFaults);
}

TEST_P(SelectingBoxes, AWindowSwitchLeavesAHalfTypedBoxAsItWas)
{
    const SelectingWindow* row = rowOf(GetParam());
    if (row != nullptr && row->ownActivation != nullptr)
        GTEST_SKIP() << "its activation does its own work: " << row->ownActivation;
    lookAtEachBox(switchFaults, true);
}

INSTANTIATE_TEST_SUITE_P(Windows, SelectingBoxes, ::testing::ValuesIn(windowNames()),
                         [](const ::testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });

} // namespace
