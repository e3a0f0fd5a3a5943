/*
 * Checks FNC_TaishoCodeGet, which turns a swimmer or team number into a target code padded to 20,
 * over the units a meet can be scored by and for numbers and strokes that give no code.
 */
#include "points/target_code.h"

#include "points_meet.h"

#include <gtest/gtest.h>

namespace {

using pointstest::Options;
using pointstest::PointsMeet;

struct Case {
    int unit;
    int number;
    short stroke;
    const char* code; // before the padding to 20
};

TEST(TargetCode, PerUnitForSwimmersAndTeams)
{
    // Strokes 6 and 7 look the number up among the teams: under unit 1, number 1 gives 13 for
    // stroke 1 but 5 for stroke 6. Strokes 0 and 8, unknown numbers and unit 5 give blanks.
    const Case cases[] = {
        {1, 1, 1, "13"},  {1, 2, 2, "05"},  {1, 3, 5, ""},    {1, 1, 6, " 5"},   {1, 3, 7, " 0"},  {1, 999, 1, ""},
        {1, 0, 1, ""},    {1, 30000, 1, ""}, {1, 10000, 6, ""}, {1, 1, 0, ""},     {1, 1, 8, ""},
        {2, 1, 1, "  57"}, {2, 2, 1, "  57"}, {2, 3, 1, "  57"}, {2, 4, 1, ""},     {2, 5, 1, ""},    {2, 14, 1, "   8"},
        {2, 1, 6, "  57"}, {2, 2, 6, "   8"}, {2, 3, 6, ""},
        {3, 1, 1, " 10"}, {3, 14, 1, "  0"}, {3, 2, 6, " 13"}, {3, 3, 6, "  0"},
        {4, 1, 1, "S1"},  {4, 4, 1, ""},     {4, 1, 6, ""},
        {5, 1, 1, ""},
    };
    PointsMeet meet;
    for (const Case& c : cases) {
        Options options;
        options.unit = c.unit;
        meet.apply(options);
        // Starts with text in it, so a case expecting blanks fails if the call leaves the variable
        // untouched.
        QString code = QStringLiteral("stale");
        FNC_TaishoCodeGet(static_cast<short>(c.number), code, c.stroke);
        EXPECT_EQ(code, QString::fromUtf8(c.code).leftJustified(20, QLatin1Char(' ')))
            << "unit " << c.unit << " number " << c.number << " stroke " << c.stroke;
    }
}

TEST(TargetCode, DoubleByteSearchCodeIsTwentyBytesWide)
{
    PointsMeet meet(QStringLiteral("UPDATE 選手マスター SET 検索コード = 'あいうえおかきくけこさ' WHERE 選手番号 = 1;"),
                    Options{4, 1, 1, 1, false});
    QString code;
    FNC_TaishoCodeGet(1, code, 1);
    // Eleven kana go in and ten come out: at two bytes each, ten fill the 20 bytes.
    EXPECT_EQ(code, QStringLiteral("あいうえおかきくけこ"));
}

} // namespace
