// Rules of entries and swimmer fields, as tables of cases.

#include "swimmers/entry_rules.h"
#include "swimmers/swimmer_fields.h"
#include "test_text.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace swimmers;

TEST(EntryRules, StrokeDistanceMatrix)
{
    // Distances are right-aligned to five characters, the form the rule compares; the order here
    // fixes the meaning of each mark below.
    const QStringList distances{QStringLiteral("  25m"), QStringLiteral("  50m"), QStringLiteral(" 100m"),
                                QStringLiteral(" 200m"), QStringLiteral(" 400m"), QStringLiteral(" 800m"),
                                QStringLiteral("1500m"), QStringLiteral(" 300m")};
    struct Row { const char* stroke; const char* accepted; }; // one mark per distance above
    // The mark at position d belongs to distances[d]: \"NNYYYNNN\" lets the individual medley be
    // swum over 100, 200 and 400 m only. The row with trailing spaces shows that the stroke is
    // trimmed, and the blank stroke fits no distance.
    const Row rows[] = {
        {"自由形", "YYYYYYYY"},       {"背泳ぎ", "YYYYNNNN"},       {"平泳ぎ", "YYYYNNNN"},
        {"バタフライ", "YYYYNNNN"},   {"個人メドレー", "NNYYYNNN"}, {"リレー", "NNYYYYNN"},
        {"メドレーリレー", "NNYYYYNN"}, {"自由形  ", "YYYYYYYY"},    {"", "NNNNNNNN"},
    };
    for (const Row& row : rows)
        for (int d = 0; d < distances.size(); ++d)
            EXPECT_EQ(row.accepted[d] == 'Y', strokeDistanceAccepted(u(row.stroke), distances[d]))
                << row.stroke << " " << distances[d].toStdString();
    EXPECT_FALSE(strokeDistanceAccepted(u("自由形"), QStringLiteral("100m"))) << "distance is not trimmed";
}

TEST(EntryRules, ClassBands)
{
    // The check number selects how the band text is read, and so which of birth date, school and
    // grade matter; the fields a case does not need stay empty.
    struct Case { int check; const char* band; const char* birth; const char* school; const char* grade; bool inside; };
    const QString firstDay = QStringLiteral("2010/08/01");
    // Bands include both their ends, and a blank start leaves the lower side open, but a missing
    // birth date is outside. In \"2123\" the band runs from level 2 year 1 to level 2 year 3. A
    // swimmer born 2000/04/01 has completed 10 years on 2010/08/01 and is tested as 11; one born
    // 2000/09/01 has completed 9 and is tested as 10.
    const Case cases[] = {
        // birth-date bands: start then end, 10 characters each
        {2, "2000/01/012000/12/31", "2000/06/01", "", "", true},
        {2, "2000/01/012000/12/31", "1999/12/31", "", "", false},
        {2, "2000/01/012000/12/31", "2001/01/01", "", "", false},
        {2, "          2000/12/31", "1980/01/01", "", "", true},
        {2, "          2000/12/31", "2001/01/01", "", "", false},
        {2, "2000/01/01          ", "", "", "", false},
        // school-and-year bands: level code digit and year
        {3, "2123", "", "中学", "1", true},
        {3, "2122", "", "中学", "3", false},
        {3, "2123", "", "小学", "6", false},
        // age bands: start age and end age in three places; tested age = completed years + 1
        {4, " 11 11", "2000/04/01", "", "", true},   // 11 on 2010/08/01
        {4, " 10 10", "2000/09/01", "", "", true},   // 10
        {4, " 11 11", "2000/09/01", "", "", false},
        {4, "  0 10", "1990/01/01", "", "", false},
        {4, " 15  0", "1960/01/01", "", "", true},   // no upper bound
        {4, " 15 15", "2000/4/1", "", "", true},     // not ten characters: not tested
        {1, " 15 15", "2000/04/01", "", "", true},   // no entry check
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.inside, insideClassBand(c.check, u(c.band), {u(c.birth), u(c.school), u(c.grade)}, firstDay))
            << c.check << " [" << c.band << "] " << c.birth << c.school << c.grade;
    // On 2010/03/01 the tenth birthday is still a month away: 9 completed years + 1 = 10. A birth
    // after the given day yields 0, not a negative age.
    EXPECT_EQ(10, testedAge(QStringLiteral("2000/04/01"), QStringLiteral("2010/03/01")));
    EXPECT_EQ(0, testedAge(QStringLiteral("2020/04/01"), QStringLiteral("2010/03/01")));
}

TEST(EntryRules, LineTextAndDuplicates)
{
    const EntryLine free50{u("自由形"), QStringLiteral("  50m"), QString(12, QLatin1Char(' ')), 0,
                           QStringLiteral("   25.30"), true};
    // The number is right-aligned in three places, and the blank class adds only spaces between
    // distance and time. Changing a column's width breaks this comparison.
    EXPECT_EQ(u("  1  自由形          ") + QStringLiteral("  50m       ") + QString(23, QLatin1Char(' '))
                  + QStringLiteral("   25.30        ") + u("不参加  "),
              entryLineText(1, free50));
    EXPECT_EQ(QStringLiteral(" 10") + QString(75, QLatin1Char(' ')), emptyEntryLineText(10));

    EntryLine back = free50;
    back.stroke = u("背泳ぎ");
    EntryLine otherTime = free50;
    otherTime.time = QStringLiteral("   26.00");
    otherTime.withdrawn = false;
    EXPECT_TRUE(hasDuplicateEntries({free50, otherTime})) << "time and withdrawn are not part of an entry";
    EXPECT_TRUE(hasDuplicateEntries({free50, back, otherTime})) << "pairs that are not neighbours count";
    EXPECT_FALSE(hasDuplicateEntries({free50, back}));

    // Two classes since deleted both show a blank class; their stored numbers still differ.
    EntryLine class5 = free50;
    // With the name blank in both, only classNo can tell these two entries apart, so the duplicate
    // check must compare the number as well.
    class5.className.clear();
    class5.classNo = 5;
    EntryLine class6 = class5;
    class6.classNo = 6;
    EXPECT_FALSE(hasDuplicateEntries({class5, class6}));
    // The third entry repeats the first across a different one, so comparing neighbours alone
    // would miss it.
    EXPECT_TRUE(hasDuplicateEntries({class5, class6, class5}));
}

TEST(SwimmerFields, ChecksAsFieldsAreLeft)
{
    // Probes the edges of the range: 0 and 30000 fall outside, 29999 is the last number inside.
    EXPECT_FALSE(swimmerNumberInRange(0));
    EXPECT_TRUE(swimmerNumberInRange(29999));
    EXPECT_FALSE(swimmerNumberInRange(30000));

    // A usable grade loses its padding (\" 6\" becomes \"6\"), while \"0\", nothing or a letter
    // turns into one space without a message. Only the case with school 0 expects a message, and
    // there the typed grade stays.
    struct Grade { int school; const char* typed; const char* shown; bool message; };
    const Grade grades[] = {{1, "7", "7", false}, {1, " 6", "6", false}, {0, "2", "2", true},
                            {2, "0", " ", false}, {4, "", " ", false},   {3, "x", " ", false}};
    for (const Grade& g : grades) {
        const GradeVerdict v = gradeOnLeave(g.school, u(g.typed));
        EXPECT_EQ(u(g.shown), v.text) << g.school << g.typed;
        EXPECT_EQ(g.message, !v.message.isEmpty()) << g.school << g.typed;
    }

    // Each text breaks one demand: two-digit day and month, a date the calendar has, slashes as
    // separators, and separators at all.
    for (const char* refused : {"2000/2/01", "2001/02/30", "2000-01-01", "20000101"})
        EXPECT_FALSE(birthDateAccepted(u(refused))) << refused;
    // An empty birth date may be left as it is.
    EXPECT_TRUE(birthDateAccepted(QString()));
    EXPECT_TRUE(birthDateAccepted(QStringLiteral("2000/02/29")));

    // Characters 6 to 11 hold the date as yymmdd: 850307 becomes 1985/03/07. The second code is
    // one character short and gives an empty text, not a partial date.
    EXPECT_EQ(QStringLiteral("1985/03/07"), birthDateFromFederationCode(QStringLiteral("131238503071")));
    EXPECT_EQ(QString(), birthDateFromFederationCode(QStringLiteral("13123850307")));
}
