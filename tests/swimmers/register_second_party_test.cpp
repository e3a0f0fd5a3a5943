// The register against another terminal: a save compares the swimmer and his entry lines
// with what the screen last read, in the transaction that writes them; a swimmer left with
// nothing typed is left as stored (or deleted) elsewhere; a swimmer seated in the heat
// sheets is never deleted; an organisation picked from the list is stored without leaving
// it. Keys and clicks through the real Form50, rows read through a second connection.

#include "held_delete_case.h"
#include "register_fixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QTest>

#include <vector>

using namespace swimmers;
using namespace swimmerstest;

namespace {

class RegisterSecondParty : public Register {
protected:
    RegisterSecondParty() { addSwimmer12(); }
};

const char* const kEntryAdded =
    "INSERT INTO エントリー (種目, 距離, クラス番号, 選手番号, 性別, エントリータイム, 不参加)"
    " VALUES ('平泳ぎ        ', ' 100m', 0, 7, 1, '99:99.99 ', 0)";
const char* const kRenamed = "UPDATE 選手マスター SET 氏名 = '他端末' WHERE 選手番号 = 7";
const char* const kDeleted =
    "DELETE FROM 選手マスター WHERE 選手番号 = 7; DELETE FROM エントリー WHERE 選手番号 = 7";

TEST_F(RegisterSecondParty, AnotherTerminalsChangeIsWeighedAgainstWhatTheScreenLastRead)
{
    const QString notSaved = u("登録されていません、登録しますか？");
    const QString overwrite = u("他の端末がデータを変更しました。\rこのデータを上書き保存しますか？");
    struct Case {
        const char* what;
        bool typed; // the name typed over before the other terminal's change
        const char* other;
        int key; // F5, F10, or 0 for next
        std::vector<ui::MsgAnswer> answers;
        QStringList asked;
        const char* storedAfter;
        int numberAfter; // 0: the register has closed
    };
    const std::vector<Case> cases = {
        {"F5, an entry added elsewhere, overwritten",
         true,
         kEntryAdded,
         Qt::Key_F5,
         {ui::MsgAnswer::Yes},
         {overwrite},
         "山田　一郎|自由形50m",
         8},
        {"F5, an entry added elsewhere, kept",
         true,
         kEntryAdded,
         Qt::Key_F5,
         {ui::MsgAnswer::No},
         {overwrite},
         "山田　太郎|自由形50m,平泳ぎ100m",
         3},
        {"next, an entry added elsewhere, overwritten",
         true,
         kEntryAdded,
         0,
         {ui::MsgAnswer::Yes, ui::MsgAnswer::Yes},
         {notSaved, overwrite},
         "山田　一郎|自由形50m",
         12},
        {"next, nothing typed, an entry added elsewhere",
         false,
         kEntryAdded,
         0,
         {},
         {},
         "山田　太郎|自由形50m,平泳ぎ100m",
         12},
        {"next, nothing typed, renamed elsewhere", false, kRenamed, 0, {}, {}, "他端末|自由形50m", 12},
        {"next, nothing typed, deleted elsewhere", false, kDeleted, 0, {}, {}, "", 12},
        {"F10, nothing typed, renamed elsewhere",
         false,
         kRenamed,
         Qt::Key_F10,
         {},
         {},
         "他端末|自由形50m",
         0},
        {"F10, nothing typed, deleted elsewhere", false, kDeleted, Qt::Key_F10, {}, {}, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        meet_.exec(QString::fromUtf8(
            "DELETE FROM 選手マスター WHERE 選手番号 IN (7, 8); DELETE FROM エントリー WHERE 選手番号 = 7;"
            "INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 主所属) VALUES (7, 1, '山田　太郎', 'ﾔﾏﾀﾞ "
            "ﾀﾛｳ', 4);"
            "INSERT INTO エントリー (種目, 距離, クラス番号, 選手番号, 性別, エントリータイム, 不参加) VALUES"
            " ('自由形        ', '  50m', 0, 7, 1, '   30.1# ', 0);"));
        Form50& form = openOn7();
        ASSERT_EQ(form.currentNumber(), 7);
        if (c.typed) { // typed over through the input method, as Japanese text arrives
            form.ImText1->selectAll();
            QInputMethodEvent converted;
            converted.setCommitString(u("山田　一郎"));
            QApplication::sendEvent(form.ImText1, &converted);
            ASSERT_EQ(form.ImText1->text(), u("山田　一郎"));
        }
        meet_.exec(QString::fromUtf8(c.other));
        boxes_.clear();
        for (const ui::MsgAnswer answer : c.answers)
            boxes_.push(answer);
        if (c.key)
            QTest::keyClick(form.ImText1, static_cast<Qt::Key>(c.key));
        else
            QTest::mouseClick(form.SSCommand[2], Qt::LeftButton);
        EXPECT_EQ(shownTexts(boxes_), c.asked);
        EXPECT_EQ(stored(7), u(c.storedAfter));
        Form50* still = ui::forms::findLoaded<Form50>();
        EXPECT_EQ(still ? still->currentNumber() : 0, c.numberAfter);
        EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
        ui::forms::unloadAll();
    }
}

// A number seated in the heat sheets (a lane, a relay leg, a reserve place) or swimming a
// leg of a relay team's order keeps its swimmer: the next swimmer registered under it would
// take over the seat and its result, or swim for the team.
TEST_F(RegisterSecondParty, ASwimmerSeatedInTheHeatSheetsOrARelayOrderIsNotDeleted)
{
    meet_.exec(QString::fromUtf8(
        "INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組) VALUES (1, 1, '自由形', '  50m', "
        "'予選', 1),"
        " (2, 1, 'リレー', ' 200m', 'タイム決勝', 1), (3, 1, '自由形', '  50m', '決勝', 1);"));
    const QString deleteIt = u("登録Ｎｏ．    7 の選手のデータを削除します、よろしいですか？");
    const std::vector<HeldDeleteCase> cases = {
        {"a lane with its result",
         "INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, ゴール) VALUES (1, 1, 6, 7, '   31.99 ')",
         "",
         {u("記録データのある登録Ｎｏ．のため削除できません。（競技No.1 1組 6水路）")},
         false},
        {"a relay leg and a reserve place",
         "INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, 第2泳者) VALUES (2, 1, 3, 40, 7), (3, 1, "
         "50, 7, 0)",
         "",
         {u("記録データのある登録Ｎｏ．のため削除できません。（競技No.2 1組 3水路（第2泳者）、競技No.3 "
            "補欠1）")},
         false},
        {"a relay team numbered 7",
         "INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号) VALUES (2, 1, 4, 7)",
         "",
         {deleteIt, u("データは削除されました。")},
         true},
        {"seated elsewhere while asked",
         "",
         "INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, ゴール) VALUES (1, 1, 6, 7, '   31.99 ')",
         {deleteIt, u("記録データのある登録Ｎｏ．のため削除できません。（競技No.1 1組 6水路）")},
         false},
        {"a leg of a relay team's order",
         "INSERT INTO チームマスター (チーム番号, チーム名, 第1泳者, 第3泳者) VALUES (12, '横浜ＳＣ', 8, 7), (13, '', 0, 0)",
         "",
         {u("リレーオーダーのある登録Ｎｏ．のため削除できません。（チームNo.12 横浜ＳＣ 第3泳者）")},
         false},
        {"put into an order elsewhere while asked",
         "",
         "INSERT INTO チームマスター (チーム番号, チーム名, 第4泳者) VALUES (14, '', 7)",
         {deleteIt, u("リレーオーダーのある登録Ｎｏ．のため削除できません。（チームNo.14 第4泳者）")},
         false},
        {"not seated", "", "", {deleteIt, u("データは削除されました。")}, true},
    };
    for (const HeldDeleteCase& c : cases) {
        SCOPED_TRACE(c.what);
        meet_.exec(QString::fromUtf8(
            "DELETE FROM 記録マスター; DELETE FROM チームマスター; DELETE FROM 選手マスター WHERE 選手番号 = 7; "
            "DELETE FROM エントリー WHERE 選手番号 = 7;"
            "INSERT INTO 選手マスター (選手番号, 性別, 氏名, 主所属) VALUES (7, 1, '山田　太郎', 4);"
            "INSERT INTO エントリー (種目, 距離, 選手番号, 性別, エントリータイム) VALUES ('自由形        ', "
            "'  50m', 7, 1, '99:99.99 ');"));
        meet_.exec(QString::fromUtf8(c.seat));
        Form50& form = openOn7();
        boxes_.clear();
        boxes_.onShown([&](const ui::MsgRequest& box) {
            if (box.text == deleteIt)
                meet_.exec(QString::fromUtf8(c.seatAsked));
        });
        boxes_.push(ui::MsgAnswer::Yes);
        QTest::keyClick(form.ImText1, Qt::Key_F8);
        boxes_.onShown({});
        EXPECT_EQ(shownTexts(boxes_), c.shown);
        EXPECT_EQ(stored(7), c.deleted ? QString() : u("山田　太郎|自由形50m"));
        EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
        ui::forms::unloadAll();
    }
}

// Drops the list open with a click and clicks the item that carries `number`.
void pickFromDroppedList(QComboBox* list, int number)
{
    QTest::mouseClick(list, Qt::LeftButton);
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    const QModelIndex item = view->model()->index(list->findData(number), 0);
    const QPoint at = view->visualRect(item).center();
    QTest::mouseMove(view->viewport(), at);
    QTest::qWait(QApplication::doubleClickInterval() + 50); // past the opening click's own release
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    ASSERT_FALSE(view->isVisible());
}

// The pick is stored with F5 or F10 pressed while the list keeps the focus.
TEST_F(RegisterSecondParty, AnOrganisationPickedFromTheListIsStoredWithoutLeavingIt)
{
    meet_.exec(QString::fromUtf8(
        "INSERT INTO 団体 (団体番号, 団体名, カナ) VALUES (3, '北ＳＣ', 'ｷﾀ'), (5, '港ＳＳ', 'ﾐﾅﾄ')"));
    for (const int key : {Qt::Key_F5, Qt::Key_F10}) {
        SCOPED_TRACE(key == Qt::Key_F5 ? "F5" : "F10");
        meet_.exec(QStringLiteral("UPDATE 選手マスター SET 団体番号 = 0 WHERE 選手番号 = 7"));
        Form50& form = openOn7();
        pickFromDroppedList(form.Combo4, 5);
        EXPECT_EQ(form.Text14->text().trimmed(), QStringLiteral("5"));
        ASSERT_TRUE(form.Combo4->hasFocus());
        boxes_.clear();
        boxes_.push(ui::MsgAnswer::Yes);
        QTest::keyClick(form.Combo4, static_cast<Qt::Key>(key));
        EXPECT_EQ(shownTexts(boxes_),
                  key == Qt::Key_F10 ? QStringList{u("登録されていません、登録しますか？")} : QStringList{});
        EXPECT_EQ(value("SELECT 団体番号 FROM 選手マスター WHERE 選手番号 = 7"), QStringLiteral("5"));
        ui::forms::unloadAll();
    }
}

} // namespace
