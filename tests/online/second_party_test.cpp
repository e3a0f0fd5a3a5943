// Another terminal changes a heat's rows while a screen that saves them is open (and a third
// while the screen's question is open): one table of cases run over result entry (Form28) and
// the online heat screen (Form27), through their keys and, on the online screen, the timing
// console's frames, with what 記録マスター holds read through a second connection.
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
#include "online_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

using namespace resultstest;

namespace {

// What the operator does on a screen that saves heat rows.
class HeatScreen {
public:
    // The test owns its screen through a pointer to this base, so the virtual destructor is what
    // lets OnlineScreen put the globals back.
    virtual ~HeatScreen() = default;
    virtual QLineEdit* goalBox(int lane) const = 0;
    virtual bool isOpen() const = 0;
    // A split of cell 1: typed on result entry, a frame of the console on the online screen.
    virtual void split(int lane, const QString& time) = 0;
    // A goal: typed on result entry, a frame of the console on the online screen.
    virtual void touch(int lane, const QString& time) = 0;
    // Shift+F9, where the screen has it.
    virtual void clearAll() {}
    // Every text the screen shows the lane's goal in.
    virtual QStringList goalsShown(int lane) const { return {goalBox(lane)->text()}; }

    void typeGoal(int lane, const QString& text) { typeInto(goalBox(lane), text); }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Once the screen has closed, further keys are dropped. A case may therefore press F10
        // twice whether or not the first press already closed the screen. The key goes to lane 1's
        // box whatever lane the case is about.
        if (isOpen())
            press(goalBox(1), key, modifiers);
    }

protected:
    // Types as an operator would: the old text is cleared, each character arrives as its own key
    // press, and Return ends the entry. "1:02.00" is seven presses and a Return, so the handlers
    // behind the box run, which setting the text directly would not ensure.
    static void typeInto(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->clear();
        for (QChar c : text) {
            // The key code is 0 because a line edit inserts the text carried by the event, not the
            // code.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
        }
        press(box, Qt::Key_Return);
    }
    static void press(QWidget* box, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent down(QEvent::KeyPress, key, modifiers);
        // sendEvent delivers at once, so what the key handler does, message boxes included, has
        // run before the next step of the case begins.
        QApplication::sendEvent(box, &down);
    }
};

// Takes the place of both print entries on both screens, so that a save which prints ends here
// with 0 and needs no printer.
short printed(report::ReportControl&, const QString&, const QString&)
{
    return 0;
}

// Result entry, where splits and goals are both typed. touch() is the same as typeGoal() here,
// which lets one case serve both screens.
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
    void split(int lane, const QString& time) override { typeInto(form_.splitCell(lane, 1), time); }
    void touch(int lane, const QString& time) override { typeGoal(lane, time); }
    // Only this screen overrides clearAll(). On the online screen the step does nothing, and the
    // case that uses it must still end with the same stored rows.
    void clearAll() override { key(Qt::Key_F9, Qt::ShiftModifier); }

private:
    results::Form28 form_;
};

// The online heat screen, where splits and goals come in as console frames while typed times still
// go through the goal box.
class OnlineScreen : public HeatScreen {
public:
    OnlineScreen()
    {
        swgene::gSysd[34] = QStringLiteral("1234567890");
        // The print entries are static, so they can be set before there is a form.
        online::Form27::setPrintEntries(printed, printed);
        form_ = std::make_unique<online::Form27>();
        form_->load();
        form_->show();
    }
    ~OnlineScreen() override
    {
        // The form goes first, while the globals it works with still hold their values. These
        // outlive the form, as does the shared Form28, so they are reset here to keep one case
        // from affecting the next.
        form_.reset();
        ui::forms::instance<results::Form28>().unload();
        swgene::gKyogiSetFlg = 0;
        swgene::gAutoNextFlg = false;
        swgene::gOnlineTab = 0;
        online::liveCalls() = {};
    }
    QLineEdit* goalBox(int lane) const override { return form_->goalBox(lane); }
    bool isOpen() const override { return form_->isVisible(); }
    void split(int lane, const QString& time) override { frame(lane, time, 'L'); }
    void touch(int lane, const QString& time) override { frame(lane, time, 'G'); }
    // The goal box, and the lane's line in the placing list when it has one.
    QStringList goalsShown(int lane) const override
    {
        QStringList shown{goalBox(lane)->text()};
        // The lane stands in characters 3 and 4 of a line: " 1  2" gives 2. Text there that is not
        // a number converts to 0, which matches no lane.
        for (int row = 0; row < form_->placingList()->count(); ++row)
            if (const QString line = form_->placingList()->item(row)->text(); line.mid(3, 2).trimmed().toInt() == lane)
                shown << line;
        return shown;
    }

private:
    void frame(int lane, const QString& time, char kind)
    {
        // The lane is sent as a single digit, so this holds for lanes 1 to 9. The place is '1' for
        // each lane, as the cases look at times and not at places. touch(1, "1:05.20") becomes
        // lane '1', place '1', "1:05.20", 'G'.
        form_->takeFrame(onlinetest::frame(static_cast<char>('0' + lane), '1', time.toUtf8().constData(), kind));
    }
    std::unique_ptr<online::Form27> form_;
};

enum class Screen { Entry, Online };

// One action of a case. Steps run strictly in list order, and whether another terminal's SQL
// stands before or after the typed time is often what sets two cases apart. Lane stays 0 where the
// step has no use for one.
struct Step {
    enum Kind { Type, Split, Touch, Other, ClearAll, F6, F10, Look } kind;
    int lane = 0;
    const char* text = ""; // the time typed, touched or looked for, or the other terminal's SQL
};

// Cases are filled in by position, so one that needs a later field must write out those before it,
// such as the empty whileAsked in front of the marks. The name becomes part of the test's name and
// has to be unique, made of letters, digits and underscores.
struct Case {
    const char* name;
    std::vector<Step> steps;
    ui::MsgAnswer overwrite = ui::MsgAnswer::No; // the overwrite question, when asked
    ui::MsgAnswer keepTyped = ui::MsgAnswer::No; // whether a typed time stays with a lane given another entrant
    // Lanes left out of the map are not checked.
    std::map<int, const char*> stored;           // lane: 選手番号|ゴール (trimmed)|事由入力ステータス
    std::vector<const char*> asked;              // each message shown, by a part of its text
    const char* whileAsked = "";                 // a third terminal's SQL while the first question is open
    std::map<int, const char*> marks = {};       // lane: 新記録印刷マーク|新記録電光マーク (trimmed)
    const char* beforeOpen = "";                 // SQL of another terminal before the screen opens
};

Step type(int lane, const char* time) { return {Step::Type, lane, time}; }
Step split(int lane, const char* time) { return {Step::Split, lane, time}; }
Step touch(int lane, const char* time) { return {Step::Touch, lane, time}; }
Step other(const char* sql) { return {Step::Other, 0, sql}; }
Step clearAll() { return {Step::ClearAll}; }
Step look(int lane, const char* time) { return {Step::Look, lane, time}; }
Step f6() { return {Step::F6}; }
Step f10() { return {Step::F10}; }

// Times end in '#' in the table where the last digit is 0: a typed 1:02.00 is stored as 1:02.0#,
// and a stored 1:04.4# is shown as 1:04.40. SQL steps write the stored form, typed and touched
// times the shown one.
const std::vector<Case>& cases()
{
    // A lane changed only elsewhere is taken over without a question; a lane changed on both sides
    // is asked about. After No the other terminal's row stays, and a second F10 must not ask
    // again, which is why cases with two F10 steps list one message. Yes writes the lane as the
    // screen holds it: with only a split of 31.00 entered on lane 1, the goal 1:01.1# stored
    // elsewhere becomes empty.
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
         {"他の端末がデータを変更しました。（水路 2：1:02.00）"}},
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
         {"他の端末がデータを変更しました。（水路 1：1:01.00）"}},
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
        {"AfterShiftF9LanesWithoutATimeTakeWhatAnotherTerminalStored",
         {other("UPDATE 記録マスター SET 事由入力ステータス = 2, ゴール = '99:99.99 ' WHERE 水路 = 1"),
          other("UPDATE 記録マスター SET ゴール = ' 1:04.4# ' WHERE 水路 = 2"), clearAll(), f10()},
         ui::MsgAnswer::Yes, ui::MsgAnswer::No,
         {{1, "101|99:99.99|2"}, {2, "102|1:04.4#|0"}},
         {}},
        {"AThirdTerminalsChangeWhileTheQuestionIsOpenIsTakenNotOverwritten",
         {other("UPDATE 記録マスター SET ゴール = ' 1:01.1# ' WHERE 水路 = 1"), split(1, "31.00"), f10()},
         ui::MsgAnswer::Yes, ui::MsgAnswer::No,
         {{1, "101||0"}, {2, "102||0"}, {3, "104|1:04.4#|0"}},
         {"他の端末がデータを変更しました。（水路 1：31.00）"},
         "UPDATE 記録マスター SET ゴール = ' 1:04.4# ' WHERE 水路 = 3"},
        {"AResultTheNewEntrantBroughtIsNamedAndKeptOnNo",
         {other("UPDATE 記録マスター SET 選手番号 = 102 WHERE 水路 = 1;"
                "UPDATE 記録マスター SET 選手番号 = 101, ゴール = ' 1:01.0# ' WHERE 水路 = 2"),
          type(2, "1:02.00"), f10(), f10()},
         ui::MsgAnswer::No, ui::MsgAnswer::No,
         {{1, "102||0"}, {2, "101|1:01.0#|0"}},
         {"水路2 の選手は他の端末で 101 山田太郎 に変更されました。\rこの選手の記録 1:01.00 が保存されています。\r"
          "入力した記録 1:02.00 をこの水路に残しますか？"}},
        {"TimesLeftOutByNoAreNamedInTheQuestion",
         {split(1, "31.50"), other("UPDATE 記録マスター SET 事由入力ステータス = 2, ゴール = '99:99.99 ' WHERE 水路 = 1"),
          touch(1, "1:05.20"), f10(), f10()},
         ui::MsgAnswer::No, ui::MsgAnswer::No,
         {{1, "101|99:99.99|2"}},
         {"他の端末がデータを変更しました。（水路 1：31.50 1:05.20）"}},
        {"AGoalTakenFromAnotherTerminalOnNoIsTheOneShown",
         {other("UPDATE 記録マスター SET ゴール = ' 1:04.4# ' WHERE 水路 = 1"), touch(1, "1:05.20"), f6(), look(1, "1:04.40"), f10()},
         ui::MsgAnswer::No, ui::MsgAnswer::No,
         {{1, "101|1:04.4#|0"}},
         {"他の端末がデータを変更しました。（水路 1：1:05.20）"}},
        {"AGoalStoredElsewhereAfterTheTouchIsTheOneShown",
         {touch(1, "1:05.20"), f6(), other("UPDATE 記録マスター SET ゴール = ' 1:04.4# ' WHERE 水路 = 1"), f6(), look(1, "1:04.40"),
          f10()},
         ui::MsgAnswer::No, ui::MsgAnswer::No,
         {{1, "101|1:04.4#|0"}},
         {}},
        {"RecordMarksStoredElsewhereOnALaneLeftAloneStay",
         {type(1, "1:01.00"), f6(), other("UPDATE 記録マスター SET 新記録印刷マーク = '大会新', 新記録電光マーク = 'GR' WHERE 水路 = 1"),
          type(2, "1:02.00"), f10()},
         ui::MsgAnswer::No, ui::MsgAnswer::No,
         {{1, "101|1:01.0#|0"}, {2, "102|1:02.0#|0"}},
         {},
         "",
         {{1, "大会新|GR"}}},
        {"RecordMarksStoredBeforeTheScreenOpenedStayWhenAnotherLaneIsSaved",
         {type(2, "1:02.00"), f10()},
         ui::MsgAnswer::No, ui::MsgAnswer::No,
         {{1, "101|1:01.0#|0"}, {2, "102|1:02.0#|0"}},
         {},
         "",
         {{1, "大会新|GR"}},
         "UPDATE 記録マスター SET ゴール = ' 1:01.0# ', 新記録印刷マーク = '大会新', 新記録電光マーク = 'GR' WHERE 水路 = 1"},
        {"RecordMarksStoredElsewhereOnALaneTypedHereAreAsked",
         {type(1, "1:01.00"), f6(), other("UPDATE 記録マスター SET 新記録印刷マーク = '大会新', 新記録電光マーク = 'GR' WHERE 水路 = 1"),
          type(1, "1:01.50"), f10(), f10()},
         ui::MsgAnswer::No, ui::MsgAnswer::No,
         {{1, "101|1:01.0#|0"}},
         {"他の端末がデータを変更しました。（水路 1：1:01.50）"},
         "",
         {{1, "大会新|GR"}}},
    };
    return all;
}

// Points into the static table of cases(), which lives until the program ends, so the pointer
// stays valid for as long as tests run.
struct Param {
    Screen screen;
    const Case* c;
};

// A fresh meet for each case, with entrants 101, 102 and 104 on lanes 1, 2 and 3. Entrant 103 is
// registered but has no lane, which leaves him free to be the one another terminal puts on lane 1.
class SecondParty : public testing::TestWithParam<Param> {
protected:
    SecondParty()
    {
        // Widgets need the application object, so it has to exist before a screen is made.
        guiApp();
        const EventSpec spec;
        meet_ = std::make_unique<testsupport::MeetDatabase>(
            registerSql()
            + QStringLiteral("INSERT INTO 選手マスター (選手番号, 性別, 氏名, 学校, 学年, 主所属) VALUES (103, 1, '佐藤三郎', '高校', 1, 1);"
                             "INSERT INTO 選手マスター (選手番号, 性別, 氏名, 学校, 学年, 主所属) VALUES (104, 1, '田中四郎', '高校', 1, 1);")
            + heatRowSql(spec, 1, 101) + heatRowSql(spec, 2, 102) + heatRowSql(spec, 3, 104));
        opened_ = std::make_unique<testsupport::OpenedMeet>(meet_->path());
        // The event must be current before the test body opens a screen on it.
        setCurrentEvent(spec);
        setRecordNames();
    }
    ~SecondParty() override
    {
        // The screen goes while the meet is open, the event is current and the scripted boxes
        // exist. Left to the members' own order, boxes_ would be destroyed before it.
        screen_.reset();
        clearCurrentEvent();
    }

    QString stored(int lane) const
    {
        // In SQLite, joining NULL to a text gives NULL, so each column gets a substitute first. A
        // lane with neither entrant nor goal reads "||0". Trimming removes the padding: ' 1:01.11
        // ' is compared as 1:01.11.
        return meet_->value(QStringLiteral("SELECT ifnull(選手番号, '') || '|' || ifnull(trim(ゴール), '') || '|' || ifnull(事由入力ステータス, 0)"
                                           " FROM 記録マスター WHERE 水路 = %1")
                                .arg(lane))
            .toString();
    }

    // Members are destroyed from last to first, so the opened meet is let go before the database
    // it was opened from.
    std::unique_ptr<testsupport::MeetDatabase> meet_;
    std::unique_ptr<testsupport::OpenedMeet> opened_;
    std::unique_ptr<HeatScreen> screen_;
    ui::ScriptedMessageBoxes boxes_;
};

TEST_P(SecondParty, WhatIsStoredAfterTheScreenSaves)
{
    const Case& c = *GetParam().c;
    bool thirdTerminalDone = false;
    // Answers are pushed as each box appears, chosen by its wording, because the number and kind
    // of boxes differ from case to case and between the screens.
    boxes_.onShown([&](const ui::MsgRequest& box) {
        const bool question = box.text.contains(QStringLiteral("上書き保存")) || box.text.contains(QStringLiteral("残しますか"));
        // This runs in the middle of the save, after the screen has found its conflict and before
        // it has its answer. In the case that uses it, lane 3 receives 1:04.4# while lane 1 is
        // being asked about, and the Yes for lane 1 must not wipe it out. The flag keeps a later
        // question from running the SQL again.
        if (question && !thirdTerminalDone && *c.whileAsked != '\0') {
            meet_->exec(QString::fromUtf8(c.whileAsked));
            thirdTerminalDone = true;
        }
        if (box.text.contains(QStringLiteral("上書き保存")))
            boxes_.push(c.overwrite);
        else if (box.text.contains(QStringLiteral("残しますか")))
            boxes_.push(c.keepTyped);
        else if (box.text.contains(QStringLiteral("削除しますか")))
            boxes_.push(ui::MsgAnswer::Yes);
    });
    // Has to come before the screen is built, since these rows belong to what the screen reads on
    // opening and must not look like a change made later.
    if (*c.beforeOpen != '\0')
        meet_->exec(QString::fromUtf8(c.beforeOpen));
    if (GetParam().screen == Screen::Entry)
        screen_ = std::make_unique<EntryScreen>();
    else
        screen_ = std::make_unique<OnlineScreen>();
    for (const Step& step : c.steps) {
        switch (step.kind) {
        case Step::Type:
            screen_->typeGoal(step.lane, QString::fromUtf8(step.text));
            break;
        case Step::Split:
            screen_->split(step.lane, QString::fromUtf8(step.text));
            break;
        case Step::Touch:
            screen_->touch(step.lane, QString::fromUtf8(step.text));
            break;
        case Step::Other:
            // The row changes underneath the open screen, and nothing here tells the screen about
            // it; it has to find out by itself when it saves.
            meet_->exec(QString::fromUtf8(step.text));
            break;
        case Step::ClearAll:
            screen_->clearAll();
            break;
        case Step::Look:
            // On the online screen this covers both the goal box and the placing line, so the two
            // may not disagree about the time.
            for (const QString& shown : screen_->goalsShown(step.lane))
                EXPECT_TRUE(shown.contains(QString::fromUtf8(step.text))) << "lane " << step.lane << " shows " << shown.toStdString();
            break;
        case Step::F6:
            // F6 has to save and leave the screen open, as cases go on typing, touching and
            // looking after it.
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
    // There is no substitute for NULL here: if one mark were lost, the whole value would be NULL,
    // read as an empty text and fail the comparison.
    for (const auto& [lane, expected] : c.marks)
        EXPECT_EQ(meet_->value(QStringLiteral("SELECT trim(新記録印刷マーク) || '|' || trim(新記録電光マーク) FROM 記録マスター WHERE 水路 = %1")
                                   .arg(lane))
                      .toString()
                      .toStdString(),
                  std::string(expected))
            << "lane " << lane;
    // Only messages that speak of another terminal count; the delete question after Shift+F9, for
    // one, is left out.
    std::vector<QString> questions;
    for (const ui::MsgRequest& box : boxes_.shown())
        if (box.text.contains(QStringLiteral("他の端末")))
            questions.push_back(box.text);
    // The counts must agree before the loop, which uses the same index for both lists. An empty
    // list in a case thus means that no such message may appear.
    ASSERT_EQ(questions.size(), c.asked.size()) << (questions.empty() ? QString() : questions.front()).toStdString();
    // Comparing only the beginning lets a case leave out the rest of a long question, such as the
    // part asking whether the typed time should stay.
    for (size_t i = 0; i < questions.size(); ++i)
        EXPECT_TRUE(questions[i].startsWith(QString::fromUtf8(c.asked[i]))) << questions[i].toStdString();
}

std::vector<Param> everyScreenAndCase()
{
    std::vector<Param> all;
    // Taking each case by reference matters: the address stored must be that of the table's entry,
    // not of a copy local to the loop.
    for (Screen s : {Screen::Entry, Screen::Online})
        for (const Case& c : cases())
            all.push_back({s, &c});
    return all;
}

INSTANTIATE_TEST_SUITE_P(EveryScreenSavingHeatRows, SecondParty, testing::ValuesIn(everyScreenAndCase()),
                         [](const testing::TestParamInfo<Param>& info) {
                             // The screen's prefix keeps the names apart, since each case is run
                             // once per screen.
                             return std::string(info.param.screen == Screen::Entry ? "Form28_" : "Form27_")
                                    + info.param.c->name;
                         });

} // namespace
