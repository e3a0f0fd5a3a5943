/*
 * Checks Ｓｙｓｄ取得, which loads the settings of the open meet into the shared array gSysd. A test
 * builds a meet database altered by its own SQL, opens it, runs the load and compares elements of
 * gSysd by index, in several tests together with the message boxes caught meanwhile. The meet has
 * to be open before the load, and marker values have to be in the array before it as well. The
 * mode argument decides whether the point options from SWPSYS are loaded again.
 */
#include "common/settings_cache.h"
#include "test_text.h"
#include "common/swgene.h"
#include "meet_fixture.h"
#include "platform/dao/database.h"
#include "platform/ui/message_box.h"

#include <gtest/gtest.h>

namespace {

using swgene::gSysd;

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

TEST(SysdLoad, FreshTemplateFillsEveryElement)
{
    testsupport::MeetDatabase meet(u("UPDATE 大会設定 SET 大会名1 = '春季大会';"));
    testsupport::OpenedMeet opened(meet.path());
    // A marker in an element that the load does not fill. Finding it again at the end shows that
    // the array is not cleared as a whole.
    gSysd[50] = u("kept");
    ui::ScriptedMessageBoxes boxes;
    Ｓｙｓｄ取得(1);

    EXPECT_TRUE(boxes.shown().empty());
    ASSERT_EQ(gSysd[1].typeId(), QMetaType::Bool);
    EXPECT_FALSE(gSysd[1].toBool());
    const std::pair<int, int> numbers[] = {{2, 1}, {3, 1}, {4, 8}, {5, 8}, {6, 8}, {7, 1}, {8, 1},
                                           {9, 1}, {10, 1}, {11, 1}, {12, 1}, {13, 0}, {14, 0},
                                           {15, 1}, {16, 1}, {17, 2}, {30, 3}, {43, 1}, {44, 1},
                                           {45, 1}, {46, 1}, {47, 1}};
    for (const auto& [index, value] : numbers)
        EXPECT_EQ(gSysd[size_t(index)], QVariant(value)) << index;
    // The padded texts have a fixed width counted in bytes, not characters: 春季大会 takes 8 bytes as
    // double-byte text, so 42 blanks bring it to 50.
    const std::pair<int, QString> texts[] = {
        {20, u("春季大会") + blanks(42)}, {21, blanks(50)}, {22, blanks(50)}, {23, blanks(200)},
        {24, blanks(10)}, {25, blanks(10)}, {34, u("1234567890")}, {35, u("1111111111")}, {42, u("11")}};
    for (const auto& [index, value] : texts)
        EXPECT_EQ(gSysd[size_t(index)].toString(), value) << index;
    EXPECT_EQ(gSysd[50].toString(), u("kept"));
}

TEST(SysdLoad, StoredValuesAndDefaults)
{
    struct Case {
        const char* sql;
        int element;
        QVariant expected;
    };
    // A record line of -3 gives 3, 4 gives 4 + 10 = 14, and null gives 0. In element 35 a lane
    // reads 2 when its seeding flag is 0 or null, so changing rows 3 and 5 gives 1121211111.
    // Deleted rows give the same texts as a fresh template.
    const Case cases[] = {
        {"UPDATE 大会設定 SET 新記録上段 = -3, 新記録下段 = 4;", 13, 3},
        {"UPDATE 大会設定 SET 新記録上段 = -3, 新記録下段 = 4;", 14, 14},
        {"UPDATE 大会設定 SET 新記録上段 = NULL;", 13, 0},
        {"UPDATE 大会設定 SET 使用水路予選 = NULL, 印刷用競技番号 = NULL;", 4, 8},
        {"UPDATE 大会設定 SET 使用水路予選 = NULL, 印刷用競技番号 = NULL;", 17, 2},
        {"UPDATE 大会設定 SET クラス分け = -1;", 1, true},
        {"UPDATE 大会設定 SET クラス分け = NULL;", 1, QVariant()},
        {"UPDATE レーンボックス SET レーンボックス = 0 WHERE 番号 = 10;"
         "UPDATE レーンボックス SET 班組使用水路 = 0 WHERE 番号 = 3;"
         "UPDATE レーンボックス SET レーンボックス = 7 WHERE 番号 = 1;",
         34, u("7234567890")},
        {"UPDATE レーンボックス SET 班組使用水路 = 0 WHERE 番号 = 3;"
         "UPDATE レーンボックス SET 班組使用水路 = NULL WHERE 番号 = 5;",
         35, u("1121211111")},
        {"DELETE FROM レーンボックス;", 34, u("1234567890")},
        {"DELETE FROM レーンボックス;", 35, u("1111111111")},
        {"UPDATE SWPSYS SET FLDB = 4, FLDD = 3;", 42, u("43")},
        {"UPDATE SWPSYS SET FLDE = NULL;", 46, 1},
        {"DELETE FROM SWPSYS;", 42, u("11")},
    };
    for (const Case& c : cases) {
        testsupport::MeetDatabase meet(u(c.sql));
        testsupport::OpenedMeet opened(meet.path());
        Ｓｙｓｄ取得(1);
        const QVariant& got = gSysd[size_t(c.element)];
        // Texts are compared as strings. The other cases compare the QVariant itself, so the null
        // expected for クラス分け must come back as a null and not as false.
        if (c.expected.typeId() == QMetaType::QString)
            EXPECT_EQ(got.toString(), c.expected.toString()) << c.sql;
        else
            EXPECT_EQ(got, c.expected) << c.sql;
    }
}

TEST(SysdLoad, ModeZeroLeavesThePointOptions)
{
    testsupport::MeetDatabase meet(u("UPDATE SWPSYS SET FLDB = 4, FLDD = 3;"));
    testsupport::OpenedMeet opened(meet.path());
    Ｓｙｓｄ取得(1);
    // The table changes after the first load. Mode 0 must keep 43 and 4 from that load, where
    // reading the points again would give 22 and 2.
    meet.exec(u("UPDATE SWPSYS SET FLDB = 2, FLDD = 2;"));
    Ｓｙｓｄ取得(0);
    EXPECT_EQ(gSysd[42].toString(), u("43"));
    EXPECT_EQ(gSysd[43], QVariant(4));
}

TEST(SysdLoad, OlderMeetWithoutPointOptionsKeepsTheRestLoaded)
{
    testsupport::MeetDatabase meet(u("DROP TABLE SWPSYS;"));
    testsupport::OpenedMeet opened(meet.path());
    // With SWPSYS gone this 9 must survive: the load warns and sets gVerErrFlg, yet still fills
    // the lane text in element 34.
    gSysd[43] = 9;
    ui::ScriptedMessageBoxes boxes;
    Ｓｙｓｄ取得(1);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, u("このデータは作成したバージョンが異なる為、ポイント処理が行えません。(3078)"));
    EXPECT_EQ(boxes.shown()[0].icon, ui::MsgIcon::Exclamation);
    EXPECT_EQ(boxes.shown()[0].title, u("Ｓｙｓｄ取得"));
    EXPECT_TRUE(swgene::gVerErrFlg);
    EXPECT_EQ(gSysd[34].toString(), u("1234567890"));
    EXPECT_EQ(gSysd[43], QVariant(9));
}

TEST(SysdLoad, SettingsTableWithoutRowChangesNothing)
{
    testsupport::MeetDatabase meet(u("DELETE FROM 大会設定;"));
    testsupport::OpenedMeet opened(meet.path());
    ui::ScriptedMessageBoxes boxes;
    Ｓｙｓｄ取得(0);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].icon, ui::MsgIcon::Critical);
    EXPECT_EQ(boxes.shown()[0].title, u("Ｓｙｓｄ取得"));
    // The load does not clear unused elements itself, so this loop also needs gSysd to be empty
    // before the call.
    for (const QVariant& element : gSysd)
        EXPECT_FALSE(element.isValid());
}

TEST(SysdLoad, LaneBoxesHeldByAnotherTerminalNameTheirData)
{
    testsupport::MeetDatabase meet;
    testsupport::OpenedMeet opened(meet.path());
    // A second connection opens the lane table with DenyRead. The recordset is kept in a named
    // variable so that it is still open while the load runs.
    const auto other = dao::Database::open(meet.path());
    const dao::Recordset held =
        other->openRecordset(u("レーンボックス"), dao::RecordsetType::Table, dao::RecordsetOption::DenyRead);
    ui::ScriptedMessageBoxes boxes;
    Ｓｙｓｄ取得(0);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].text.endsWith(u("(3008)\r(対象：レーンボックスデータ)")))
        << boxes.shown()[0].text.toStdString();
    EXPECT_EQ(boxes.shown()[0].icon, ui::MsgIcon::Exclamation);
    EXPECT_EQ(gSysd[2], QVariant(1)); // step 1 was loaded before the failure
    EXPECT_FALSE(gSysd[34].isValid());
}

} // namespace
