// The lane boxes of the individual heat sheet apart from the widgets: moving between the
// boxes, leaving a box, the refusals and findings, the reserve lines, and the time and
// class columns with the class bands.

#include "heats/heat_sheet_entry_time.h"
#include "heats/heat_sheet_lane_check.h"
#include "test_text.h"

#include <gtest/gtest.h>

using namespace heats;

namespace {

TEST(HeatSheetLaneBoxes, FocusMovesBetweenBoxes)
{
    struct Case { int box; int lanes; bool reserve; int enter; int down; int up; };
    // Enter goes round: from lane 8 of 8 it reaches the reserve box if there is one, otherwise box
    // 1, and from the reserve box it returns to box 1. Down and Up stop at the ends, and Up from
    // the reserve box lands on the last lane, 8 or 10.
    const Case cases[] = {
        {1, 8, true, 2, 2, 0},
        {7, 8, true, 8, 8, 6},
        {8, 8, true, kReserveBox, 0, 7},
        {8, 8, false, 1, 0, 7},
        {kReserveBox, 8, true, 1, 0, 8},
        {kReserveBox, 10, true, 1, 0, 10},
        {10, 10, false, 1, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "box " << c.box << " lanes " << c.lanes);
        EXPECT_EQ(c.enter, boxAfterEnter(c.box, c.lanes, c.reserve));
        // 0 stands for "no move", since the boxes count from 1.
        EXPECT_EQ(c.down, boxAfterDown(c.box, c.lanes).value_or(0));
        EXPECT_EQ(c.up, boxAfterUp(c.box, c.lanes).value_or(0));
    }
}

TEST(HeatSheetLaneBoxes, EscEmptiesOrPutsTheOldNumberBack)
{
    // Esc looks at what is in the box now: a number is cleared, while blanks bring back the
    // remembered number without its padding.
    EXPECT_EQ(QString(), boxTextAfterEsc(QStringLiteral("123"), QStringLiteral("  123")));
    EXPECT_EQ(QStringLiteral("123"), boxTextAfterEsc(QStringLiteral("  "), QStringLiteral("  123")));
}

TEST(HeatSheetLaneBoxes, LeavingABox)
{
    struct Case { const char* typed; const char* old; LaneLeave leave; };
    // The typed text is padded to five characters before it is compared, so "123" equals a
    // remembered "  123". A blank box restores the old number even when that is empty too.
    const Case cases[] = {
        {"", "  123", LaneLeave::OldNumberBack},
        {"   ", "", LaneLeave::OldNumberBack},
        {"123", "  123", LaneLeave::Unchanged},
        {"  123", "  123", LaneLeave::Unchanged},
        // remembered without its blanks (a reserve line clicked, a pick): changed
        {"123", "123", LaneLeave::LookUp},
        {"12345", "12345", LaneLeave::Unchanged},
        {"124", "  123", LaneLeave::LookUp},
        {"5", "", LaneLeave::LookUp},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.leave, laneLeave(laneNumberText(u(c.typed)), u(c.old))) << c.typed << "|" << c.old;
}

TEST(HeatSheetLaneBoxes, RefusalsAndFindingsAsTheOperatorReadsThem)
{
    struct Case { bool registered; int sex; int eventSex; SwimmerLookUp found; const char* text; };
    // Registration is judged first: the unregistered swimmer is refused although the sexes agree.
    // An event of sex 3 takes both 1 and 2, while a swimmer of sex 0 does not fit an event of sex
    // 2.
    const Case cases[] = {
        {false, 1, 1, SwimmerLookUp::NotRegistered, "  123：指定の選手は登録されていません。"},
        {true, 2, 1, SwimmerLookUp::OtherSex, "  123：指定の選手の性別が違います。"},
        {true, 0, 2, SwimmerLookUp::OtherSex, "  123：指定の選手の性別が違います。"},
        {true, 1, 1, SwimmerLookUp::Found, ""},
        {true, 2, 3, SwimmerLookUp::Found, ""},
        {true, 1, 3, SwimmerLookUp::Found, ""},
    };
    for (const Case& c : cases) {
        const SwimmerLookUp found = judgeSwimmer(c.registered, c.sex, c.eventSex);
        EXPECT_EQ(c.found, found) << c.sex << " " << c.eventSex;
        // The refusal carries the number in its padded form, hence the two blanks before 123.
        EXPECT_EQ(u(c.text), laneRefusalText(found, laneNumberText(QStringLiteral("123"))));
    }
    EXPECT_EQ(u("エントリーされたクラスが違います。"), entryFindingText(EntryFinding::OtherClass));
    EXPECT_EQ(u("該当選手は予選競技に参加していません。"), entryFindingText(EntryFinding::NotInPreliminary));
    EXPECT_EQ(QString(), entryFindingText(EntryFinding::None));
}

TEST(HeatSheetLaneBoxes, ReserveLinesKeepOneLinePerNumber)
{
    // A reserve line is the number right-aligned in five characters, two blanks, then the name.
    QStringList lines{reserveLine(QStringLiteral("12"), u("甲")), reserveLine(QStringLiteral("345"), u("乙"))};
    EXPECT_EQ(u("   12  甲"), lines[0]);
    // 12 is already listed, so its line is replaced where it stands; 7 is new and goes to the end.
    putReserveLine(lines, reserveLine(QStringLiteral("12"), u("丙")));
    putReserveLine(lines, reserveLine(QStringLiteral("7"), u("丁")));
    EXPECT_EQ((QStringList{u("   12  丙"), u("  345  乙"), u("    7  丁")}), lines);
    // "1" must not take the line of 12 whose text starts with the same digit
    putReserveLine(lines, reserveLine(QStringLiteral("1"), u("戊")));
    EXPECT_EQ(u("    1  戊"), lines.back());
    EXPECT_TRUE(removeReserveLine(lines, QStringLiteral("345")));
    // The second removal finds nothing and reports false, leaving the list as it was.
    EXPECT_FALSE(removeReserveLine(lines, QStringLiteral("345")));
    EXPECT_EQ((QStringList{u("   12  丙"), u("    7  丁"), u("    1  戊")}), lines);
}

// Bands of classes 1 to 3 under each entry check.
std::array<QString, 100> bandsOf(int entryCheck)
{
    // Indexed by class number. Classes not set below keep a null string, and with entry check 1
    // that is the whole array.
    std::array<QString, 100> bands;
    if (entryCheck == 2) {
        // Two ten-character dates run together, first and last birth date, both inclusive.
        bands[1] = QStringLiteral("2010/04/022011/04/01");
        bands[2] = QStringLiteral("2009/04/022010/04/01");
        bands[3] = QStringLiteral("2000/01/01          "); // an open end never fits
    } else if (entryCheck == 3) {
        // Two codes of two digits, each a school digit and a year: "1416" covers 小学 4 to 6, and
        // "2123" covers 中学 1 to 3.
        bands[1] = QStringLiteral("1416");
        bands[2] = QStringLiteral("2123");
        bands[3] = QStringLiteral("2022"); // overlaps class 2: the higher class wins
    } else if (entryCheck == 4) {
        // Two bounds of three characters each, padded with blanks on the left.
        bands[1] = QStringLiteral(" 25 29");
        bands[2] = QStringLiteral(" 30 34");
        bands[3] = QStringLiteral(" 31 31");
        bands[4] = QStringLiteral("  0 99"); // a bound of 0 never fits
    }
    return bands;
}

SwimmerFacts facts(const char* birth, const char* school, int year)
{
    return {QString::fromLatin1(birth), u(school), year};
}

TEST(HeatSheetEntryTime, ClassFromTheBands)
{
    struct Case { int check; SwimmerFacts swimmer; int cls; };
    // Born 2010/04/01 is the last day of class 2, and 2011/04/02 is one day past class 1, so it
    // fits nothing. 中学 2 becomes 22, which lies in both 21-23 and 20-22, so class 3 is taken; 中学 3
    // becomes 23 and fits class 2 alone. 高校 1 lies outside the three school bands.
    const Case cases[] = {
        {2, facts("2010/06/01", "", 0), 1},
        {2, facts("2010/04/01", "", 0), 2},
        {2, facts("2011/04/02", "", 0), 0},
        {2, facts("2001/01/01", "", 0), 0},
        {3, facts("", "中学", 2), 3},
        {3, facts("", "中学", 3), 2},
        {3, facts("", "小学", 5), 1},
        {3, facts("", "高校", 1), 0},
        {3, facts("", "中学", 12), 3}, // only the last digit of the year counts
        // first day 2026/06/01: born 10 May 1996 is 31, born 10 July 1996 is 30
        {4, facts("1996/05/10", "", 0), 3},
        {4, facts("1996/07/10", "", 0), 2},
        {4, facts("2000/06/02", "", 0), 1},
        {4, facts("          ", "", 0), 0},
        {1, facts("2010/06/01", "中学", 2), 0},
    };
    for (const Case& c : cases) {
        SheetEvent event;
        event.classDivision = true;
        event.entryCheck = c.check;
        event.firstDay = QStringLiteral("2026/06/01");
        // 0 in the table means that no class fits, which eligibilityClass reports as an empty
        // optional.
        EXPECT_EQ(c.cls, eligibilityClass(event, c.swimmer, bandsOf(c.check)).value_or(0))
            << c.check << " " << c.swimmer.birthDate.toString().toStdString() << " "
            << c.swimmer.year.toInt();
    }
    SheetEvent event;
    event.entryCheck = 2;
    EXPECT_FALSE(eligibilityClass(event, std::nullopt, bandsOf(2))) << "a swimmer not registered fits nothing";
}

TEST(HeatSheetEntryTime, ShownTimes)
{
    // The mark after the tenths decides the last digit: "#" is shown as 0 and "&" as a blank,
    // while a "*" after full hundredths stays. The result keeps its nine characters.
    EXPECT_EQ(QStringLiteral("   25.30 "), shownSeatTime(QStringLiteral("   25.3# ")));
    EXPECT_EQ(QStringLiteral("   25.3  "), shownSeatTime(QStringLiteral("   25.3& ")));
    EXPECT_EQ(QStringLiteral(" 1:02.34*"), shownSeatTime(QStringLiteral(" 1:02.34*")));
    // The 99:99.99 entry and a null value both come out as nine blanks, so the columns after them
    // do not shift.
    EXPECT_EQ(QString(9, QLatin1Char(' ')), shownSeatTime(QStringLiteral("99:99.99 ")));
    EXPECT_EQ(QString(9, QLatin1Char(' ')), shownSeatTime(QVariant()));
}

SwimmerEntry entryOf(const char* stroke, const char* distance, QVariant cls, const char* time)
{
    return {u(stroke), u(distance), cls, u(time)};
}

TEST(HeatSheetEntryTime, ColumnsOfTheEntryRounds)
{
    // The order matters: the breaststroke row must be passed over, and the class 3 row must
    // precede the one without a class to show which of them is taken.
    const std::vector<SwimmerEntry> entries{
        entryOf("平泳ぎ        ", "  50m", 2, "   40.00 "),
        entryOf("自由形        ", "  50m", 3, "18:00.00 "),
        entryOf("自由形        ", "  50m", QVariant(), "   30.1& "),
    };
    // The 100 m row lies between the two 50 m rows, so its class 4 must never appear in a result.
    const std::vector<SwimmerEntry> otherClasses{
        entryOf("自由形        ", "  50m", 3, "   30.10 "),
        entryOf("自由形        ", " 100m", 4, " 1:05.00 "),
        entryOf("自由形        ", "  50m", 5, "   31.00 "),
    };
    const SwimmerFacts fits = facts("2010/06/01", "", 0);
    // The text is fourteen characters: twelve for the time and its margins, two for the class.
    const QString noTime(12, QLatin1Char(' '));
    struct Case {
        const char* name; bool division; int check; int eventClass; std::vector<SwimmerEntry> entries;
        QString text; EntryFinding finding;
    };
    // An entry in the event's class settles the matter: the second case reports None although the
    // birth date fits band 1. Without such an entry the bands are tried, and a fit gives
    // OtherClass even if it names the event's own class. Failing that, the last other class
    // entered is shown, here 5. Without division the class shown is 0.
    const Case cases[] = {
        {"without division the first match in table order", false, 2, 2, entries,
         QStringLiteral(" 18:00.00    0"), EntryFinding::None},
        {"an entry of another class before the one of the event's class", true, 2, 2, entries, QStringLiteral("    30.1     2"), EntryFinding::None},
        {"an entry without class is in the event's class", true, 1, 1, {entries[2]},
         QStringLiteral("    30.1     1"), EntryFinding::None},
        {"other classes only, no check: the last class, no time", true, 1, 2, otherClasses,
         noTime + QStringLiteral(" 5"), EntryFinding::None},
        {"other classes only, a band fits", true, 2, 2, otherClasses, noTime + QStringLiteral(" 1"),
         EntryFinding::OtherClass},
        {"no entry, the band is the event's own class", true, 2, 1, {}, noTime + QStringLiteral(" 1"),
         EntryFinding::OtherClass},
        {"no entry, no division", false, 2, 1, {}, noTime + QStringLiteral(" 0"), EntryFinding::None},
    };
    for (const Case& c : cases) {
        // Strokes and distances are padded differently here and in the entries, "50m" against "
        // 50m", and must still match.
        SheetEvent event{u("自由形        "), QStringLiteral("50m"), c.eventClass, true, 0, c.division, c.check, {}};
        const EntryColumns got = entryColumns(event, c.entries, std::nullopt, fits, bandsOf(c.check));
        EXPECT_EQ(c.text, got.text) << c.name;
        EXPECT_EQ(c.finding, got.finding) << c.name;
    }
}

TEST(HeatSheetEntryTime, ColumnsOfTheLaterRounds)
{
    // A seat without a class takes the event's class, 2 in this test; a seat with class 3 keeps it
    // and raises no finding.
    const PreliminarySeat swam{QStringLiteral("   29.9# "), QVariant()};
    const PreliminarySeat swamInClass3{QStringLiteral(" 1:00.00 "), 3};
    const QString noTime(12, QLatin1Char(' '));
    struct Case {
        const char* name; int preliminaryNo; bool division; int check; std::optional<PreliminarySeat> row;
        std::optional<SwimmerFacts> swimmer; QString text; EntryFinding finding;
    };
    // A preliminary row is enough by itself, so those cases pass no swimmer. Without a row, a
    // fitting band comes first: born 2010/06/01 gives class 1 and OtherClass. If no band fits, the
    // event's class 2 is shown with NotInPreliminary. With preliminary number 0 that finding does
    // not arise in these cases.
    const Case cases[] = {
        {"the preliminary's goal time", 7, true, 2, swam, std::nullopt, QStringLiteral("    29.90    2"),
         EntryFinding::None},
        {"the preliminary's class is not compared", 7, true, 2, swamInClass3, std::nullopt,
         QStringLiteral("  1:00.00    3"), EntryFinding::None},
        {"did not swim the preliminary", 7, true, 1, std::nullopt, facts("2010/06/01", "", 0),
         noTime + QStringLiteral(" 2"), EntryFinding::NotInPreliminary},
        {"did not swim, but a band fits", 7, true, 2, std::nullopt, facts("2010/06/01", "", 0),
         noTime + QStringLiteral(" 1"), EntryFinding::OtherClass},
        {"did not swim, no band fits", 7, true, 2, std::nullopt, facts("1990/06/01", "", 0),
         noTime + QStringLiteral(" 2"), EntryFinding::NotInPreliminary},
        {"no preliminary, a band fits", 0, true, 2, std::nullopt, facts("2010/06/01", "", 0),
         noTime + QStringLiteral(" 1"), EntryFinding::OtherClass},
        {"no preliminary, no division", 0, false, 2, std::nullopt, facts("2010/06/01", "", 0),
         noTime + QStringLiteral(" 0"), EntryFinding::None},
    };
    for (const Case& c : cases) {
        SheetEvent event{u("自由形        "), QStringLiteral("50m"), 2, false, c.preliminaryNo, c.division, c.check, {}};
        // The entries are left empty, so the times shown here can come from the preliminary row
        // alone.
        const EntryColumns got = entryColumns(event, {}, c.row, c.swimmer, bandsOf(c.check));
        EXPECT_EQ(c.text, got.text) << c.name;
        EXPECT_EQ(c.finding, got.finding) << c.name;
    }
}

} // namespace
