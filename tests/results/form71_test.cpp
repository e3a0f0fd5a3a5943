// The event and heat chooser driven as an operator would: keys typed into its boxes, the
// messages answered by the scripted responder, the entry screen stood in for by an opener
// that notes the current event it was opened on.
#include "results/form71.h"

#include "chooser_keys.h"
#include "common/swgene.h"
#include "meet_fixture.h"
#include "other_terminal.h"
#include "platform/ui/message_box.h"
#include "results/results_screens.h"
#include "shell/screen_table.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "gui_app.h"

#include <gtest/gtest.h>

using namespace results;

namespace {

// Each test gets a meet with two events: 5, a 100m 予選 in three heats, and 9, a 50m 決勝 in one. The
// two lane settings differ, 8 for 予選 and 10 for 決勝, so the last part of a noted entry tells which
// of them the chooser took.
class Chooser : public testing::Test {
protected:
    Chooser()
        : meet_(QStringLiteral("UPDATE 大会設定 SET タッチ板 = 1, 使用水路予選 = 8, 使用水路決勝 = 10, クラス分け = 0;"
                               "INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組, クラス番号) VALUES "
                               "(5, 1, '自由形', ' 100m', '予選', 3, 0), (9, 2, '背泳ぎ', '  50m', '決勝', 1, 0);"))
        , opened_(meet_.path())
    {
        guiApp();
        shell::setScreenOpener(QStringLiteral("Form28"), [this](QWidget*) {
            entries_ << swgene::gKyogiInfo[1] + QLatin1Char('/') + swgene::gKyogiInfo[6] + QLatin1Char('/')
                            + swgene::gKyogiInfo[8] + QLatin1Char('/') + swgene::gKyogiInfo[9];
            swgene::gKyogiSetFlg = 1;
        });
        // The flag is program-wide and the opener sets it to 1, so it is zeroed before each test
        // as well as after it.
        swgene::gKyogiSetFlg = 0;
    }
    ~Chooser() override
    {
        // An empty function takes the place of the lambda before the members it writes to are
        // destroyed.
        shell::setScreenOpener(QStringLiteral("Form28"), {});
        swgene::gKyogiSetFlg = 0;
        swgene::gKyogiInfo.fill(QString());
    }

    static void type(QWidget* box, const QString& keys) { choosertest::type(box, keys); }
    static void press(QWidget* box, int key) { choosertest::press(box, key); }
    QStringList messages() const { return choosertest::shownTexts(boxes_); }

    // Declaration order matters here: opened_ is built from the path of meet_, so meet_ has to
    // exist first and is destroyed after it.
    testsupport::MeetDatabase meet_;
    testsupport::OpenedMeet opened_;
    ui::ScriptedMessageBoxes boxes_;
    QStringList entries_;
};

TEST_F(Chooser, AnEventSwumInHeatsAsksForTheHeatAndComesBackWithIt)
{
    Form71 form;
    ASSERT_TRUE(form.loadedOk());
    ASSERT_TRUE(form.activate());
    EXPECT_TRUE(form.heatBox()->isHidden());
    type(form.eventBox(), QStringLiteral("5"));
    press(form.eventBox(), Qt::Key_Return);
    EXPECT_FALSE(form.heatBox()->isHidden());
    EXPECT_EQ(form.heatBox()->text(), QStringLiteral("1"));
    // The box already holds 1. Selecting it makes the typed digit replace the text instead of
    // being added to it.
    form.heatBox()->selectAll();
    type(form.heatBox(), QStringLiteral("4"));
    EXPECT_EQ(form.heatBox()->text(), QStringLiteral("1")) << "a heat above the event's three is refused as typed";
    form.heatBox()->selectAll();
    type(form.heatBox(), QStringLiteral("3"));
    press(form.heatBox(), Qt::Key_Return);
    // The event number is padded to three places and the heat typed to two. 100m in 50m laps gives
    // 2 laps, and a 予選 uses 8 lanes.
    EXPECT_EQ(entries_, QStringList{QStringLiteral("  5/ 3/2/8")});
    EXPECT_EQ(form.eventBox()->text(), QStringLiteral("  5"));
    EXPECT_EQ(form.heatBox()->text(), QStringLiteral(" 3")) << "back for the next heat";
}

TEST_F(Chooser, AFinalOpensFromTheEventBoxAndF5ActsAsEnter)
{
    Form71 form;
    ASSERT_TRUE(form.activate());
    type(form.eventBox(), QStringLiteral("9"));
    press(form.eventBox(), Qt::Key_F5);
    // No heat is asked for, and the heat is noted as a plain 1 without padding. 50m is one lap,
    // and the 決勝 setting gives 10 lanes.
    EXPECT_EQ(entries_, QStringList{QStringLiteral("  9/1/1/10")});
    EXPECT_TRUE(form.heatBox()->isHidden());
}

TEST_F(Chooser, UnknownOrMissingEventsAreRefused)
{
    Form71 form;
    ASSERT_TRUE(form.activate());
    // Both refusals are provoked in one form: Enter on an empty box, then a number no row has. The
    // responder keeps the texts in order, so one comparison covers the two.
    form.eventBox()->clear();
    press(form.eventBox(), Qt::Key_Return);
    type(form.eventBox(), QStringLiteral("7"));
    press(form.eventBox(), Qt::Key_Return);
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("競技No.を入力してください。"), QStringLiteral("指定の競技No.は登録されていません。")}));
    EXPECT_TRUE(entries_.isEmpty());
}

TEST_F(Chooser, ClassesInUseWithoutAnyClassCloseTheChooser)
{
    // The setting is stored before the form is built and activated. The fixture's rows add no
    // class, so activate() answers with the message and false.
    meet_.exec(QStringLiteral("UPDATE 大会設定 SET クラス分け = 1"));
    Form71 form;
    EXPECT_FALSE(form.activate());
    EXPECT_EQ(messages(), QStringList{QStringLiteral("クラス登録がありません。登録を行ってください。")});
}

// Another terminal changes the programme while the chooser is open: before the event is
// typed, or after the heat is typed and before Enter confirms it.
struct ProgrammeChange {
    const char* name;
    const char* change;
    // True stores the change between typing the heat and its Enter, false before the event number
    // is typed. True needs a heat as well, since the test stores such a change only inside the
    // heat step.
    bool beforeHeatEnter;
    const char* event;
    const char* heat; // none for an event that opens from the event box
    // The message texts joined with a bar, empty when no message is expected.
    const char* shown;
    const char* opened; // the current event the entry screen opened on, none when it did not open
};

class ChooserBesideAnotherTerminal : public Chooser, public testing::WithParamInterface<ProgrammeChange> {
protected:
    void storeChange()
    {
        ASSERT_EQ(QStringLiteral("done"), testsupport::otherTerminalStores(meet_.path(), {QString::fromUtf8(GetParam().change)}));
    }
};

TEST_P(ChooserBesideAnotherTerminal, TheEventTypedIsCheckedAgainstItsStoredRow)
{
    const ProgrammeChange& c = GetParam();
    Form71 form;
    ASSERT_TRUE(form.activate());
    if (!c.beforeHeatEnter)
        storeChange();
    type(form.eventBox(), QString::fromUtf8(c.event));
    press(form.eventBox(), Qt::Key_Return);
    if (c.heat) {
        form.heatBox()->selectAll();
        type(form.heatBox(), QString::fromUtf8(c.heat));
        // The heat has already been accepted as typed by now. In twoHeatsLeft the 3 goes in while
        // three heats are stored, then 組 drops to 2 and Enter has to refuse it.
        if (c.beforeHeatEnter)
            storeChange();
        press(form.heatBox(), Qt::Key_Return);
    }
    EXPECT_EQ(messages().join(QLatin1Char('|')).toStdString(), c.shown);
    // A null opened is turned into an empty string, which is what joining an empty list of entries
    // gives.
    EXPECT_EQ(entries_.join(QLatin1Char('|')).toStdString(), c.opened ? c.opened : "");
}

// In aFourthHeat the form was activated with three heats stored, yet 4 must be accepted, so the
// count has to come from the row as it stands when the event is entered. The case name becomes
// part of the test name and must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Changes, ChooserBesideAnotherTerminal,
    testing::Values(
        ProgrammeChange{"aFourthHeat", "UPDATE プログラム SET 組 = 4 WHERE 競技番号 = 5", false, "5", "4", "", "  5/ 4/2/8"},
        ProgrammeChange{"twoHeatsLeft", "UPDATE プログラム SET 組 = 2 WHERE 競技番号 = 5", true, "5", "3",
                        "組数が正しくありません。", nullptr},
        ProgrammeChange{"theFinalDeleted", "DELETE FROM プログラム WHERE 競技番号 = 9", false, "9", nullptr,
                        "指定の競技No.は登録されていません。", nullptr},
        ProgrammeChange{"theHeatsEventDeleted", "DELETE FROM プログラム WHERE 競技番号 = 5", true, "5", "2",
                        "指定の競技No.は登録されていません。", nullptr},
        ProgrammeChange{"aFinalAdded",
                        "INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組, クラス番号) "
                        "VALUES (7, 1, '平泳ぎ', '  50m', '決勝', 1, 0)",
                        false, "7", nullptr, "", "  7/1/1/10"}),
    [](const testing::TestParamInfo<ProgrammeChange>& info) { return std::string(info.param.name); });

} // namespace
