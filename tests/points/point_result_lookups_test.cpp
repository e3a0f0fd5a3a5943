/*
 * Checks the lookups a point result list is built from: places from a list of totals, the event
 * kind number and its vertical heading, and the captions and names of the calculation targets. The
 * first four tests call the lookup functions directly with texts or numbers. The last one opens a
 * small meet first, because the names are looked up in the database behind swgene::gDB.
 */
#include "points/point_result_lookups.h"

#include "common/swgene.h"
#include "point_result_fixture.h"
#include "points_meet.h"

#include <gtest/gtest.h>

namespace {

using points::competitionPlaces;

TEST(PlaceNumbering, TiesShareAPlaceAndTheNextTakesItsPosition)
{
    using pointstest::texts;
    struct Case {
        QStringList totals;
        std::vector<int> places;
    };
    // In the first row the two 25s share place 2, and the 20 after them stands fourth in the list,
    // so it takes 4 and not 3. Totals that differ just after the decimal point do not tie: 25.4
    // and 25.0 give 1 and 2. An empty list gives an empty result.
    const std::vector<Case> cases = {
        {texts({"30", "25", "25", "20", "20", "10"}), {1, 2, 2, 4, 4, 6}},
        {texts({"30", "30", "30"}), {1, 1, 1}},
        {texts({"30", "25", "25", "25", "10"}), {1, 2, 2, 2, 5}},
        {texts({"30", "30", "20"}), {1, 1, 3}},
        {texts({"30", "", "20"}), {1, 0, 0}}, // numbering stops at an empty item
        {texts({"25", "25.5"}), {1, 2}},
        {texts({"25.4", "25.0"}), {1, 2}},
        {texts({"30"}), {1}},
        {{}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(competitionPlaces(c.totals), c.places) << c.totals.join(QLatin1Char(',')).toStdString();
}

TEST(EventKind, StrokeDigitTimesTenPlusDistanceDigit)
{
    struct Case {
        const char* stroke;
        const char* distance;
        std::optional<int> kind;
    };
    // Backstroke is stroke digit 2 and 100m distance digit 3, so 2 * 10 + 3 = 23. Blanks around
    // either text are ignored, but an upper case M, an unlisted distance or an unlisted stroke
    // gives no kind.
    const Case cases[] = {
        {" 背泳ぎ ", "100m ", 23}, {"自由形", "300m", 15}, {"自由形", "1500m", 18}, {"自由形", "  50m", 12},
        {"メドレーリレー", "  25m", 71}, {"個人メドレー", " 400m", 56}, {"自由形", "100M", std::nullopt},
        {"自由形", "150m", std::nullopt}, {"水球", "100m", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(points::eventKind(QString::fromUtf8(c.stroke), QString::fromUtf8(c.distance)), c.kind)
            << c.stroke << c.distance;
}

TEST(VerticalHeading, StrokeCharactersBlankDistanceAndMetres)
{
    // Kind 71 splits into stroke 7 and distance 1, the 25 m medley relay. The long vowel sign
    // turns into an upright bar, a line with one blank parts stroke from distance, and no line
    // break follows the final m. Distance digits 0 and 9 and stroke digit 8 give no heading.
    const std::pair<int, std::optional<QString>> cases[] = {
        {71, QStringLiteral("メ\r\nド\r\nレ\r\n|\r\nリ\r\nレ\r\n|\r\n \r\n25\r\nm")},
        {61, QStringLiteral("リ\r\nレ\r\n|\r\n \r\n25\r\nm")},
        {18, QStringLiteral("自\r\n由\r\n形\r\n \r\n1500\r\nm")},
        {19, std::nullopt},
        {80, std::nullopt},
        {10, std::nullopt},
    };
    for (const auto& [kind, heading] : cases)
        EXPECT_EQ(points::verticalHeading(kind), heading) << kind;
}

TEST(TargetCaptions, ByCalculationUnit)
{
    EXPECT_EQ(points::targetCaptions(QStringLiteral("2"))->code, QStringLiteral("所属Ｎｏ．"));
    EXPECT_EQ(points::targetCaptions(QStringLiteral("2"))->name, QStringLiteral("所属名"));
    EXPECT_EQ(points::targetCaptions(QStringLiteral("4"))->name, QStringLiteral("検索コード"));
    EXPECT_FALSE(points::targetCaptions(QStringLiteral("5")));
}

TEST(TargetNames, NamesByUnitAndSearchCodesByTheirText)
{
    // The meet must outlive the loop, since TargetNames is built on the open database.
    pointstest::PointsMeet meet(pointstest::orgNamesSql());
    struct Case {
        const char* settingsCode;
        QString code;
        const char* name;
    };
    // A code that finds nothing gives an empty name, not an error. Search codes match regardless
    // of case, and the name comes back as stored: s10 gives S10.
    const Case cases[] = {
        {"31", pointstest::orgCode(20), "西水会"},
        {"31", pointstest::orgCode(99), ""},
        {"31", QStringLiteral("  x"), ""},
        {"22", QStringLiteral("  57"), "A"},
        {"41", QStringLiteral("S10").leftJustified(20), "S10"},
        {"41", QStringLiteral("s10").leftJustified(20), "S10"},
        {"41", QStringLiteral("S1' OR '1'='1"), ""},
        {"44", pointstest::orgCode(20), ""},
    };
    for (const Case& c : cases) {
        const points::TargetNames names(*swgene::gDB, QString::fromLatin1(c.settingsCode));
        EXPECT_EQ(names.nameOf(c.code), QString::fromUtf8(c.name)) << c.settingsCode << c.code.toStdString();
    }
}

} // namespace
