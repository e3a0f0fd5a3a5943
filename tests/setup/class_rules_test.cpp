/*
 * Holds the checking, storing and listing of a class entry to worked cases, calling the rules
 * directly on plain values with no window or database. The table test starts from an entry that
 * passes, lets each case change it, and compares the verdict and its message. The remaining tests
 * follow an entry further: into the row to be written, into the fixed-width list line, and into
 * the comparison that tells whether anything was edited.
 */
#include "setup/class_rules.h"

#include "platform/sjis/cp932.h"

#include <gtest/gtest.h>

using namespace setup;

namespace {

// Passes the check as it stands (the case "plain"), so a case that spoils one group of fields
// fails for that group alone. The number carries a leading blank, which the check has to accept.
ClassInput named()
{
    ClassInput in;
    in.number = QStringLiteral(" 5");
    in.name = QStringLiteral("小学生の部");
    return in;
}

// The message doubles as the expected verdict: an empty one means the input must pass, any other
// that it must be refused with exactly this text.
struct ClassCase {
    const char* name;
    std::function<void(ClassInput&)> change;
    const char* message; // empty for a pass
};
// GoogleTest finds this by the argument's type and prints the case's name instead of the bytes of
// the struct.
void PrintTo(const ClassCase& c, std::ostream* os) { *os << c.name; }


class ClassCheck : public testing::TestWithParam<ClassCase> {};

// Sets both ends of the school range at once; school 0 with an empty year leaves that end unset.
void school(ClassInput& in, int low, const char* lowYear, int high, const char* highYear)
{
    in.lowSchool = low;
    in.lowYear = QString::fromUtf8(lowYear);
    in.highSchool = high;
    in.highYear = QString::fromUtf8(highYear);
}

} // namespace

TEST_P(ClassCheck, Table)
{
    ClassInput in = named();
    GetParam().change(in);
    const ClassVerdict v = checkClassInput(in);
    // A pass must also come with an empty message, since both checks run for every case.
    EXPECT_EQ(v.ok, *GetParam().message == '\0');
    EXPECT_EQ(v.message, QString::fromUtf8(GetParam().message));
}

// One message serves every fault within a group of fields, so the case's name is what tells which
// rule was broken.
const char* const kDates = "生年月日を確認してください。";
const char* const kAges = "年齢を確認してください。";
const char* const kSchool = "学校、学年を確認してください。";

// The cases sit on the edges of the rules. Year 6 passes for school 1 and 7 does not; for school 4
// the last year is 4. A lower age may stand alone, an upper one may not, and blanks count as no
// age. Schools are compared before years: school 1 year 4 to school 2 year 2 passes although 4 is
// greater than 2. The names become parts of test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClassCheck,
    testing::Values(
        ClassCase{"plain", [](auto&) {}, ""},
        ClassCase{"noNumber", [](auto& i) { i.number = QStringLiteral("  "); }, "クラスNo.を入力してください。"},
        ClassCase{"number100", [](auto& i) { i.number = QStringLiteral("100"); }, "クラスNo.は最大 99までです。"},
        ClassCase{"noName", [](auto& i) { i.name.clear(); }, "クラス名を入力してください。"},
        ClassCase{"sameDates", [](auto& i) { i.firstBirth = i.lastBirth = QStringLiteral("2015/04/02"); }, ""},
        ClassCase{"firstDateOnly", [](auto& i) { i.firstBirth = QStringLiteral("2015/04/02"); }, kDates},
        ClassCase{"lastDateOnly", [](auto& i) { i.lastBirth = QStringLiteral("2015/04/02"); }, kDates},
        ClassCase{"feb30",
                  [](auto& i) {
                      // Both ends are filled and in order, so only the day that does not exist can
                      // cause the refusal.
                      i.firstBirth = QStringLiteral("2015/02/30");
                      i.lastBirth = QStringLiteral("2016/04/01");
                  },
                  kDates},
        ClassCase{"datesReversed",
                  [](auto& i) {
                      // Both are real dates, which leaves their order as the only fault.
                      i.firstBirth = QStringLiteral("2016/04/01");
                      i.lastBirth = QStringLiteral("2015/04/02");
                  },
                  kDates},
        ClassCase{"ages9to12", [](auto& i) { i.lowAge = QStringLiteral("  9"); i.highAge = QStringLiteral(" 12"); }, ""},
        ClassCase{"ages12to9", [](auto& i) { i.lowAge = QStringLiteral(" 12"); i.highAge = QStringLiteral("  9"); },
                  kAges},
        ClassCase{"highAgeOnly", [](auto& i) { i.highAge = QStringLiteral("12"); }, kAges},
        ClassCase{"lowAgeOnly", [](auto& i) { i.lowAge = QStringLiteral("12"); i.highAge = QStringLiteral("   "); }, ""},
        ClassCase{"ageDecimal", [](auto& i) { i.lowAge = QStringLiteral("9.5"); }, kAges},
        ClassCase{"ageZero", [](auto& i) { i.lowAge = QStringLiteral("0"); }, kAges},
        ClassCase{"primary6", [](auto& i) { school(i, 1, "6", 0, ""); }, ""},
        ClassCase{"primary7", [](auto& i) { school(i, 1, "7", 0, ""); }, kSchool},
        ClassCase{"university4", [](auto& i) { school(i, 4, "4", 0, ""); }, ""},
        ClassCase{"university5", [](auto& i) { school(i, 4, "5", 0, ""); }, kSchool},
        ClassCase{"yearZero", [](auto& i) { school(i, 2, "0", 0, ""); }, kSchool},
        ClassCase{"yearWithoutSchool", [](auto& i) { school(i, 0, "3", 0, ""); }, kSchool},
        ClassCase{"upperBelowLower", [](auto& i) { school(i, 2, "1", 1, "6"); }, kSchool},
        ClassCase{"upperWithoutLower", [](auto& i) { school(i, 0, "", 2, ""); }, kSchool},
        ClassCase{"oneYearMissing", [](auto& i) { school(i, 1, "4", 2, ""); }, kSchool},
        ClassCase{"primary4ToJunior2", [](auto& i) { school(i, 1, "4", 2, "2"); }, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The same input goes through both kinds of write. Register copies school 1 and year "3 " to the
// upper end as 小学 and "3" and trims the age "  9" to "9"; Insert leaves the upper end empty and
// the age padded.
TEST(ClassRow, RegisterFillsTheUpperEndFromTheLowerOneInsertKeepsIt)
{
    ClassInput in = named();
    in.lowSchool = 1;
    in.lowYear = QStringLiteral("3 ");
    in.lowAge = QStringLiteral("  9");
    const ClassRow registered = classRowFor(in, 5, ClassWrite::Register);
    EXPECT_EQ(registered.highSchool, QStringLiteral("小学"));
    EXPECT_EQ(registered.highYear, QStringLiteral("3"));
    EXPECT_EQ(registered.lowAge, QStringLiteral("9"));
    const ClassRow inserted = classRowFor(in, 5, ClassWrite::Insert);
    EXPECT_EQ(inserted.highSchool, QString());
    EXPECT_EQ(inserted.highYear, QString());
    EXPECT_EQ(inserted.lowAge, QStringLiteral("  9"));
}

TEST(ClassListLine, FixedWidthColumns)
{
    StoredClass row{3,  QStringLiteral("小学生の部"), QStringLiteral("ｼｮｳｶﾞｸｾｲ"), QStringLiteral("2014/04/02"),
                    QStringLiteral("2016/04/01"), QStringLiteral("小学"), QStringLiteral("4"), QStringLiteral("小学"),
                    QStringLiteral("6"), QStringLiteral("9"), QVariant()};
    // Widths are counted in CP932 bytes, where a kanji takes two and a half-width kana one, so the
    // line is converted before it is measured.
    const QByteArray line = sjis::toCp932(classListLine(row));
    // The widths and gaps add up to 83 bytes. Summing them from the left gives the column starts
    // checked below: the name at 2 + 2 = 4, the kana at 4 + 20 + 2 = 26.
    ASSERT_EQ(line.size(), 2 + 2 + 20 + 2 + 12 + 2 + 10 + 1 + 10 + 2 + 4 + 1 + 1 + 4 + 1 + 2 + 3 + 1 + 3);
    EXPECT_EQ(line.left(4), QByteArray(" 3  "));
    EXPECT_EQ(line.mid(40, 21), QByteArray("2014/04/02-2016/04/01"));
    EXPECT_EQ(sjis::fromCp932(line.mid(63, 11)), QStringLiteral("小学4-小学6"));
    // The missing upper age still takes its three blanks, so the line keeps its length.
    EXPECT_EQ(line.right(7), QByteArray("9  -   "));
    EXPECT_EQ(classListColumns(), (std::array<int, 6>{0, 4, 26, 40, 63, 76})); // where the headings stand
}

TEST(ClassChangeCheck, EmptyRowAndStoredRow)
{
    ClassInput empty;
    empty.lowAge = QStringLiteral("   ");
    // Without a stored row, an entry holding nothing but blanks counts as unchanged; a single kana
    // is already an edit.
    EXPECT_TRUE(classUnchanged(empty, nullptr));
    empty.kana = QStringLiteral("ｱ");
    EXPECT_FALSE(classUnchanged(empty, nullptr));

    // The null columns have to match the fields the input leaves empty, and the stored 5 and "9"
    // the padded " 5" and "  9"; otherwise merely showing a row would look like an edit.
    StoredClass stored{5, QStringLiteral("小学生の部"), QVariant(), QVariant(), QVariant(), QVariant(),
                       QVariant(), QVariant(), QVariant(), QStringLiteral("9"), QStringLiteral("9")};
    ClassInput shown = named();
    shown.lowAge = shown.highAge = QStringLiteral("  9");
    EXPECT_TRUE(classUnchanged(shown, &stored));
    shown.name = QStringLiteral("中学生の部");
    EXPECT_FALSE(classUnchanged(shown, &stored));
}
