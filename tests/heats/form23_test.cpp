// The relay heat sheet driven by keys: teams loaded and typed into lanes, the legs of the
// focused lane, the refusals, the save with its legs, kept times of look-up lines and the
// teams' school levels, read through a second connection.

#include "heats/form23.h"

#include "common/byte_text.h"

#include "heat_sheet_fixture.h"
#include "heats/heat_sheet_lane_check.h"
#include "heats/heat_sheet_lines.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

using namespace heats;
using heatsheet_test::SheetFixture;

namespace {

// Adds a relay, event 3, to the fixture's meet and reads its rows back leg by leg. Text6 holds the
// lanes' teams, while the single set of leg boxes, Text1, shows whichever lane had the focus last,
// so tests focus a lane before they touch its legs.
class RelaySheet : public SheetFixture {
protected:
    // gtest builds the fixture anew for each test, so each starts from these rows: lane 2 has team
    // 7 with two of its four legs, lane 3 a team of the other sex, lane 4 an unregistered team.
    // Swimmers 201 to 203 are from 高校 and 204 is from 中学, which the school level test relies on.
    RelaySheet()
    {
        meet_.exec(u("INSERT INTO 選手マスター (選手番号, 性別, 氏名, 主所属, 学校, 学年) VALUES "
                     "(201, 1, '高一', 1, '高校', 1), (202, 1, '高二', 1, '高校', 2), (203, 1, '高三', 1, '高校', 3),"
                     "(204, 1, '中三', 1, '中学', 3);"
                     "INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, 第1泳者, 第2泳者, エントリータイム, クラス番号) VALUES "
                     "(3, 1, 2, 7, 201, 202, ' 1:50.00 ', 0), (3, 1, 3, 8, NULL, NULL, ' 2:00.00 ', 0),"
                     "(3, 1, 4, 55, NULL, NULL, ' 2:10.00 ', 0);"));
    }
    // The automatic search setting is passed as a function the form can call when it needs the
    // answer. The lambda holds its own copy of the flag, so it stays valid after this method
    // returns.
    std::unique_ptr<Form23> open(bool autoSearch = false)
    {
        auto form = std::make_unique<Form23>(handOver(3, 1), [autoSearch] { return autoSearch; });
        EXPECT_TRUE(form->activate());
        form->showModeless();
        form->activateWindow();
        QApplication::processEvents();
        return form;
    }
    static void enter(QLineEdit* box, const QString& number)
    {
        focus(box);
        box->selectAll();
        type(number);
        press(Qt::Key_Return);
    }
    // One entry for each lane: team, four legs and entry time. Joining a NULL with || makes the
    // whole line NULL, and group_concat skips such lines, so without IFNULL a lane with an empty
    // leg would vanish from the result.
    QString relayRows() const
    {
        return meet_.value(u("SELECT group_concat(line, ' ') FROM (SELECT 水路 || ':' || IFNULL(選手番号, '-') || ':' "
                             "|| IFNULL(第1泳者, '-') || ',' || IFNULL(第2泳者, '-') || ',' || IFNULL(第3泳者, '-') || ',' "
                             "|| IFNULL(第4泳者, '-') || ':[' || IFNULL(エントリータイム, 'null') || ']' AS line "
                             "FROM 記録マスター WHERE 競技番号 = 3 ORDER BY 水路)"))
            .toString();
    }
    // A '-' is a team whose school level is NULL, while nothing after the colon is an empty text,
    // as for team 8 in the save test.
    QString teamSchools() const
    {
        return meet_.value(u("SELECT group_concat(チーム番号 || ':' || IFNULL(学校, '-'), ' ') FROM チームマスター")).toString();
    }
};

TEST_F(RelaySheet, LoadShowsTeamsAndTheFocusedLanesLegs)
{
    auto form = open();
    // The team name is 12 wide and padded to 30, and the organisation with its leading blank
    // brings that to 37. The school level has its place in the seven blanks that follow, and is
    // still empty here.
    EXPECT_EQ(u("東京ＳＣ　Ａ") + QString(18, QLatin1Char(' ')) + u(" 東京都       ") + u(" 1:50.00 "), form->Label6[2]->text());
    EXPECT_TRUE(form->Label6[3]->text().startsWith(u("（該当するチームの性別が違います。)  ")));
    EXPECT_TRUE(form->Label6[4]->text().startsWith(u("（該当するチームは登録されていません。)  ")));
    focus(form->Text6[2]);
    EXPECT_EQ(QStringLiteral("  201"), form->Text1[1]->text());
    EXPECT_EQ(u("高一                 高１"), form->Label10[1]->text());
    EXPECT_TRUE(form->Text1[3]->text().trimmed().isEmpty());
    EXPECT_FALSE(form->Text6[kReserveBox]->isVisibleTo(form.get())) << "a timed final has no reserves";
}

TEST_F(RelaySheet, LegsSetTheSchoolLevelAndF5WritesThem)
{
    auto form = open();
    enter(form->Text6[2], QStringLiteral("7"));
    ASSERT_TRUE(form->Text1[1]->hasFocus()) << "Enter in a lane with a team goes to its first leg";
    // Legs 1 and 2 already hold 201 and 202, so two Enters pass over them and 203 goes into leg 3.
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    type(QStringLiteral("203"));
    press(Qt::Key_Return);
    type(QStringLiteral("204"));
    // 204 is checked when its box is left, here by moving the focus back instead of by Enter.
    // Three 高校 swimmers and one from 中学 have no level in common, so the team's level goes blank.
    focus(form->Text1[3]);
    EXPECT_EQ(QStringLiteral("    "), FNC_ByteMid(form->Label6[2]->text(), 39, 4)) << "a 中学 swimmer among 高校 ones";
    focus(form->Text1[4]);
    type(QStringLiteral("103"));
    press(Qt::Key_Return);
    EXPECT_EQ(u("  103：指定の選手の性別が違います。"), messages().value(0));
    EXPECT_TRUE(form->Text1[4]->hasFocus());
    EXPECT_EQ(QStringLiteral("204"), form->Text1[4]->selectedText()) << "the old number back, selected";
    // This replaces the selected 204. 202 already swims leg 2, but a repeated leg is not refused
    // while typing: the level returns to 高校 and the focus moves on, and only F5 objects, going
    // back to leg 4.
    type(QStringLiteral("202"));
    press(Qt::Key_Return);
    EXPECT_EQ(u("高校"), FNC_ByteMid(form->Label6[2]->text(), 39, 4));
    EXPECT_TRUE(form->Text6[3]->hasFocus()) << "Enter in the last leg goes to the next lane";

    press(Qt::Key_F5);
    EXPECT_EQ(u("選手が重複しています。"), messages().value(1));
    EXPECT_TRUE(form->Text1[4]->hasFocus());
    type(QStringLiteral("12345"));
    press(Qt::Key_Return);
    press(Qt::Key_F5);
    // The count stays at two, so the second F5 raised nothing.
    EXPECT_EQ(2, messages().size());
    // the lines showing a look-up message keep their rows' times; their teams are untouched
    EXPECT_EQ(QStringLiteral("1:-:-,-,-,-:[] 2:7:201,202,203,12345:[ 1:50.0# ] 3:8:-,-,-,-:[ 2:00.00 ] "
                             "4:55:-,-,-,-:[ 2:10.00 ]"),
              relayRows());
    EXPECT_EQ(u("7:高校 8: 9:高校"), teamSchools());
    EXPECT_FALSE(form->isVisible());
}

TEST_F(RelaySheet, TeamsAreCheckedAsTypedAndOnceAtTheSave)
{
    auto form = open();
    enter(form->Text6[1], QStringLiteral("99"));
    EXPECT_TRUE(form->Text6[1]->hasFocus());
    // Both refusals leave the focus in lane 1, so the next number can be typed straight away. 9 is
    // accepted, and Enter then goes on to the first leg, which is where the 201 below lands.
    type(QStringLiteral("8"));
    press(Qt::Key_Return);
    type(QStringLiteral("9"));
    press(Qt::Key_Return);
    EXPECT_TRUE(form->Label6[1]->text().endsWith(u(" 1:55.00 ")));
    type(QStringLiteral("201"));
    press(Qt::Key_Return);
    EXPECT_EQ((QStringList{u("   99：指定のチームは登録されていません。"), u("    8：指定のチームの性別が違います。")}), messages());

    // Team 7 now stands in lanes 1 and 2. As with swimmers on the individual sheet, typing it is
    // allowed, the save refuses it, and the focus goes to the later lane.
    enter(form->Text6[1], QStringLiteral("7"));
    press(Qt::Key_F5);
    EXPECT_EQ(u("チームが重複しています。"), messages().value(2));
    EXPECT_TRUE(form->Text6[2]->hasFocus());
    enter(form->Text6[2], QStringLiteral("9"));
    enter(form->Text6[1], QStringLiteral("7"));
    press(Qt::Key_F5);
    // 201 swims the first leg in both lanes here. The duplicate check on swimmers covers the legs
    // of one lane and does not compare lanes with each other.
    EXPECT_EQ(3, messages().size()) << "one swimmer in two lanes is saved";
    EXPECT_TRUE(relayRows().startsWith(QStringLiteral("1:7:201,-,-,-:[ 1:50.0# ] 2:9:201,202,-,-:[ 1:55.0# ]")))
        << relayRows().toStdString() << " (lanes keep their legs when their team changes)";
}

TEST_F(RelaySheet, F8EmptiesALegOrALaneWithItsLegs)
{
    auto form = open();
    focus(form->Text6[2]);
    // Lane 2 had to be focused first to bring its legs into these boxes. F8 acts on the box with
    // the focus, so only leg 2 goes, and the team and leg 1 are still there after the save.
    focus(form->Text1[2]);
    press(Qt::Key_F8);
    EXPECT_TRUE(form->Text1[2]->text().trimmed().isEmpty());
    EXPECT_TRUE(form->Label10[2]->text().isEmpty());
    EXPECT_TRUE(form->Text1[2]->hasFocus());
    press(Qt::Key_F5);
    EXPECT_TRUE(relayRows().contains(QStringLiteral("2:7:201,-,-,-:"))) << relayRows().toStdString();
}

TEST_F(RelaySheet, ATimedFinalShowsTheLargerOfThePreliminaryAndTheTimedFinalLanes)
{
    struct Case {
        int preliminaryLanes, timedFinalLanes, shown;
    };
    // Timed finals are seeded over the preliminary lanes: team 9 seeded into lane 6.
    meet_.exec(u("INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, エントリータイム, クラス番号) "
                 "VALUES (3, 1, 6, 9, ' 1:55.00 ', 0);"));
    // With 6 and 4 lanes, or 4 and 6, six boxes show and team 9 is seen in lane 6. With 5 and 5
    // that lane lies outside the sheet, and its box is both hidden and empty.
    for (const Case& c : {Case{6, 4, 6}, Case{4, 6, 6}, Case{5, 5, 5}}) {
        // Puts both settings into one number for the failure message: 6 and 4 read as 64.
        SCOPED_TRACE(c.preliminaryLanes * 10 + c.timedFinalLanes);
        meet_.exec(QStringLiteral("UPDATE 大会設定 SET 使用水路予選 = %1, 使用水路タイム決勝 = %2;")
                       .arg(c.preliminaryLanes).arg(c.timedFinalLanes));
        auto form = open();
        int shown = 0;
        for (int i = 1; i <= 10; ++i)
            shown += form->Text6[static_cast<std::size_t>(i)]->isVisibleTo(form.get()) ? 1 : 0;
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(form->Text6[6]->text().trimmed(), c.shown >= 6 ? QStringLiteral("9") : QString());
    }
}

TEST_F(RelaySheet, ATeamChangedOverAResultAsksAndNoClearsTheResult)
{
    // The lane gets a split time beside its goal, so the test also shows that answering No clears
    // both and not the goal alone.
    meet_.exec(u("UPDATE 記録マスター SET ゴール = ' 1:49.00 ', 引継タイム2 = '  25.0' WHERE 競技番号 = 3 AND 水路 = 2;"));
    auto form = open();
    enter(form->Text6[2], QStringLiteral("9"));
    boxes_.push(ui::MsgAnswer::No);
    press(Qt::Key_F5);
    EXPECT_EQ(messages().value(0), u("記録が入力されている水路のチームが変更されています。（水路 2 1:49.00）\r\n記録をその水路に残しますか？\r\n"
                                     "（いいえ：記録を消去します）"));
    EXPECT_FALSE(form->isVisible()) << "saved and closed";
    EXPECT_EQ(meet_.value(u("SELECT 選手番号 || '|' || rtrim(ゴール) || '|' || rtrim(引継タイム2) FROM 記録マスター "
                            "WHERE 競技番号 = 3 AND 水路 = 2")).toString(),
              QStringLiteral("9||"));
}

TEST_F(RelaySheet, F8OnALaneEmptiesItsTeamAndLegs)
{
    auto form = open();
    focus(form->Text6[2]);
    press(Qt::Key_F8);
    EXPECT_TRUE(form->Text6[2]->text().trimmed().isEmpty());
    EXPECT_TRUE(form->Text1[1]->text().trimmed().isEmpty());
    press(Qt::Key_F5);
    // With the focus on the lane box F8 takes the whole seat: the team, all the legs and the entry
    // time. The row itself stays.
    EXPECT_TRUE(relayRows().contains(QStringLiteral("2:-:-,-,-,-:[]"))) << relayRows().toStdString();
}

TEST_F(RelaySheet, MovingIntoTheLegsSearchesTheTeamsSwimmersAndChangedLegsAreConfirmed)
{
    // a team name with an apostrophe is searched for as it stands
    meet_.exec(u("UPDATE チームマスター SET チーム名 = 'O''Hara' WHERE チーム番号 = 7;"
                 "UPDATE 選手マスター SET 所属名称1 = 'O''Hara SC' WHERE 選手番号 IN (201, 204)"));
    auto form = open(true);
    focus(form->Text6[2]);
    press(Qt::Key_Return);
    ASSERT_EQ(2, form->List1->count());
    EXPECT_EQ(u("中三               中３ (  204)"), form->List1->item(1)->text());

    // With the box ticked, leaving a lane whose legs were changed asks for confirmation. 204 typed
    // into leg 2 is such a change, and the question comes up when the focus moves to lane 1.
    form->Check1->setChecked(true);
    press(Qt::Key_Return);
    type(QStringLiteral("204"));
    press(Qt::Key_Return);
    boxes_.push(ui::MsgAnswer::No);
    focus(form->Text6[1]);
    EXPECT_EQ(QStringList{u("よろしいですか？")}, messages());
    EXPECT_TRUE(form->Text1[1]->hasFocus()) << "No stays in the lane's legs";

    // a pick puts the swimmer into the leg that had the focus
    form->List1->setCurrentRow(0);
    emit form->List1->itemClicked(form->List1->item(0));
    // Leg 1 was loaded as "  201", padded to five places. The bare "201" shows that the pick
    // really wrote to the box, although the swimmer is the same.
    EXPECT_EQ(QStringLiteral("201"), form->Text1[1]->text());
}

} // namespace
