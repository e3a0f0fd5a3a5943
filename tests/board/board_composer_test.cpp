/*
 * Checks the texts that composeBoardFields makes from a heat for a scoreboard: header, ranked
 * results, lane introduction and clearing. The tests choose a layout through the global
 * gDenPtn[1], fill the heat's lanes where rows are needed, and compare numbered entries of the
 * composed fields. A second call within a test works on the same fields and heat, so several
 * checks also show that old content is replaced.
 */
#include "board/board_fields.h"
#include "board_globals.h"

namespace {

using namespace board;

class BoardComposer : public BoardGlobals {
protected:
    BoardFields fields;
    BoardHeat heat;
    // This alias of the first field set is bound during construction, so fields has to be declared
    // before it.
    std::array<QString, 101>& f = fields[0];
};

TEST_F(BoardComposer, HeaderFieldsByLayoutNumberAndBoardMode)
{
    // The last three rows change only the board mode and pin its three spellings of the round,
    // which differ even in blanks: "H 3", "HEAT 3" and "HEAT  3".
    struct Case {
        const char* pattern;
        short boardMode;
        bool online;
        const char* sex;
        const char* round;
    } const cases[] = {
        {"14F14F", 1, false, "女", "予選　　　 3"},
        {"15F15F", 1, false, "女子", "予選　　　 3"},
        {"17H17H", 1, false, "女", "予選　　 3"},
        {"22F22F", 1, false, "女", "予選 3"},
        {"21F21F", 1, true, "女", "予選 3"},
        {"11F11F", 2, false, "WOMEN", "H 3"},
        {"11F11F", 4, false, "WOMEN", "HEAT 3"},
        {"11F11F", 1, false, "WOMEN", "HEAT  3"},
    };
    for (const Case& c : cases) {
        swgene::gDenPtn[1] = QString::fromLatin1(c.pattern);
        // The fields are not reset between cases, so each composition has to overwrite the texts
        // of the one before.
        EXPECT_EQ(composeBoardFields(fields, heat, 0, 1, c.boardMode, ComposerOptions{c.online}), 0);
        EXPECT_EQ(f[51], QStringLiteral("12")) << c.pattern;
        EXPECT_EQ(f[52], QString::fromUtf8(c.sex)) << c.pattern;
        EXPECT_EQ(f[55], QString::fromUtf8(c.round)) << c.pattern << c.boardMode;
        EXPECT_EQ(f[53], QStringLiteral(" 100m"));
        EXPECT_EQ(f[56], QString(20, QLatin1Char(' ')));
        EXPECT_TRUE(f[57].isEmpty() && f[60].isEmpty()); // no record line chosen
    }
}

TEST_F(BoardComposer, ResultRowsSharePlacesAndShowMarks)
{
    swgene::gDenPtn[1] = QStringLiteral("14F14F");
    heat.laneCount = 10;
    heat.lanes[1] = lane("   59.10", 0, "  ");
    // This ties with lane 1 although the strings differ: both get place 2, and the next swimmer
    // gets 4, not 3.
    heat.lanes[2] = lane("   59.1 ", 0, "  ");
    heat.lanes[3] = lane("   58.50", 0, "  ");
    heat.lanes[4] = lane("        ", 1, "DS");
    heat.lanes[10] = lane(" 1:01.00", 0, "  ");
    heat.lanes[5] = lane("   58.00", 4, "OP");
    composeBoardFields(fields, heat, 0, 2, 3, ComposerOptions{});
    // Order: 58.50 (lane 3), 59.10 (1), 59.1 (2), 1:01.00 (10), withdrawn 4, open swim 5.
    const char* places[] = {"", "1", "2", "2", "4", "", ""};
    // Lane 10 is expected as the single digit "0" in board mode 3, while mode 0 at the end of the
    // test expects "10".
    const char* lanes[] = {"", "3", "1", "2", "0", "4", "5"};
    for (int row = 1; row <= 6; ++row) {
        EXPECT_EQ(f[20 + row], QString::fromLatin1(places[row])) << row;
        EXPECT_EQ(f[40 + row], QString::fromLatin1(lanes[row])) << row;
    }
    EXPECT_EQ(f[3], QStringLiteral("   59.1･   "));
    // Row r is spread over fields r, 10 + r, 20 + r and 40 + r. For row 5 the mark stands after
    // the blank time in field 5 and alone in field 15.
    EXPECT_EQ(f[5], QStringLiteral("         DS"));
    EXPECT_EQ(f[15], QStringLiteral("DS"));
    EXPECT_EQ(f[6], QStringLiteral("   58.00 OP"));
    EXPECT_TRUE(f[7].isEmpty());

    composeBoardFields(fields, heat, 0, 2, 0, ComposerOptions{});
    EXPECT_EQ(f[24], QStringLiteral(" 4"));
    EXPECT_EQ(f[44], QStringLiteral("10"));
}

TEST_F(BoardComposer, OnlineIntroductionAndMarksOnlyWithTheReasonBox)
{
    swgene::gDenPtn[1] = QStringLiteral("21F21F");
    heat.laneCount = 8;
    for (int l = 1; l <= 8; ++l)
        heat.lanes[l] = lane("        ");
    heat.lanes[2] = lane("        ", 1, "DS");
    heat.lanes[3] = lane("        ", 2, "DQ");
    heat.lanes[1].info = QStringLiteral("山田　花子");
    composeBoardFields(fields, heat, 0, 1, 1, ComposerOptions{true});
    for (int l = 1; l <= 8; ++l)
        EXPECT_EQ(f[20 + l], QString::number(l));
    EXPECT_EQ(f[31], QStringLiteral("山田　花子    "));
    // In the introduction, lane 2 with status 1 shows its mark, but lane 3 with status 2 leaves
    // its mark field empty.
    EXPECT_EQ(f[12], QStringLiteral("DS"));
    EXPECT_TRUE(f[13].isEmpty());
    EXPECT_TRUE(f[41].isEmpty());

    heat.lanes[1] = lane("   59.10", 0, "JR");
    heat.lanes[4] = lane("   59.20", 0, "  ");
    heat.lanes[1].reasonIndex = 5;
    composeBoardFields(fields, heat, 0, 2, 1, ComposerOptions{true});
    EXPECT_EQ(f[1], QStringLiteral("   59.10 JR"));
    // Rows now follow the times, so row 2 is lane 4 with 59.20 and no longer lane 2. Field 12 held
    // "DS" after the first call, so its being empty shows that the old mark was removed.
    EXPECT_EQ(f[2], QStringLiteral("   59.20"));
    EXPECT_TRUE(f[12].isEmpty());
}

TEST_F(BoardComposer, ClearBlanksOnlyThirteenLayouts)
{
    // The third argument picks the half of the pattern: 0 takes 11F, where clearing composes
    // nothing and returns 0, and 1 takes 13L, where the placed field 5 becomes four blanks. Field
    // 6 was not placed and stays empty.
    swgene::gDenPtn[1] = QStringLiteral("11F13L");
    place(1, 5, "0101", 4);
    EXPECT_EQ(composeBoardFields(fields, heat, 0, 0, 1, ComposerOptions{}), 0);
    EXPECT_TRUE(std::all_of(f.begin(), f.end(), [](const QString& t) { return t.isEmpty(); }));
    EXPECT_EQ(composeBoardFields(fields, heat, 1, 0, 1, ComposerOptions{}), 1);
    EXPECT_EQ(fields[1][5], QStringLiteral("    "));
    EXPECT_EQ(fields[1][6], QString());
}

} // namespace
