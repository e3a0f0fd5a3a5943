// Every start-list and entry-list template printed to PDF from the fixture meet and read
// back with pdftotext: headings, lanes, names and times where a meet official looks for them.

#include "qstring_print.h"
#include "report_meet.h"
#include "test_text.h"

#include "pdf_text.h"

#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/ui/message_box.h"
#include "reports/entry_list.h"
#include "reports/print_heading.h"
#include "reports/start_class.h"
#include "reports/start_common.h"
#include "reports/start_list.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>
#include <vector>

using reports::test::CapturingControl;
using reports::test::ReportMeet;

namespace {

const char* const kClassSeats = R"SQL(
INSERT INTO プログラム (競技番号, 印刷用番号, 性別, 種目, 距離, 予決, 組, クラス番号) VALUES (6, 16, 1, '自由形', '  50m', 'タイム決勝', 1, 0);
INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, エントリータイム, クラス番号) VALUES
 (6, 1, 1, 101, '   30.00', 3), (6, 1, 2, 102, '   31.00', 3), (6, 1, 3, 103, '   32.00', 5);
INSERT INTO エントリー (種目, 距離, クラス番号, 選手番号, 性別, エントリータイム, 不参加) VALUES
 ('自由形', ' 100m', 0, 101, 1, '   58.12', 0), ('自由形', ' 100m', 0, 102, 1, ' 1:01.5#', 0);
)SQL";

// The class-grouped list as the entry prints it in that mode (the mode itself is read from
// the program's SWIM.INI, which tests leave alone).
void printClassGrouped(report::ReportControl& control)
{
    dao::Recordset programme = swgene::gDB->openRecordset(
        u("SELECT 印刷用番号,組,種目,距離,クラス番号,性別,予決 FROM プログラム WHERE 競技番号 = 6"),
        dao::RecordsetType::Snapshot);
    ASSERT_TRUE(印刷パラメータセット(programme, 6));
    control.setDataFiles(0, swgene::gPrintMdbPath);
    control.setReportFileName(swgene::gPntPath + u("身ス個.rpt"));
    SUB_StartClassFormulaSet(control);
    ASSERT_TRUE(FNC_StartClassFill(6, 1, FNC_StartSuiroGet(), u("タイム決勝")));
    control.setAction(1);
}

struct Case {
    const char* templateName;
    std::function<void(report::ReportControl&)> print;
    QStringList expected;
    bool swimmerNames = true; // prints the names of swimmers 101 and 201 (not only teams)
    int affiliationChars = 8; // of the longest affiliation, as much as the list carries (0: none)
};

// Every start-list and entry-list template, printed as its screen prints it.
std::vector<Case> printCases()
{
    const auto startList = [](const char* event, const char* heat, bool seeding, short yosen) {
        return [=](report::ReportControl& control) {
            swgene::gKesshoHangumiFlg = seeding;
            EXPECT_EQ(スタートリスト印刷種目セット(control, u(event), u(heat), yosen), kStartPrinted);
            swgene::gKesshoHangumiFlg = false;
        };
    };
    return {
        {"スタートリスト個人.rpt",
         startList("1", "0", false, 0),
         {u("O'Brien"), u("春季水泳競技大会"), u("スタートリスト"), u("第 1 組"), u("第 2 組"),
          u("山田 太郎"), u("ﾔﾏﾀﾞ ﾀﾛｳ"), u("港中学"), u("1:01.50"), u("ｴﾝﾄﾘｰﾀｲﾑ"), u("大会記録 50.12"),
          u("1 / 1")}},
        {"決勝班組スタート個人.rpt",
         startList("2", "1", true, 5),
         {u("決 勝"), u("補 欠"), u("予選No.:"), u("57.80*A"), u("予選ﾀｲﾑ"), u("佐藤 次郎")}},
        {"スタートリストリレー.rpt",
         startList("3", "1", false, 0),
         {u("辰巳SC A"), u("ﾀﾂﾐSC A"), u("(中)"), u("伊藤 花子"), u("小林 梅"), u("4:10.00"), u("泳順")},
         true,
         0},
        {"決勝班組スタートリレー.rpt",
         startList("4", "1", true, 12),
         {u("決 勝"), u("補 欠"), u("予選No.:"), u("2:05.00*C"), u("港クラブ")},
         true,
         0},
        {"身ス個.rpt", printClassGrouped, {u("第 1 組"), u("山田 太郎"), u("ﾀﾂﾐSC"), u("30.00")}, true, 7},
        {"参加一覧個人.rpt",
         [](report::ReportControl& control) {
             FNC_SankaIchiranPrt(control, 1, 1, u("自由形"), u("100m"), u("予選"), 0, 1);
         },
         {u("種目別参加一覧"), u("競技No.："), u("自由形"), u("予選"), u("山田 太郎"), u("辰巳SC"),
          u("2004/05/01"), u("大学(2年)"), u("58.12")}},
        {"参加一覧チーム.rpt",
         [](report::ReportControl& control) {
             FNC_SankaIchiranPrt(control, 3, 2, u("リレー"), u("400m"), u("予選"), 0, 1);
         },
         {u("種目別参加一覧（チーム）"), u("リレー"), u("辰巳SC A"), u("横浜SC"), u("学童"), u("4:20.50")},
         false},
    };
}

} // namespace

TEST(Templates, EveryTemplatePrintsItsHeadingsLanesAndNames)
{
    for (const Case& c : printCases()) {
        SCOPED_TRACE(c.templateName);
        ReportMeet meet(QString::fromUtf8(kClassSeats));
        ui::ScriptedMessageBoxes boxes;
        report::ReportControl control;
        c.print(control);
        reports::test::expectPrintedText(control, QString::fromUtf8(c.templateName), c.expected);
    }
}

// A name as long as the register's name box takes (15 full-width characters) prints whole on
// every list that names swimmers, and the affiliation beside it as much as the list carries.
TEST(Templates, TheLongestNameTheRegisterTakesPrintsWhole)
{
    for (const Case& c : printCases()) {
        if (!c.swimmerNames)
            continue;
        SCOPED_TRACE(c.templateName);
        ReportMeet meet(QString::fromUtf8(kClassSeats) + reports::test::longNamesSql());
        ui::ScriptedMessageBoxes boxes;
        report::ReportControl control;
        c.print(control);
        reports::test::expectPrintedText(
            control, QString::fromUtf8(c.templateName),
            {reports::test::kLongestName, reports::test::kLongestAffiliation.left(c.affiliationChars)});
    }
}
