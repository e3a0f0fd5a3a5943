// The final seeding screen driven as an operator would: event numbers typed, withdrawals
// clicked, F5 in automatic and manual mode, scripted answers and the start lists noted.
#include "heats/form72.h"
#include "heats/heats_screens.h"

#include "common/swgene.h"
#include "gui_app.h"
#include "holder_process.h"
#include "other_terminal.h"
#include "platform/dao/workspace.h"
#include "platform/ui/message_box.h"
#include "seeding_fixture.h"
#include "setup/form5.h"
#include "shell/screen_table.h"

#include <QApplication>
#include <QCheckBox>
#include <QRegularExpression>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <optional>
#include <vector>

using namespace heats;
using namespace heatstest;
using ui::MsgAnswer;

namespace {

class FinalScreen : public testing::Test {
protected:
    FinalScreen()
        : meet_(finalsMeetSql()
                + QStringLiteral("UPDATE 大会設定 SET 使用水路予選 = 8, 使用水路決勝 = 8, クラス分け = 0;"
                                 "INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組) VALUES "
                                 "(7, 1, '自由形', ' 300m', '予選', 1), (8, 3, '自由形', '  50m', '予選', 1);"))
        , opened_(meet_.path())
    {
        guiApp();
    }

    // The screen shown and active, its start lists noted instead of printed unless asked.
    Form72& open(bool print = false)
    {
        screen_ = std::make_unique<Form72>();
        screen_->showResultPrompt = [this](const QString& eventText, const QString& classText) {
            prompts_ << eventText + u'/' + classText;
        };
        if (!print) {
            screen_->printStartList = [this](int eventNo, int preliminaryNo) {
                printed_ << QStringLiteral("%1/%2/%3").arg(eventNo).arg(preliminaryNo).arg(swgene::gKesshoHangumiFlg);
                return short(0);
            };
        }
        screen_->show();
        screen_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen_.get()));
        return *screen_;
    }

    void type(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }
    void press(QWidget* target, int key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    // Types a number and Enter into an event box.
    void enter(int box, const QString& number)
    {
        type(screen_->Text1[static_cast<size_t>(box)], number);
        press(screen_->Text1[static_cast<size_t>(box)], Qt::Key_Return);
    }
    void clickCandidate(int row)
    {
        QListWidget* list = screen_->List1;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    QStringList messages() const
    {
        QStringList texts;
        for (const auto& box : boxes_.shown())
            texts << box.text;
        return texts;
    }
    QString lanes(const std::array<QLineEdit*, 11>& boxes, int count) const
    {
        QStringList out;
        for (int i = 1; i <= count; ++i)
            out << boxes[static_cast<size_t>(i)]->text().trimmed();
        return out.join(QLatin1Char(' '));
    }

    testsupport::MeetDatabase meet_;
    testsupport::OpenedMeet opened_;
    ui::ScriptedMessageBoxes boxes_;
    std::unique_ptr<Form72> screen_;
    QStringList printed_;
    QStringList prompts_; // the event-result prompts, "event/class"
};

} // namespace

// The lane grid: no box reaches into the next lane's row, and each lane number is drawn level
// with its row's boxes.
TEST_F(FinalScreen, TheLaneGridKeepsItsRowsApartAndEachNumberLevelWithItsRow)
{
    Form72& f = open();
    const std::array<QLineEdit*, 11>* boxes[] = {&f.Text4, &f.Text5, &f.Text6};
    const std::array<QLabel*, 11>* labels[] = {&f.Label7, &f.Label8, &f.Label9};
    for (size_t lane = 1; lane <= 10; ++lane) {
        SCOPED_TRACE(lane);
        for (size_t column = 0; column < 3; ++column) {
            if (lane < 10) {
                EXPECT_LT((*boxes[column])[lane]->geometry().bottom(), (*boxes[column])[lane + 1]->y());
                EXPECT_LT((*labels[column])[lane]->geometry().bottom(), (*labels[column])[lane + 1]->y());
            }
        }
        QLabel* number = f.Label10[lane];
        const QRect drawn = number->style()->itemTextRect(number->fontMetrics(), number->contentsRect(), number->alignment().toInt(),
                                                          true, number->text());
        const int numberMiddle = number->mapToParent(drawn.center()).y();
        EXPECT_NEAR(numberMiddle, f.Text4[lane]->geometry().center().y(), 1);
    }
}

TEST_F(FinalScreen, TheInCompetitionMenuOpensIt)
{
    registerScreens();
    EXPECT_TRUE(shell::hasScreenOpener(QStringLiteral("Form72")));
    Form72& screen = open();
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("決勝班組 （ KDW版 ）"));
    EXPECT_EQ(screen.Command5->text(), QStringLiteral("実行(F5)"));
    EXPECT_TRUE(screen.Option1->isChecked());
}

TEST_F(FinalScreen, ThePreliminaryBringsItsFinalsAndItsValidResultsAsCandidates)
{
    Form72& screen = open();
    enter(1, QStringLiteral("1"));
    EXPECT_EQ(screen.Text1[2]->text().trimmed(), QStringLiteral("2"));
    EXPECT_EQ(screen.Text1[3]->text(), QStringLiteral("  3"));
    // 20 has no time, 21 only "99:99.99" and 22 a reason: none of them is a candidate.
    ASSERT_EQ(screen.List1->count(), 19);
    EXPECT_TRUE(screen.List1->item(0)->text().startsWith(QStringLiteral("    1 選手1")));
    EXPECT_TRUE(screen.Text1[2]->hasFocus());
}

TEST_F(FinalScreen, EventBoxesRefuseWhatDoesNotFit)
{
    struct Case {
        int box;
        const char* number;
        const char* message;
    };
    const std::vector<Case> cases = {
        {1, "2", "入力値が不合理です。"},
        {3, "1", "入力値が不合理です。"},
        {1, "7", "自由形300mです。"},
        {1, "8", "男子または女子の競技No.を入力してください。"},
        {2, "9", "指定の競技No.は登録されていません。"},
        {3, "", "競技No.を入力してください。"},
    };
    Form72& screen = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        boxes_.clear();
        enter(c.box, QString::fromLatin1(c.number));
        EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(screen.Text1[static_cast<size_t>(c.box)]->text().trimmed(), QString());
    }
}

TEST_F(FinalScreen, AnAutomaticRunWritesTheFinalsSetsTheSwimOffsAndPrintsBothStartLists)
{
    meet_.exec(finalRowsBeforeRunSql());
    Form72& screen = open();
    enter(1, QStringLiteral("1"));
    boxes_.push(MsgAnswer::Yes);
    boxes_.push(MsgAnswer::Yes);
    press(screen.Text1[2], Qt::Key_F5);
    EXPECT_EQ(dumpFinals(meet_), golden(QStringLiteral("finals_with_b_final.txt")));
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("班組みを実行しますか？"),
                                       QStringLiteral("決勝に残らない選手の記録1件が消去されます。\r\n班組みを登録しますか？"),
                                       QStringLiteral("競技No.4でＡ決勝(決勝)のスイムオフを設定しました。"),
                                       QStringLiteral("競技No.6でＢ決勝のスイムオフを設定しました。")}));
    EXPECT_EQ(printed_, (QStringList{QStringLiteral("3/1/1"), QStringLiteral("2/1/1")}));
    EXPECT_EQ(prompts_, QStringList{QStringLiteral("  1/")}); // no classes: the prompt hides its class
    EXPECT_FALSE(swgene::gKesshoHangumiFlg);
    EXPECT_EQ(lanes(screen.Text4, 8), QStringLiteral("7 5 3 1 2 4 6 8"));
    EXPECT_FALSE(screen.Text4[4]->isEnabled());
    EXPECT_TRUE(screen.Text1[1]->isEnabled());
}

TEST_F(FinalScreen, WithdrawalsLeaveNoEmptyLaneAndTheirTiesAreMarkedAgain)
{
    Form72& screen = open();
    enter(1, QStringLiteral("1"));
    enter(2, QString()); // no B final
    clickCandidate(0);   // swimmer 1
    clickCandidate(8);   // swimmer 9, the partner of 8's tie
    boxes_.push(MsgAnswer::Yes);
    press(screen.Text1[3], Qt::Key_F5);
    // 8 lanes: lines 2..8 and 10 fill the final, 11 and 12 are reserves; no tie, no swim-off.
    EXPECT_EQ(lanes(screen.Text4, 8), QStringLiteral("8 6 4 2 3 5 7 10"));
    EXPECT_EQ(meet_.value(QStringLiteral("SELECT group_concat(選手番号 || 引継タイム1, ',') FROM "
                                         "(SELECT * FROM 記録マスター WHERE 競技番号 = 3 ORDER BY 水路)")).toString(),
              QStringLiteral("8  ,6  ,4  ,2  ,3  ,5  ,7  ,10  ,11  ,12  "));
    EXPECT_EQ(meet_.value(QStringLiteral("SELECT COUNT(*) FROM プログラム WHERE 予決 = 'スイムオフ'")).toInt(), 0);
}

namespace {

// Both finals, each lane as "event/lane:swimmer:goal" with the goal trimmed.
QString finalLanes(const testsupport::MeetDatabase& meet)
{
    return meet.value(QStringLiteral("SELECT group_concat(競技番号 || '/' || 水路 || ':' || 選手番号 || ':' || trim(ゴール), ' ') "
                                     "FROM (SELECT * FROM 記録マスター WHERE 競技番号 IN (2, 3) AND 水路 <= 8 "
                                     "ORDER BY 競技番号 DESC, 水路)"))
        .toString();
}

// The finals are swum: swimmer n touches in 1:n.00, swimmer 3 with a split, a record mark
// and a status besides.
const QString kFinalsSwum = QStringLiteral(
    "UPDATE 記録マスター SET ゴール = printf(' 1:%02d.00 ', 選手番号) WHERE 競技番号 IN (2, 3) AND 水路 <= 8;"
    "UPDATE 記録マスター SET ラップ1 = '   31.00 ', 新記録印刷マーク = '大会新', 事由入力ステータス = 4 "
    "WHERE 競技番号 = 3 AND 選手番号 = 3;");

} // namespace

TEST_F(FinalScreen, ARunAgainTakesEveryResultWithItsSwimmerAcrossBothFinals)
{
    // Swimmer 1 withdrawn after the finals were swum: the seven others of the A final keep
    // their results in their new lanes, 9 takes his 1:09.00 from the B final into the A
    // final, 17 comes up from the reserves without one; only 1's result is cleared, and
    // the operator is told so before anything is written.
    const QString afterWithdrawal = QStringLiteral(
        "3/1:8:1:08.00 3/2:6:1:06.00 3/3:4:1:04.00 3/4:2:1:02.00 3/5:3:1:03.00 3/6:5:1:05.00 3/7:7:1:07.00 3/8:9:1:09.00 "
        "2/1:16:1:16.00 2/2:14:1:14.00 2/3:12:1:12.00 2/4:10:1:10.00 2/5:11:1:11.00 2/6:13:1:13.00 2/7:15:1:15.00 2/8:17:");
    const QString question = QStringLiteral("決勝に残らない選手の記録1件が消去されます。\r\n班組みを登録しますか？");
    for (const bool manual : {false, true}) {
        SCOPED_TRACE(manual ? "manual" : "automatic");
        meet_.exec(QStringLiteral("DELETE FROM 記録マスター WHERE 競技番号 <> 1; DELETE FROM プログラム WHERE 予決 = 'スイムオフ';"));
        Form72& first = open();
        enter(1, QStringLiteral("1"));
        boxes_.push(MsgAnswer::Yes);
        press(first.Text1[2], Qt::Key_F5);
        ASSERT_TRUE(finalLanes(meet_).startsWith(QStringLiteral("3/1:7: 3/2:5:")));
        meet_.exec(kFinalsSwum);
        const QString swum = dumpFinals(meet_);

        for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
            boxes_.clear();
            Form72& screen = open();
            screen.Option2->setChecked(manual);
            enter(1, QStringLiteral("1"));
            clickCandidate(0); // swimmer 1
            if (!manual)
                boxes_.push(MsgAnswer::Yes); // 班組みを実行しますか？
            boxes_.push(answer);
            press(screen.Text1[2], Qt::Key_F5);
            if (manual)
                press(screen.Text4[1], Qt::Key_F5); // registers the proposal as it stands
            const QStringList asked = manual ? QStringList{question}
                                             : QStringList{QStringLiteral("班組みを実行しますか？"), question};
            EXPECT_EQ(messages().join(QLatin1Char('|')).toStdString(), asked.join(QLatin1Char('|')).toStdString());
            if (answer == MsgAnswer::No) {
                EXPECT_EQ(dumpFinals(meet_).toStdString(), swum.toStdString());
                EXPECT_TRUE(screen.Text1[1]->isEnabled());
            }
        }
        EXPECT_EQ(finalLanes(meet_).toStdString(), afterWithdrawal.toStdString());
        EXPECT_EQ(meet_.value(QStringLiteral("SELECT 事由入力ステータス || '/' || trim(ラップ1) || '/' || trim(新記録印刷マーク) "
                                             "FROM 記録マスター WHERE 競技番号 = 3 AND 選手番号 = 3")).toString().toStdString(),
                  "4/31.00/大会新");
    }
}

TEST_F(FinalScreen, AResultStoredWhileTheOperatorIsAskedIsCountedAndAskedAgain)
{
    Form72& first = open();
    enter(1, QStringLiteral("1"));
    enter(2, QString()); // the final alone
    boxes_.push(MsgAnswer::Yes);
    press(first.Text1[3], Qt::Key_F5);
    // Only swimmer 1's result is in when the run is made again without 1 and 2.
    meet_.exec(QStringLiteral("UPDATE 記録マスター SET ゴール = ' 1:01.00 ' WHERE 競技番号 = 3 AND 選手番号 = 1;"));
    boxes_.clear();
    Form72& screen = open();
    enter(1, QStringLiteral("1"));
    enter(2, QString());
    clickCandidate(0);
    clickCandidate(1);
    // Another terminal stores swimmer 2's result while the count is on the screen.
    bool stored = false;
    boxes_.onShown([&](const ui::MsgRequest& box) {
        if (box.text.contains(QStringLiteral("件")) && !stored)
            stored = meet_.exec(QStringLiteral("UPDATE 記録マスター SET ゴール = ' 1:02.00 ' WHERE 競技番号 = 3 AND 選手番号 = 2;"));
    });
    for (int i = 0; i < 3; ++i)
        boxes_.push(MsgAnswer::Yes);
    press(screen.Text1[3], Qt::Key_F5);
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("班組みを実行しますか？"),
                                       QStringLiteral("決勝に残らない選手の記録1件が消去されます。\r\n班組みを登録しますか？"),
                                       QStringLiteral("決勝に残らない選手の記録2件が消去されます。\r\n班組みを登録しますか？")}));
    EXPECT_EQ(meet_.value(QStringLiteral("SELECT COUNT(*) FROM 記録マスター WHERE 競技番号 = 3 AND trim(ゴール) <> ''")).toInt(), 0);
    EXPECT_EQ(meet_.value(QStringLiteral("SELECT group_concat(選手番号, ' ') FROM (SELECT * FROM 記録マスター "
                                         "WHERE 競技番号 = 3 AND 水路 <= 8 ORDER BY 水路)")).toString(),
              QStringLiteral("9 7 5 3 4 6 8 10"));
}

TEST_F(FinalScreen, ManualLanesRefuseAnUnrankedNumberAndADuplicateBeforeRegistering)
{
    Form72& screen = open();
    screen.Option2->setChecked(true);
    enter(1, QStringLiteral("1"));
    enter(2, QStringLiteral("2"));
    press(screen.Text1[3], Qt::Key_F5);
    ASSERT_EQ(screen.Command5->text(), QStringLiteral("登録(F5)"));
    EXPECT_TRUE(screen.Text4[1]->hasFocus());

    // 20 swam without a valid time: refused, the box gets its number back.
    // 20 swam without a valid time: refused on Enter and on F5 alike, the box gets its number back.
    for (int key : {Qt::Key_Return, Qt::Key_F5}) {
        boxes_.clear();
        type(screen.Text4[1], QStringLiteral("20"));
        press(screen.Text4[1], key);
        EXPECT_EQ(messages(), QStringList{QStringLiteral("入力されたコードが不合理です。")});
        EXPECT_EQ(screen.Text4[1]->text().trimmed(), QStringLiteral("7"));
    }

    // 1 typed into lane 1 as well as lane 4: the better-ranked seat (lane 4) is to correct.
    type(screen.Text4[1], QStringLiteral("1"));
    boxes_.clear();
    press(screen.Text4[1], Qt::Key_F5);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("コードが重複しています。")});
    EXPECT_TRUE(screen.Text4[4]->hasFocus());
    EXPECT_EQ(meet_.value(QStringLiteral("SELECT COUNT(*) FROM 記録マスター WHERE 競技番号 IN (2, 3)")).toInt(), 0);

    // Lane 4 given to 7 instead, then registered: written as typed, without swim-offs.
    type(screen.Text4[4], QStringLiteral("7"));
    boxes_.push(MsgAnswer::Yes);
    press(screen.Text4[4], Qt::Key_F5);
    EXPECT_EQ(meet_.value(QStringLiteral("SELECT group_concat(選手番号, ' ') FROM "
                                         "(SELECT * FROM 記録マスター WHERE 競技番号 = 3 ORDER BY 水路)")).toString(),
              QStringLiteral("1 5 3 7 2 4 6 8"));
    EXPECT_EQ(meet_.value(QStringLiteral("SELECT COUNT(*) FROM プログラム WHERE 予決 = 'スイムオフ'")).toInt(), 0);
    EXPECT_EQ(screen.Command5->text(), QStringLiteral("実行(F5)"));
}

// Another terminal, a process of its own, removes a swimmer's register row (a transfer
// restore does so) before the screen opens or while the run is asked about. Every number of
// the ranking is seated as the stored preliminary results hold it, his name blank, in the
// seat the proposal gave it or wherever the operator moved it; only the duplicate test
// stands before the write.
TEST_F(FinalScreen, ARankedSwimmerIsSeatedWhereverHeStandsRegisteredOrNot)
{
    struct Typed {
        int column; // 1 A final, 3 reserves
        int box;
        const char* number;
    };
    struct Case {
        const char* what;
        bool manual;
        std::vector<Typed> typed;
        int deleted;
        bool beforeOpening;
        const char* seated; // where the deleted swimmer sits afterwards
        int namelessLane;   // the A-final lane whose label shows him without a name, 0 none
    };
    const Case cases[] = {
        {"a finalist gone before the screen opens", false, {}, 5, true, "3/2", 2},
        {"a finalist deleted while asked", false, {}, 1, false, "3/4", 0},
        {"a reserve of the proposal deleted while asked", true, {}, 17, false, "2/50", 0},
        {"a swimmer typed into a lane deleted while asked", true, {{1, 1, "17"}, {3, 1, "7"}}, 17, false, "3/1", 0},
        {"a finalist gone before the screen opens, lanes 2 and 7 swapped by hand", true, {{1, 2, "6"}, {1, 7, "5"}}, 5,
         true, "3/7", 7},
    };
    meet_.exec(finalRowsBeforeRunSql());
    const QString seatsOf = QStringLiteral("SELECT IFNULL(group_concat(競技番号 || '/' || 水路), '') FROM (SELECT * FROM 記録マスター "
                                           "WHERE 競技番号 IN (2, 3) AND 選手番号 = %1 ORDER BY 競技番号, 水路)");
    const QString deletion = QStringLiteral("DELETE FROM 選手マスター WHERE 選手番号 = %1");
    const QString restore = QStringLiteral("DELETE FROM 記録マスター WHERE 競技番号 IN (2, 3, 4, 6); DELETE FROM プログラム "
                                           "WHERE 競技番号 IN (4, 6); INSERT INTO 選手マスター (選手番号, 性別, 氏名) VALUES (%1, 1, '選手%1');")
                              + finalRowsBeforeRunSql();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.beforeOpening) {
            ASSERT_TRUE(testsupport::otherTerminalSaves(meet_.path(), deletion.arg(c.deleted)));
        }
        boxes_.clear();
        Form72& screen = open();
        screen.Option2->setChecked(c.manual);
        enter(1, QStringLiteral("1"));
        boxes_.onShown([&](const ui::MsgRequest& box) {
            if (!c.beforeOpening && box.text.endsWith(QStringLiteral("班組みを登録しますか？"))) {
                EXPECT_TRUE(testsupport::otherTerminalSaves(meet_.path(), deletion.arg(c.deleted)));
            }
        });
        boxes_.push(MsgAnswer::Yes);
        boxes_.push(MsgAnswer::Yes);
        press(screen.Text1[2], Qt::Key_F5);
        for (const Typed& t : c.typed) {
            QLineEdit* box = (t.column == 1 ? screen.Text4 : screen.Text6)[static_cast<size_t>(t.box)];
            type(box, QString::fromLatin1(t.number));
            press(box, Qt::Key_Return);
        }
        if (c.manual)
            press(QApplication::focusWidget(), Qt::Key_F5);
        boxes_.onShown({});
        EXPECT_EQ(meet_.value(seatsOf.arg(c.deleted)).toString().toStdString(), c.seated);
        EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
        EXPECT_TRUE(screen.Text1[1]->isEnabled());
        EXPECT_EQ(screen.Command5->text(), QStringLiteral("実行(F5)"));
        if (c.namelessLane > 0) {
            EXPECT_EQ(screen.Label7[static_cast<size_t>(c.namelessLane)]->text(),
                      QString(13, QLatin1Char(' ')) + QStringLiteral("   35.00   "));
        }
        meet_.exec(restore.arg(c.deleted));
    }
}

// Another terminal, a process of its own, deletes the finals while the screen is open. Typed
// after that, the preliminary finds no finals; typed before, the run finds them gone in its
// transaction. Either way nothing is seated, no swim-off is made and the operator is told,
// the deleted event named.
TEST_F(FinalScreen, FinalsDeletedElsewhereAreNotSeated)
{
    enum When { BeforeThePreliminary, AfterThePreliminary, WhileAsked };
    struct Case {
        const char* what;
        bool manual;
        When when;
        const char* deleted;
        std::vector<MsgAnswer> answers;
        QStringList told;
    };
    const QString gone = QStringLiteral("競技No.%1は他の端末で削除されました。\r\n登録しませんでした。");
    const std::vector<Case> cases = {
        {"both finals, before the preliminary is typed", false, BeforeThePreliminary, "2, 3", {},
         {QStringLiteral("設定を行って下さい。")}},
        {"both finals, after the preliminary is typed", false, AfterThePreliminary, "2, 3", {MsgAnswer::Yes},
         {QStringLiteral("班組みを実行しますか？"), gone.arg(2)}},
        {"the final, while the run is asked about", false, WhileAsked, "3", {MsgAnswer::Yes},
         {QStringLiteral("班組みを実行しますか？"), gone.arg(3)}},
        {"the B final, while a seating by hand is asked about", true, WhileAsked, "2", {MsgAnswer::Yes},
         {QStringLiteral("班組みを登録しますか？"), gone.arg(2)}},
    };
    const QString restore = QStringLiteral(
        "DELETE FROM プログラム WHERE 競技番号 IN (2, 3);"
        "INSERT INTO プログラム (競技番号, 印刷用番号, 性別, 種目, 距離, 予決, 組, クラス番号, 日付, 時間) VALUES "
        "(2, 12, 1, '自由形', '  50m', 'Ｂ決勝', 1, 0, '2026/12/14', '15:00'), "
        "(3, 13, 1, '自由形', '  50m', '決勝', 1, 0, '2026/12/14', '16:00');");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        meet_.exec(restore);
        const QString deletion = QStringLiteral("DELETE FROM プログラム WHERE 競技番号 IN (%1)").arg(QString::fromLatin1(c.deleted));
        boxes_.clear();
        Form72& screen = open();
        screen.Option2->setChecked(c.manual);
        if (c.when == BeforeThePreliminary) {
            ASSERT_TRUE(testsupport::otherTerminalSaves(meet_.path(), deletion));
        }
        enter(1, QStringLiteral("1"));
        if (c.when == AfterThePreliminary) {
            ASSERT_TRUE(testsupport::otherTerminalSaves(meet_.path(), deletion));
        }
        bool asked = false;
        boxes_.onShown([&](const ui::MsgRequest&) {
            if (c.when == WhileAsked && !std::exchange(asked, true)) {
                EXPECT_TRUE(testsupport::otherTerminalSaves(meet_.path(), deletion));
            }
        });
        for (const MsgAnswer answer : c.answers)
            boxes_.push(answer);
        press(screen.Text1[2], Qt::Key_F5);
        if (c.manual)
            press(QApplication::focusWidget(), Qt::Key_F5);
        boxes_.onShown({});
        EXPECT_EQ(messages().join(QLatin1Char('|')).toStdString(), c.told.join(QLatin1Char('|')).toStdString());
        EXPECT_EQ(meet_.value(QStringLiteral("SELECT COUNT(*) FROM 記録マスター WHERE 競技番号 <> 1")).toInt(), 0);
        EXPECT_EQ(meet_.value(QStringLiteral("SELECT COUNT(*) FROM プログラム WHERE 予決 = 'スイムオフ'")).toInt(), 0);
        EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
        EXPECT_EQ(screen.Command5->text(), QStringLiteral("実行(F5)"));
        EXPECT_TRUE(screen.Text1[1]->isEnabled());
    }
}

// An event removed from the programme keeps its heats and results: a swim-off takes a
// number that holds neither a programme row nor a heat row, and deletes nothing there.
TEST_F(FinalScreen, ASwimOffLeavesTheHeatsOfARemovedEventAlone)
{
    meet_.exec(QStringLiteral("INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組) VALUES (4, 2, '背泳ぎ', ' 100m', 'タイム決勝', 1);"
                              "INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, ゴール) VALUES (4, 1, 3, 21, ' 1:10.00 ');"));
    const QString removedHeat = QStringLiteral("SELECT group_concat(選手番号 || trim(ゴール)) FROM 記録マスター WHERE 競技番号 = 4");
    {
        setup::Form5 programme;
        programme.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&programme));
        QListWidget* list = programme.List1;
        const auto row = list->findItems(QStringLiteral("背泳ぎ"), Qt::MatchContains);
        ASSERT_EQ(row.size(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row[0]).center());
        ASSERT_EQ(programme.Text1->text().trimmed(), QStringLiteral("4"));
        boxes_.push(MsgAnswer::Ok);
        QTest::keyClick(list, Qt::Key_F8);
        ASSERT_EQ(meet_.value(QStringLiteral("SELECT COUNT(*) FROM プログラム WHERE 競技番号 = 4")).toInt(), 0);
    }
    ASSERT_EQ(meet_.value(removedHeat).toString(), QStringLiteral("211:10.00"));
    boxes_.clear();
    Form72& screen = open();
    enter(1, QStringLiteral("1"));
    boxes_.push(MsgAnswer::Yes);
    press(screen.Text1[2], Qt::Key_F5);
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("班組みを実行しますか？"),
                                       QStringLiteral("競技No.6でＡ決勝(決勝)のスイムオフを設定しました。"),
                                       QStringLiteral("競技No.9でＢ決勝のスイムオフを設定しました。")}));
    EXPECT_EQ(meet_.value(removedHeat).toString(), QStringLiteral("211:10.00"));
    EXPECT_EQ(meet_.value(QStringLiteral("SELECT group_concat(競技番号) FROM プログラム WHERE 予決 = 'スイムオフ'")).toString(),
              QStringLiteral("6,9"));
}

TEST_F(FinalScreen, ANinthWithdrawalIsRefused)
{
    Form72& screen = open();
    enter(1, QStringLiteral("1"));
    for (int row = 0; row < 9; ++row)
        clickCandidate(row);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("棄権選択数は最大で８です。")});
    EXPECT_FALSE(screen.List1->item(8)->isSelected());
    clickCandidate(0); // one of eight given back: another may be chosen
    boxes_.clear();
    clickCandidate(8);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(screen.List1->item(8)->isSelected());
}

TEST_F(FinalScreen, SeveralClassesAreSeededEachIntoItsOwnFinalAndAnUnreadPreliminaryStopsTheRun)
{
    // Preliminary 11 of class 1 holds swimmers of classes 1 and 2; 12 and 13 are their finals.
    meet_.exec(QStringLiteral(
        "UPDATE 大会設定 SET クラス分け = -1;"
        "INSERT INTO プログラム (競技番号, 印刷用番号, 性別, 種目, 距離, 予決, 組, クラス番号) VALUES "
        "(11, 11, 2, '背泳ぎ', ' 100m', '予選', 1, 1), (12, 12, 2, '背泳ぎ', ' 100m', '決勝', 1, 1), "
        "(13, 13, 2, '背泳ぎ', ' 100m', '決勝', 1, 2);"
        "INSERT INTO 記録マスター (競技番号, 組, 水路, 事由入力ステータス, ゴール, 選手番号, クラス番号) VALUES "
        "(11, 1, 1, 0, ' 1:05.00 ', 31, 1), (11, 1, 2, 0, ' 1:02.00 ', 32, 2), (11, 1, 3, 0, ' 1:01.00 ', 33, 1), "
        "(11, 1, 4, 0, ' 1:04.00 ', 34, 2);"
        "INSERT INTO 選手マスター (選手番号, 性別, 氏名) VALUES (31, 2, '選手31'), (32, 2, '選手32'), (33, 2, '選手33'), "
        "(34, 2, '選手34');"));
    const struct {
        const char* name;
        bool resultsHeld; // another terminal keeps the results from every reader
        std::vector<MsgAnswer> answers;
        const char* told; // the run's last message
        const char* final12;
        const char* final13;
        QStringList printed, prompts;
    } cases[] = {
        // Results that could not be read are no preliminary without classes: the run did nothing.
        {"results held", true, {MsgAnswer::Ok, MsgAnswer::Ok, MsgAnswer::Ok}, "複数クラスへの班組み処理を中止しました。", "", "",
         {}, {}},
        {"results read", false, {MsgAnswer::Ok, MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Ok},
         "複数クラスへの班組み処理を完了しました。", "0 0 0 33 31 0 0 0", "0 0 0 32 34 0 0 0",
         {QStringLiteral("12/11/1"), QStringLiteral("13/11/1")}, {QStringLiteral(" 11/ 1"), QStringLiteral(" 11/ 2")}},
    };
    const auto seats = [this](int eventNo) {
        return meet_.value(QStringLiteral("SELECT group_concat(選手番号, ' ') FROM (SELECT * FROM 記録マスター "
                                          "WHERE 競技番号 = %1 AND 水路 <= 8 ORDER BY 水路)").arg(eventNo)).toString();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes_.clear();
        printed_.clear();
        prompts_.clear();
        Form72& screen = open();
        screen.Check3->click();
        EXPECT_FALSE(screen.Text1[3]->isEnabled());
        for (MsgAnswer answer : c.answers)
            boxes_.push(answer);
        {
            std::optional<Holder> other;
            if (c.resultsHeld) {
                other.emplace(QStringList{meet_.path(), QStringLiteral("shared"), QStringLiteral("記録マスター"), QStringLiteral("denyboth")});
                ASSERT_EQ(other->line(), QStringLiteral("ready"));
            }
            enter(1, QStringLiteral("11"));
        }
        ASSERT_EQ(messages().size(), static_cast<qsizetype>(c.answers.size())) << messages().join(u'|').toStdString();
        EXPECT_EQ(messages().last(), QString::fromUtf8(c.told)) << messages().join(u'|').toStdString();
        EXPECT_EQ(seats(12), QString::fromUtf8(c.final12));
        EXPECT_EQ(seats(13), QString::fromUtf8(c.final13));
        EXPECT_EQ(printed_, c.printed);
        EXPECT_EQ(prompts_, c.prompts);
        EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
        screen_.reset();
    }
}

TEST_F(FinalScreen, WarnsAtLoadWhenTheProgrammeLeavesNoRoomForASwimOff)
{
    // The fixture has 6 events: 982 more make 988, one more 989.
    for (const auto& [added, warned] : {std::pair{982, false}, std::pair{1, true}}) {
        meet_.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                  "INSERT INTO プログラム (競技番号) SELECT (SELECT MAX(競技番号) FROM プログラム) + i FROM n;")
                       .arg(added));
        boxes_.clear();
        open();
        EXPECT_EQ(messages().contains(QStringLiteral("スイムオフ発生時に割り当てる競技No.の空きがありません。")), warned);
    }
}

TEST_F(FinalScreen, TheFinalsStartListsPrintThroughTheFinalsLayouts)
{
    PdfPrints prints;
    Form72& screen = open(true);
    enter(1, QStringLiteral("1"));
    enter(2, QString()); // the final alone
    boxes_.push(MsgAnswer::Yes);
    press(screen.Text1[3], Qt::Key_F5);
    const QString text = prints.text();
    EXPECT_EQ(text.count(QStringLiteral("スタートリスト")), 1); // the final's alone
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("予選No.: +1\\n")))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("選手1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("38.00*a"))) << text.toStdString(); // the tie mark of the seat
    EXPECT_TRUE(text.contains(QStringLiteral("選手10"))) << text.toStdString(); // the last reserve
    EXPECT_FALSE(text.contains(QStringLiteral("選手11"))) << text.toStdString();
    EXPECT_FALSE(messages().contains(QStringLiteral("Ａ決勝(決勝)スタートリストを印刷しませんでした。")));
}

TEST_F(FinalScreen, AFailedWriteLeavesTheHeatSheetsAsTheyWereAndPrintsNothing)
{
    // The B final's reserve rows are refused by the database, after the finals' lanes.
    meet_.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON 記録マスター WHEN NEW.水路 >= 50 "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    const QString before = dumpFinals(meet_);
    Form72& screen = open();
    enter(1, QStringLiteral("1"));
    boxes_.push(MsgAnswer::Yes);
    press(screen.Text1[2], Qt::Key_F5);
    EXPECT_EQ(dumpFinals(meet_), before);
    EXPECT_TRUE(printed_.isEmpty());
    EXPECT_EQ(boxes_.shown().back().title, screen.windowTitle());
    EXPECT_EQ(lanes(screen.Text4, 8), QStringLiteral("       "));
    EXPECT_TRUE(screen.Text1[1]->isEnabled());
}

TEST_F(FinalScreen, AManualCompositionAbandonedWithF10WritesNothing)
{
    Form72& screen = open();
    screen.Option2->setChecked(true);
    enter(1, QStringLiteral("1"));
    press(screen.Text1[2], Qt::Key_F5);
    ASSERT_EQ(screen.Command10->text(), QStringLiteral("ｷｬﾝｾﾙ(F10)"));
    boxes_.push(MsgAnswer::No); // go on editing
    press(screen.Text4[1], Qt::Key_F10);
    EXPECT_EQ(screen.Command10->text(), QStringLiteral("ｷｬﾝｾﾙ(F10)"));
    boxes_.push(MsgAnswer::Yes);
    press(screen.Text4[1], Qt::Key_F10);
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("班組みを中止しますか？"), QStringLiteral("班組みを中止しますか？")}));
    EXPECT_EQ(screen.Command10->text(), QStringLiteral("終了(F10)"));
    EXPECT_FALSE(screen.Text4[4]->isEnabled());
    EXPECT_EQ(meet_.value(QStringLiteral("SELECT COUNT(*) FROM 記録マスター WHERE 競技番号 IN (2, 3)")).toInt(), 0);
}

namespace {

// Another terminal's change to the preliminary while a manual seating waits: swimmer 1
// (lane 4) disqualified, swimmer 2 faster, swimmer 20 timed first.
const char* const kPreliminaryChanged =
    "UPDATE 記録マスター SET 事由入力ステータス = 2 WHERE 競技番号 = 1 AND 選手番号 = 1;"
    "UPDATE 記録マスター SET ゴール = '   31.50 ' WHERE 競技番号 = 1 AND 選手番号 = 2;"
    "UPDATE 記録マスター SET ゴール = '   30.50 ' WHERE 競技番号 = 1 AND 選手番号 = 20;";
const char* const kPreliminaryAsFixed =
    "DELETE FROM 記録マスター WHERE 競技番号 IN (2, 3);"
    "UPDATE 記録マスター SET 事由入力ステータス = 0 WHERE 競技番号 = 1 AND 選手番号 IN (1, 3);"
    "UPDATE 記録マスター SET ゴール = '   32.00 ' WHERE 競技番号 = 1 AND 選手番号 = 2;"
    "UPDATE 記録マスター SET ゴール = '   49.00 ' WHERE 競技番号 = 1 AND 選手番号 = 19;"
    "UPDATE 記録マスター SET ゴール = '         ' WHERE 競技番号 = 1 AND 選手番号 = 20;";

QString rankingChanged(const char* named)
{
    return QStringLiteral("予選の記録が変更されています。（%1）\r\nこのまま班組みを登録しますか？（いいえ：水路の入力に戻ります）")
        .arg(QString::fromUtf8(named));
}

} // namespace

// The final alone, proposed "7 5 3 1 2 4 6 8"; the operator swaps lanes 1 and 8 and registers.
// The ranking is read again in the registering transaction: changed since the proposal, the
// entrants whose result changed are named and the operator registers his seating anyway
// (each seat with its entrant's result as now stored, or as shown for one no longer ranked)
// or goes back to it. Rows read through a second connection.
TEST_F(FinalScreen, AManualSeatingMeetsAChangedRankingByName)
{
    const QString registerIt = QStringLiteral("班組みを登録しますか？");
    const QString seating = QStringLiteral("8 5 3 1 2 4 6 7");
    struct Case {
        const char* what;
        const char* whileEditing;       // stored before F5
        const char* whileAsked;         // stored while "班組みを登録しますか？" is open
        const char* whileRankingAsked;  // stored while the changed ranking is named
        std::vector<MsgAnswer> answers;
        QStringList asked;
        const char* written; // lanes 1-8 as swimmer:preliminary time; "" for nothing written
    };
    const char* const kRegistered = "8:38.00 5:35.00 3:33.00 1:31.00 2:31.50 4:34.00 6:36.00 7:37.00";
    const std::vector<Case> cases = {
        {"changed while editing, registered anyway", kPreliminaryChanged, "", "", {MsgAnswer::Yes, MsgAnswer::Yes},
         {registerIt, rankingChanged("1 選手1、2 選手2、20 選手20")}, kRegistered},
        {"changed while asked, registered anyway", "", kPreliminaryChanged, "", {MsgAnswer::Yes, MsgAnswer::Yes},
         {registerIt, rankingChanged("1 選手1、2 選手2、20 選手20")}, kRegistered},
        {"changed while asked, back to the seating", "", kPreliminaryChanged, "", {MsgAnswer::Yes, MsgAnswer::No},
         {registerIt, rankingChanged("1 選手1、2 選手2、20 選手20")}, ""},
        {"changed again while the change is named", kPreliminaryChanged, "",
         "UPDATE 記録マスター SET 事由入力ステータス = 2 WHERE 競技番号 = 1 AND 選手番号 = 3;",
         {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes},
         {registerIt, rankingChanged("1 選手1、2 選手2、20 選手20"), rankingChanged("3 選手3")}, kRegistered},
        {"a result outside the ranking changed: nothing to name", "",
         "UPDATE 記録マスター SET ゴール = '   49.50 ' WHERE 競技番号 = 1 AND 選手番号 = 19;", "", {MsgAnswer::Yes},
         {registerIt}, "8:38.00 5:35.00 3:33.00 1:31.00 2:32.00 4:34.00 6:36.00 7:37.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        meet_.exec(QString::fromUtf8(kPreliminaryAsFixed));
        boxes_.clear();
        boxes_.onShown({});
        Form72& screen = open();
        QTest::mouseClick(screen.Option2, Qt::LeftButton);
        enter(1, QStringLiteral("1"));
        enter(2, QString());
        press(screen.Text1[3], Qt::Key_F5);
        ASSERT_EQ(lanes(screen.Text4, 8), QStringLiteral("7 5 3 1 2 4 6 8"));
        type(screen.Text4[1], QStringLiteral("8"));
        press(screen.Text4[1], Qt::Key_Return);
        type(screen.Text4[8], QStringLiteral("7"));
        press(screen.Text4[8], Qt::Key_Return);
        meet_.exec(QString::fromUtf8(c.whileEditing));
        bool registerAsked = false;
        bool rankingAsked = false;
        boxes_.onShown([&](const ui::MsgRequest& box) {
            if (box.text == registerIt && !std::exchange(registerAsked, true))
                meet_.exec(QString::fromUtf8(c.whileAsked));
            if (box.text.startsWith(QStringLiteral("予選の記録")) && !std::exchange(rankingAsked, true))
                meet_.exec(QString::fromUtf8(c.whileRankingAsked));
        });
        for (const MsgAnswer answer : c.answers)
            boxes_.push(answer);
        press(QApplication::focusWidget(), Qt::Key_F5);
        EXPECT_EQ(messages().join(QLatin1Char('|')).toStdString(), c.asked.join(QLatin1Char('|')).toStdString());
        EXPECT_EQ(meet_.value(QStringLiteral("SELECT group_concat(選手番号 || ':' || trim(予選タイム), ' ') FROM (SELECT * "
                                             "FROM 記録マスター WHERE 競技番号 = 3 AND 水路 <= 8 ORDER BY 水路)"))
                      .toString()
                      .toStdString(),
                  c.written);
        EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
        const bool back = *c.written == '\0';
        EXPECT_EQ(screen.Command5->text(), back ? QStringLiteral("登録(F5)") : QStringLiteral("実行(F5)"));
        if (back) {
            EXPECT_EQ(lanes(screen.Text4, 8), seating) << "the operator's seating stays";
            EXPECT_EQ(screen.Label7[4]->text(), QString()) << "swimmer 1 is no longer ranked";
            EXPECT_TRUE(screen.Label7[5]->text().contains(QStringLiteral("31.50")));
        }
    }
}

// The final alone, run automatically over a final whose lane 4 holds swimmer 99's result, so
// that the clearing question is open while another terminal, a process of its own, changes
// the preliminary. The ranking is read again in the writing transaction: changed, the finals
// are composed again from it and the operator is asked again, the entrants whose result
// changed named; nothing is written on No. Rows read through a second connection.
TEST_F(FinalScreen, AnAutomaticRunIsComposedAgainFromARankingChangedWhileAsked)
{
    const QString run = QStringLiteral("班組みを実行しますか？");
    const QString clearing = QStringLiteral("決勝に残らない選手の記録1件が消去されます。\r\n");
    const auto changed = [&](const char* named) {
        return clearing + QStringLiteral("予選の記録が変更されています。（%1）\r\n変更後の記録で班組みを登録しますか？")
                              .arg(QString::fromUtf8(named));
    };
    const QString swimOff = QStringLiteral("競技No.4でＡ決勝(決勝)のスイムオフを設定しました。");
    struct Case {
        const char* what;
        const char* whileAsked;        // stored while the clearing question is open
        const char* whileRankingAsked; // stored while the changed ranking is named
        std::vector<MsgAnswer> answers;
        QStringList asked;
        const char* written; // lanes 1-8 as swimmer:preliminary time; "" for nothing written
    };
    const std::vector<Case> cases = {
        {"nothing changed", "", "", {MsgAnswer::Yes, MsgAnswer::Yes}, {run, clearing + QStringLiteral("班組みを登録しますか？"), swimOff},
         "7:37.00 5:35.00 3:33.00 1:31.00 2:32.00 4:34.00 6:36.00 8:38.00"},
        {"a result outside the ranking changed: nothing to name", "UPDATE 記録マスター SET ゴール = '   49.50 ' WHERE 競技番号 = 1 AND 選手番号 = 19;",
         "", {MsgAnswer::Yes, MsgAnswer::Yes}, {run, clearing + QStringLiteral("班組みを登録しますか？"), swimOff},
         "7:37.00 5:35.00 3:33.00 1:31.00 2:32.00 4:34.00 6:36.00 8:38.00"},
        {"changed while asked, composed again and registered", kPreliminaryChanged, "",
         {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes},
         {run, clearing + QStringLiteral("班組みを登録しますか？"), changed("1 選手1、2 選手2、20 選手20"), swimOff},
         "7:37.00 5:35.00 3:33.00 20:30.50 2:31.50 4:34.00 6:36.00 8:38.00"},
        {"changed while asked, composed again and declined", kPreliminaryChanged, "",
         {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::No},
         {run, clearing + QStringLiteral("班組みを登録しますか？"), changed("1 選手1、2 選手2、20 選手20")}, ""},
        {"changed again while the change is named: no tie left across the boundary", kPreliminaryChanged,
         "UPDATE 記録マスター SET 事由入力ステータス = 2 WHERE 競技番号 = 1 AND 選手番号 = 3;",
         {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes},
         {run, clearing + QStringLiteral("班組みを登録しますか？"), changed("1 選手1、2 選手2、20 選手20"), changed("3 選手3")},
         "8:38.00 6:36.00 4:34.00 20:30.50 2:31.50 5:35.00 7:37.00 9:38.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        meet_.exec(QString::fromUtf8(kPreliminaryAsFixed)
                   + QStringLiteral("DELETE FROM 記録マスター WHERE 競技番号 = 4; DELETE FROM プログラム WHERE 競技番号 = 4;")
                   + finalRowsBeforeRunSql());
        const QString before = dumpFinals(meet_);
        boxes_.clear();
        bool clearingAsked = false;
        bool rankingAsked = false;
        boxes_.onShown([&](const ui::MsgRequest& box) {
            if (box.text.startsWith(clearing) && !std::exchange(clearingAsked, true) && *c.whileAsked) {
                EXPECT_TRUE(testsupport::otherTerminalSaves(meet_.path(), QString::fromUtf8(c.whileAsked)));
            } else if (box.text.contains(QStringLiteral("予選の記録")) && !std::exchange(rankingAsked, true)
                       && *c.whileRankingAsked) {
                EXPECT_TRUE(testsupport::otherTerminalSaves(meet_.path(), QString::fromUtf8(c.whileRankingAsked)));
            }
        });
        Form72& screen = open();
        enter(1, QStringLiteral("1"));
        enter(2, QString());
        for (const MsgAnswer answer : c.answers)
            boxes_.push(answer);
        press(screen.Text1[3], Qt::Key_F5);
        boxes_.onShown({});
        EXPECT_EQ(messages().join(QLatin1Char('|')).toStdString(), c.asked.join(QLatin1Char('|')).toStdString());
        EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
        EXPECT_TRUE(screen.Text1[1]->isEnabled());
        if (*c.written == '\0') {
            EXPECT_EQ(dumpFinals(meet_).toStdString(), before.toStdString());
            continue;
        }
        EXPECT_EQ(meet_.value(QStringLiteral("SELECT group_concat(選手番号 || ':' || trim(予選タイム), ' ') FROM (SELECT * "
                                             "FROM 記録マスター WHERE 競技番号 = 3 AND 水路 <= 8 ORDER BY 水路)"))
                      .toString()
                      .toStdString(),
                  c.written);
        EXPECT_EQ(lanes(screen.Text4, 8).remove(QLatin1Char(' ')).toStdString(),
                  QString::fromUtf8(c.written).remove(QRegularExpression(QStringLiteral(":[^ ]* ?"))).toStdString())
            << "the boxes show what was written";
    }
}

// Back at the seating after the ranking changed: the seat of an entrant no longer ranked is
// refused as a typed one is, and the newly ranked entrant may be seated.
TEST_F(FinalScreen, BackAtTheSeatingAnEntrantNoLongerRankedIsRefusedAndANewOneTaken)
{
    Form72& screen = open();
    QTest::mouseClick(screen.Option2, Qt::LeftButton);
    enter(1, QStringLiteral("1"));
    enter(2, QString());
    press(screen.Text1[3], Qt::Key_F5);
    meet_.exec(QString::fromUtf8(kPreliminaryChanged));
    boxes_.push(MsgAnswer::Yes);
    boxes_.push(MsgAnswer::No);
    press(screen.Text4[1], Qt::Key_F5);
    ASSERT_EQ(screen.Command5->text(), QStringLiteral("登録(F5)"));
    boxes_.clear();
    press(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("入力されたコードが不合理です。")});
    EXPECT_TRUE(screen.Text4[4]->hasFocus());
    type(screen.Text4[4], QStringLiteral("20"));
    press(screen.Text4[4], Qt::Key_Return);
    boxes_.clear();
    boxes_.push(MsgAnswer::Yes);
    press(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("班組みを登録しますか？")});
    EXPECT_EQ(meet_.value(QStringLiteral("SELECT group_concat(選手番号, ' ') FROM (SELECT * FROM 記録マスター "
                                         "WHERE 競技番号 = 3 AND 水路 <= 8 ORDER BY 水路)")).toString(),
              QStringLiteral("7 5 3 20 2 4 6 8"));
}
