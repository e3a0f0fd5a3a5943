// Every list that groups by heat or event, printed to PDF from a meet whose groups fall across
// a page break and read back with pdftotext: on every page the first row stands under a heat or
// group heading printed on that page, and a heat that fits on a page is printed whole on one.

#include "qstring_print.h"
#include "report_meet.h"
#include "test_text.h"

#include "pdf_text.h"

#include "common/profile.h"
#include "common/swgene.h"
#include "platform/ui/message_box.h"
#include "reports/entry_list.h"
#include "reports/event_result.h"
#include "reports/heat_result.h"
#include "reports/start_list.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <functional>
#include <vector>

using reports::test::ReportMeet;

namespace {

// Swimmers 301-360 (men), each entered in the 100 m freestyle. Event 7, a preliminary of 16
// swimmers (301-316) in three heats, and event 10, one of 24 with results (321-344: ten lanes,
// ten lanes, four; the first heat's classes run 1, 2, 3, 4, 5 and then 6 in five lanes).
// Event 8, a relay of two heats; the final (event 2) gets sixteen reserves (317-332).
QString splitMeetSql()
{
    QStringList swimmers, entries, seats;
    for (int n = 301; n <= 360; ++n) {
        swimmers << QStringLiteral("(%1, 1, '選手%1', 'ｾﾝｼｭ', '辰巳SC', 1, 1, 13)").arg(n);
        entries << QStringLiteral("('自由形', ' 100m', 0, %1, 1, '   58.00', 0)").arg(n);
    }
    int swimmer = 301;
    const int heatSizes[] = {5, 5, 6};
    for (int heat = 1; heat <= 3; ++heat)
        for (int lane = 2; lane < 2 + heatSizes[heat - 1]; ++lane)
            seats << QStringLiteral("(7, %1, %2, %3, '   58.00', NULL, 0, NULL, NULL)").arg(heat).arg(lane).arg(swimmer++);
    for (int reserve = 0; reserve < 16; ++reserve)
        seats << QStringLiteral("(2, 1, %1, %2, '   59.00', '   59.50', 0, NULL, NULL)").arg(52 + reserve).arg(317 + reserve);
    const int classes[] = {1, 2, 3, 4, 5, 6, 6, 6, 6, 6};
    swimmer = 321;
    const int resultHeats[] = {10, 10, 4};
    for (int heat = 1; heat <= 3; ++heat)
        for (int lane = 1; lane <= resultHeats[heat - 1]; ++lane, ++swimmer)
            seats << QStringLiteral("(10, %1, %2, %3, '   58.00', NULL, %4, '   %5.%6', '99:99.99')")
                         .arg(heat)
                         .arg(lane)
                         .arg(swimmer)
                         .arg(heat == 1 ? classes[lane - 1] : 0)
                         .arg(55 + swimmer % 4)
                         .arg(swimmer % 100, 2, 10, QLatin1Char('0'));
    QStringList teams, relaySeats;
    for (int team = 11; team <= 16; ++team) {
        teams << QStringLiteral("(%1, 'チーム%1', 'ﾁｰﾑ', 13, '中学', 0, 'リレー', ' 400m', 2, ' 4:30.00')").arg(team);
        relaySeats << QStringLiteral("(8, %1, %2, %3, ' 4:30.00', 201, 202, 203, 204)")
                          .arg(team <= 13 ? 1 : 2)
                          .arg(2 + (team - 11) % 3)
                          .arg(team);
    }
    return QStringLiteral(R"SQL(
UPDATE 大会設定 SET 使用水路予選 = 8, ラップ = 1, タッチ板 = 1;
INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 所属名称1, 主所属, 団体番号, 加盟団体番号) VALUES %1;
INSERT INTO エントリー (種目, 距離, クラス番号, 選手番号, 性別, エントリータイム, 不参加) VALUES %2;
INSERT INTO プログラム (競技番号, 印刷用番号, 性別, 種目, 距離, 予決, 組, クラス番号, 日付, 時間) VALUES
 (7, 17, 1, '自由形', ' 100m', '予選', 3, 0, '2026/05/03', '09:30'),
 (8, 18, 2, 'リレー', ' 400m', '予選', 2, 0, '2026/05/03', '10:30'),
 (10, 20, 1, '自由形', ' 100m', '予選', 3, 0, '2026/05/03', '11:30');
INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, エントリータイム, 予選タイム, クラス番号, ゴール, 中間記録) VALUES %3;
UPDATE 記録マスター SET 事由入力ステータス = 0, 失格泳者 = 0 WHERE 競技番号 = 10;
INSERT INTO チームマスター (チーム番号, チーム名, ヨミガナ, 加盟団体番号, 学校, クラス番号, 種目, 距離, 性別, エントリータイム) VALUES %4;
INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, エントリータイム, 第1泳者, 第2泳者, 第3泳者, 第4泳者) VALUES %5;
)SQL")
        .arg(swimmers.join(u','), entries.join(u','), seats.join(u','), teams.join(u','), relaySeats.join(u','));
}

// The class-grouped mode of SWIM.INI, on or off for the print that follows.
void setClassGrouped(bool on)
{
    QFile ini(programFolder() + u("/SWIM.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(on ? "[Paralympics]\nMode_Flg=True\nUse_Flg=True\n" : "[Paralympics]\nMode_Flg=False\nUse_Flg=False\n");
}

using Print = std::function<void(report::ReportControl&)>;

Print startList(const char* event, const char* heat, bool seeding = false, short yosen = 0)
{
    return [=](report::ReportControl& control) {
        swgene::gKesshoHangumiFlg = seeding;
        EXPECT_EQ(スタートリスト印刷種目セット(control, u(event), u(heat), yosen), kStartPrinted);
        swgene::gKesshoHangumiFlg = false;
    };
}

Print heatResult(const char* event, const char* heat)
{
    return [=](report::ReportControl& control) { EXPECT_EQ(組別競技結果種目セット(control, u(event), u(heat)), kHeatPrinted); };
}

// A line of a start list that holds a lane (a lane number, alone or with its swimmer, a leg
// or a reserve): it begins with a number of one or two digits.
const char* const kStartRow = R"(^\s*\d{1,2}(\s+\S.*)?$)";
const char* const kStartHeading = R"(^\s*(第\s*\d+\s*組|決\s*勝|補\s*欠)\s*$)";
// A heat result's row: lane, place and name. An event result's: place, heat/lane and name.
const char* const kHeatRow = R"(^\s*\d{1,2}\s+\d{1,2}\s+\S)";
const char* const kEventRow = R"(^\s*\d{1,2}\s+\d{1,2}/\s*\d{1,2}\s+\S)";

struct Case {
    const char* templateName;
    const char* settings;
    bool classGrouped;
    Print print;
    const char* heading; // a heat or group heading (which may stand in the page heading)
    const char* row;     // a printed row
    bool groupsFit;      // every group fits on a page, so none may be split
};

std::vector<Case> splitCases()
{
    return {
        {"スタートリスト個人.rpt", "", false, startList("7", "0"), kStartHeading, kStartRow, true},
        {"スタートリストリレー.rpt", "", false, startList("8", "0"), kStartHeading, kStartRow, true},
        {"決勝班組スタート個人.rpt", "", false, startList("2", "1", true, 7), kStartHeading, kStartRow, true},
        {"身ス個.rpt", "", true, startList("7", "0"), kStartHeading, kStartRow, true},
        {"参加一覧個人.rpt",
         "",
         false,
         [](report::ReportControl& control) {
             FNC_SankaIchiranPrt(control, 7, 1, u("自由形"), u("100m"), u("予選"), 0, 1);
         },
         "競技No",
         R"(^\s*\d+\s+\S)",
         false},
        {"種目結果個人.rpt",
         "",
         false,
         [](report::ReportControl& control) { EXPECT_EQ(種目別競技結果種目セット(control, u("10"), 0), kEventPrinted); },
         "競技No",
         kEventRow,
         false},
        {"組別個人８行.rpt",
         "UPDATE 大会設定 SET ラップ = 2, タッチ板 = 3; UPDATE プログラム SET 距離 = '1500m' WHERE 競技番号 = 10;",
         false,
         heatResult("10", "1"),
         R"(組\s*:\s*1)",
         kHeatRow,
         false},
        {"身組個１.rpt", "", true, heatResult("10", "1"), R"(^\s*\d+組\s*$)", kHeatRow, true},
    };
}

} // namespace

TEST(PageBreaks, EveryPagesFirstRowStandsUnderAHeadingAndAHeatThatFitsIsNotSplit)
{
    for (const Case& c : splitCases()) {
        SCOPED_TRACE(c.templateName);
        ReportMeet meet(splitMeetSql() + QString::fromUtf8(c.settings));
        setClassGrouped(c.classGrouped);
        ui::ScriptedMessageBoxes boxes;
        report::ReportControl control;
        c.print(control);
        ASSERT_TRUE(control.reportFileName().endsWith(QString::fromUtf8(c.templateName)));
        const QStringList pages = report::test::pdfPages(control.lastOutputFile());
        ASSERT_GE(pages.size(), 2) << "the groups of this meet must fall across a page break";

        report::test::expectRowsUnderHeadings(pages, QRegularExpression(QString::fromUtf8(c.heading)),
                                              QRegularExpression(QString::fromUtf8(c.row)), c.groupsFit);
    }
}
