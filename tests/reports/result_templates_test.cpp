// Every result template printed to PDF from the fixture meet's results and read back with
// pdftotext: headings, places, names, times, laps and legs where a meet official looks for them.

#include "qstring_print.h"
#include "report_meet.h"
#include "result_meet.h"
#include "test_text.h"

#include "common/profile.h"
#include "platform/ui/message_box.h"
#include "reports/event_result.h"
#include "reports/heat_result.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>
#include <vector>

using reports::test::ReportMeet;

namespace {

std::function<void(report::ReportControl&)> heat(const char* event)
{
    return [=](report::ReportControl& control) { EXPECT_EQ(組別競技結果種目セット(control, u(event), u("1")), kHeatPrinted); };
}

// The heat through the entry with the class-grouped mode of SWIM.INI switched on.
std::function<void(report::ReportControl&)> classGrouped()
{
    return [](report::ReportControl& control) {
        QFile ini(programFolder() + u("/SWIM.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Paralympics]\nMode_Flg=True\nUse_Flg=True\n");
        ini.close();
        heat("1")(control);
    };
}

std::function<void(report::ReportControl&)> wholeEvent(const char* event)
{
    return [=](report::ReportControl& control) { EXPECT_EQ(種目別競技結果種目セット(control, u(event), 0), kEventPrinted); };
}

struct Case {
    const char* templateName;
    const char* settings;
    std::function<void(report::ReportControl&)> print;
    QStringList expected;
    bool relay = false; // names the legs; prints no affiliation
};

// Every result template, printed as the result entries print it.
std::vector<Case> printCases()
{
    const QStringList heading{u("O'Brien"), u("春季水泳競技大会"), u("組別競技結果"), u("組 : 1"), u("競技No.:")};
    const char* mile = "UPDATE プログラム SET 距離 = '1500m' WHERE 競技番号 = 1;";
    return {
        {"組別個人記録のみ.rpt", "UPDATE 大会設定 SET ラップ = 3;", heat("1"),
         heading + QStringList{u("山田 太郎"), u("58.20"), u("大会ﾀｲ"), u("OPEN"), u("失格"), u("辰巳SC")}},
        {"組別個人１行.rpt", "", heat("1"),
         heading + QStringList{u("鈴木 一郎"), u("3 1 鈴木 一郎"), u("50"), u("28.00")}},
        {"組別個人２行.rpt", mile, heat("1"), {u("山田 太郎"), u("８００ｍ"), u("100 200 300")}},
        {"組別個人４行.rpt",
         "UPDATE 大会設定 SET ラップ = 2; UPDATE プログラム SET 距離 = '1500m';",
         heat("1"),
         {u("山田 太郎"), u("58.20"), u("28.00")}},
        {"組別個人８行.rpt",
         "UPDATE 大会設定 SET ラップ = 2, タッチ板 = 3; UPDATE プログラム SET 距離 = '1500m';",
         heat("1"),
         {u("山田 太郎"), u("1500"), u("28.00")}},
        {"組別リレー記録のみ.rpt",
         "UPDATE 大会設定 SET ラップ = 3;",
         heat("3"),
         {u("辰巳SC A"), u("伊藤 花子"), u("小林 梅"), u("4:00.00"), u("第１泳者"), u("1:00.00"), u("失格")},
         true},
        {"組別リレー１行.rpt",
         "",
         heat("3"),
         {u("辰巳SC A"), u("渡辺 桜"), u("30.00"), u("2:00.00"), u("3:52.00"), u("通過")},
         true},
        {"組別リレー２行.rpt",
         "UPDATE 大会設定 SET ラップ = 2, タッチ板 = 3; UPDATE プログラム SET 距離 = ' 800m' WHERE 競技番号 "
         "= 3;",
         heat("3"),
         {u("辰巳SC A"), u("中村 桃"), u("100")},
         true},
        {"種目結果個人.rpt",
         "",
         wholeEvent("1"),
         {u("種目別競技結果"), u("1 1/ 3 鈴木 一郎"), u("2 2/ 4"), u("4 2/ 5"), u("2007/06/02"), u("OPEN")}},
        {"種目結果リレー.rpt",
         "",
         wholeEvent("3"),
         {u("種目別競技結果"), u("(伊藤 花子"), u("(第１泳者)"), u("1:01.00"), u("港クラブ")},
         true},
        {"身組個記.rpt",
         "UPDATE 大会設定 SET ラップ = 3; UPDATE 記録マスター SET クラス番号 = 3 WHERE 水路 > 3;",
         classGrouped(),
         {u("1組"), u("2組"), u("山田 太郎"), u("-----"), u("58.10")}},
        {"身組個１.rpt", "", classGrouped(), {u("1組"), u("鈴木 一郎"), u("28.00")}},
    };
}

} // namespace

TEST(ResultTemplates, EveryTemplatePrintsItsHeadingsPlacesNamesAndTimes)
{
    for (const Case& c : printCases()) {
        SCOPED_TRACE(c.templateName);
        ReportMeet meet(reports::test::resultSql() + QString::fromUtf8(c.settings));
        ui::ScriptedMessageBoxes boxes;
        report::ReportControl control;
        c.print(control);
        EXPECT_TRUE(boxes.shown().empty());
        reports::test::expectPrintedText(control, QString::fromUtf8(c.templateName), c.expected);
    }
}

// A name as long as the register's name box takes prints whole on every result sheet, an
// individual's and a relay leg's alike, and the affiliation beside it keeps the 14 bytes the
// sheets carry of the longest one.
TEST(ResultTemplates, TheLongestNameTheRegisterTakesPrintsWhole)
{
    for (const Case& c : printCases()) {
        SCOPED_TRACE(c.templateName);
        ReportMeet meet(reports::test::resultSql() + QString::fromUtf8(c.settings) +
                        reports::test::longNamesSql());
        ui::ScriptedMessageBoxes boxes;
        report::ReportControl control;
        c.print(control);
        QStringList whole{reports::test::kLongestName};
        if (!c.relay)
            whole << reports::test::kLongestAffiliation.left(7);
        reports::test::expectPrintedText(control, QString::fromUtf8(c.templateName), whole);
    }
}
