/*
 * Checks fillers that build combo box items from rows, callbacks or setting strings handed to
 * them, with no database involved. What an item means is carried either by its position or by its
 * item data, so counts and order matter as much as the texts. Some fillers clear the box and
 * others append to it, and several leave nothing selected; the tests pin down which does what.
 */
#include "common/choice_lists.h"

#include "gui_app.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace {

class ChoiceListsTest : public ::testing::Test {
protected:
    QApplication& app = guiApp();
    QComboBox box;
};

TEST_F(ChoiceListsTest, FixedListsPutEachCodeAtItsPosition)
{
    // One box goes through three lists in turn. The empty first school item would not be found at
    // position 0 if the distances were still there.
    SUB_DistanceComboSet(&box);
    EXPECT_EQ(box.count(), 8);
    // Distance codes are one more than the position, while for schools the position is itself the
    // code: 0 is empty and 2 is 中学.
    EXPECT_EQ(box.itemText(7), QStringLiteral(" 300m")) << "300 m is last: code 8";
    EXPECT_EQ(box.currentIndex(), 0);
    SUB_SchoolComboSet(&box);
    EXPECT_EQ(box.itemText(0), QString());
    EXPECT_EQ(box.itemText(2), QStringLiteral("中学"));
    SUB_RoundComboSet(&box);
    EXPECT_EQ(box.itemText(5), QStringLiteral("スイムオフ"));
}

TEST_F(ChoiceListsTest, OrganisationsWithANumberAreListedInSixBytes)
{
    // Rows numbered 0 or without a number are left out, so two of these four remain behind the
    // leading entry for none.
    const std::vector<OrganisationRow> rows{
        {0, QStringLiteral("なし団体")},
        {QVariant(), QStringLiteral("空番号")},
        {3, QStringLiteral("A東京都水泳")}, // "都" would cross byte 6: a blank
        {7, QStringLiteral("AB")},
    };
    fillOrganisationCombo(&box, rows);
    ASSERT_EQ(box.count(), 3);
    EXPECT_EQ(box.itemText(0), QStringLiteral("(なし)"));
    EXPECT_EQ(box.itemText(1), QStringLiteral("A東京 "));
    EXPECT_EQ(box.itemData(1).toInt(), 3);
    // Four blanks bring the two letters to the fixed 6 bytes.
    EXPECT_EQ(box.itemText(2), QStringLiteral("AB    "));
    fillOrganisationCombo(&box, rows);
    EXPECT_EQ(box.count(), 6) << "the box is not cleared";
}

TEST_F(ChoiceListsTest, MemberBodiesTakeTheirNumberAsPosition)
{
    // The filler asks the callback for a name for each number, and 0 to 53 makes 54 items. A
    // skipped number would shift all later ones, as the position is the number.
    fillMemberBodyCombo(&box, [](short n) { return QStringLiteral("団%1").arg(n); });
    ASSERT_EQ(box.count(), 54);
    EXPECT_EQ(box.itemText(53), QStringLiteral("団53"));
    EXPECT_EQ(box.currentIndex(), -1) << "nothing selected";
    // Blank names still take their places: 54 more items are added to the 54 already there.
    fillMemberBodyCombo(&box, [](short) { return QString(6, u' '); });
    EXPECT_EQ(box.count(), 108);
}

TEST_F(ChoiceListsTest, PointSystemsListAllNinetyNineWithoutSelection)
{
    // An item is a two-digit number, two blanks and a name padded to 20 bytes, so 標準 with its 4
    // bytes is followed by 16 blanks. Number 2 has no row and ends after its two blanks; number 3
    // has a row with a null name and gets the full 20.
    fillPointSystemCombo(&box, {{1, QStringLiteral("標準")}, {3, QVariant()}});
    ASSERT_EQ(box.count(), 99);
    EXPECT_EQ(box.itemText(0), QStringLiteral("01  標準") + QString(16, u' '));
    EXPECT_EQ(box.itemText(1), QStringLiteral("02  "));
    EXPECT_EQ(box.itemText(2), QStringLiteral("03  ") + QString(20, u' '));
    EXPECT_EQ(box.itemData(98).toInt(), 99);
    EXPECT_EQ(box.currentIndex(), -1);
}

TEST_F(ChoiceListsTest, ScoreboardLayoutsFollowTheSetting)
{
    struct Case {
        const char* setting;
        std::vector<qint32> data;
    };
    // A 1 in the first place withholds layout 0, and a blank setting withholds nothing. Ten
    // characters do not bring in layout 11 but eleven zeros do, and a 1 in the thirteenth place
    // does not remove it again.
    const Case cases[] = {
        {"", {0, 1, 2, 3, 4, 5, 6, 7}},
        {"   ", {0, 1, 2, 3, 4, 5, 6, 7}},
        {"00000000000", {0, 1, 2, 3, 4, 5, 6, 7, 11}},
        {"1000000000", {1, 2, 3, 4, 5, 6, 7}},
        {"0000000000001", {0, 1, 2, 3, 4, 5, 6, 7, 11}},
    };
    for (const Case& c : cases) {
        std::vector<qint32> data;
        for (const auto& layout : offeredScoreboardLayouts(QString::fromUtf8(c.setting)))
            data.push_back(layout.second);
        EXPECT_EQ(data, c.data) << '"' << c.setting << '"';
    }
    fillScoreboardLayoutCombo(&box, QStringLiteral("00000000000"));
    // The ninth item carries layout 11, so the layout has to be read from the item data and not
    // from the position.
    EXPECT_EQ(box.itemText(8), QStringLiteral("長水路 9(漢)"));
    EXPECT_EQ(box.currentIndex(), -1);
}

TEST_F(ChoiceListsTest, EventBoardLayoutsFollowTheSettingAndNameTheVenue)
{
    // Each of the first five characters withholds one layout when it is 1: with 11110 only the
    // fifth is left, with 01111 only the first. The venue name, trimmed of blanks, becomes the
    // front of the fifth text.
    const struct {
        const char* setting;
        const char* venue;
        QStringList texts;
    } cases[] = {
        {"", "辰巳", {QStringLiteral("10段表示(ｶﾅ)"), QStringLiteral(" 8段表示(漢)"), QStringLiteral("10段表示(漢)"),
                     QStringLiteral(" 9段表示(漢)"), QStringLiteral("辰巳10(漢半)")}},
        {"1111000000", " 辰巳 ", {QStringLiteral("辰巳10(漢半)")}},
        {"0111100000", "", {QStringLiteral("10段表示(ｶﾅ)")}},
        {"1111100000", "辰巳", {}},
    };
    for (const auto& c : cases) {
        QStringList texts;
        QList<qint32> modes;
        for (const auto& [text, mode] : offeredEventBoardLayouts(QString::fromUtf8(c.setting), QString::fromUtf8(c.venue))) {
            texts << text;
            modes << mode;
        }
        EXPECT_EQ(texts, c.texts) << '"' << c.setting << '"';
        // The venue's layout keeps mode 4 even when it is the only item offered, so the mode does
        // not follow from the position. Cases that do not offer it skip the check.
        if (!texts.isEmpty() && texts.last().endsWith(QStringLiteral("10(漢半)"))) {
            EXPECT_EQ(modes.last(), 4);
        }
    }
}

} // namespace
