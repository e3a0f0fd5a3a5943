/*
 * Tests NameLists, which reads, compares and registers the record names, directly and without a
 * screen. The fixture opens it on the database of a temporary meet; each test reads a list, edits
 * the copy in memory and hands it back to a check or to save. Stored rows are read through the
 * meet's own connection. The general names are filed under 0 and a class's names under its class
 * number, which is not its position in the list.
 */
#include "records/name_lists.h"

#include "common/record_names.h"
#include "common/swgene.h"
#include "gui_app.h"
#include "meet_fixture.h"
#include "platform/dao/database.h"
#include "platform/ui/message_box.h"
#include "test_text.h"

#include <gtest/gtest.h>

using namespace records;

namespace {

// Ten general rows as a new meet has them, and two classes numbered 1 and 3.
const char* kMeet =
    "INSERT INTO 新記録名称 VALUES (0, 1, '世界', 'WR', ''), (0, 2, '日本', 'NR', ''), (0, 3, '高校', 'HR', '高校'),"
    " (0, 4, '', '', ''), (0, 5, '', '', ''), (0, 6, '', '', ''), (0, 7, '', '', ''), (0, 8, '', '', ''),"
    " (0, 9, '', '', ''), (0, 10, '', '', '');"
    "INSERT INTO クラス (番号, クラス名称) VALUES (1, '小学生の部'), (3, '一般の部');"
    "INSERT INTO 新記録名称 VALUES (1, 1, '県', 'PR', '学童');";

// names_ is opened on swgene::gDB, so opened_ must be built before it and outlive it; the order of
// the members sees to both.
class NameStore : public testing::Test {
protected:
    NameStore() : meet_(QString::fromUtf8(kMeet)), opened_(meet_.path())
    {
        guiApp();
        names_.open(*swgene::gDB);
    }
    QString value(const char* sql) const { return meet_.value(u(sql)).toString(); }

    testsupport::MeetDatabase meet_;
    testsupport::OpenedMeet opened_;
    NameLists names_;
    ui::ScriptedMessageBoxes boxes_;
};

} // namespace

TEST_F(NameStore, ReadsListsChoicesAndChooserMarks)
{
    const NameList general = names_.readGeneral();
    EXPECT_EQ(general[2], (NameSlot{u("高校"), u("HR"), u("高校")}));
    EXPECT_EQ(general[3], NameSlot{});
    // The number in front is the place in the list, and the empty general rows give no item. Class
    // 3 has no rows at all and gives an empty list.
    EXPECT_EQ(names_.choiceItems(0), (std::vector<QString>{u(" 1 世界"), u(" 2 日本"), u(" 3 高校")}));
    EXPECT_TRUE(names_.choiceItems(3).empty());
    const auto choices = names_.classChoices(*swgene::gDB);
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].number, 1);
    EXPECT_EQ(choices[0].line, u("  小学生の部        ◯"));
    EXPECT_EQ(choices[1].number, 3);
    // The mark ◯ stands for a class that has names and － for one without.
    EXPECT_EQ(choices[1].line, u("  一般の部          －"));
}

TEST_F(NameStore, ChangeChecksCompareTheBoxesWithTheRows)
{
    NameList general = names_.readGeneral();
    EXPECT_FALSE(names_.generalChanged(general));
    general[2].target = u("高校 "); // the general 対象 is compared trimmed
    EXPECT_FALSE(names_.generalChanged(general));
    general[1].name += u(" "); // padding blanks are no change: the boxes show the names without them
    EXPECT_FALSE(names_.generalChanged(general));
    general[1].name = u("日本新");
    EXPECT_TRUE(names_.generalChanged(general));

    NameList perClass = names_.readClass(1);
    EXPECT_EQ(names_.classChanged(1, perClass), 0);
    perClass[1] = {u("市"), u("CR"), {}};
    // A name put in an empty slot gives 1, while a changed kana in a filled slot gives 2 below. No
    // change gives 0.
    EXPECT_EQ(names_.classChanged(1, perClass), 1);
    // Read again, so the name added above does not mix with the next change.
    perClass = names_.readClass(1);
    perClass[0].kana = u("P");
    EXPECT_EQ(names_.classChanged(1, perClass), 2);
    // With 0 in place of a class number there is no class to compare with, so even the edited list
    // counts as unchanged.
    EXPECT_EQ(names_.classChanged(0, perClass), 0);
}

TEST_F(NameStore, RegisterFilesTheClassListUnderItsClassNumber)
{
    NameList general = names_.readGeneral();
    general[3] = {u("大会"), u("GR"), {}};
    NameList perClass;
    perClass[0] = {u("市"), u("CR"), u("中学")};
    ASSERT_TRUE(names_.save(general, 3, perClass, u("新記録設定")));
    EXPECT_TRUE(boxes_.shown().empty());
    // Ten rows are stored though one slot is filled; the nine empty names add nothing to the
    // joined text.
    EXPECT_EQ(value("SELECT count(*) || '|' || group_concat(記録名称, '') FROM 新記録名称 WHERE 記録区分番号 = 3"),
              u("10|市"));
    EXPECT_EQ(value("SELECT 記録名称 || カナ FROM 新記録名称 WHERE 記録区分番号 = 0 AND 記録名称番号 = 4"), u("大会GR"));
    // The loader the result entry uses finds the class's list by the class number.
    ASSERT_EQ(FNC_KirokuMeishoLoad(3), 0);
    // Places 1 to 10 of the array are the general names, so the class's first name is at 11. It is
    // filled with blanks to four columns, and 市 takes two of them; 大会 fills all four.
    EXPECT_EQ(swgene::gKirokuMeisho[11], u("市  "));
    EXPECT_EQ(swgene::gKirokuMeisho[4], u("大会"));
    EXPECT_EQ(names_.classChoices(*swgene::gDB)[1].line, u("  一般の部          ◯"));
}

TEST_F(NameStore, AMissingGeneralRowRollsTheWholeRegistrationBack)
{
    // The list in memory still has ten slots, so saving it meets a row that is no longer there.
    meet_.exec(u("DELETE FROM 新記録名称 WHERE 記録区分番号 = 0 AND 記録名称番号 = 10"));
    NameList general = names_.readGeneral();
    NameList perClass;
    perClass[0] = {u("市"), u("CR"), {}};
    EXPECT_FALSE(names_.save(general, 3, perClass, u("新記録設定")));
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].icon, ui::MsgIcon::Critical);
    // No part of the class list may remain when the general list fails, and the transaction must
    // be closed so that later work does not run inside it.
    EXPECT_EQ(value("SELECT count(*) FROM 新記録名称 WHERE 記録区分番号 = 3"), u("0"));
    EXPECT_EQ(swgene::gDB->transactionLevel(), 0);
}
