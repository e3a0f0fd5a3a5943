// Another terminal changes a heat's rows while a screen that saves them is open: one table of
// cases run over result entry (Form28) and the online heat screen (Form27), through their keys,
// with what 記録マスター holds read through a second connection.
#include "common/swgene.h"
#include "gui_app.h"
#include "heat_fixture.h"
#include "online/form27.h"
#include "online/live_calls.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "results/form28.h"
#include "results/form28_print.h"
#include "meet_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

using namespace resultstest;

namespace {

// What the operator does on a screen that saves heat rows.
class HeatScreen {
public:
    virtual ~HeatScreen() = default;
    virtual QLineEdit* goalBox(int lane) const = 0;
    virtual bool isOpen() const = 0;

    void typeGoal(int lane, const QString& text)
    {
        QLineEdit* box = goalBox(lane);
        box->setFocus();
        box->clear();
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
        }
        press(box, Qt::Key_Return);
    }
    void key(int key)
    {
        if (isOpen())
            press(goalBox(1), key);
    }

private:
    static void press(QWidget* box, int key)
    {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(box, &down);
    }
};

short printed(report::ReportControl&, const QString&, const QString&)
{
    return 0;
}

class EntryScreen : public HeatScreen {
public:
    EntryScreen()
    {
        form_.load();
        form_.printing().setEntries(printed, printed);
        form_.show();
    }
    QLineEdit* goalBox(int lane) const override { return form_.goalBox(lane); }
    bool isOpen() const override { return form_.isVisible(); }

private:
    results::Form28 form_;
};

class OnlineScreen : public HeatScreen {
public:
    OnlineScreen()
    {
        swgene::gSysd[34] = QStringLiteral("1234567890");
        online::Form27::setPrintEntries(printed, printed);
        form_ = std::make_unique<online::Form27>();
        form_->load();
        form_->show();
    }
    ~OnlineScreen() override
    {
        form_.reset();
        ui::forms::instance<results::Form28>().unload();
        swgene::gKyogiSetFlg = 0;
        swgene::gAutoNextFlg = false;
        swgene::gOnlineTab = 0;
        online::liveCalls() = {};
    }
    QLineEdit* goalBox(int lane) const override { return form_->goalBox(lane); }
    bool isOpen() const override { return form_->isVisible(); }

private:
    std::unique_ptr<online::Form27> form_;
};

enum class Screen { Entry, Online };

struct Step {
    enum Kind { Type, Other, F6, F10 } kind;
    int lane = 0;
    const char* text = ""; // the time typed, or the other terminal's SQL
};

struct Case {
    const char* name;
    std::vector<Step> steps;
    ui::MsgAnswer overwrite = ui::MsgAnswer::No; // the overwrite question, when asked
    ui::MsgAnswer keepTyped = ui::MsgAnswer::No; // whether a typed time stays with a lane given another entrant
    std::map<int, const char*> stored;           // lane: 選手番号|ゴール (trimmed)|事由入力ステータス
    std::vector<const char*> asked;              // each message shown, by a part of its text
};

Step type(int lane, const char* time) { return {Step::Type, lane, time}; }
Step other(const char* sql) { return {Step::Other, 0, sql}; }
Step f6() { return {Step::F6}; }
Step f10() { return {Step::F10}; }

const std::vector<Case>& cases()
{
    static const std::vector<Case> all = {
        {"ResultChangedElsewhereOnALaneLeftAlone",
         {type(2, "1:02.00"), other("UPDATE 記録マスター SET ゴール = ' 1:01.11 ', 中間記録 = '   31.00 ' WHERE 水路 = 1"), f10()},
         ui::MsgAnswer::No, ui::MsgAnswer::No,
         {{1, "101|1:01.11|0"}, {2, "102|1:02.0#|0"}},
         {}},
        {"ThreeTerminalsYesOverwritesOnlyTheLaneChangedOnBothSides",
         {other("UPDATE 記録マスター SET ゴール = ' 1:01.11 ' WHERE 水路 = 1"),
          other("UPDATE 記録マスター SET ゴール = ' 1:12.22 ' WHERE 水路 = 2"), type(2, "1:02.00"), type(3, "1:03.00"), f10()},
         ui::MsgAnswer::Yes, ui::MsgAnswer::No,
         {{1, "101|1:01.11|0"}, {2, "102|1:02.0#|0"}, {3, "104|1:03.0#|0"}},
         {"他の端末がデータを変更しました。（水路 2）"}},
        {"AfterAnF6SaveAnotherTerminalsDisqualificationStays",
         {type(1, "1:01.00"), f6(), other("UPDATE 記録マスター SET 事由入力ステータス = 2, ゴール = '99:99.99 ' WHERE 水路 = 1"),
          type(2, "1:02.00"), f10()},
         ui::MsgAnswer::No, ui::MsgAnswer::No,
         {{1, "101|99:99.99|2"}, {2, "102|1:02.0#|0"}},
         {}},
        {"NoThenSaveAgainNeverWritesTheLaneChangedElsewhere",
         {other("UPDATE 記録マスター SET ゴール = ' 2:00.0# ' WHERE 水路 = 1"), type(1, "1:01.00"), f10(), f10()},
         ui::MsgAnswer::No, ui::MsgAnswer::No,
         {{1, "101|2:00.0#|0"}},
         {"他の端末がデータを変更しました。（水路 1）"}},
        {"AnEntrantChangedElsewhereKeepsTheTypedTimeOnTheOperatorsWord",
         {other("UPDATE 記録マスター SET 選手番号 = 103 WHERE 水路 = 1"), type(1, "1:05.00"), f10()},
         ui::MsgAnswer::No, ui::MsgAnswer::Yes,
         {{1, "103|1:05.0#|0"}},
         {"水路1 の選手は他の端末で 103 佐藤三郎 に変更されました。\r入力した記録 1:05.00 をこの水路に残しますか？"}},
        {"AnEntrantChangedElsewhereIsNeverUndoneAndNoLeavesTheTypedTimeOut",
         {other("UPDATE 記録マスター SET 選手番号 = 103 WHERE 水路 = 1"), type(1, "1:05.00"), f10(), f10()},
         ui::MsgAnswer::No, ui::MsgAnswer::No,
         {{1, "103||0"}},
         {"水路1 の選手は他の端末で 103 佐藤三郎 に変更されました。"}},
        {"ALaneEmptiedElsewhereStaysEmptyAndTheTypedTimeIsNamed",
         {other("UPDATE 記録マスター SET 選手番号 = NULL WHERE 水路 = 1"), type(1, "1:05.00"), f10(), f10()},
         ui::MsgAnswer::No, ui::MsgAnswer::No,
         {{1, "||0"}},
         {"水路1 は他の端末で空にされました。\r入力した記録 1:05.00 は保存しません。"}},
    };
    return all;
}

struct Param {
    Screen screen;
    const Case* c;
};

class SecondParty : public testing::TestWithParam<Param> {
protected:
    SecondParty()
    {
        guiApp();
        const EventSpec spec;
        meet_ = std::make_unique<testsupport::MeetDatabase>(
            registerSql()
            + QStringLiteral("INSERT INTO 選手マスター (選手番号, 性別, 氏名, 学校, 学年, 主所属) VALUES (103, 1, '佐藤三郎', '高校', 1, 1);"
                             "INSERT INTO 選手マスター (選手番号, 性別, 氏名, 学校, 学年, 主所属) VALUES (104, 1, '田中四郎', '高校', 1, 1);")
            + heatRowSql(spec, 1, 101) + heatRowSql(spec, 2, 102) + heatRowSql(spec, 3, 104));
        opened_ = std::make_unique<testsupport::OpenedMeet>(meet_->path());
        setCurrentEvent(spec);
        setRecordNames();
    }
    ~SecondParty() override
    {
        screen_.reset();
        clearCurrentEvent();
    }

    QString stored(int lane) const
    {
        return meet_->value(QStringLiteral("SELECT ifnull(選手番号, '') || '|' || ifnull(trim(ゴール), '') || '|' || ifnull(事由入力ステータス, 0)"
                                           " FROM 記録マスター WHERE 水路 = %1")
                                .arg(lane))
            .toString();
    }

    std::unique_ptr<testsupport::MeetDatabase> meet_;
    std::unique_ptr<testsupport::OpenedMeet> opened_;
    std::unique_ptr<HeatScreen> screen_;
    ui::ScriptedMessageBoxes boxes_;
};

TEST_P(SecondParty, WhatIsStoredAfterTheScreenSaves)
{
    const Case& c = *GetParam().c;
    boxes_.onShown([&](const ui::MsgRequest& box) {
        if (box.text.contains(QStringLiteral("上書き保存")))
            boxes_.push(c.overwrite);
        else if (box.text.contains(QStringLiteral("残しますか")))
            boxes_.push(c.keepTyped);
    });
    if (GetParam().screen == Screen::Entry)
        screen_ = std::make_unique<EntryScreen>();
    else
        screen_ = std::make_unique<OnlineScreen>();
    for (const Step& step : c.steps) {
        switch (step.kind) {
        case Step::Type:
            screen_->typeGoal(step.lane, QString::fromUtf8(step.text));
            break;
        case Step::Other:
            meet_->exec(QString::fromUtf8(step.text));
            break;
        case Step::F6:
            screen_->key(Qt::Key_F6);
            break;
        case Step::F10:
            screen_->key(Qt::Key_F10);
            break;
        }
    }
    EXPECT_FALSE(screen_->isOpen()) << "the last F10 closes the screen";
    for (const auto& [lane, expected] : c.stored)
        EXPECT_EQ(stored(lane).toStdString(), std::string(expected)) << "lane " << lane;
    std::vector<QString> questions;
    for (const ui::MsgRequest& box : boxes_.shown())
        if (box.text.contains(QStringLiteral("他の端末")))
            questions.push_back(box.text);
    ASSERT_EQ(questions.size(), c.asked.size()) << (questions.empty() ? QString() : questions.front()).toStdString();
    for (size_t i = 0; i < questions.size(); ++i)
        EXPECT_TRUE(questions[i].startsWith(QString::fromUtf8(c.asked[i]))) << questions[i].toStdString();
}

std::vector<Param> everyScreenAndCase()
{
    std::vector<Param> all;
    for (Screen s : {Screen::Entry, Screen::Online})
        for (const Case& c : cases())
            all.push_back({s, &c});
    return all;
}

INSTANTIATE_TEST_SUITE_P(EveryScreenSavingHeatRows, SecondParty, testing::ValuesIn(everyScreenAndCase()),
                         [](const testing::TestParamInfo<Param>& info) {
                             return std::string(info.param.screen == Screen::Entry ? "Form28_" : "Form27_")
                                    + info.param.c->name;
                         });

} // namespace
