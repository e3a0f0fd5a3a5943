/*
 * Gives the board tests a fixture that loads the program-wide scoreboard values for one heat and
 * blanks them again afterwards, so that no test inherits another's layout. After SetUp() no field
 * is shown: a test calls place() for the fields it needs and may build swimmers with lane() before
 * it has a page composed from these globals.
 */
#pragma once
// The program-wide values the scoreboard reads, set to a known heat and put back after.

#include "board/board_fields.h"
#include "common/swgene.h"

#include <gtest/gtest.h>

class BoardGlobals : public testing::Test {
protected:
    void SetUp() override
    {
        reset();
        swgene::gDenkoUse = true;
        // Event 12, women's 100 m freestyle preliminary, heat 3.
        const char* info[] = {"", "12", "2", "3", "1", "1", "3", "0"};
        // Entry 0 of info is a filler that keeps its positions equal to those of gKyogiInfo.
        for (int i = 1; i <= 7; ++i)
            swgene::gKyogiInfo[i] = QString::fromLatin1(info[i]);
        swgene::gKyogiInfo[14] = QStringLiteral("112");
    }
    void TearDown() override { reset(); }

    static void reset()
    {
        swgene::gDenkoUse = false;
        swgene::gDelimiter.clear();
        swgene::gKyogiInfo.fill(QString());
        swgene::gSysd.fill(QVariant());
        swgene::gKirokuMeisho.fill(QString());
        swgene::gDenPtn.fill(QString());
        for (int s = 0; s < 2; ++s) {
            // A flag of 1 hides a field; place() sets it to 0.
            swgene::gDenFlg[s].fill(1);
            swgene::gDenPos[s].fill(QString());
            swgene::gDenWidth[s].fill(0);
        }
    }

    static void place(int screen, int field, const char* position, short width)
    {
        swgene::gDenFlg[screen][field] = 0;
        swgene::gDenPos[screen][field] = QString::fromLatin1(position);
        swgene::gDenWidth[screen][field] = width;
    }

    static board::BoardLane lane(const char* goal, short status = 0, const char* mark = "  ")
    {
        board::BoardLane l;
        l.hasEntry = true;
        l.status = status;
        l.goal = QString::fromUtf8(goal);
        l.mark = QString::fromUtf8(mark);
        return l;
    }
};
