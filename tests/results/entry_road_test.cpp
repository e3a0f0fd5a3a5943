// The road of one heat's results: from the in-competition menu (F4) through the event and
// heat chooser to the entry screen and back, by keyboard alone.
#include "results/form28.h"
#include "results/form71.h"

#include "heat_fixture.h"
#include "common/swgene.h"
#include "platform/ui/message_box.h"
#include "results/results_screens.h"
#include "shell/menu11.h"
#include "window_manager.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

#include "gui_app.h"

#include <gtest/gtest.h>

using namespace results;
using namespace resultstest;

namespace {

void press(QWidget* target, int key, const QString& text = {})
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &down);
}

void typeKeys(QWidget* box, const QString& keys)
{
    for (QChar c : keys)
        press(box, 0, QString(c));
}

// The modal screen now in front, as the given class; it is closed when it is another one,
// so that a wrong turn ends the test instead of leaving it waiting.
template <class Form> Form* inFront()
{
    QWidget* front = QApplication::activeModalWidget();
    auto* form = qobject_cast<Form*>(front);
    if (!form && front)
        front->close();
    return form;
}

TEST(EntryRoad, AHeatIsEnteredFromTheCompetitionMenuAndSavedByKeyboardAlone)
{
    guiApp();
    EventSpec spec; // event 5, heat 1: 100 m freestyle in a 50 m pool
    testsupport::MeetDatabase meet(
        QStringLiteral("UPDATE 大会設定 SET タッチ板 = 1, 使用水路予選 = 8, 使用水路決勝 = 10, クラス分け = 0;"
                       "INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組, クラス番号) VALUES (5, 1, '自由形', ' 100m', '予選', 2, 0);")
        + registerSql() + heatRowSql(spec, 1, 101) + heatRowSql(spec, 2, 102));
    testsupport::OpenedMeet opened(meet.path());
    registerScreens();
    ui::ScriptedMessageBoxes boxes;
    bool chooserSeen = false, entrySeen = false;

    QTimer::singleShot(0, [&] {
        auto* chooser = inFront<Form71>();
        ASSERT_NE(chooser, nullptr);
        chooserSeen = true;
        typeKeys(chooser->eventBox(), QStringLiteral("5"));
        press(chooser->eventBox(), Qt::Key_Return);
        typeKeys(chooser->heatBox(), QStringLiteral("1"));
        QTimer::singleShot(0, [&] {
            auto* entry = inFront<Form28>();
            ASSERT_NE(entry, nullptr);
            entrySeen = true;
            QApplication::processEvents();
            QWidget* cell = entry->focusWidget();
            if (cell != entry->splitCell(1, 1)) {
                ADD_FAILURE() << "the entry screen opens in lane 1's first split cell";
                entry->close();
                return;
            }
            typeKeys(cell, QStringLiteral("29.9"));
            press(cell, Qt::Key_Return);
            press(entry->focusWidget(), Qt::Key_Tab); // from lane 2's split cell to its goal
            typeKeys(entry->focusWidget(), QStringLiteral("1:01.23"));
            press(entry->focusWidget(), Qt::Key_Return);
            press(entry->focusWidget(), Qt::Key_F10);
        });
        press(chooser->heatBox(), Qt::Key_Return);
        press(chooser->eventBox(), Qt::Key_F10);
    });
    shell::menu11 menu;
    menu.show();
    press(&menu, Qt::Key_F4);
    EXPECT_TRUE(chooserSeen);
    EXPECT_TRUE(entrySeen);
    const QString result = QStringLiteral("SELECT ゴール || '|' || substr(ラップ1, 1, 18) FROM 記録マスター WHERE 水路 = %1");
    EXPECT_EQ(meet.value(result.arg(1)).toString(), QStringLiteral("         |   29.9           "));
    EXPECT_EQ(meet.value(result.arg(2)).toString(), QStringLiteral(" 1:01.23 |          1:01.23 "));
    menu.hide();
    clearCurrentEvent();
}

// Keys typed at the keyboard go to the window that has the focus, and nowhere without one.
bool typeAtKeyboard(const QString& keys)
{
    QWindow* focused = QGuiApplication::focusWindow();
    if (focused == nullptr)
        return false;
    for (QChar c : keys)
        QTest::keyClick(focused, c.toLatin1());
    return true;
}

// However the entry screen is left, the chooser has the keyboard again: the next event number
// typed goes into its event box.
TEST(EntryRoad, EveryWayOutOfTheEntryScreenGivesTheKeyboardBackToTheChooser)
{
    guiApp();
    const struct {
        const char* name;
        std::function<void(Form28&, testsupport::MeetDatabase&, ui::ScriptedMessageBoxes&)> leave;
    } ways[] = {
        {"F9 answered Yes",
         [](Form28& entry, testsupport::MeetDatabase&, ui::ScriptedMessageBoxes& boxes) {
             boxes.push(ui::MsgAnswer::Yes);
             press(entry.goalBox(1), Qt::Key_F9);
         }},
        {"F10", [](Form28& entry, testsupport::MeetDatabase&, ui::ScriptedMessageBoxes&) { press(entry.goalBox(1), Qt::Key_F10); }},
        {"the close box",
         [](Form28& entry, testsupport::MeetDatabase&, ui::ScriptedMessageBoxes&) { testsupport::closeFromWindowManager(entry); }},
        {"F10 on a heat removed elsewhere",
         [](Form28& entry, testsupport::MeetDatabase& meet, ui::ScriptedMessageBoxes&) {
             meet.exec(QStringLiteral("DELETE FROM 記録マスター; UPDATE プログラム SET 組 = 0 WHERE 競技番号 = 9"));
             press(entry.goalBox(1), Qt::Key_F10);
         }},
    };
    EventSpec spec; // event 9: a final, swum in one heat
    spec.event = 9;
    testsupport::MeetDatabase meet(QStringLiteral("UPDATE 大会設定 SET タッチ板 = 1, 使用水路予選 = 8, 使用水路決勝 = 8, クラス分け = 0;")
                                   + registerSql());
    testsupport::OpenedMeet opened(meet.path());
    registerScreens();
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        meet.exec(QStringLiteral("DELETE FROM 記録マスター; DELETE FROM プログラム;"
                                 "INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組, クラス番号) VALUES "
                                 "(5, 1, '自由形', ' 100m', '予選', 2, 0), (9, 1, '自由形', ' 100m', '決勝', 1, 0);")
                  + heatRowSql(spec, 1, 101));
        ui::ScriptedMessageBoxes boxes;
        bool entrySeen = false, typed = false;
        QString eventBoxAfter;
        bool chooserActiveAfter = false;
        QTimer::singleShot(0, [&] {
            auto* chooser = inFront<Form71>();
            ASSERT_NE(chooser, nullptr);
            typeKeys(chooser->eventBox(), QStringLiteral("9"));
            QTimer::singleShot(0, [&] {
                auto* entry = inFront<Form28>();
                ASSERT_NE(entry, nullptr);
                entrySeen = true;
                way.leave(*entry, meet, boxes);
            });
            press(chooser->eventBox(), Qt::Key_Return);
            // Back at the chooser, the operator types the next event a moment later.
            QTimer::singleShot(50, [&, chooser] {
                typed = typeAtKeyboard(QStringLiteral("5"));
                eventBoxAfter = chooser->eventBox()->text();
                // Read now: F10 below closes the chooser, which deletes it.
                chooserActiveAfter = QApplication::activeWindow() == chooser;
                press(chooser->eventBox(), Qt::Key_F10);
            });
        });
        shell::menu11 menu;
        menu.show();
        press(&menu, Qt::Key_F4);
        EXPECT_TRUE(entrySeen);
        EXPECT_TRUE(typed) << "a window of the program has the focus";
        EXPECT_EQ(eventBoxAfter, QStringLiteral("5"));
        EXPECT_TRUE(chooserActiveAfter);
        menu.hide();
    }
    clearCurrentEvent();
}

} // namespace
