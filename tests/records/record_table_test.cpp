/*
 * Checks how stored record times and standard times are listed, compared with an entry, saved and
 * deleted, against a small meet database. The fixture builds that database afresh for each test,
 * opens both tables on the shared swgene::gDB and answers message boxes by script, so answers are
 * pushed before the call that asks. Entries carry zero-based choices for sex, stroke and distance,
 * while the rows hold codes and padded text; the tests read rows back with plain SQL to see what
 * was really written.
 */
#include "records/record_table.h"

#include "common/swgene.h"
#include "gui_app.h"
#include "meet_fixture.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/ui/message_box.h"
#include "test_text.h"

#include <gtest/gtest.h>

using namespace records;

namespace {

// Butterfly is inserted before two freestyle rows and 1500m before 300m, so a list in insert order
// cannot pass the ordering test. The optional fields are filled in the first row, NULL in two rows
// and empty text in three. Distances are padded to five characters and times to eight.
const char* kRows =
    "INSERT INTO 新記録 VALUES (0, 1, 1, '自由形', '  25m', '   12.34', '2001/01/01', '甲', 'Ａ', '辰巳');"
    "INSERT INTO 新記録 VALUES (0, 1, 1, 'バタフライ', ' 100m', ' 1:00.00', NULL, NULL, NULL, NULL);"
    "INSERT INTO 新記録 VALUES (0, 1, 1, '自由形', '1500m', '15:00.00', '', '', '', '');"
    "INSERT INTO 新記録 VALUES (0, 1, 1, '自由形', ' 300m', ' 3:00.00', '', '', '', '');"
    "INSERT INTO 新記録 VALUES (0, 2, 1, '自由形', '  50m', '   22.00', '', '', '', '');"
    "INSERT INTO 新記録 VALUES (100, 1, 2, '背泳ぎ', ' 200m', ' 2:10.00', NULL, NULL, NULL, NULL);";

class RecordStore : public testing::Test {
protected:
    // opened_ takes its path from meet_, so meet_ must stay declared first: members are
    // initialised in declaration order.
    RecordStore() : meet_(QString::fromUtf8(kRows)), opened_(meet_.path())
    {
        guiApp();
        records_.open(*swgene::gDB);
        standards_.open(*swgene::gDB);
    }
    QString value(const char* sql) const { return meet_.value(u(sql)).toString(); }
    // The choices are zero-based: entry(1, 2, 1, ...) addresses the row with 性別 2, 平泳ぎ and 50m,
    // and distance 6 is 1500m. Tests of standard times replace the preset category with 100.
    static RecordEntry entry(int sex, int stroke, int distance, const char* time)
    {
        RecordEntry e;
        e.category = 0;
        e.nameNo = 1;
        e.sex = sex;
        e.stroke = stroke;
        e.distance = distance;
        e.time = u(time);
        return e;
    }

    testsupport::MeetDatabase meet_;
    testsupport::OpenedMeet opened_;
    RecordTable records_{Tab::Records};
    RecordTable standards_{Tab::Standards};
    ui::ScriptedMessageBoxes boxes_;
};

} // namespace

TEST_F(RecordStore, ListsRunByStrokeCodeThenDistance)
{
    std::vector<QString> lines;
    for (const RecordRow& row : records_.rows(*swgene::gDB, 0, 1, 1))
        lines.push_back(row.stroke + row.distance);
    EXPECT_EQ(lines, (std::vector<QString>{u("自由形  25m"), u("自由形 300m"), u("自由形1500m"), u("バタフライ 100m")}));
    // The standard time is stored under name number 1 but is found when 0 is passed, so this table
    // does not match on the number given.
    ASSERT_EQ(standards_.rows(*swgene::gDB, 100, 0, 2).size(), 1u);
    EXPECT_TRUE(standards_.rows(*swgene::gDB, 100, 0, 1).empty());
}

TEST_F(RecordStore, UnregisteredEntryStates)
{
    struct Case {
        const char* what;
        RecordEntry entry;
        // 0 leaves nothing to register, 1 means no row exists for the entry yet, 2 means a stored
        // row would change. A blank time gives 0 even where a row exists.
        int state;
    };
    RecordEntry loaded = entry(0, 0, 0, "   12.34");
    loaded.date = u("2001/01/01");
    loaded.holder = u("甲");
    loaded.affiliation = u("Ａ");
    loaded.venue = u("辰巳");
    // The stored butterfly row has NULL as its holder, so the typed holder does not count as a
    // difference.
    RecordEntry nullsEqual = entry(0, 3, 2, " 1:00.00");
    nullsEqual.holder = u("誰か");
    RecordEntry venuePadded = loaded;
    venuePadded.venue = u("辰巳 ");
    RecordEntry venueEdited = loaded;
    venueEdited.venue = u("辰巳国際");
    const Case cases[] = {
        {"cleared", entry(0, 0, 0, ""), 0},
        {"loaded first row", loaded, 0},
        {"first row edited", entry(0, 0, 0, "   11.00"), 2},
        {"no row", entry(1, 0, 0, "   30.00"), 1},
        {"null fields count equal", nullsEqual, 0},
        {"padding blanks are no change", venuePadded, 0},
        {"venue edited", venueEdited, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(records_.changeState(c.entry), c.state) << c.what;

    RecordEntry standard = entry(1, 1, 3, " 2:10.00");
    standard.category = 100;
    EXPECT_EQ(standards_.changeState(standard), 0);
    standard.time = u(" 2:11.00");
    EXPECT_EQ(standards_.changeState(standard), 2);
    EXPECT_EQ(standards_.changeState([] { RecordEntry e = entry(0, 0, 0, ""); e.category = 100; return e; }()), 0);
}

TEST_F(RecordStore, RegisterAddsOrAsksBeforeOverwriting)
{
    RecordEntry added = entry(1, 2, 1, "   30.00");
    added.holder = u(" 乙 ");
    ASSERT_TRUE(records_.save(added, u("新記録設定")));
    EXPECT_TRUE(boxes_.shown().empty());
    EXPECT_EQ(value("SELECT 記録 || '|' || 記録保持者 FROM 新記録 WHERE 性別 = 2 AND 種目 = '平泳ぎ' AND 距離 = '  50m'"),
              u("   30.00|乙"));

    // Accepting replaces the whole row, not just the time: this entry has no venue, so 辰巳 turns
    // into empty text. A NULL there would make the joined query result NULL too.
    RecordEntry changed = entry(0, 0, 0, "   12.00");
    boxes_.push(ui::MsgAnswer::Cancel);
    EXPECT_FALSE(records_.save(changed, u("新記録設定")));
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].text, u("同条件の新記録が既に登録されています。更新しますか?"));
    EXPECT_EQ(value("SELECT 記録 || 会場 FROM 新記録 WHERE 記録区分番号 = 0 AND 記録名称番号 = 1 AND 距離 = '  25m'"),
              u("   12.34辰巳"));
    // A declined save must close its transaction, or later work on the shared connection would run
    // inside it.
    EXPECT_EQ(swgene::gDB->transactionLevel(), 0);

    boxes_.push(ui::MsgAnswer::Ok);
    ASSERT_TRUE(records_.save(changed, u("新記録設定")));
    EXPECT_EQ(value("SELECT 記録 || '|' || 会場 FROM 新記録 WHERE 記録区分番号 = 0 AND 記録名称番号 = 1 AND 距離 = '  25m'"),
              u("   12.00|"));

    // A standard time writes its time alone, under name number 1, with its own question.
    RecordEntry standard = entry(1, 1, 3, " 2:05.00");
    standard.category = 100;
    standard.nameNo = 0;
    standard.holder = u("書かれない");
    // Clearing drops the earlier questions, so shown()[0] below is the one asked for the standard
    // time.
    boxes_.clear();
    ASSERT_TRUE(standards_.save(standard, u("新記録設定")));
    EXPECT_EQ(boxes_.shown()[0].text, u("同条件の標準記録が既に登録されています。\r\n更新しますか?"));
    EXPECT_EQ(value("SELECT 記録 || '|' || ifnull(記録保持者, 'null') FROM 新記録 WHERE 記録区分番号 = 100"),
              u(" 2:05.00|null"));
}

TEST_F(RecordStore, DeleteOnlyAnExactStoredRowAfterTheQuestion)
{
    RecordEntry stored = entry(0, 3, 2, " 1:00.00");
    struct Case {
        const char* what;
        RecordEntry entry;
        bool lineSelected;
        ui::MsgAnswer answer;
        bool deleted;
        const char* lastMessage;
    };
    // Deleting needs a chosen line and an entry equal to a stored row. The cleared entry shows
    // that having nothing to register is not enough, since no row stands behind it. The cases
    // share one database, so the one that really deletes has to run last.
    RecordEntry edited = stored;
    edited.time = u(" 1:01.00");
    const Case cases[] = {
        {"no line chosen", stored, false, ui::MsgAnswer::Ok, false, "削除する対象が選択されていません。"},
        {"entry edited", edited, true, ui::MsgAnswer::Ok, false, "削除する対象が選択されていません。"},
        {"cancelled", stored, true, ui::MsgAnswer::Cancel, false, "'男子 バタフライ  100m' を削除してよろしいですか？"},
        {"cleared entry holds no row", entry(1, 0, 0, ""), true, ui::MsgAnswer::Ok, false,
         "削除する対象が選択されていません。"},
        {"deleted", stored, true, ui::MsgAnswer::Ok, true, "'男子 バタフライ  100m' を削除してよろしいですか？"},
    };
    for (const Case& c : cases) {
        boxes_.clear();
        boxes_.push(c.answer);
        EXPECT_EQ(records_.remove(c.entry, c.lineSelected, u("新記録設定")), c.deleted) << c.what;
        ASSERT_FALSE(boxes_.shown().empty()) << c.what;
        EXPECT_EQ(boxes_.shown().back().text, u(c.lastMessage)) << c.what;
        EXPECT_EQ(value("SELECT count(*) FROM 新記録 WHERE 種目 = 'バタフライ'"), c.deleted ? u("0") : u("1")) << c.what;
        EXPECT_EQ(swgene::gDB->transactionLevel(), 0) << c.what;
    }
}

TEST_F(RecordStore, RowChangedByAnotherTerminalAsksToOverwrite)
{
    const char* stored = "SELECT 記録 FROM 新記録 WHERE 距離 = '1500m'";
    // With No the other terminal's 14:59.00 stays; with Yes its 14:58.00 gives way to 15:10.00.
    // The two times differ so that the second pass also makes a real change to the row.
    for (const ui::MsgAnswer answer : {ui::MsgAnswer::No, ui::MsgAnswer::Yes}) {
        // The screen has been in use (its cursor holds every row) when another terminal saves.
        for (int i = 0; i < 10; ++i)
            records_.changeState(entry(0, 0, 6, "15:00.00"));
        // A workspace of its own plays the other terminal, so the update does not go through the
        // connection the table reads from.
        dao::Workspace other;
        const QString theirs = answer == ui::MsgAnswer::Yes ? u("14:58.00") : u("14:59.00");
        other.openDatabase(meet_.path())->execute(u("UPDATE 新記録 SET 記録 = ? WHERE 距離 = '1500m'"), {theirs});
        boxes_.clear();
        boxes_.push(ui::MsgAnswer::Ok); // update the existing row
        boxes_.push(answer);            // overwrite the other terminal's change?
        EXPECT_EQ(records_.save(entry(0, 0, 6, "15:10.00"), u("新記録設定")), answer == ui::MsgAnswer::Yes);
        ASSERT_EQ(boxes_.shown().size(), 2u);
        EXPECT_EQ(boxes_.shown()[1].text, u("他の端末がデータを変更しました。\rこのデータを上書き保存しますか？"));
        EXPECT_EQ(value(stored), answer == ui::MsgAnswer::Yes ? u("15:10.00") : theirs);
        EXPECT_EQ(swgene::gDB->transactionLevel(), 0);
    }
}
