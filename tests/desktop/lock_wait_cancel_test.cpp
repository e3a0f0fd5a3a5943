// Cancel in the wait box on a real X display, with real clicks and keys: each screen that
// runs modally is opened as the program opens it, a second process holds the meet's write
// lock, the operator types and saves, and clicks Cancel in the wait box, on some screens after
// pressing Space or Alt+F4 in the box first, which leave it waiting. The save must end with
// nothing written (read through a second connection) and what was typed still on screen; once
// the lock is free the same screen saves it.
#include "desktop_operator.h"

#include "common/abort_box.h"
#include "common/lock_wait_box.h"
#include "common/settings_cache.h"
#include "common/swgene.h"
#include "gui_app.h"
#include "heat_fixture.h"
#include "heat_sheet_fixture.h"
#include "heats/form19.h"
#include "heats/form23.h"
#include "heats/form26.h"
#include "heats/form72.h"
#include "heats/heats_screens.h"
#include "meet_fixture.h"
#include "other_terminal_saving.h"
#include "platform/dao/workspace.h"
#include "platform/ui/message_box.h"
#include "results/form28.h"
#include "results/results_screens.h"
#include "seeding_fixture.h"
#include "shell/screen_table.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace desktoptest {
namespace {

using Operator = DesktopOperator;

const QString kRefused = QStringLiteral("他の端末がデータを扱っているため処理しませんでした。");

template <class Screen> Screen* activeScreen()
{
    auto* screen = qobject_cast<Screen*>(QApplication::activeModalWidget());
    return screen != nullptr && screen->isActiveWindow() ? screen : nullptr;
}

// What the operator presses in the wait box before clicking Cancel: only the click cancels.
enum class TriedFirst { Nothing, Space, AltF4 };

struct Case {
    const char* name;
    TriedFirst triedFirst;
    QString meetSql;
    std::function<void()> prepare;             // what the menus set before the screen opens
    const char* opener;                        // the program's opener of the screen
    std::function<void(Operator&)> typeAndSave; // the operator's steps up to the save that waits
    std::function<QString(const testsupport::MeetDatabase&)> stored; // what the save writes
    std::function<QString()> typedOnScreen;
    QString typed;
    QStringList saveAgain;         // keys once the lock is free
    std::function<void(Operator&)> leave; // the steps that leave the screens afterwards
    QString storedAtEnd;           // empty: the screen is left without saving again
    bool boxesOnScreen = false;    // the message boxes shown and answered by keys, not scripted
};

// The first column of the first row of `sql`, read through a second connection.
std::function<QString(const testsupport::MeetDatabase&)> storedCell(const QString& sql)
{
    return [sql](const testsupport::MeetDatabase& meet) { return meet.value(sql).toString().trimmed(); };
}

// What a box of the screen on view shows.
template <class Screen> std::function<QString()> shownIn(std::function<QLineEdit*(Screen&)> box)
{
    return [box] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* screen = qobject_cast<Screen*>(window); screen != nullptr && screen->isVisible())
                return box(*screen)->text().trimmed();
        return QString();
    };
}

// The message box on top, active, when its text holds `text`.
QMessageBox* messageBoxSaying(const QString& text)
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box != nullptr && box->isActiveWindow() && box->text().contains(text) ? box : nullptr;
}

// A question answered by its mnemonic key.
void answer(Operator& op, const char* what, const QString& question, const QString& key)
{
    op.when(what, [question] { return messageBoxSaying(question) != nullptr; }, [key] { Operator::keys({key}); });
}

void leaveChooser(Operator& op)
{
    op.when("back at the chooser", [] { return activeScreen<heats::Form26>() != nullptr; },
            [] { Operator::keys({QStringLiteral("F10")}); });
}

void leaveNothingMore(Operator&) {}

void leaveFinalSeeding(Operator& op)
{
    op.when("back at the final seeding screen", [] { return activeScreen<heats::Form72>() != nullptr; },
            [] { Operator::keys({QStringLiteral("F10")}); });
}

Case entryScreen()
{
    return {"Form28: the goal of lane 1", TriedFirst::Nothing,
            resultstest::registerSql() + resultstest::heatRowSql({}, 1, 101) + resultstest::heatRowSql({}, 2, 102),
            [] {
                resultstest::setCurrentEvent({});
                resultstest::setRecordNames();
            },
            "Form28",
            [](Operator& op) {
                op.when("the entry screen", [] { return activeScreen<results::Form28>() != nullptr; }, [] {
                    Operator::click(*activeScreen<results::Form28>()->goalBox(1));
                    Operator::type(QStringLiteral("1:01.23"));
                    Operator::keys({QStringLiteral("Return"), QStringLiteral("F10")});
                });
            },
            storedCell(QStringLiteral("SELECT IFNULL(ゴール, '') FROM 記録マスター WHERE 水路 = 1")),
            shownIn<results::Form28>([](results::Form28& form) { return form.goalBox(1); }),
            QStringLiteral("1:01.23"), {QStringLiteral("F10")}, leaveNothingMore, QStringLiteral("1:01.23")};
}

// Event and heat typed into the chooser, which opens the heat's sheet.
void chooseHeat(Operator& op, const QString& event)
{
    op.when("the heat-sheet chooser", [] { return activeScreen<heats::Form26>() != nullptr; }, [event] {
        Operator::click(*activeScreen<heats::Form26>()->Text1);
        Operator::type(event);
        Operator::keys({QStringLiteral("Return")});
        Operator::type(QStringLiteral("1"));
        Operator::keys({QStringLiteral("F5")});
    });
}


Case individualSheet()
{
    return {"Form19: swimmer 104 into lane 3", TriedFirst::Space, u(heatsheet_test::kMeetSql),
            [] { Ｓｙｓｄ取得(0); }, "Form26",
            [](Operator& op) {
                chooseHeat(op, QStringLiteral("1"));
                op.when("the individual heat sheet", [] { return activeScreen<heats::Form19>() != nullptr; }, [] {
                    Operator::click(*activeScreen<heats::Form19>()->Text6[3]);
                    Operator::type(QStringLiteral("104"));
                    Operator::keys({QStringLiteral("Return"), QStringLiteral("F5")});
                });
            },
            storedCell(QStringLiteral("SELECT IFNULL(選手番号, '') FROM 記録マスター WHERE 競技番号 = 1 AND 組 = 1 AND 水路 = 3")),
            shownIn<heats::Form19>([](heats::Form19& form) { return form.Text6[3]; }),
            QStringLiteral("104"), {QStringLiteral("F5")}, leaveChooser, QStringLiteral("104")};
}

Case relaySheet()
{
    return {"Form23: the third leg of lane 2", TriedFirst::Nothing,
            u(heatsheet_test::kMeetSql)
                + QStringLiteral("INSERT INTO 選手マスター (選手番号, 性別, 氏名, 主所属, 学校, 学年) VALUES "
                                 "(201, 1, '高一', 1, '高校', 1), (202, 1, '高二', 1, '高校', 2), (203, 1, '高三', 1, '高校', 3);"
                                 "INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, 第1泳者, 第2泳者, エントリータイム, "
                                 "クラス番号) VALUES (3, 1, 2, 7, 201, 202, ' 1:50.00 ', 0);"),
            [] { Ｓｙｓｄ取得(0); }, "Form26",
            [](Operator& op) {
                chooseHeat(op, QStringLiteral("3"));
                op.when("the relay heat sheet", [] { return activeScreen<heats::Form23>() != nullptr; }, [] {
                    Operator::click(*activeScreen<heats::Form23>()->Text6[2]);
                    // From the team to its first leg, on to the third.
                    Operator::keys({QStringLiteral("Return"), QStringLiteral("Return"), QStringLiteral("Return")});
                    Operator::type(QStringLiteral("203"));
                    Operator::keys({QStringLiteral("F5")});
                });
            },
            storedCell(QStringLiteral("SELECT IFNULL(第3泳者, '') FROM 記録マスター WHERE 競技番号 = 3 AND 組 = 1 AND 水路 = 2")),
            shownIn<heats::Form23>([](heats::Form23& form) { return form.Text1[3]; }),
            QStringLiteral("203"), {QStringLiteral("F5")}, leaveChooser, QStringLiteral("203")};
}

// Its questions stand on screen and are answered by keys: the wait follows a question box
// just closed, when no window of the program is active yet.
Case finalSeeding()
{
    return {"Form72: the finals of event 1", TriedFirst::AltF4,
            heatstest::finalsMeetSql()
                + QStringLiteral("UPDATE 大会設定 SET 使用水路予選 = 8, 使用水路決勝 = 8, クラス分け = 0;")
                + heatstest::finalRowsBeforeRunSql(),
            [] {}, "Form72",
            [](Operator& op) {
                op.when("the final seeding screen", [] { return activeScreen<heats::Form72>() != nullptr; }, [] {
                    Operator::click(*activeScreen<heats::Form72>()->Text1[1]);
                    Operator::type(QStringLiteral("1"));
                    Operator::keys({QStringLiteral("Return"), QStringLiteral("F5")});
                });
                answer(op, "the question to run", QStringLiteral("班組みを実行しますか？"), QStringLiteral("y"));
                answer(op, "the question to store", QStringLiteral("班組みを登録しますか？"), QStringLiteral("y"));
            },
            [](const testsupport::MeetDatabase& meet) { return heatstest::dumpFinals(meet); },
            shownIn<heats::Form72>([](heats::Form72& form) { return form.Text1[1]; }),
            QStringLiteral("1"), {}, leaveFinalSeeding, QString(), true};
}

// What the wait box showed of the screen that waits.
struct BoxSeen {
    QString caption;
    QString screenCaption;
    bool screenEnabled = true;
    bool waitingAfterKeys = false; // the box still stood, not cancelled, after the keys
};

// How the operator clicks Cancel in the wait box once it stands on screen.
void pressCancel(Operator& op, TriedFirst tried, BoxSeen& seen)
{
    const bool byKey = tried != TriedFirst::Nothing;
    op.when("the wait box on screen", [byKey] {
        AbortBox* box = loadedAbortBox();
        return box != nullptr && box->isVisible() && box->windowHandle()->isExposed()
            && (!byKey || box->isActiveWindow());
    }, [tried, &seen] {
        seen.caption = loadedAbortBox()->windowTitle();
        // The box stands over the screen that waits, as the window manager is told.
        const QWindow* below = loadedAbortBox()->windowHandle()->transientParent();
        for (QWidget* screen : QApplication::topLevelWidgets())
            if (below != nullptr && screen->windowHandle() == below) {
                seen.screenCaption = screen->windowTitle();
                seen.screenEnabled = screen->isEnabled();
            }
        switch (tried) {
        case TriedFirst::Nothing: break;
        case TriedFirst::Space: Operator::keys({QStringLiteral("space")}); break;
        case TriedFirst::AltF4: Operator::keys({QStringLiteral("alt+F4")}); break;
        }
    });
    op.when("the keys taken", [] { return true; }, [&seen] {
        AbortBox* box = loadedAbortBox();
        seen.waitingAfterKeys = box != nullptr && box->isVisible() && box->cancelTag.isEmpty();
        if (box != nullptr)
            Operator::click(*box->Command1);
    });
}

class CancelInTheWaitBox : public testing::Test {
protected:
    CancelInTheWaitBox()
    {
        guiApp();
        results::registerScreens();
        heats::registerScreens();
        // A walk that waited in vain: every screen still open is closed, so that the test reports.
        closer_.setInterval(300);
        QObject::connect(&closer_, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
    }
    ~CancelInTheWaitBox() override { resultstest::clearCurrentEvent(); }

    // The refusal is shown: in a box on screen, or to the scripted answers.
    bool refusalShown(bool onScreen) const
    {
        if (onScreen)
            return messageBoxSaying(kRefused) != nullptr;
        return std::ranges::any_of(boxes_->shown(), [](const ui::MsgRequest& shown) { return shown.text == kRefused; });
    }

    const common::LockWaitBoxInstalled waitBox_;
    std::optional<ui::ScriptedMessageBoxes> boxes_;
    QTimer closer_;
};

TEST_F(CancelInTheWaitBox, EndsTheSaveOnEveryModalScreenWithNothingWrittenAndTheTypedDataKept)
{
    const Case cases[] = {entryScreen(), individualSheet(), relaySheet(), finalSeeding()};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes_.reset();
        if (!c.boxesOnScreen)
            boxes_.emplace();
        const testsupport::MeetDatabase meet(c.meetSql);
        const testsupport::OpenedMeet opened(meet.path());
        const heatstest::PdfPrints prints; // a run let through prints its start lists there
        c.prepare();
        const QString storedBefore = c.stored(meet);
        testsupport::OtherTerminalSaving other(meet.path());
        ASSERT_TRUE(other.ready());

        std::optional<QString> storedAfterCancel;
        QString keptAfterCancel;
        int levelAfterCancel = -1;
        BoxSeen seen;
        Operator op;
        c.typeAndSave(op);
        pressCancel(op, c.triedFirst, seen);
        op.when("the save refused", [&] { return refusalShown(c.boxesOnScreen) && loadedAbortBox() == nullptr; },
                [&] {
                    storedAfterCancel = c.stored(meet);
                    keptAfterCancel = c.typedOnScreen();
                    levelAfterCancel = swgene::gWs->transactionLevel();
                    other.release();
                    if (c.boxesOnScreen)
                        Operator::keys({QStringLiteral("Return")});
                    Operator::keys(c.saveAgain);
                });
        c.leave(op);
        op.start([&] {
            other.release();
            closer_.start();
        });
        shell::openScreen(QString::fromLatin1(c.opener), nullptr);
        closer_.stop();

        EXPECT_EQ(op.stuckAt(), QString()) << "the walk waited in vain there";
        EXPECT_EQ(seen.caption, seen.screenCaption) << "the box takes the caption of the screen that waits";
        EXPECT_FALSE(seen.screenEnabled) << "the screen that waits is greyed";
        EXPECT_TRUE(seen.waitingAfterKeys) << "only a click on Cancel cancels";
        EXPECT_EQ(storedAfterCancel, std::optional(storedBefore)) << "nothing written on Cancel";
        EXPECT_EQ(keptAfterCancel, c.typed) << "what was typed stays on screen";
        EXPECT_EQ(levelAfterCancel, 0);
        EXPECT_EQ(c.stored(meet), c.storedAtEnd.isEmpty() ? storedBefore : c.storedAtEnd)
            << "the screen saves what it kept once the lock is free";
        EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
        EXPECT_EQ(loadedAbortBox(), nullptr);
    }
}

} // namespace
} // namespace desktoptest
