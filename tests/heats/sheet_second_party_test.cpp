// Another terminal changes a heat's rows while a heat sheet is open: one table of cases run
// over the individual sheet (Form19) and the relay sheet (Form23), through their keys, with
// what 記録マスター holds read through a second connection.
#include "heats/form19.h"
#include "heats/form23.h"
#include "heat_sheet_fixture.h"
#include "seeding_fixture.h"

#include <QLineEdit>

#include <map>
#include <memory>
#include <vector>

using namespace heats;
using heatsheet_test::SheetFixture;

namespace {

// The lanes and entrants a case speaks of, by role: lane A holds entrant a, lane B holds b,
// lane C is empty; x, y and z are entrants from outside the heat.
struct Roles {
    int event;
    std::map<QChar, QString> names; // 'A', 'B', 'C' lanes; 'a', 'b', 'x', 'y', 'z' entrants; 'E' the event
    QString fill(const char* text) const
    {
        QString s = QString::fromUtf8(text);
        for (const auto& [key, value] : names)
            s.replace(QStringLiteral("%") + key, value);
        return s;
    }
};

struct Step {
    enum Kind { Enter, Empty, Other, F4, F5 } kind;
    const char* lane = "";
    const char* text = ""; // the entrant entered, or the other terminal's SQL
};

Step enterLane(const char* lane, const char* entrant) { return {Step::Enter, lane, entrant}; }
Step emptyLane(const char* lane) { return {Step::Empty, lane}; }
Step other(const char* sql) { return {Step::Other, "", sql}; }
Step f4() { return {Step::F4}; }
Step f5() { return {Step::F5}; }

struct Case {
    const char* name;
    std::vector<Step> steps;
    ui::MsgAnswer answer;                  // to the overwrite question and the result questions
    std::map<const char*, const char*> stored; // lane: 選手番号|ゴール (trimmed)
    std::vector<const char*> asked;        // each question about other terminals or results, by its start
};

const std::vector<Case>& cases()
{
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
         {"記録が入力されている水路の"}},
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
         {"記録が入力されている水路が空になります。"}},
    };
    return all;
}

enum class Sheet { Individual, Relay };

struct Param {
    Sheet sheet;
    const Case* c;
};

class SheetSecondParty : public SheetFixture, public testing::WithParamInterface<Param> {
protected:
    SheetSecondParty()
    {
        meet_.exec(u("INSERT INTO チームマスター (チーム番号, チーム名, ヨミガナ, 加盟団体番号, 学校, クラス番号, 性別, エントリータイム) VALUES "
                     "(10, '横浜ＳＣ', 'ﾖｺﾊﾏ', 0, '', 0, 1, ' 1:58.00 '), (11, '千葉ＳＣ', 'ﾁﾊﾞ', 0, '', 0, 1, ' 1:59.00 '),"
                     "(12, '埼玉ＳＣ', 'ｻｲﾀﾏ', 0, '', 0, 1, ' 1:57.00 ');"
                     "INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, エントリータイム, クラス番号) VALUES "
                     "(3, 1, 1, NULL, '', 0), (3, 1, 2, 7, ' 1:50.00 ', 0), (3, 1, 3, 9, ' 1:55.00 ', 0);"));
    }
    ~SheetSecondParty() override
    {
        individual_.reset();
        relay_.reset();
    }

    const Roles& roles() const
    {
        static const Roles individual{1, {{u'E', u("1")}, {u'A', u("1")}, {u'B', u("2")}, {u'C', u("3")}, {u'a', u("101")},
                                          {u'b', u("999")}, {u'x', u("104")}, {u'y', u("102")}, {u'z', u("12345")}}};
        static const Roles relay{3, {{u'E', u("3")}, {u'A', u("2")}, {u'B', u("3")}, {u'C', u("1")}, {u'a', u("7")},
                                     {u'b', u("9")}, {u'x', u("10")}, {u'y', u("11")}, {u'z', u("12")}}};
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
        form->activateWindow();
        QApplication::processEvents();
    }
    QLineEdit* laneBox(int lane) const
    {
        return individual_ ? individual_->Text6[static_cast<std::size_t>(lane)] : relay_->Text6[static_cast<std::size_t>(lane)];
    }
    bool isOpen() const { return individual_ ? individual_->isVisible() : relay_->isVisible(); }
    QString stored(int lane) const
    {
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
    boxes_.onShown([&](const ui::MsgRequest& box) {
        if (box.text.contains(QStringLiteral("上書き保存")) || box.text.startsWith(QStringLiteral("記録が入力されている")))
            boxes_.push(c.answer);
    });
    open();
    for (const Step& step : c.steps) {
        switch (step.kind) {
        case Step::Enter:
            focus(laneBox(r.fill(step.lane).toInt()));
            laneBox(r.fill(step.lane).toInt())->selectAll();
            type(r.fill(step.text));
            press(Qt::Key_Return);
            break;
        case Step::Empty:
            focus(laneBox(r.fill(step.lane).toInt()));
            press(Qt::Key_F8);
            break;
        case Step::Other:
            ASSERT_TRUE(meet_.exec(r.fill(step.text)));
            break;
        case Step::F4: // saves, then prints the start list
        case Step::F5:
            if (isOpen()) {
                focus(laneBox(1));
                press(step.kind == Step::F4 ? Qt::Key_F4 : Qt::Key_F5);
            }
            break;
        }
    }
    EXPECT_FALSE(isOpen()) << "the last F5 saves and closes the sheet";
    for (const auto& [lane, expected] : c.stored)
        EXPECT_EQ(stored(r.fill(lane).toInt()).toStdString(), r.fill(expected).toStdString()) << "lane " << lane;
    QStringList asked;
    for (const QString& text : messages())
        if (text.contains(QStringLiteral("他の端末")) || text.startsWith(QStringLiteral("記録が入力されている")))
            asked << text;
    ASSERT_EQ(asked.size(), static_cast<qsizetype>(c.asked.size())) << asked.join(QLatin1Char('/')).toStdString();
    for (qsizetype i = 0; i < asked.size(); ++i)
        EXPECT_TRUE(asked[i].startsWith(r.fill(c.asked[static_cast<size_t>(i)]))) << asked[i].toStdString();
}

std::vector<Param> everySheetAndCase()
{
    std::vector<Param> all;
    for (Sheet s : {Sheet::Individual, Sheet::Relay})
        for (const Case& c : cases())
            all.push_back({s, &c});
    return all;
}

INSTANTIATE_TEST_SUITE_P(EverySheetSavingHeatRows, SheetSecondParty, testing::ValuesIn(everySheetAndCase()),
                         [](const testing::TestParamInfo<Param>& info) {
                             return std::string(info.param.sheet == Sheet::Individual ? "Form19_" : "Form23_")
                                    + info.param.c->name;
                         });

} // namespace
