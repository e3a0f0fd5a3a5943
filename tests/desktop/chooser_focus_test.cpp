// The event and heat chooser on a real X display with a window manager, with real clicks and
// keys: the entry screen is left each way an operator leaves it, and the next event number is
// typed at the keyboard a moment later. It must go into the chooser's event box, with no click
// on the chooser first.
#include "desktop_operator.h"

#include "gui_app.h"
#include "heat_fixture.h"
#include "meet_fixture.h"
#include "results/form28.h"
#include "results/form71.h"
#include "results/results_screens.h"
#include "shell/menu11.h"
#include "shell/screen_table.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <functional>

namespace desktoptest {
namespace {

using Operator = DesktopOperator;

template <class Screen> Screen* activeScreen()
{
    auto* screen = qobject_cast<Screen*>(QApplication::activeModalWidget());
    return screen != nullptr && screen->isActiveWindow() ? screen : nullptr;
}

template <class Screen> Screen* shownScreen()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* screen = qobject_cast<Screen*>(window); screen != nullptr && screen->isVisible())
            return screen;
    return nullptr;
}

// The message box on top, active, when its text holds `text`.
bool boxSaying(const QString& text)
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box != nullptr && box->isActiveWindow() && box->text().contains(text);
}

struct WayOut {
    const char* name;
    // The operator's steps on the entry screen, from the moment it is active.
    std::function<void(Operator&, const testsupport::MeetDatabase&)> leave;
};

void pressOnEntry(Operator& op, const QStringList& keys)
{
    op.when("the entry screen", [] { return activeScreen<results::Form28>() != nullptr; },
            [keys] { Operator::keys(keys); });
}

// A question or notice on screen answered by a key.
void answer(Operator& op, const char* what, const QString& text, const QString& key)
{
    op.when(what, [text] { return boxSaying(text); }, [key] { Operator::keys({key}); });
}

const WayOut kWays[] = {
    {"F9 answered Yes",
     [](Operator& op, const testsupport::MeetDatabase&) {
         pressOnEntry(op, {QStringLiteral("F9")});
         answer(op, "the question to leave", QStringLiteral("結果を保存せず終了しますか？"), QStringLiteral("y"));
     }},
    {"F10", [](Operator& op, const testsupport::MeetDatabase&) { pressOnEntry(op, {QStringLiteral("F10")}); }},
    {"Alt+F4", [](Operator& op, const testsupport::MeetDatabase&) { pressOnEntry(op, {QStringLiteral("alt+F4")}); }},
    {"F10 on a heat removed elsewhere",
     [](Operator& op, const testsupport::MeetDatabase& meet) {
         op.when("the entry screen", [] { return activeScreen<results::Form28>() != nullptr; }, [&meet] {
             meet.exec(QStringLiteral("DELETE FROM 記録マスター; UPDATE プログラム SET 組 = 0 WHERE 競技番号 = 9"));
             Operator::keys({QStringLiteral("F10")});
         });
         answer(op, "the removal told", QStringLiteral("他の端末で削除されました。"), QStringLiteral("Return"));
     }},
};

class ChooserAfterTheEntryScreen : public testing::Test {
protected:
    ChooserAfterTheEntryScreen()
    {
        guiApp();
        results::registerScreens();
        // A walk that waited in vain: every screen still open is closed, so that the test reports.
        closer_.setInterval(300);
        QObject::connect(&closer_, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
    }
    ~ChooserAfterTheEntryScreen() override { resultstest::clearCurrentEvent(); }

    QTimer closer_;
};

TEST_F(ChooserAfterTheEntryScreen, TakesTheNextEventTypedHoweverTheEntryScreenWasLeft)
{
    resultstest::EventSpec spec; // event 9: a final, swum in one heat
    spec.event = 9;
    const testsupport::MeetDatabase meet(
        QStringLiteral("UPDATE 大会設定 SET タッチ板 = 1, 使用水路予選 = 8, 使用水路決勝 = 8, クラス分け = 0;")
        + resultstest::registerSql());
    const testsupport::OpenedMeet opened(meet.path());
    shell::menu11 menu;
    menu.show();
    for (const WayOut& way : kWays) {
        SCOPED_TRACE(way.name);
        meet.exec(QStringLiteral("DELETE FROM 記録マスター; DELETE FROM プログラム;"
                                 "INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組, クラス番号) VALUES "
                                 "(5, 1, '自由形', ' 100m', '予選', 2, 0), (9, 1, '自由形', ' 100m', '決勝', 1, 0);")
                  + resultstest::heatRowSql(spec, 1, 101));
        QString typedInto;
        QElapsedTimer back;
        Operator op;
        op.when("the chooser", [] { return activeScreen<results::Form71>() != nullptr; }, [] {
            Operator::click(*activeScreen<results::Form71>()->eventBox());
            Operator::type(QStringLiteral("9"));
            Operator::keys({QStringLiteral("Return")});
        });
        way.leave(op, meet);
        op.when("back at the chooser", [] { return shownScreen<results::Form28>() == nullptr; }, [&back] { back.start(); });
        // The operator reads the chooser for a moment, then types the next event. On a loaded
        // machine the window manager may take longer than the moment to hand the chooser the
        // keyboard: the operator types once it is there (it never coming is the fault).
        op.when("a moment later, the chooser active", [&back] {
            return back.elapsed() > 800 && activeScreen<results::Form71>() != nullptr;
        },
                [] { Operator::type(QStringLiteral("5")); });
        op.when("the event typed in the chooser", [] {
            auto* chooser = shownScreen<results::Form71>();
            return chooser != nullptr && chooser->eventBox()->text() == QStringLiteral("5");
        }, [&typedInto] {
            typedInto = shownScreen<results::Form71>()->eventBox()->text();
            Operator::keys({QStringLiteral("F10")});
        });
        op.start([this] { closer_.start(); });
        shell::openScreen(QStringLiteral("Form71"), &menu);
        closer_.stop();

        EXPECT_EQ(op.stuckAt(), QString()) << "the walk waited in vain there";
        EXPECT_EQ(typedInto, QStringLiteral("5"));
    }
    menu.hide();
}

} // namespace
} // namespace desktoptest
