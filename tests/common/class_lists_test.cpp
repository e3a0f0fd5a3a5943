/*
 * Checks how class rows become combo box items and fixed-width band texts. The setting picks the
 * band form: birth dates, school and year, or ages. The fillers take a flag for class division and
 * the rows; the eligibility filler also stores each band in an array indexed by class number. They
 * differ in which numbers they list, in what they do without class division and in the entry they
 * put first. A class without a name makes a filler stop and return false, with the items added so
 * far kept.
 */
#include "common/class_lists.h"

#include "gui_app.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace {

// Sets only number and name; the band fields stay unset, so a test fills in just those it needs.
ClassRow classRow(int number, const char* name)
{
    ClassRow row;
    row.number = number;
    row.name = QString::fromUtf8(name);
    return row;
}

TEST(ClassRange, BandTextsBySetting)
{
    ClassRow row = classRow(3, "中学");
    row.birthFrom = QStringLiteral("2010/04/02");
    row.schoolFrom = QStringLiteral("中学");
    row.yearFrom = QStringLiteral("1");
    row.schoolTo = QStringLiteral("中学");
    row.yearTo = QStringLiteral("3");
    row.ageFrom = QStringLiteral("10");
    row.ageTo = QStringLiteral("12");
    // Each date takes 10 places, so the missing end date leaves 10 blanks after the first.
    EXPECT_EQ(classRangeElement(2, row), QStringLiteral("2010/04/02          ")) << "an empty date gives blanks";
    // Each end of the band is a school code and a year digit: 中学 is 2, which gives 21 and 23.
    EXPECT_EQ(classRangeElement(3, row), QStringLiteral("2123"));
    // Ages are set right-aligned in 3 places each, so the two can be told apart without a
    // separator.
    EXPECT_EQ(classRangeElement(4, row), QStringLiteral(" 10 12"));
    EXPECT_EQ(classRangeElement(1, row), QString());
    EXPECT_EQ(classRangeElement(0, row), QString());

    ClassRow other = classRow(4, "x");
    other.schoolTo = QStringLiteral("高校");
    other.yearTo = QStringLiteral("２"); // a double-byte year reads as 0
    other.ageFrom = QStringLiteral("5");
    other.ageTo = QStringLiteral("120");
    // The start has neither school nor year and gives 00. For the end, 高校 is code 3 and its year
    // reads as 0, which gives 30.
    EXPECT_EQ(classRangeElement(3, other), QStringLiteral("0030")) << "an empty school is code 0";
    EXPECT_EQ(classRangeElement(4, other), QStringLiteral("  5120"));
}

class ClassComboTest : public ::testing::Test {
protected:
    QApplication& app = guiApp();
    QComboBox box;
    // The numbers 0 and 100 lie just outside the range 1 to 99 and separate the eligibility filler
    // from those that list every class.
    std::vector<ClassRow> rows{classRow(0, "ゼロ"), classRow(1, "一"), classRow(2, "二"), classRow(12, "十二"),
                               classRow(100, "百")};
};

TEST_F(ClassComboTest, EligibilityFillerListsClassesOneToNinetyNineAndTheirBands)
{
    std::array<QString, 100> range;
    range[50] = QStringLiteral("stale");
    // A number is accepted as well as a text. The upper age stays unset and counts as 0, hence the
    // band of 7 and 0 expected below.
    rows[1].ageFrom = 7;
    ASSERT_TRUE(fillClassComboJoken(&box, true, 4, rows, range));
    ASSERT_EQ(box.count(), 3);
    EXPECT_EQ(box.itemText(2), QStringLiteral("十二"));
    EXPECT_EQ(box.itemData(2).toInt(), 12);
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_EQ(range[1], QStringLiteral("  7  0"));
    EXPECT_EQ(range[50], QString()) << "every element is emptied first";

    range[1] = QStringLiteral("kept");
    // Without class division the rows are ignored and a single entry with number 0 is offered.
    ASSERT_TRUE(fillClassComboJoken(&box, false, 4, rows, range));
    ASSERT_EQ(box.count(), 1);
    EXPECT_EQ(box.itemText(0), QStringLiteral("(クラスなし）"));
    EXPECT_EQ(box.itemData(0).toInt(), 0);
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_EQ(range[1], QStringLiteral("kept")) << "without class division the bands stay";

    // With class division on but no classes to list, the same entry appears, so this box is never
    // left empty here.
    ASSERT_TRUE(fillClassComboJoken(&box, true, 2, {}, range));
    EXPECT_EQ(box.itemText(0), QStringLiteral("(クラスなし）"));
}

TEST_F(ClassComboTest, OtherFillersListEveryClass)
{
    ASSERT_TRUE(fillClassCombo(&box, true, rows));
    EXPECT_EQ(box.count(), 5) << "numbers 0 and 100 are listed too";
    EXPECT_TRUE(box.isEnabled());

    ASSERT_TRUE(fillClassComboAll(&box, true, rows));
    EXPECT_EQ(box.itemText(0), QStringLiteral("(全ｸﾗｽ対象）"));
    EXPECT_EQ(box.count(), 6);

    // The gap between 2 and 12 makes number and position differ: class 12 stands at position 3,
    // and its number is found in the item data.
    const std::vector<ClassRow> three{classRow(1, "A"), classRow(2, "B"), classRow(12, "C")};
    ASSERT_TRUE(fillOverallClassCombo(&box, true, three));
    const QStringList expected{QStringLiteral("00  総合"), QStringLiteral("01  A"), QStringLiteral("02  B"),
                               QStringLiteral("12  C")};
    ASSERT_EQ(box.count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(box.itemText(i), expected[i]);
    EXPECT_EQ(box.itemData(3).toInt(), 12);
    EXPECT_EQ(box.currentIndex(), 0);
}

TEST_F(ClassComboTest, WithoutClassDivisionBoxesAreEmptyAndGreyOrUntouched)
{
    fillClassCombo(&box, false, rows);
    EXPECT_EQ(box.count(), 0);
    EXPECT_FALSE(box.isEnabled());
    EXPECT_EQ(box.palette().color(QPalette::Base), QColor(192, 192, 192));

    // The call above disabled the box. It is enabled again so that the next check shows whether
    // the all-classes filler touches that state.
    box.setEnabled(true);
    // Filled first, so that the call without class division has items to remove.
    fillClassComboAll(&box, true, rows);
    fillClassComboAll(&box, false, rows);
    EXPECT_EQ(box.count(), 0);
    EXPECT_TRUE(box.isEnabled()) << "the all-classes box keeps its state";

    fillOverallClassCombo(&box, false, rows);
    EXPECT_FALSE(box.isEnabled());
}

TEST_F(ClassComboTest, AClassWithoutNameStopsTheFillerWithTheItemsSoFar)
{
    // This is class 12, the fourth row. The eligibility filler skips 0 and has added 1 and 2 by
    // then; the other filler lists 0 as well and reaches three. Row 100 is reached by neither.
    rows[3].name = QVariant();
    std::array<QString, 100> range;
    EXPECT_FALSE(fillClassComboJoken(&box, true, 1, rows, range));
    EXPECT_EQ(box.count(), 2);
    EXPECT_FALSE(fillClassCombo(&box, true, rows));
    EXPECT_EQ(box.count(), 3);
}

} // namespace
