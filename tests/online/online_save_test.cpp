/*
 * Checks the saving of lanes against the database: what a loaded lane becomes when it is written
 * back, and what happens when another terminal has changed a row meanwhile. The round-trip test
 * writes a row by SQL, loads it, saves it unchanged and compares the columns. The conflict tests
 * start from two saved goals, change lane 1 behind the heat's back and answer the overwrite
 * question through scripted message boxes.
 */
#include "online/online_save.h"

#include "online_fixture.h"
#include "platform/ui/message_box.h"

#include <gtest/gtest.h>

using namespace online;
using namespace onlinetest;

namespace {

// Split cell k of the lap fields: a time that always counts and never ends in 0.
QString cellTime(int k)
{
    // Cell 8 is " 8:00.59 " and cell 9 is " 9:00.51 ". The last digit runs from 1 to 9, so the #
    // that replaces a final 0 in a stored goal never appears, and a misplaced cell shows by its
    // minutes.
    return QStringLiteral("%1:00.5%2 ").arg(k, 2).arg(k % 9 + 1);
}

QString lapFields(int cells)
{
    QString all;
    for (int k = 1; k <= cells; ++k)
        all += cellTime(k);
    // 540 characters fill the three lap columns of 180 each, so up to 60 cells fit.
    return all.leftJustified(540, QLatin1Char(' '));
}

QString sqlText(const QString& text)
{
    // Quotes within the text are not doubled, so it suits only texts without them, such as the
    // times here.
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// In SQL, joining NULL to a text gives NULL. The disqualified swimmer may be NULL after a save and
// so needs a substitute; a NULL in another of these columns would make the whole comparison fail.
const QString kStoredColumns = QStringLiteral(
    "ゴール || '|' || 事由入力ステータス || '|' || ifnull(失格泳者, '-') || '|' || 中間記録 || '|' || ラップ1 || ラップ2 || ラップ3");

} // namespace

TEST(OnlineSave, LoadAndSaveRoundTrips)
{
    struct Case {
        const char* name;
        int stroke, lapCount, touchPad, status, leg;
        const char* goal; // null: no goal stored
        int cells;        // split cells stored
        // For an individual event the index equals the stored status. A relay has one entry for
        // each disqualified leg, so leg 1 gives 2 and leg 4 gives 5, and retired and open swim
        // move up to 6 and 7.
        short reason;     // reason index after loading
        const char* caption;
        const char* goalAfter;
        // The halfway time comes from one of the cells. Over 1500 m it is the one at 800 m: cell
        // 16 with 50 m laps, 8 with 100 m and 32 with 25 m. In the relays it is cell 2, the end of
        // the first 100 m.
        const char* chukanAfter;
    } const cases[] = {
        {"finished", 1, 2, 1, 0, 0, " 1:02.5# ", 2, 0, "Goal", " 1:02.5# ", "         "},
        {"no goal", 1, 2, 1, 0, 0, nullptr, 0, 0, "", "         ", "         "},
        {"goal 99:99.99 takes the last cell", 1, 2, 1, 0, 0, "99:99.99 ", 2, 0, "Goal", " 2:00.53 ", "         "},
        {"withdrawn", 1, 2, 1, 1, 0, "99:99.99 ", 0, 1, "", "99:99.99 ", "         "},
        {"disqualified", 1, 2, 1, 2, 0, "99:99.99 ", 2, 2, "", "99:99.99 ", "         "},
        {"retired", 1, 2, 1, 3, 0, "99:99.99 ", 1, 3, "", "99:99.99 ", "         "},
        {"open swim", 1, 2, 1, 4, 0, " 1:02.5# ", 2, 4, "Goal", " 1:02.5# ", "         "},
        {"relay finished", 6, 8, 1, 0, 0, " 8:00.59 ", 8, 0, "Goal", " 8:00.59 ", " 2:00.53 "},
        {"relay withdrawn", 6, 8, 1, 1, 0, "99:99.99 ", 0, 1, "", "99:99.99 ", "         "},
        {"relay leg 1 disqualified", 6, 8, 1, 2, 1, "99:99.99 ", 8, 2, "", "99:99.99 ", " 2:00.53 "},
        {"relay leg 4 disqualified", 6, 8, 1, 2, 4, "99:99.99 ", 8, 5, "", "99:99.99 ", " 2:00.53 "},
        {"relay retired", 6, 8, 1, 3, 0, "99:99.99 ", 3, 6, "", "99:99.99 ", " 2:00.53 "},
        {"relay open swim is not finished at load", 6, 8, 1, 4, 0, " 8:00.59 ", 8, 7, "", " 8:00.59 ", " 2:00.53 "},
        {"1500 m, 50 m pads", 1, 30, 1, 0, 0, "30:00.54 ", 30, 0, "Goal", "30:00.54 ", "16:00.58 "},
        {"1500 m, 100 m pads", 1, 15, 2, 0, 0, "15:00.57 ", 15, 0, "Goal", "15:00.57 ", " 8:00.59 "},
        {"1500 m, 25 m pads", 1, 60, 3, 0, 0, "60:00.57 ", 60, 0, "Goal", "60:00.57 ", "32:00.56 "},
        {"1500 m, 50 m pads on both ends", 1, 30, 4, 0, 0, "30:00.54 ", 30, 0, "Goal", "30:00.54 ", "16:00.58 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resultstest::EventSpec spec;
        spec.stroke = c.stroke;
        spec.lapCount = c.lapCount;
        spec.touchPad = c.touchPad;
        // The distance is laps times lap length: 30 x 50, 15 x 100 and 60 x 25 all give 1500 and
        // so code 7. The other cases use code 3.
        spec.distanceCode = c.lapCount * results::lapLengthOf(static_cast<short>(c.touchPad)) == 1500 ? 7 : 3;
        const QString laps = lapFields(c.cells);
        OnlineHeatFixture f(spec);
        f.meet.exec(QStringLiteral("UPDATE 記録マスター SET 事由入力ステータス = %1, 失格泳者 = %2, ゴール = %3, ラップ1 = %4, "
                                   "ラップ2 = %5, ラップ3 = %6 WHERE 水路 = 1")
                        .arg(c.status)
                        .arg(c.leg > 0 ? QString::number(c.leg) : QStringLiteral("NULL"))
                        .arg(c.goal ? sqlText(QString::fromUtf8(c.goal)) : QStringLiteral("NULL"))
                        .arg(sqlText(laps.left(180)), sqlText(laps.mid(180, 180)), sqlText(laps.mid(360))));
        // The fixture loaded the heat before the UPDATE above, so it is loaded again to take in
        // the changed row.
        prepareOnlineHeat(f.heat);
        loadOnlineHeat(f.heat, f.ws.openDatabase(f.meet.path()));
        EXPECT_EQ(f.heat.model().mJiyu[1], c.reason);
        EXPECT_EQ(f.heat.view[1].distance, QString::fromUtf8(c.caption));
        EXPECT_TRUE(SUB_OnlineResultSave(f.heat, 1, f.heat.laneCount(), QStringLiteral("オンライン")).isEmpty());
        // Lap fields keep the cells up to the distance; the goal is the last of them.
        QString cellsAfter;
        const QString goal = f.heat.model().mGoal[1];
        // Lanes that finish, including open swims, have the goal in their last cell. With 30 laps,
        // 29 cells (261 characters) stay as they were and the goal fills the next nine, or blanks
        // do if there is no time. The other reasons keep the cells they had.
        if (c.reason == 0 || c.reason == (c.stroke > 5 ? 7 : 4))
            cellsAfter = laps.left((c.lapCount - 1) * 9) + (results::holdsTime(goal) ? goal : QString(9, QLatin1Char(' ')))
                         + laps.mid(c.lapCount * 9);
        else
            cellsAfter = laps.left(c.lapCount * 9).replace(QStringLiteral("99:99.99 "), QString(9, QLatin1Char(' ')))
                         + laps.mid(c.lapCount * 9);
        const QString leg = c.leg > 0 ? QString::number(c.leg) : QStringLiteral("-");
        EXPECT_EQ(f.stored(1, kStoredColumns), QStringLiteral("%1|%2|%3|%4|%5")
                                                   .arg(QString::fromUtf8(c.goalAfter))
                                                   .arg(c.status)
                                                   .arg(leg, QString::fromUtf8(c.chukanAfter), cellsAfter));
    }
}

class OnlineSaveConflict : public testing::Test {
protected:
    OnlineSaveConflict() : f_({})
    {
        // Taking the goals saves both lanes, so the heat knows what it last wrote. The UPDATE then
        // makes lane 1's row differ from that, which is what a save detects as another terminal's
        // change.
        f_.take({frame('1', '1', "1:01.00", 'G'), frame('2', '2', "1:02.00", 'G')});
        // Another terminal changes lane 1 after the screen wrote it; the screen changes both.
        f_.meet.exec(QStringLiteral("UPDATE 記録マスター SET ゴール = ' 2:00.0# ' WHERE 水路 = 1"));
        f_.heat.model().mGoal[1] = QStringLiteral(" 1:04.00 ");
        f_.heat.model().mGoal[2] = QStringLiteral(" 1:03.00 ");
    }
    OnlineHeatFixture f_;
    ui::ScriptedMessageBoxes boxes_;
};

TEST_F(OnlineSaveConflict, YesOverwritesAndSavesEveryLane)
{
    boxes_.push(ui::MsgAnswer::Yes);
    // Only lane 1 is in conflict, and the question quotes the screen's time, not the stored one.
    // After Yes both lanes are written and the list of unsaved lanes is empty.
    EXPECT_TRUE(SUB_OnlineResultSave(f_.heat, 1, 8, QStringLiteral("オンライン")).isEmpty());
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, QStringLiteral("他の端末がデータを変更しました。（水路 1：1:04.00）\rこのデータを上書き保存しますか？"));
    EXPECT_EQ(f_.stored(1, QStringLiteral("ゴール")), QStringLiteral(" 1:04.0# "));
    EXPECT_EQ(f_.stored(2, QStringLiteral("ゴール")), QStringLiteral(" 1:03.0# "));
}

TEST_F(OnlineSaveConflict, NoNamesTheLanesLeftUnsavedAndClosingAsksFirst)
{
    boxes_.push(ui::MsgAnswer::No);
    // Lane 1's 1:04.00 gave way to what the other terminal stored; lane 2's 1:03.00 was not written.
    EXPECT_EQ(SUB_OnlineResultSave(f_.heat, 1, 8, QStringLiteral("オンライン")), (QList<int>{1, 2}));
    ASSERT_EQ(boxes_.shown().size(), 2u);
    EXPECT_EQ(boxes_.shown()[1].text, QStringLiteral("保存されていない水路があります。（水路 1、2）"));
    EXPECT_EQ(f_.stored(1, QStringLiteral("ゴール")), QStringLiteral(" 2:00.0# "));
    EXPECT_EQ(f_.heat.model().mGoal[1], QStringLiteral(" 2:00.00 ")) << "lane 1 shows what is stored";
    EXPECT_EQ(f_.stored(2, QStringLiteral("ゴール")), QStringLiteral(" 1:02.0# "));
    // The abandoned save must not leave a transaction open on the heat's connection.
    EXPECT_EQ(f_.heat.session.db->transactionLevel(), 0);

    // Closing writes lane 2 and leaves the other terminal's lane 1.
    boxes_.clear();
    // No question comes this time: lane 1 took over the stored 2:00.00 after the No and so agrees
    // with its row, while lane 2 still has 1:03.00 waiting in the model.
    EXPECT_TRUE(saveBeforeClosing(f_.heat, QStringLiteral("オンライン")));
    EXPECT_TRUE(boxes_.shown().empty());
    EXPECT_EQ(f_.stored(1, QStringLiteral("ゴール")), QStringLiteral(" 2:00.0# "));
    EXPECT_EQ(f_.stored(2, QStringLiteral("ゴール")), QStringLiteral(" 1:03.0# "));
}

TEST_F(OnlineSaveConflict, ClosingWithUnsavedLanesStaysOpenUnlessTheOperatorAgrees)
{
    int change = 0;
    for (ui::MsgAnswer close : {ui::MsgAnswer::No, ui::MsgAnswer::Yes}) {
        // Each round stores a new time, 2:00.01 and then 2:00.02. After the first No the heat has
        // taken over the stored value, so the same time again would be no conflict.
        f_.meet.exec(QStringLiteral("UPDATE 記録マスター SET ゴール = ' 2:00.0%1 ' WHERE 水路 = 1").arg(++change));
        f_.heat.model().mGoal[1] = QStringLiteral(" 1:04.00 ");
        boxes_.clear();
        boxes_.push(ui::MsgAnswer::No); // keep the other terminal's row
        boxes_.push(ui::MsgAnswer::Ok);
        // The third answer is for the question about closing, and it alone decides the result: No
        // keeps the screen open, Yes lets it close with lanes 1 and 2 unsaved.
        boxes_.push(close);
        EXPECT_EQ(saveBeforeClosing(f_.heat, QStringLiteral("オンライン")), close == ui::MsgAnswer::Yes);
        ASSERT_EQ(boxes_.shown().size(), 3u);
        EXPECT_EQ(boxes_.shown()[2].text, QStringLiteral("水路 1、2 を保存せずに終了しますか？"));
    }
}
