/*
 * Fills combo boxes from a meet database and checks the items, the class bands and the messages
 * shown on failure. Each test first calls open() with SQL that prepares the data, since the
 * fillers take their connection from the global swgene::gDB and not from an argument. A filler
 * that fails returns nothing; it reports through a message box, which the fixture records.
 */
#include "common/choice_list_readers.h"

#include "common/swgene.h"
#include "meet_fixture.h"
#include "platform/dao/database.h"
#include "platform/ui/message_box.h"

#include "gui_app.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace {

class ChoiceListReadersTest : public ::testing::Test {
protected:
    // The database object is kept in a member because gDB works on its path for the rest of the
    // test.
    void open(const QString& sql)
    {
        meet = std::make_unique<testsupport::MeetDatabase>(sql);
        swgene::gDB = dao::Database::open(meet->path());
    }
    // The global connection is dropped here, before the fixture's members are destroyed and the
    // database object goes with them.
    void TearDown() override { swgene::gDB.reset(); }

    QApplication& app = guiApp();
    std::unique_ptr<testsupport::MeetDatabase> meet;
    QComboBox box;
    ui::ScriptedMessageBoxes boxes;
};

TEST_F(ChoiceListReadersTest, ClassBandsComeFromTheMeetSettings)
{
    // The first setting turns class division on and the second, 3, selects bands by school and
    // year. The row numbered 0 is there to be left out.
    open(QStringLiteral("UPDATE 大会設定 SET クラス分け = 1, 選手エントリーチェック = 3;"
                        "INSERT INTO クラス (番号, クラス名称, 始学校, 始学年, 終学校, 終学年) VALUES "
                        "(2, '中学', '中学', '1', '中学', '3'), (0, '無番', NULL, NULL, NULL, NULL);"));
    // No class has number 5, so this text disappears only if all bands are emptied before the new
    // ones are stored.
    swgene::gClassRange[5] = QStringLiteral("stale");
    SUB_ClassComboJokenSet(&box);
    ASSERT_EQ(box.count(), 1);
    EXPECT_EQ(box.itemText(0), QStringLiteral("中学"));
    EXPECT_EQ(box.itemData(0).toInt(), 2);
    // School code 2 and year 1 for the start, then school code 2 and year 3 for the end.
    EXPECT_EQ(swgene::gClassRange[2], QStringLiteral("2123"));
    EXPECT_EQ(swgene::gClassRange[5], QString());
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(ChoiceListReadersTest, AClassWithoutNameIsReportedUnderTheFillersTitle)
{
    // The nameless class stands between two good ones: A is added, the missing name stops the
    // filler, and C is never reached.
    open(QStringLiteral("UPDATE 大会設定 SET クラス分け = 1;"
                        "INSERT INTO クラス (番号, クラス名称) VALUES (1, 'A'), (2, NULL), (3, 'C');"));
    SUB_ClassComboJokenSet(&box);
    EXPECT_EQ(box.count(), 1) << "the items added before the error stay";
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("クラスコンボ作成"));
}

TEST_F(ChoiceListReadersTest, AnUnreadableTableLeavesTheBoxEmptyAndIsReported)
{
    // Class division is turned on because without it SUB_ClassComboSet leaves an empty box even
    // when nothing is wrong.
    open(QStringLiteral("UPDATE 大会設定 SET クラス分け = 1; DROP TABLE クラス; DROP TABLE SWPNT;"));
    const struct {
        void (*fill)(QComboBox*);
        const char* title;
    } cases[] = {
        {SUB_ClassComboJokenSet, "クラスコンボ作成"},
        {SUB_ClassComboSet, "クラスコンボ作成"},
        {SUB_ClassComboAllSet, "クラスコンボ作成"},
        {SUB_SougouClassComboSet, "クラスコンボ作成"},
        {ポイント体系コンボ作成, "ポイント体系コンボ作成"},
    };
    for (const auto& c : cases) {
        // Messages of the previous case are dropped, so that exactly one has to come from this
        // filler.
        boxes.clear();
        // Without an item already present, an empty box would not show that the filler clears it
        // before failing.
        box.addItem(QStringLiteral("earlier"));
        c.fill(&box);
        EXPECT_EQ(box.count(), 0) << c.title;
        ASSERT_EQ(boxes.shown().size(), 1u) << c.title;
        EXPECT_EQ(boxes.shown()[0].title, QString::fromUtf8(c.title));
    }
}

TEST_F(ChoiceListReadersTest, OrganisationsAndPointSystemsAreRead)
{
    open(QStringLiteral("INSERT INTO 団体 (団体番号, 団体名) VALUES (2, '大阪'), (0, '無効');"
                        "INSERT INTO SWPNT (FLDA, FLDV) VALUES (3, '三位まで');"));
    団体コンボ作成(&box);
    // The entry for no organisation comes first and 大阪 second; the row numbered 0 is not listed.
    ASSERT_EQ(box.count(), 2);
    EXPECT_EQ(box.itemText(1), QStringLiteral("大阪  "));
    ポイント体系コンボ作成(&box);
    // The same box held two items before, so a count of 99 shows that this filler clears it.
    ASSERT_EQ(box.count(), 99);
    // Position 2 holds number 3. Only the start is compared, because blanks pad the name.
    EXPECT_TRUE(box.itemText(2).startsWith(QStringLiteral("03  三位まで")));
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(ChoiceListReadersTest, ClassBoxesFollowTheMeetsClassDivision)
{
    // The class division setting is left alone here, and the fillers treat the meet as having none
    // although two classes exist.
    open(QStringLiteral("INSERT INTO クラス (番号, クラス名称) VALUES (1, '小学'), (12, '一般');"));
    SUB_ClassComboSet(&box);
    EXPECT_EQ(box.count(), 0);
    EXPECT_FALSE(box.isEnabled());
    QComboBox all;
    SUB_ClassComboAllSet(&all);
    EXPECT_EQ(all.count(), 0);
    EXPECT_TRUE(all.isEnabled());

    // The setting is changed while gDB stays open, and the next fill follows it. A filler that
    // kept the earlier value would fail here.
    meet->exec(QStringLiteral("UPDATE 大会設定 SET クラス分け = 1"));
    SUB_ClassComboSet(&box);
    EXPECT_EQ(box.count(), 2);
    EXPECT_TRUE(box.isEnabled());
    SUB_SougouClassComboSet(&box);
    // The overall entry precedes the two classes. In the other box below, the entry for all
    // classes makes up the third item in the same way.
    ASSERT_EQ(box.count(), 3);
    EXPECT_EQ(box.itemText(2), QStringLiteral("12  一般"));
    SUB_ClassComboAllSet(&all);
    EXPECT_EQ(all.count(), 3);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(ChoiceListReadersTest, MemberBodiesAlwaysGiveFiftyFourItems)
{
    // No rows are added or changed: the number of items is fixed and does not depend on the data.
    open(QString());
    SUB_KameiComboSet(&box);
    EXPECT_EQ(box.count(), 54);
    EXPECT_EQ(box.itemText(0), QStringLiteral("(なし)"));
}

} // namespace
