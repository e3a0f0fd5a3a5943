// F10 on result entry while another terminal has removed the heat, emptied every lane of it, or
// holds the meet: what the operator is told, whether the screen leaves, and what the heat's
// rows hold afterwards, read through a second connection.
#include "entry_screen.h"

#include "common/swgene.h"
#include "platform/dao/database.h"

#include <sqlite3.h>

#include <vector>

using namespace resultstest;

namespace {

struct Case {
    const char* name;
    const char* otherTerminal; // its SQL before F10
    bool heldExclusively;      // another terminal holds the meet through the first F10
    std::vector<QString> told; // every message of the first F10, exactly
    bool leaves;               // the first F10 closes the screen
    QString rows;              // the heat's rows afterwards: lane:goal, by lane
    bool emptyAtOpen = false;  // the heat has no row when the screen opens: lane 1 is opened by its number
};

const QString kProgramme =
    QStringLiteral("INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組, クラス番号) "
                   "VALUES (5, 1, '自由形', ' 100m', '予選', 1, 0);");

class Form28OtherTerminal : public EntryScreen, public testing::WithParamInterface<Case> {
protected:
    QString heatRows() const
    {
        return meet_
            ->value(QStringLiteral(
                "SELECT group_concat(水路 || ':' || ifnull(trim(ゴール), ''), ' ') FROM "
                "(SELECT 水路, ゴール FROM 記録マスター WHERE 競技番号 = 5 AND 組 = 1 ORDER BY 水路)"))
            .toString();
    }
};

TEST_P(Form28OtherTerminal, F10)
{
    const Case& c = GetParam();
    const EventSpec spec;
    open(spec, kProgramme + (c.emptyAtOpen ? QString() : heatRowSql(spec, 1, 101) + heatRowSql(spec, 2, 102)));
    form_->show();
    if (c.emptyAtOpen)
        clickLaneNumber(1);
    enterGoal(1, QStringLiteral("1:01.00"));
    if (*c.otherTerminal != '\0')
        meet_->exec(QString::fromUtf8(c.otherTerminal));
    sqlite3* holder = nullptr;
    if (c.heldExclusively) {
        ASSERT_EQ(sqlite3_open(meet_->path().toUtf8().constData(), &holder), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    press(form_->goalBox(2), Qt::Key_F10);
    if (holder != nullptr) {
        sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
    }
    std::vector<QString> told;
    for (const ui::MsgRequest& box : boxes_.shown())
        told.push_back(box.text);
    EXPECT_EQ(told, c.told);
    EXPECT_EQ(form_->isVisible(), !c.leaves);
    EXPECT_EQ(swgene::gDB->transactionLevel(), 0);
    if (!c.leaves) {
        // Once the other terminal lets go, the same F10 stores what was typed and leaves.
        EXPECT_EQ(form_->goalBox(1)->text().trimmed(), QStringLiteral("1:01.00"));
        press(form_->goalBox(2), Qt::Key_F10);
        EXPECT_FALSE(form_->isVisible());
        EXPECT_EQ(boxes_.shown().size(), c.told.size());
    }
    EXPECT_EQ(heatRows(), c.rows);
}

const Case kCases[] = {
    {"RemovedByReseedingIsToldAndTheScreenLeaves",
     "DELETE FROM 記録マスター WHERE 競技番号 = 5 AND 組 = 1; UPDATE プログラム SET 組 = 0 WHERE 競技番号 = "
     "5",
     false,
     {QStringLiteral("競技No.5 1組は他の端末で削除されました。\r入力した記録は保存しません。")},
     true,
     QString()},
    {"EveryLaneEmptiedWhileTheProgrammeKeepsTheHeatLeavesItEmpty",
     "DELETE FROM 記録マスター WHERE 競技番号 = 5 AND 組 = 1",
     false,
     {QStringLiteral("水路1 は他の端末で空にされました。\r入力した記録 1:01.00 は保存しません。")},
     true,
     QString()},
    // The save's first step takes the write lock, and reads what is stored only inside its
    // transaction: refused as any save another terminal's lock keeps out.
    {"HeldExclusivelyIsRefusedWithTheLockWordingAndKeepsTheTyping",
     "",
     true,
     {QStringLiteral("他の端末がデータを扱っているため処理しませんでした。")},
     false,
     QStringLiteral("1:1:01.0# 2:")},
    // A heat that had no row when the screen opened: the removal is told as for one with rows.
    {"AnEmptyHeatRemovedByReseedingIsToldAndTheScreenLeaves",
     "UPDATE プログラム SET 組 = 0 WHERE 競技番号 = 5",
     false,
     {QStringLiteral("競技No.5 1組は他の端末で削除されました。\r入力した記録は保存しません。")},
     true,
     QString(),
     true},
};

INSTANTIATE_TEST_SUITE_P(Cases, Form28OtherTerminal, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
