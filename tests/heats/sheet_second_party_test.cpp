// Another terminal changes a heat's rows while a heat sheet is open: one table of cases run
// over the individual sheet (Form19) and the relay sheet (Form23), through their keys, with
// what 記録マスター holds read through a second connection.
#include "heats/form19.h"
#include "heats/form23.h"
#include "heat_sheet_fixture.h"
#include "holder_process.h"
#include "seeding_fixture.h"

#include <QLineEdit>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

using namespace heats;
using heatsheet_test::SheetFixture;

namespace {

// The lanes and entrants a case speaks of, by role: lane A holds entrant a, lane B holds b,
// lane C is empty; x, y and z are entrants from outside the heat; r stands in the reserve
// list; W is what the sheet calls an entrant.
struct Roles {
    int event;
    std::map<QChar, QString> names; // 'A', 'B', 'C' lanes; 'a', 'b', 'r', 'x', 'y', 'z' entrants; 'E' the event
    // Replaces each % and key with its value. The match is case sensitive, so %A (a lane) and %a
    // (an entrant) stay apart, and the values hold no % themselves, so the order of the map does
    // not matter. On the individual sheet "DELETE FROM %T = %x" becomes "DELETE FROM 選手マスター WHERE
    // 選手番号 = 104", since %T carries the table together with its key column.
    QString fill(const char* text) const
    {
        QString s = QString::fromUtf8(text);
        for (const auto& [key, value] : names)
            s.replace(QStringLiteral("%") + key, value);
        return s;
    }
};

struct Step {
    enum Kind { Enter, Leg, Empty, Other, Meanwhile, F4, F5 } kind;
    const char* lane = "";
    const char* text = ""; // the entrant entered, or the other terminal's SQL
    int leg = 0;
};

Step enterLane(const char* lane, const char* entrant) { return {Step::Enter, lane, entrant}; }
// A swimmer entered into a leg of the relay team in the lane.
Step enterLeg(const char* lane, int leg, const char* swimmer) { return {Step::Leg, lane, swimmer, leg}; }
Step emptyLane(const char* lane) { return {Step::Empty, lane}; }
Step other(const char* sql) { return {Step::Other, "", sql}; }
// Another terminal's SQL run while the first question of the save is open.
Step meanwhile(const char* sql) { return {Step::Meanwhile, "", sql}; }
Step f4() { return {Step::F4}; }
Step f5() { return {Step::F5}; }

// How the sheet ends: the last F5 saves and closes it, or it stays open, or it stays open
// showing what is stored with nothing left to save.
enum class Ending { Closes, StaysOpen, ShowsStored };

// Rows from lane 50 up are the reserve list, joined in lane order: with 105 in lane 50 and 102
// added in lane 51 the value is "105,102". group_concat over no rows gives NULL, which ifnull
// turns into an empty string, so an empty list can be compared as well.
const char* const kReserves = "SELECT ifnull(group_concat(選手番号), '') FROM (SELECT 選手番号 FROM 記録マスター "
                              "WHERE 競技番号 = %E AND 組 = 1 AND 水路 >= 50 ORDER BY 水路)";

struct Case {
    const char* name;
    std::vector<Step> steps;
    ui::MsgAnswer answer;                  // to the overwrite question and the result questions
    // A lane whose row is gone is expected as "", one whose row is there without entrant and
    // result as "|". The keys are pointers, so the map is ordered by address and is fit for
    // walking through, not for lookup by text.
    std::map<const char*, const char*> stored; // lane: 選手番号|ゴール (trimmed)
    std::vector<const char*> asked;        // each question about other terminals, results or duplicates, by its start
    std::vector<std::pair<const char*, const char*>> also = {}; // a query's value through the second connection
    std::optional<ui::MsgAnswer> keepAnswer = {}; // to "…が変更されています。" when it is not `answer`
    Ending ending = Ending::Closes;
    // Set for cases that touch チームマスター or a team's legs; the Leg step uses relay_, which is null
    // on the individual sheet.
    bool relayOnly = false;
};

// The table is a function-local static, so the Case pointers that Param carries stay valid until
// the program ends.
const std::vector<Case>& cases()
{
    // The members are given by position, so a case that only sets the ending still writes {} for
    // also and keepAnswer before it. The first case on the individual sheet: lane 2 goes from 999
    // to 102 elsewhere, the user types 104 into lane 3 and presses F5; expected are "102|" in lane
    // 2, "104|" in lane 3 and no question, because no lane was changed on both sides.
    static const std::vector<Case> all = {
        {"AnEntrantChangedElsewhereOnALaneLeftAloneStays",
         {other("UPDATE 記録マスター SET 選手番号 = %y WHERE 競技番号 = %E AND 組 = 1 AND 水路 = %B"), enterLane("%C", "%x"), f5()},
         ui::MsgAnswer::No,
         {{"%B", "%y|"}, {"%C", "%x|"}},
         {}},
        {"ALaneEmptiedElsewhereIsNeverFilledAgain",
         {other("UPDATE 記録マスター SET 選手番号 = NULL WHERE 競技番号 = %E AND 組 = 1 AND 水路 = %B"), enterLane("%C", "%x"), f5()},
         ui::MsgAnswer::No,
         {{"%B", "|"}, {"%C", "%x|"}},
         {}},
        {"NoThenSaveAgainLeavesTheOtherTerminalsEntrant",
         {enterLane("%C", "%x"), other("UPDATE 記録マスター SET 選手番号 = %y WHERE 競技番号 = %E AND 組 = 1 AND 水路 = %C"), f5(), f5()},
         ui::MsgAnswer::No,
         {{"%C", "%y|"}},
         {"他の端末がデータを変更しました。（水路 %C）"}},
        {"AfterAnF4SaveAnotherTerminalsEntrantStays",
         {enterLane("%C", "%x"), f4(), other("UPDATE 記録マスター SET 選手番号 = %y WHERE 競技番号 = %E AND 組 = 1 AND 水路 = %C"),
          enterLane("%B", "%z"), f5()},
         ui::MsgAnswer::No,
         {{"%B", "%z|"}, {"%C", "%y|"}},
         {}},
        {"ThreeTerminalsYesOverwritesOnlyTheLaneChangedOnBothSides",
         {other("UPDATE 記録マスター SET 選手番号 = %y WHERE 競技番号 = %E AND 組 = 1 AND 水路 = %B"),
          other("UPDATE 記録マスター SET 選手番号 = %b WHERE 競技番号 = %E AND 組 = 1 AND 水路 = %C"), enterLane("%C", "%x"), f5()},
         ui::MsgAnswer::Yes,
         {{"%B", "%y|"}, {"%C", "%x|"}},
         {"他の端末がデータを変更しました。（水路 %C）"}},
        {"AResultStoredElsewhereIsAskedAboutAtTheSave",
         {other("UPDATE 記録マスター SET ゴール = ' 1:05.0# ' WHERE 競技番号 = %E AND 組 = 1 AND 水路 = %A"), enterLane("%A", "%x"), f5()},
         ui::MsgAnswer::No,
         {{"%A", "%x|"}},
         {"記録が入力されている水路の%Wが変更されています。（水路 %A 1:05.00）"}},
        {"AnEntrantMovedWithinTheHeatCarriesHisResult",
         {other("UPDATE 記録マスター SET ゴール = ' 1:05.0# ' WHERE 競技番号 = %E AND 組 = 1 AND 水路 = %A"), emptyLane("%A"),
          enterLane("%C", "%a"), f5()},
         ui::MsgAnswer::No,
         {{"%A", "|"}, {"%C", "%a|1:05.0#"}},
         {}},
        {"AnEmptiedLaneLosesItsResultAfterTheQuestion",
         {other("UPDATE 記録マスター SET ゴール = ' 1:05.0# ' WHERE 競技番号 = %E AND 組 = 1 AND 水路 = %A"), emptyLane("%A"), f5()},
         ui::MsgAnswer::Yes,
         {{"%A", "|"}},
         {"記録が入力されている水路が空になります。（水路 %A 1:05.00）"}},
        // The reserve list is compared like the lanes.
        {"AReserveAddedElsewhereStays",
         {other("INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号) VALUES (%E, 1, 51, %y)"), enterLane("%C", "%x"), f5()},
         ui::MsgAnswer::No,
         {{"%C", "%x|"}},
         {},
         {{kReserves, "%r,%y"}}},
        {"AReserveRemovedElsewhereDoesNotComeBack",
         {other("DELETE FROM 記録マスター WHERE 競技番号 = %E AND 組 = 1 AND 水路 = 50"), enterLane("%C", "%x"), f5()},
         ui::MsgAnswer::No,
         {{"%C", "%x|"}},
         {},
         {{kReserves, ""}}},
        {"AReserveSeatedElsewhereStandsOnce",
         {other("DELETE FROM 記録マスター WHERE 競技番号 = %E AND 組 = 1 AND 水路 = 50"),
          other("UPDATE 記録マスター SET 選手番号 = %r WHERE 競技番号 = %E AND 組 = 1 AND 水路 = %C"), enterLane("%B", "%x"), f5()},
         ui::MsgAnswer::No,
         {{"%B", "%x|"}, {"%C", "%r|"}},
         {},
         {{kReserves, ""}}},
        {"AnEntrantMovedToTheReservesElsewhereStaysInTheHeat",
         {other("UPDATE 記録マスター SET 選手番号 = NULL WHERE 競技番号 = %E AND 組 = 1 AND 水路 = %A"),
          other("INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号) VALUES (%E, 1, 51, %a)"), enterLane("%C", "%x"), f5()},
         ui::MsgAnswer::No,
         {{"%A", "|"}, {"%C", "%x|"}},
         {},
         {{kReserves, "%r,%a"}}},
        {"AnEntrantSeatedElsewhereIsNotSeatedTwice",
         {other("UPDATE 記録マスター SET 選手番号 = %x WHERE 競技番号 = %E AND 組 = 1 AND 水路 = %B"), enterLane("%C", "%x"), f5()},
         ui::MsgAnswer::No,
         {{"%B", "%x|"}, {"%C", "|"}},
         {"%Wが重複しています。"},
         {},
         {},
         Ending::StaysOpen},
        // A re-seed elsewhere left the event without this heat.
        {"AHeatTheProgrammeNoLongerHasIsNotWritten",
         {other("DELETE FROM 記録マスター WHERE 競技番号 = %E AND 組 = 1"), other("UPDATE プログラム SET 組 = 0 WHERE 競技番号 = %E"),
          enterLane("%C", "%x"), f5(), enterLane("%C", "%x"), f5()},
         ui::MsgAnswer::No,
         {{"%A", ""}, {"%B", ""}, {"%C", ""}},
         {"競技No.%E 1組は他の端末で削除されました。", "競技No.%E 1組は他の端末で削除されました。"},
         {},
         {},
         Ending::ShowsStored},
        {"ATeamsSchoolChangedElsewhereIsNotUndone",
         {other("UPDATE チームマスター SET 学校 = '高校' WHERE チーム番号 = %a"), enterLane("%C", "%x"), f5()},
         ui::MsgAnswer::No,
         {{"%A", "%a|"}, {"%C", "%x|"}},
         {},
         {{"SELECT 学校 FROM チームマスター WHERE チーム番号 = %a", "高校"}},
         {},
         Ending::Closes,
         true},
        // A third terminal stores while the question is open: the write reads again and settles anew.
        {"AThirdTerminalsLaneStoredWhileAskedIsTaken",
         {enterLane("%C", "%x"), other("UPDATE 記録マスター SET 選手番号 = %y WHERE 競技番号 = %E AND 組 = 1 AND 水路 = %C"),
          meanwhile("UPDATE 記録マスター SET 選手番号 = %z WHERE 競技番号 = %E AND 組 = 1 AND 水路 = %B"), f5()},
         ui::MsgAnswer::Yes,
         {{"%B", "%z|"}, {"%C", "%x|"}},
         {"他の端末がデータを変更しました。（水路 %C）"}},
        // Every number the sheet puts in is registered when it is written: whoever is
        // registered under a deleted number next would take over the seat.
        {"AnEntrantDeletedFromTheRegisterElsewhereIsNotSeated",
         {enterLane("%C", "%x"), other("DELETE FROM %T = %x"), f5()},
         ui::MsgAnswer::No,
         {{"%C", "|"}},
         {"水路 %C の %x：指定の%Wは登録されていません。\r\n登録しませんでした。"},
         {},
         {},
         Ending::StaysOpen},
        {"AnEntrantDeletedFromTheRegisterWhileAskedIsNotSeated",
         {other("UPDATE 記録マスター SET ゴール = ' 1:05.0# ' WHERE 競技番号 = %E AND 組 = 1 AND 水路 = %A"), enterLane("%A", "%x"),
          meanwhile("DELETE FROM %T = %x"), f5()},
         ui::MsgAnswer::Yes,
         {{"%A", "%a|1:05.0#"}},
         {"記録が入力されている水路の%Wが変更されています。（水路 %A 1:05.00）",
          "水路 %A の %x：指定の%Wは登録されていません。\r\n登録しませんでした。"},
         {},
         {},
         Ending::StaysOpen},
        {"ALegDeletedFromTheRegisterElsewhereIsNotSeated",
         {enterLeg("%A", 2, "101"), other("DELETE FROM 選手マスター WHERE 選手番号 = 101"), f5()},
         ui::MsgAnswer::No,
         {{"%A", "%a|"}},
         {"水路 %A 第2泳者 の 101：指定の選手は登録されていません。\r\n登録しませんでした。"},
         {{"SELECT ifnull(第2泳者, '') FROM 記録マスター WHERE 競技番号 = %E AND 組 = 1 AND 水路 = %A", ""}},
         {},
         Ending::StaysOpen,
         true},
        {"AResultStoredWhileAskedIsNamedBeforeItStaysWithAnotherEntrant",
         {enterLane("%A", "%x"), enterLane("%C", "%z"),
          other("UPDATE 記録マスター SET 選手番号 = %y WHERE 競技番号 = %E AND 組 = 1 AND 水路 = %C"),
          meanwhile("UPDATE 記録マスター SET ゴール = ' 1:05.0# ' WHERE 競技番号 = %E AND 組 = 1 AND 水路 = %A"), f5()},
         ui::MsgAnswer::Yes,
         {{"%A", "%x|"}, {"%C", "%z|"}},
         {"他の端末がデータを変更しました。（水路 %C）", "記録が入力されている水路の%Wが変更されています。（水路 %A 1:05.00）"},
         {},
         ui::MsgAnswer::No},
    };
    return all;
}

enum class Sheet { Individual, Relay };

struct Param {
    Sheet sheet;
    // Null in SheetRefusedLoad, whose test and roles() read only the sheet.
    const Case* c;
};

// Runs one heat sheet against rows changed through meet_. open() creates either individual_ or
// relay_, and the helpers below pick the sheet by which pointer is set, so laneBox, isOpen and
// modified need open() first; before it they would go through a null relay_.
class SheetSecondParty : public SheetFixture, public testing::WithParamInterface<Param> {
protected:
    SheetSecondParty()
    {
        // Gives the relay heat the shape Roles describes: teams 7 and 9 seated, lane 1 a row
        // without entrant, one reserve in lane 50. The cases change lanes by UPDATE, which would
        // touch nothing if the empty lane had no row. The numbers have to agree with roles().
        meet_.exec(u("INSERT INTO チームマスター (チーム番号, チーム名, ヨミガナ, 加盟団体番号, 学校, クラス番号, 性別, エントリータイム) VALUES "
                     "(10, '横浜ＳＣ', 'ﾖｺﾊﾏ', 0, '', 0, 1, ' 1:58.00 '), (11, '千葉ＳＣ', 'ﾁﾊﾞ', 0, '', 0, 1, ' 1:59.00 '),"
                     "(12, '埼玉ＳＣ', 'ｻｲﾀﾏ', 0, '', 0, 1, ' 1:57.00 '), (13, '神奈川ＳＣ', 'ｶﾅｶﾞﾜ', 0, '', 0, 1, ' 2:01.00 ');"
                     "INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 所属名称1, 主所属, 学校, 学年) VALUES "
                     "(105, 1, '田中　三郎', 'ﾀﾅｶ ｻﾌﾞﾛｳ', '東京ＳＣ', 1, '中学', 1);"
                     "INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, エントリータイム, クラス番号) VALUES "
                     "(3, 1, 1, NULL, '', 0), (3, 1, 2, 7, ' 1:50.00 ', 0), (3, 1, 3, 9, ' 1:55.00 ', 0),"
                     "(1, 1, 50, 105, ' 1:12.00 ', 0), (3, 1, 50, 13, ' 2:01.00 ', 0);"));
    }
    ~SheetSecondParty() override
    {
        individual_.reset();
        relay_.reset();
    }

    const Roles& roles() const
    {
        // The same role lies in another lane on each sheet: the empty lane C is 3 here and 1 on
        // the relay sheet. Hence steps and expectations name roles, and fill() turns them into
        // numbers.
        static const Roles individual{1, {{u'E', u("1")}, {u'A', u("1")}, {u'B', u("2")}, {u'C', u("3")}, {u'a', u("101")},
                                          {u'b', u("999")}, {u'x', u("104")}, {u'y', u("102")}, {u'z', u("12345")},
                                          {u'r', u("105")}, {u'W', u("選手")}, {u'T', u("選手マスター WHERE 選手番号")}}};
        static const Roles relay{3, {{u'E', u("3")}, {u'A', u("2")}, {u'B', u("3")}, {u'C', u("1")}, {u'a', u("7")},
                                     {u'b', u("9")}, {u'x', u("10")}, {u'y', u("11")}, {u'z', u("12")}, {u'r', u("13")},
                                     {u'W', u("チーム")}, {u'T', u("チームマスター WHERE チーム番号")}}};
        return GetParam().sheet == Sheet::Individual ? individual : relay;
    }
    void open()
    {
        QWidget* form = nullptr;
        if (GetParam().sheet == Sheet::Individual) {
            individual_ = std::make_unique<Form19>(handOver(1, 1));
            EXPECT_TRUE(individual_->activate());
            individual_->showModeless();
            form = individual_.get();
        } else {
            relay_ = std::make_unique<Form23>(handOver(3, 1), [] { return false; });
            EXPECT_TRUE(relay_->activate());
            relay_->showModeless();
            form = relay_.get();
        }
        // Qt gives keyboard focus only inside the active window, so the sheet is activated and the
        // pending events are run before a step types into it.
        form->activateWindow();
        QApplication::processEvents();
    }
    QLineEdit* laneBox(int lane) const
    {
        return individual_ ? individual_->Text6[static_cast<std::size_t>(lane)] : relay_->Text6[static_cast<std::size_t>(lane)];
    }
    bool isOpen() const { return individual_ ? individual_->isVisible() : relay_->isVisible(); }
    bool modified() const { return individual_ ? individual_->modified() : relay_->modified(); }
    QString stored(int lane) const
    {
        // In SQL a NULL joined with || makes the whole value NULL, so both columns go through
        // ifnull: an empty lane yields "|". trim drops the padding of ゴール, so entrant 101 with '
        // 1:05.0# ' reads "101|1:05.0#".
        return meet_.value(QStringLiteral("SELECT ifnull(選手番号, '') || '|' || ifnull(trim(ゴール), '') FROM 記録マスター "
                                          "WHERE 競技番号 = %1 AND 組 = 1 AND 水路 = %2")
                               .arg(roles().event)
                               .arg(lane))
            .toString();
    }

    heatstest::PdfPrints prints_; // F4 prints the start list
    std::unique_ptr<Form19> individual_;
    std::unique_ptr<Form23> relay_;
};

TEST_P(SheetSecondParty, WhatIsStoredAfterTheSheetSaves)
{
    const Case& c = *GetParam().c;
    const Roles& r = roles();
    // Collected before the steps run, because the questions appear while the F4 or F5 press is
    // still being handled and the loop below cannot step in then.
    std::vector<QString> meanwhileSql;
    for (const Step& step : c.steps)
        if (step.kind == Step::Meanwhile)
            meanwhileSql.push_back(r.fill(step.text));
    boxes_.onShown([&](const ui::MsgRequest& box) {
        if (box.text.contains(QStringLiteral("上書き保存")) || box.text.startsWith(QStringLiteral("記録が入力されている"))) {
            for (const QString& sql : meanwhileSql)
                EXPECT_TRUE(meet_.exec(sql));
            // Cleared after the first question, so the other terminal's change is made once and a
            // second question meets rows that no longer move.
            meanwhileSql.clear();
        }
        // The prefix ends in 水路の, which matches the question about a changed entrant but not the
        // one about an emptied lane (水路が空になります); that one gets answer. In the last case of the
        // table the overwrite question gets Yes and this one No, so lane A ends as "%x|", the new
        // entrant without the result.
        if (c.keepAnswer && box.text.startsWith(QStringLiteral("記録が入力されている水路の")))
            boxes_.push(*c.keepAnswer);
        else if (box.text.contains(QStringLiteral("上書き保存")) || box.text.startsWith(QStringLiteral("記録が入力されている")))
            boxes_.push(c.answer);
    });
    open();
    for (const Step& step : c.steps) {
        switch (step.kind) {
        case Step::Enter:
            focus(laneBox(r.fill(step.lane).toInt()));
            // Selects the old number so that typing replaces it instead of adding to it; Return
            // then enters the lane.
            laneBox(r.fill(step.lane).toInt())->selectAll();
            type(r.fill(step.text));
            press(Qt::Key_Return);
            break;
        case Step::Leg:
            // Text1 is indexed by leg alone, so the lane's box is focused first to choose whose
            // legs are edited.
            focus(laneBox(r.fill(step.lane).toInt()));
            focus(relay_->Text1[static_cast<std::size_t>(step.leg)]);
            relay_->Text1[static_cast<std::size_t>(step.leg)]->selectAll();
            type(r.fill(step.text));
            press(Qt::Key_Return);
            break;
        case Step::Empty:
            focus(laneBox(r.fill(step.lane).toInt()));
            press(Qt::Key_F8);
            break;
        case Step::Other:
            // Runs between two key presses: whether the SQL stands before or after enterLane
            // decides if the other terminal's change or the sheet's edit comes first.
            ASSERT_TRUE(meet_.exec(r.fill(step.text)));
            break;
        // Already collected above; it runs when the first question opens, wherever it stands in
        // the list.
        case Step::Meanwhile:
            break;
        case Step::F4: // saves, then prints the start list
        case Step::F5:
            // A case may press F5 twice, and the first press may have closed the sheet already; a
            // closed sheet gets no further keys.
            if (isOpen()) {
                focus(laneBox(1));
                press(step.kind == Step::F4 ? Qt::Key_F4 : Qt::Key_F5);
            }
            break;
        }
    }
    EXPECT_EQ(c.ending == Ending::Closes, !isOpen()) << "only the last F5 that saves closes the sheet";
    for (const auto& [lane, expected] : c.stored)
        EXPECT_EQ(stored(r.fill(lane).toInt()).toStdString(), r.fill(expected).toStdString()) << "lane " << lane;
    for (const auto& [query, expected] : c.also)
        EXPECT_EQ(meet_.value(r.fill(query)).toString().toStdString(), r.fill(expected).toStdString()) << query;
    // The boxes hold only the number, so the part before | is compared. For a heat whose rows were
    // deleted stored() is empty, and the boxes have to be blank too, although %x was typed again
    // before the last F5.
    if (c.ending == Ending::ShowsStored) {
        EXPECT_FALSE(modified()) << "nothing left to save";
        for (int lane = 1; lane <= 4; ++lane)
            EXPECT_EQ(laneBox(lane)->text().trimmed().toStdString(), stored(lane).section(QLatin1Char('|'), 0, 0).toStdString())
                << "lane " << lane;
    }
    QStringList asked;
    for (const QString& text : messages())
        if (text.contains(QStringLiteral("他の端末")) || text.startsWith(QStringLiteral("記録が入力されている"))
            || text.contains(QStringLiteral("重複")) || text.contains(QStringLiteral("登録されていません")))
            asked << text;
    // Fatal on a different count, because the loop below uses one index for both lists. A question
    // too many fails the case just like a missing one.
    ASSERT_EQ(asked.size(), static_cast<qsizetype>(c.asked.size())) << asked.join(QLatin1Char('/')).toStdString();
    for (qsizetype i = 0; i < asked.size(); ++i)
        EXPECT_TRUE(asked[i].startsWith(r.fill(c.asked[static_cast<size_t>(i)]))) << asked[i].toStdString();
}

// The relay sheet runs the whole table, the individual sheet leaves out the relay-only cases. The
// loop takes each case by reference, since &c has to point into the static table and not to a copy
// that ends with the loop pass.
std::vector<Param> everySheetAndCase()
{
    std::vector<Param> all;
    for (Sheet s : {Sheet::Individual, Sheet::Relay})
        for (const Case& c : cases())
            if (s == Sheet::Relay || !c.relayOnly)
                all.push_back({s, &c});
    return all;
}

INSTANTIATE_TEST_SUITE_P(EverySheetSavingHeatRows, SheetSecondParty, testing::ValuesIn(everySheetAndCase()),
                         [](const testing::TestParamInfo<Param>& info) {
                             // GoogleTest needs unique names of ASCII letters, digits and
                             // underscores, so a new case needs a name of its own in that form;
                             // the prefix keeps the two sheets' runs of one case apart.
                             return std::string(info.param.sheet == Sheet::Individual ? "Form19_" : "Form23_")
                                    + info.param.c->name;
                         });

// Another terminal holds the heat's rows while the sheet loads them: the load is refused and
// told. F5 then has nothing to save over: the heat is loaded now, nothing is written, and the
// sheet goes on as a loaded one.
class SheetRefusedLoad : public SheetSecondParty {};

TEST_P(SheetRefusedLoad, F5AfterARefusedLoadLoadsTheHeatAndWritesNothing)
{
    const Roles& r = roles();
    const int laneA = r.fill("%A").toInt();
    const int laneC = r.fill("%C").toInt();
    // Both lanes in one string, for instance "7||" on the relay sheet: team 7 without a result,
    // then an empty lane.
    const QString before = stored(laneA) + stored(laneC);
    {
        // The inner block limits the refusal: other lives until its closing brace, so the load in
        // open() meets the held table and the later F5 does not.
        Holder other({meet_.path(), QStringLiteral("shared"), u("記録マスター"), QStringLiteral("denyread")});
        // Waits until the holder reports; opening the sheet earlier could let the load succeed.
        ASSERT_EQ(other.line(), QStringLiteral("ready"));
        open();
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages().value(0).endsWith(u("(対象：記録データ)"))) << messages().value(0).toStdString();
        EXPECT_TRUE(laneBox(laneA)->text().trimmed().isEmpty()) << "nothing of the heat was read";
    }
    // An entry typed on the sheet whose load was refused. F5 has to drop it and load instead: lane
    // A then shows its stored entrant and modified() is false.
    focus(laneBox(laneC));
    laneBox(laneC)->selectAll();
    type(r.fill("%x"));
    press(Qt::Key_Return);
    press(Qt::Key_F5);
    EXPECT_TRUE(isOpen());
    // Neither the refused load nor the F5 after it may leave a transaction open.
    EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
    EXPECT_EQ((stored(laneA) + stored(laneC)).toStdString(), before.toStdString()) << "nothing written";
    EXPECT_EQ(laneBox(laneA)->text().trimmed(), r.fill("%a")) << "the heat shown as stored";
    EXPECT_FALSE(modified());

    // The same keys again, now on a loaded sheet, save and close it, which shows that the refusal
    // left nothing behind that blocks a later save.
    focus(laneBox(laneC));
    laneBox(laneC)->selectAll();
    type(r.fill("%x"));
    press(Qt::Key_Return);
    press(Qt::Key_F5);
    EXPECT_FALSE(isOpen()) << "saved and closed";
    EXPECT_EQ(stored(laneC).section(QLatin1Char('|'), 0, 0), r.fill("%x"));
}

INSTANTIATE_TEST_SUITE_P(EverySheet, SheetRefusedLoad,
                         testing::Values(Param{Sheet::Individual, nullptr}, Param{Sheet::Relay, nullptr}),
                         [](const testing::TestParamInfo<Param>& info) {
                             return std::string(info.param.sheet == Sheet::Individual ? "Form19" : "Form23");
                         });

} // namespace
