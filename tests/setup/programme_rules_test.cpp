/*
 * Checks an event on its way from the edit row to the programme: the input check, the row built
 * for storing, the list line and the test for unsaved edits. valid() and meet() give a combination
 * that passes, and a table case changes it just enough to reach one verdict with its message and
 * focus field. List lines are measured in code page 932 bytes because their columns are byte
 * positions. The last test compares the edit row with a stored event or with the cleared row of a
 * free number.
 */
#include "setup/programme_rules.h"

#include "platform/sjis/cp932.h"

#include <gtest/gtest.h>

using namespace setup;
using Kind = ProgrammeVerdict::Kind;

namespace {

// A valid men's 100 m freestyle preliminary of event 4.
ProgrammeInput valid()
{
    ProgrammeInput in;
    in.number = QStringLiteral("  4");
    in.printed = QStringLiteral("  4");
    // Sex, stroke, distance and round are list positions from 0, not stored values: sex 0 is
    // stored as 1 and distance 2 as 100m.
    in.sex = 0;
    in.stroke = 0;
    in.distance = 2;
    in.round = 0;
    in.heats = QStringLiteral(" 1");
    in.date = QStringLiteral("2026/08/01");
    in.time = QStringLiteral("09:30");
    return in;
}

ProgrammeSettings meet()
{
    // The class and printed-number flags keep their defaults; tests that depend on them set them.
    ProgrammeSettings s;
    s.periodFirst = QStringLiteral("2026/08/01");
    s.periodLast = QStringLiteral("2026/08/02");
    // Pool 3 takes a 25 m event without a question, whereas pool 1 leads to the course-length
    // question.
    s.pool = 3;
    return s;
}

struct CheckCase {
    const char* name;
    // Receives the settings as well, because some refusals depend on the meet and not on the typed
    // event, such as a missing period.
    std::function<void(ProgrammeInput&, ProgrammeSettings&)> change;
    Kind kind;
    const char* message; // UTF-8, empty for a pass
    // Defaults to None because several refusals, a bad date or time among them, name no field to
    // focus.
    ProgrammeField focus = ProgrammeField::None;
};
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }


class ProgrammeCheck : public testing::TestWithParam<CheckCase> {};

} // namespace

TEST_P(ProgrammeCheck, Table)
{
    const CheckCase& c = GetParam();
    // Both structures are built anew for each case, so a change made by one lambda cannot reach
    // the next case.
    ProgrammeInput in = valid();
    ProgrammeSettings s = meet();
    c.change(in, s);
    const ProgrammeVerdict v = checkProgrammeInput(in, s);
    EXPECT_EQ(v.kind, c.kind);
    EXPECT_EQ(v.message, QString::fromUtf8(c.message));
    EXPECT_EQ(v.focus, c.focus);
}

// Distance positions used in these cases are 0 for 25 m, 1 for 50 m, 2 for 100 m, 4 for 400 m, 6
// for 1500 m and 7 for 300 m. 300 m comes after 1500 m, so positions cannot be compared as if they
// were lengths.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgrammeCheck,
    testing::Values(
        CheckCase{"valid", [](auto&, auto&) {}, Kind::Pass, ""},
        CheckCase{"above999", [](auto& i, auto&) { i.number = QStringLiteral("1000"); }, Kind::Refuse,
                  "プログラムは最大 999 件です。", ProgrammeField::Number},
        CheckCase{"notANumber", [](auto& i, auto&) { i.number = QStringLiteral("ab"); }, Kind::Refuse,
                  "競技No.を確認してください。"},
        CheckCase{"noSex", [](auto& i, auto&) { i.sex = -1; }, Kind::Refuse, "性別を選択してください。",
                  ProgrammeField::Sex},
        CheckCase{"noStroke", [](auto& i, auto&) { i.stroke = -1; }, Kind::Refuse, "種目を選択してください。",
                  ProgrammeField::Stroke},
        CheckCase{"noDistance", [](auto& i, auto&) { i.distance = -1; }, Kind::Refuse, "距離を選択してください。",
                  ProgrammeField::Distance},
        CheckCase{"noRound", [](auto& i, auto&) { i.round = -1; }, Kind::Refuse, "予決を選択してください。",
                  ProgrammeField::Round},
        CheckCase{"noClass", [](auto&, auto& s) { s.classesInUse = true; }, Kind::Refuse,
                  "クラスを選択してください。", ProgrammeField::Class},
        CheckCase{"classZero",
                  [](auto& i, auto& s) {
                      // Class 0 counts as a choice, unlike the unset class of the case before. It
                      // is therefore refused with the other message and without a focus field.
                      s.classesInUse = true;
                      i.classNo = 0;
                  },
                  Kind::Refuse, "クラスを確認してください。"},
        CheckCase{"heatsText", [](auto& i, auto&) { i.heats = QStringLiteral("x"); }, Kind::Refuse,
                  "組を確認してください。"},
        CheckCase{"badDate", [](auto& i, auto&) { i.date = QStringLiteral("2026/8/1"); }, Kind::Refuse,
                  "日付を確認してください。"},
        CheckCase{"noPeriod", [](auto&, auto& s) { s.periodLast = QStringLiteral("          "); },
                  Kind::RefuseNoPeriod, "開催期間が登録されていません。\r\n大会名登録画面で登録してください。"},
        CheckCase{"beforePeriod", [](auto& i, auto&) { i.date = QStringLiteral("2026/07/31"); }, Kind::Refuse,
                  "開催日が日程の範囲外です。"},
        CheckCase{"afterPeriod", [](auto& i, auto&) { i.date = QStringLiteral("2026/08/03"); }, Kind::Refuse,
                  "開催日が日程の範囲外です。"},
        CheckCase{"emptyDate",
                  [](auto& i, auto& s) {
                      // The period is cleared together with the date. Compare noPeriod, where a
                      // dated event meets a period end of ten blanks and is refused.
                      i.date.clear();
                      s.periodFirst = s.periodLast = QString();
                  },
                  Kind::Pass, ""},
        CheckCase{"badTime", [](auto& i, auto&) { i.time = QStringLiteral("24:00"); }, Kind::Refuse,
                  "時刻を確認してください。"},
        CheckCase{"mixedFree", [](auto& i, auto&) { i.sex = 2; }, Kind::Refuse,
                  "混合はリレー・メドレーリレーのみです。"},
        CheckCase{"mixedRelay",
                  [](auto& i, auto&) {
                      // Mixed sex is accepted for relays only, so the stroke changes too; 400 m is
                      // a distance that this relay allows.
                      i.sex = 2;
                      i.stroke = 5;
                      i.distance = 4;
                  },
                  Kind::Pass, ""},
        CheckCase{"back400", [](auto& i, auto&) { i.stroke = 1; i.distance = 4; }, Kind::Refuse,
                  "背泳ぎは 25m～ 200mです。"},
        CheckCase{"medley50", [](auto& i, auto&) { i.stroke = 4; i.distance = 1; }, Kind::Refuse,
                  "個人メドレーは 100m～ 400mです。"},
        CheckCase{"relay1500", [](auto& i, auto&) { i.stroke = 6; i.distance = 6; }, Kind::Refuse,
                  "メドレーリレーは 200m～ 800mです。"},
        CheckCase{"relay100", [](auto& i, auto&) { i.stroke = 5; i.distance = 2; }, Kind::Pass, ""},
        CheckCase{"free300", [](auto& i, auto&) { i.distance = 7; }, Kind::Pass, ""},
        CheckCase{"finalTwoHeats", [](auto& i, auto&) { i.round = 4; i.heats = QStringLiteral(" 2"); },
                  Kind::Refuse, "決勝競技は１組のみです。"},
        CheckCase{"timedFinalThreeHeats", [](auto& i, auto&) { i.round = 1; i.heats = QStringLiteral(" 3"); },
                  Kind::Pass, ""},
        CheckCase{"short25LongPool", [](auto& i, auto& s) { i.distance = 0; s.pool = 1; }, Kind::AskCourseLength,
                  "コース長と設定が異なります。よろしいですか？"},
        CheckCase{"short25ShortPool", [](auto& i, auto&) { i.distance = 0; }, Kind::Pass, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgrammeRow, PrintedNumberFallsBackToTheEventNumber)
{
    ProgrammeSettings s = meet();
    s.printedInUse = true;
    ProgrammeInput in = valid();
    in.printed = QStringLiteral("  0");
    EXPECT_EQ(programmeRowFor(in, 4, s, 999).printedNumber, 4);
    in.printed = QStringLiteral("150");
    EXPECT_EQ(programmeRowFor(in, 4, s, 999).printedNumber, 150);
    // 150 is above the bound of 99 passed here, so the event number 4 is used instead.
    EXPECT_EQ(programmeRowFor(in, 4, s, 99).printedNumber, 4); // placed events take up to 99
    s.printedInUse = false;
    // The input still holds 150, but it is ignored while printed numbers are switched off.
    EXPECT_EQ(programmeRowFor(in, 4, s, 999).printedNumber, 4);

    in.time = QStringLiteral("9:30");
    const ProgrammeRow row = programmeRowFor(in, 4, s, 999);
    // The row builder pads the hour itself, so 9:30 from the edit row is stored with its leading
    // zero.
    EXPECT_EQ(row.time, QStringLiteral("09:30"));
    // Stored distances are right-aligned to five characters, as in " 100m" and "  50m"; text
    // without the leading blank would not match them.
    EXPECT_EQ(row.distance, QStringLiteral(" 100m"));
    EXPECT_EQ(row.sex, 1);
    EXPECT_EQ(row.classNo, 0);
}

TEST(ProgrammeListLine, ColumnsInCp932Bytes)
{
    // The values are positional: number 12, printed number 112, sex code 2, stroke, distance,
    // round, 3 heats, class 4, date and time.
    StoredEvent row{12, 112, 2, QStringLiteral("メドレーリレー"), QStringLiteral(" 300m"), QStringLiteral("タイム決勝"),
                    3, 4, QStringLiteral("2026/08/01"), QStringLiteral("09:30")};
    // Takes the place of the class table: the formatter calls it to turn a class number into a
    // name, and it knows class 4 alone.
    const auto name = [](int n) { return n == 4 ? QStringLiteral("小学生１０歳以下の部") : QString(); };
    const QByteArray line = sjis::toCp932(programmeListLine(row, true, true, name));
    // The slices below rely on this length, so the test stops here if it differs.
    ASSERT_EQ(line.size(), 90);
    EXPECT_EQ(line.left(10), QByteArray(" 12  112  "));
    EXPECT_EQ(sjis::fromCp932(line.mid(10, 4)), QStringLiteral("女子"));
    EXPECT_EQ(sjis::fromCp932(line.mid(16, 14)), QStringLiteral("メドレーリレー"));
    EXPECT_EQ(line.mid(32, 5), QByteArray(" 300m"));
    EXPECT_EQ(sjis::fromCp932(line.mid(39, 10)), QStringLiteral("タイム決勝"));
    EXPECT_EQ(line.mid(51, 2), QByteArray(" 3"));
    // A 20-byte class name is cut to 16 bytes.
    EXPECT_EQ(sjis::fromCp932(line.mid(55, 16)), QStringLiteral("小学生１０歳以下"));
    // Ten bytes of date, two blanks and five bytes of time fill the line from 73 to its end at 90.
    EXPECT_EQ(line.mid(73), QByteArray("2026/08/01  09:30"));
    // The headings stand over these same columns.
    EXPECT_EQ(programmeListColumns(), (std::array<int, 10>{0, 5, 10, 16, 32, 39, 51, 55, 73, 85}));

    // Without printed numbers or classes, and with empty fields, the columns are blanks.
    StoredEvent bare{5, QVariant(), 1, QStringLiteral("自由形"), QStringLiteral("  50m"), QStringLiteral("予選"),
                     1, 0, QVariant(), QVariant()};
    const QByteArray plain = sjis::toCp932(programmeListLine(bare, false, false, name));
    ASSERT_EQ(plain.size(), 90);
    EXPECT_EQ(plain.left(10), QByteArray("  5       "));
    // From byte 55 the class, date and time columns are 35 bytes of blanks; a line keeps its full
    // width even when fields are null.
    EXPECT_EQ(plain.mid(55), QByteArray(35, ' '));
}

TEST(ProgrammeChangeCheck, StoredAndClearedRows)
{
    ProgrammeSettings s = meet();
    ProgrammeInput cleared;
    cleared.heats = QStringLiteral(" 1");
    cleared.date = QStringLiteral("2026/08/01"); // the date is not compared for a free number
    // A null stored row means number 4 is free. The edit then counts as unchanged as long as it
    // looks like a freshly cleared row.
    EXPECT_TRUE(programmeUnchanged(cleared, nullptr, 4, s));
    s.printedInUse = true;
    cleared.printed = QStringLiteral("4");
    // With printed numbers on, a printed number equal to the event number is still no edit.
    EXPECT_TRUE(programmeUnchanged(cleared, nullptr, 4, s));
    cleared.time = QStringLiteral("9");
    EXPECT_FALSE(programmeUnchanged(cleared, nullptr, 4, s));

    StoredEvent stored{4, 4, 1, QStringLiteral("自由形"), QStringLiteral(" 300m"), QStringLiteral("予選"), 1, 0,
                       QStringLiteral("2026/08/01"), QStringLiteral("09:30")};
    ProgrammeInput shown = valid();
    // The stored 300m is position 7 in the distance list; the 100 m position from valid() would
    // count as an edit.
    shown.distance = 7;
    // The padded texts "  4" and " 1" match the stored numbers 4 and 1, so padding alone is no
    // change.
    EXPECT_TRUE(programmeUnchanged(shown, &stored, 4, s));
    shown.heats = QStringLiteral("2");
    EXPECT_FALSE(programmeUnchanged(shown, &stored, 4, s));
}
