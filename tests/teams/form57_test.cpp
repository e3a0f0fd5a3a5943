/*
 * Drives the relay team screen by keys, row clicks and leaving boxes, and compares what it shows
 * with what reaches チームマスター. A test first writes its rows and sets up the scripted message boxes,
 * then builds the form, because the form reads the teams while it is constructed. Answers are
 * queued before the action that asks for them. Other connections play a second terminal that
 * changes, takes or locks data between the screen's reading and its saving. Several tests also
 * check that no transaction is left open.
 */
#include "teams/form57.h"

#include "common/db_error.h"
#include "common/swgene.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/ui/message_box.h"
#include "held_delete_case.h"
#include "screen_support.h"
#include "shell/click_label.h"
#include "teams/register_store.h"
#include "window_manager.h"

#include <QComboBox>
#include <QScrollBar>
#include <QTest>

#include <vector>

using teams::Form57;

namespace {

// Adds to the screen fixture the means to fill the team table, read it back as one string and type
// a whole input line.
class RelayTeams : public ScreenTest {
protected:
    void addTeams(int from, int to)
    {
        // Counts from the first number to the last in SQL. Name and 第1泳者 both carry the number, so
        // a row that has moved still shows which team it was. OR IGNORE passes over a row that
        // would break a unique key.
        meet_.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                                  "INSERT OR IGNORE INTO チームマスター (チーム番号, チーム名, 所属番号, 加盟団体番号, 性別, 第1泳者) "
                                  "SELECT i, 'T' || i, 0, 0, 1, i FROM n").arg(from).arg(to));
    }
    QString teams() const
    {
        // Gives the whole table as text such as 1:T1,2:T2, ordered by number, so one comparison
        // also catches rows that should not be there.
        return value(QStringLiteral("SELECT group_concat(チーム番号 || ':' || チーム名) FROM (SELECT * FROM チームマスター ORDER BY 1)"));
    }
    // The rows of Label3 count from 1, and the first four characters of a row hold the team number
    // padded with spaces.
    static int topRow(const Form57& form) { return form.Label3[1]->text().left(4).trimmed().toInt(); }
    // The three numbers are positions in the combo boxes, with 0 for no choice. The texts are set
    // without leaving the boxes, so nothing is loaded or saved yet.
    static void fill(Form57& form, const char* name, int stroke, int distance, int sex, const char* time)
    {
        form.ImText1->setText(u(name));
        form.Combo4->setCurrentIndex(stroke);
        form.Combo5->setCurrentIndex(distance);
        form.Combo6->setCurrentIndex(sex);
        form.Text6->setText(u(time));
    }
};

} // namespace

TEST_F(RelayTeams, OpensOnTheLowestFreeNumberAndRegistersMovingOn)
{
    // Teams 1 to 3 and 5 leave 4 as the lowest free number.
    addTeams(1, 3);
    addTeams(5, 5);
    ui::ScriptedMessageBoxes boxes;
    Form57 form;
    EXPECT_EQ(form.Text2->text(), QStringLiteral("   4"));
    EXPECT_TRUE(form.ImText1->text().isEmpty());
    EXPECT_TRUE(form.VScroll1->isHidden());
    // Four teams fill rows 1 to 4, so the fifth row is still empty.
    EXPECT_TRUE(form.Label3[5]->text().isEmpty());

    fill(form, "東京Ａ", 2, 1, 2, "1:02.30");
    press(form.Text6, Qt::Key_F5);
    EXPECT_TRUE(boxes.shown().empty());
    // In SQL a NULL in any part would make the whole joined text NULL, so the match also shows
    // that every column was written. The time 1:02.30 is stored with # for its last 0, and the
    // legs of a new team are 0.
    EXPECT_EQ(value(QStringLiteral("SELECT チーム名 || 種目 || 距離 || 性別 || エントリータイム || '|' || 第1泳者 || 第4泳者 "
                                   "FROM チームマスター WHERE チーム番号 = 4")),
              u("東京Ａメドレーリレー 100m2 1:02.3# |00"));
    // After registering, the screen goes on to the next number, which here is an existing team and
    // is therefore loaded and highlighted.
    EXPECT_EQ(form.currentNumber(), 5);
    EXPECT_EQ(form.ImText1->text(), u("T5"));
    EXPECT_EQ(form.highlightedRow(), 5);
    EXPECT_EQ(swgene::gWs->transactionLevel(), 0);

    // A register over team 5 with the distance left empty keeps its stroke and distance.
    form.Combo4->setCurrentIndex(1);
    form.Combo5->setCurrentIndex(0);
    press(form.Text6, Qt::Key_F5);
    // The stroke picked above is not written without a distance, so the column is still NULL. 第1泳者
    // stays 5: registering from this screen leaves the legs alone.
    EXPECT_EQ(value(QStringLiteral("SELECT ifnull(種目, 'null') || '|' || エントリータイム || '|' || 第1泳者 FROM チームマスター WHERE チーム番号 = 5")),
              QStringLiteral("null||5"));
}

TEST_F(RelayTeams, PagesTwentyTeamsEightRowsAtATime)
{
    addTeams(1, 20);
    Form57 form;
    EXPECT_FALSE(form.VScroll1->isHidden());
    // With 20 teams and 8 rows the highest top row is 20 - 8 + 1 = 13. PageDown goes from 1 to 9,
    // F2 ends at 13, PageUp goes back 8 to 5, and F1 ends at 1.
    const std::pair<int, int> steps[] = {{Qt::Key_PageDown, 9}, {Qt::Key_F2, 13}, {Qt::Key_PageUp, 5}, {Qt::Key_F1, 1}};
    for (const auto& [key, top] : steps) {
        press(form.Text2, key);
        EXPECT_EQ(form.VScroll1->value(), top);
        EXPECT_EQ(topRow(form), top);
    }
    // Showing a team off the page brings it into view.
    form.Text2->setText(QStringLiteral("12"));
    // Setting the text alone does nothing; leaving the number box is what looks the team up and
    // moves the list.
    leave(form.Text2);
    EXPECT_EQ(topRow(form), 12);
    EXPECT_EQ(form.highlightedRow(), 1);
    form.Text2->setText(QStringLiteral("15")); // on the page shown: only highlighted
    leave(form.Text2);
    EXPECT_EQ(topRow(form), 12);
    // Team 15 on a page that begins with 12 is in row 15 - 12 + 1 = 4.
    EXPECT_EQ(form.highlightedRow(), 4);
    form.Text2->setText(QStringLiteral("2"));
    leave(form.Text2);
    EXPECT_EQ(topRow(form), 1);
    // Team 14 is not on the page of teams 1 to 8. It cannot become the top row because the list
    // stops at 13, so it appears in the second row.
    form.Text2->setText(QStringLiteral("14"));
    leave(form.Text2);
    EXPECT_EQ(topRow(form), 13); // the last page
}

TEST_F(RelayTeams, InsertionMovesTheRunAndCopyAppends)
{
    addTeams(1, 4);
    addTeams(6, 6);
    // Team 4 holds a lane in a relay event. Moving it to number 5 would affect that reference,
    // which is why the insertion has to ask first.
    meet_.exec(QStringLiteral("INSERT INTO プログラム (競技番号, 種目) VALUES (1, 'リレー');"
                              "INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号) VALUES (1, 1, 1, 4)"));
    ui::ScriptedMessageBoxes boxes;
    Form57 form;
    fill(form, "新", 0, 0, 0, "");
    // F6 only switches to insertion mode; the table changes when a row is clicked as the place.
    press(form.Text2, Qt::Key_F6);
    ASSERT_EQ(form.insMode(), 1);
    boxes.push(ui::MsgAnswer::Yes);
    form.Label3_Click(3);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, teams::movedReferencesQuestion());
    // The new team takes 3, and teams 3 and 4 move up by one. The free number 5 takes up the
    // shift, so team 6 keeps its number.
    EXPECT_EQ(teams(), u("1:T1,2:T2,3:新,4:T3,5:T4,6:T6"));
    // The inserted team must not inherit the leg of the team that had number 3: its 第1泳者 is 0, and
    // the empty time is stored as 99:99.99.
    EXPECT_EQ(value(QStringLiteral("SELECT 第1泳者 || エントリータイム FROM チームマスター WHERE チーム番号 = 3")), u("099:99.99 "));
    EXPECT_EQ(form.currentNumber(), 3);
    EXPECT_EQ(form.insMode(), 0);

    // Team 2 copied after the last team.
    form.Label3_Click(2);
    EXPECT_EQ(form.ImText1->text(), u("T2"));
    boxes.clear();
    press(form.Text2, Qt::Key_F7);
    ASSERT_EQ(form.insMode(), 2);
    // Copying to the first empty row gives the number after the last team, 7. No team moves, so
    // there is no question.
    form.Label3_Click(7); // the first empty row: after the sixth team
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(teams(), u("1:T1,2:T2,3:新,4:T3,5:T4,6:T6,7:T2"));
}

TEST_F(RelayTeams, ARefusedPlacementReturnsToTheTeamItShowed)
{
    // The numbers run without a gap up to the maximum, so an insertion would have to push 9999 to
    // 10000.
    addTeams(9989, 9999);
    ui::ScriptedMessageBoxes boxes;
    Form57 form;
    form.Label3_Click(1); // team 9989... on the first page
    // Kept to compare later: the refused click on the second row must not leave the screen
    // pointing at that row's team.
    const int shown = form.currentNumber();
    press(form.Text2, Qt::Key_F6);
    form.Label3_Click(2); // the place 9990
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, u("No.は最大 9999 までです。\r\nこの場所には挿入できません。"));
    EXPECT_EQ(form.currentNumber(), shown);
    EXPECT_EQ(form.insMode(), 0);
    // F5 now writes the team shown, never team 9990.
    form.ImText1->setText(u("改"));
    press(form.Text2, Qt::Key_F5);
    // Searching by the new name shows under which number F5 wrote it; the next check shows that
    // team 9990 was left alone.
    EXPECT_EQ(value(QStringLiteral("SELECT チーム番号 FROM チームマスター WHERE チーム名 = '改'")), QString::number(shown));
    EXPECT_EQ(value(QStringLiteral("SELECT チーム名 FROM チームマスター WHERE チーム番号 = 9990")), u("T9990"));
}

TEST_F(RelayTeams, ASecondTerminalChangingTheShownTeamAsksBeforeOverwriting)
{
    addTeams(1, 5);
    ui::ScriptedMessageBoxes boxes;
    Form57 form;
    form.Label3_Click(3);
    // A connection of its own stands for the second terminal. Its update comes after the screen
    // loaded team 3, so the stored row no longer matches what is shown.
    auto other = dao::Database::open(meet_.path());
    other->execute(QStringLiteral("UPDATE チームマスター SET チーム名 = '他端末' WHERE チーム番号 = 3"));

    form.ImText1->setText(u("私"));
    boxes.push(ui::MsgAnswer::No);
    // The question holds no lock: another terminal saves while it is open.
    bool otherSavedWhileAsked = false;
    // Runs while the question is open. Setting a column to its own value changes no data but still
    // needs the write lock, so it fails if the screen is holding a transaction.
    boxes.onShown([&](const ui::MsgRequest&) {
        otherSavedWhileAsked = meet_.exec(QStringLiteral("UPDATE 大会設定 SET 大会名1 = 大会名1"));
    });
    press(form.Text2, Qt::Key_F5);
    // Takes the callback away so that later questions in this test do not run it again.
    boxes.onShown({});
    EXPECT_TRUE(otherSavedWhileAsked);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, dberr::overwriteQuestion(dberr::Wording::B));
    EXPECT_EQ(value(QStringLiteral("SELECT チーム名 FROM チームマスター WHERE チーム番号 = 3")), u("他端末"));
    EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
    EXPECT_EQ(form.ImText1->text(), u("私")); // the input line keeps its contents
    EXPECT_EQ(form.currentNumber(), 3);

    other->execute(QStringLiteral("UPDATE チームマスター SET チーム名 = '他端末2' WHERE チーム番号 = 3"));
    boxes.clear();
    boxes.push(ui::MsgAnswer::Yes);
    press(form.Text2, Qt::Key_F5);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(value(QStringLiteral("SELECT チーム名 FROM チームマスター WHERE チーム番号 = 3")), u("私"));
    // Only a completed save moves on; after the answer No above the screen stayed on team 3.
    EXPECT_EQ(form.currentNumber(), 4);

    // Another terminal took a number this one still showed free: refused, nothing overwritten.
    form.Text2->setText(QStringLiteral("7"));
    leave(form.Text2);
    // Team 7 is added after the screen looked the number up and found it free. Overwriting is not
    // offered here: the save is refused, and the other terminal's name remains.
    other->execute(QStringLiteral("INSERT INTO チームマスター (チーム番号, チーム名) VALUES (7, '他端末')"));
    boxes.clear();
    fill(form, "私7", 0, 0, 0, "");
    press(form.Text2, Qt::Key_F5);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, dberr::refusalText());
    EXPECT_EQ(value(QStringLiteral("SELECT チーム名 FROM チームマスター WHERE チーム番号 = 7")), u("他端末"));
}

TEST_F(RelayTeams, DeleteAndCopyGuards)
{
    addTeams(1, 5);
    ui::ScriptedMessageBoxes boxes;
    // With teams 1 to 5 registered the screen opens on the free number 6, so there is neither a
    // team to copy nor one to delete.
    Form57 form;
    press(form.Text2, Qt::Key_F7); // the input line shows no registered team
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, u("複写元を選択してください。"));
    press(form.Text2, Qt::Key_F8); // number 6 has no team
    EXPECT_EQ(boxes.shown().back().text, u("削除する対象が選択されていません。"));

    form.Label3_Click(5);
    boxes.clear();
    // The first F8 is cancelled. Team 5 has to stay registered and selected for the second F8 to
    // ask about it again.
    boxes.push(ui::MsgAnswer::Cancel);
    press(form.Text2, Qt::Key_F8);
    EXPECT_EQ(boxes.shown()[0].text, u("No. 5 を削除してよろしいですか？"));
    boxes.push(ui::MsgAnswer::Ok);
    press(form.Text2, Qt::Key_F8);
    EXPECT_EQ(teams(), u("1:T1,2:T2,3:T3,4:T4"));
    // After the deletion the number stays at 5, now free, with an empty input line.
    EXPECT_EQ(form.currentNumber(), 5);
    EXPECT_TRUE(form.ImText1->text().isEmpty());
}

TEST_F(RelayTeams, LeavingTheAffiliationNumberTakesTheAffiliationsNameAndReading)
{
    // No columns are named, so the values follow the order of the table: number, name, reading.
    meet_.exec(QStringLiteral("INSERT INTO 所属 VALUES (12, '東京SC', 'ﾄｳｷｮｳ')"));
    Form57 form; // an empty team table
    EXPECT_EQ(form.Text2->text(), QStringLiteral("   1"));
    EXPECT_TRUE(form.VScroll1->isHidden());
    form.ImText1->setText(u("自分の名"));
    // The cases run in order on one form. The second and third expect the name and reading that
    // the first brought in, so they cannot be reordered.
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"12", "  12", "東京SC", "ﾄｳｷｮｳ"},
        {"13", "", "東京SC", "ﾄｳｷｮｳ"}, // no such affiliation: the box empties, the name stays
        {"", "", "東京SC", "ﾄｳｷｮｳ"},
    };
    for (const auto& [typed, box, name, reading] : cases) {
        form.Text3->setText(u(typed));
        leave(form.Text3);
        EXPECT_EQ(form.Text3->text(), u(box)) << typed;
        // Even a name typed by hand is replaced once an affiliation is found.
        EXPECT_EQ(form.ImText1->text(), u(name)) << typed;
        EXPECT_EQ(form.Text5->text(), u(reading)) << typed;
    }
}

TEST_F(RelayTeams, EditsOnAFreeNumberAreAskedAboutBeforeARowLoads)
{
    addTeams(1, 2);
    ui::ScriptedMessageBoxes boxes;
    Form57 form;
    form.Label3_Click(1); // the first click loads without a question
    // Number 5 has no team, so leaving the box clears the input line, and what is typed next
    // belongs to a team not yet registered.
    form.Text2->setText(QStringLiteral("5"));
    leave(form.Text2);
    EXPECT_TRUE(form.ImText1->text().isEmpty());
    form.ImText1->setText(u("新"));
    // No drops the typed name without registering it, and the clicked row is loaded all the same.
    boxes.push(ui::MsgAnswer::No);
    form.Label3_Click(2);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, u("選択されているチームが修正されています。今登録しますか？"));
    EXPECT_EQ(form.ImText1->text(), u("T2"));
    // F9 brings the stored team back without a question.
    boxes.clear();
    form.ImText1->setText(u("改"));
    press(form.Text2, Qt::Key_F9);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(form.ImText1->text(), u("T2"));
}

TEST_F(RelayTeams, EnterInTheTimeRegistersAndAWrongTimeIsRefused)
{
    ui::ScriptedMessageBoxes boxes;
    Form57 form;
    // 75 seconds is out of range once minutes are given, so the whole registration is refused and
    // the table stays empty.
    fill(form, "東京", 1, 1, 1, "1:75.00");
    press(form.Text6, Qt::Key_Return);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, u("指定範囲外の入力があります。"));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM チームマスター")), QStringLiteral("0"));
    form.Text6->setText(QStringLiteral("58.12"));
    // Return in the time box registers just as F5 does and moves on to the next free number.
    press(form.Text6, Qt::Key_Return);
    EXPECT_EQ(value(QStringLiteral("SELECT エントリータイム FROM チームマスター WHERE チーム番号 = 1")), QStringLiteral("   58.12 "));
    EXPECT_EQ(form.currentNumber(), 2);
}

// A table another terminal holds while the screen loads is named by what was being read.
TEST_F(RelayTeams, ALoadThatFailsNamesTheTableItWasReading)
{
    const struct {
        const char* table;
        const char* line;
    } cases[] = {{"チームマスター", "(対象：チームデータ)"}, {"大会設定", "(対象：大会設定データ)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // The objects of one round are destroyed in reverse order, so the lock is released before
        // the next case locks another table.
        dao::Workspace other;
        auto otherDb = other.openDatabase(meet_.path());
        // Denying both reading and writing makes the screen's own read of this table fail; denying
        // writes alone would still let it load.
        auto held = otherDb->openRecordset(QString::fromUtf8(c.table), dao::RecordsetType::Table,
                                           dao::RecordsetOption::DenyRead | dao::RecordsetOption::DenyWrite);
        ui::ScriptedMessageBoxes boxes;
        // The form loads while it is constructed, so the message boxes must already be scripted by
        // then.
        Form57 form;
        ASSERT_EQ(boxes.shown().size(), 1u);
        // Only the end is compared: the last line, after a carriage return, names the data being
        // read.
        EXPECT_TRUE(boxes.shown()[0].text.endsWith(QLatin1Char('\r') + QString::fromUtf8(c.line)))
            << boxes.shown()[0].text.toStdString();
        EXPECT_EQ(boxes.shown()[0].icon, ui::MsgIcon::Exclamation);
    }
}

// A team seated in the heat sheets keeps its number: the next team registered under it would
// take over the seat and its result. Checked before the question and again once it is
// answered, in the transaction that deletes.
TEST_F(RelayTeams, ATeamHoldingASeatIsNotDeleted)
{
    // 選手番号 in 記録マスター holds a swimmer in an individual event but a team in a relay. Event 1 is
    // individual while 2 and 3 are relays, so the same number 5 can mean either.
    meet_.exec(QStringLiteral("INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組) VALUES "
                              "(1, 1, '自由形', '  50m', '予選', 1), (2, 1, 'リレー', ' 200m', 'タイム決勝', 1),"
                              "(3, 1, 'メドレーリレー', ' 200m', '決勝', 1);"));
    const QString deleteIt = u("No. 5 を削除してよろしいですか？");
    // Each case gives the seat that exists before the screen opens, the seat added while the
    // question is open, the boxes expected and whether the team is deleted. Lane 51 is worded as
    // 補欠2. An event missing from the programme still blocks the deletion, since nothing shows that
    // its seat belongs to a swimmer.
    const std::vector<HeldDeleteCase> cases = {
        {"a relay lane", "INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号) VALUES (2, 1, 4, 5)", "",
         {u("記録データのあるチームのため削除できません。（競技No.2 1組 4水路）")}, false},
        {"a reserve place and a lane of an event no longer in the programme",
         "INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号) VALUES (3, 1, 51, 5), (9, 2, 3, 5)", "",
         {u("記録データのあるチームのため削除できません。（競技No.3 補欠2、競技No.9 2組 3水路）")}, false},
        {"a swimmer numbered 5", "INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号) VALUES (1, 1, 4, 5)", "",
         {deleteIt}, true},
        {"seated elsewhere while asked", "", "INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号) VALUES (2, 1, 4, 5)",
         {deleteIt, u("記録データのあるチームのため削除できません。（競技No.2 1組 4水路）")}, false},
        {"not seated", "", "", {deleteIt}, true},
    };
    for (const HeldDeleteCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The programme stays, but seats and teams are rebuilt so that a deletion in one case does
        // not reach the next.
        meet_.exec(QStringLiteral("DELETE FROM 記録マスター; DELETE FROM チームマスター;"));
        addTeams(1, 5);
        meet_.exec(QString::fromUtf8(c.seat));
        ui::ScriptedMessageBoxes boxes;
        Form57 form;
        form.show();
        QTest::mouseClick(form.Label3[5], Qt::LeftButton);
        ASSERT_EQ(form.currentNumber(), 5);
        // Only the delete question adds the late seat; the refusal that may follow is also a box
        // and must not insert it a second time.
        boxes.onShown([&](const ui::MsgRequest& box) {
            if (box.text == deleteIt)
                meet_.exec(QString::fromUtf8(c.seatAsked));
        });
        // Queued for every case, though the ones refused beforehand never ask.
        boxes.push(ui::MsgAnswer::Ok);
        QTest::keyClick(form.Text2, Qt::Key_F8);
        QStringList shown;
        for (const auto& box : boxes.shown())
            shown << box.text;
        // Comparing the whole list also proves the order, and that a team already seated is
        // refused without the question being asked at all.
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM チームマスター WHERE チーム番号 = 5")), c.deleted ? u("0") : u("1"));
        EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
    }
}

// A transfer or an import beside the screen closes the meet and opens it again: the team list the
// screen read stays on the closed one. キャンセル reading it again says so (3420) once, instead of
// once per read, and the screen lets the list go: a second キャンセル reads nothing, and the way
// out (the close box) claims no change that was not made and leaves.
TEST_F(RelayTeams, AMeetOpenedAgainBesideTheScreenIsSaidOnceAndTheScreenLeaves)
{
    addTeams(1, 3);
    ui::ScriptedMessageBoxes boxes;
    Form57 form;
    form.show();
    form.Text2->setText(QStringLiteral("2")); // team 2 on show: the way out then checks for a change
    leave(form.Text2);
    ASSERT_EQ(form.ImText1->text(), u("T2"));
    swgene::gDB->close();
    // The global database is open again, but the team list in the form still belongs to the
    // connection just closed.
    swgene::gDB = swgene::gWs->openDatabase(meet_.path());
    press(form.Text6, Qt::Key_F9);
    press(form.Text6, Qt::Key_F9);
    testsupport::requestClose(form);
    // Lets the close request and anything it posts to the event loop run before the result is
    // checked.
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
    QStringList shown;
    for (const ui::MsgRequest& box : boxes.shown())
        shown << box.text;
    // Two presses of F9 and the close together give one message: the first failed read reports the
    // error, and after it there is no list left to read or compare.
    EXPECT_EQ(shown, QStringList{dao::errorText(dao::err::ObjectInvalid)});
    EXPECT_FALSE(form.isVisible()) << "the screen stays";
}
