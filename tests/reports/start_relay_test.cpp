// Relay start lists: four rows a lane, captured at the print action.

#include "qstring_print.h"
#include "report_meet.h"
#include "test_text.h"

#include "common/swgene.h"
#include "reports/start_list.h"

#include <gtest/gtest.h>

using reports::test::CapturingControl;
using reports::test::ReportMeet;

// Prints a relay preliminary and a relay final through the same entry as the individual lists, and
// compares the rows caught at the print action with goldens. The caller passes only event, heat
// and preliminary number; the entry finds out that the event is a relay and picks the template.
TEST(StartRelay, PreliminaryHeatWithLegsTeamsAndLanesBeyondTheLanesInUse)
{
    ReportMeet meet;
    CapturingControl capture;
    ASSERT_EQ(スタートリスト印刷種目セット(capture.control, u("3"), u("1"), 0), kStartPrinted);
    EXPECT_TRUE(capture.control.reportFileName().endsWith(u("スタートリストリレー.rpt")));
    ASSERT_EQ(capture.printed.size(), 1u);
    reports::test::expectGolden(reports::test::dump(capture.printed[0]), QStringLiteral("relay_preliminary"));
}

TEST(StartRelay, FinalWithReservesInFinalSeeding)
{
    ReportMeet meet(u("UPDATE 大会設定 SET 団体名 = 2, 学校 = 2;"));
    CapturingControl capture;
    // Must be set before the call: together with event 4 it leads to the final-seeding relay
    // template.
    swgene::gKesshoHangumiFlg = true;
    ASSERT_EQ(スタートリスト印刷種目セット(capture.control, u("4"), u("1"), 12), kStartPrinted);
    swgene::gKesshoHangumiFlg = false;
    EXPECT_TRUE(capture.control.reportFileName().endsWith(u("決勝班組スタートリレー.rpt")));
    EXPECT_EQ(capture.control.formulas(11), u("Yosen='予選No.:  12'"));
    ASSERT_EQ(capture.printed.size(), 1u);
    reports::test::expectGolden(reports::test::dump(capture.printed[0]),
                                QStringLiteral("relay_final_reserves"));
}
