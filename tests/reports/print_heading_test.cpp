// The report heading: its pieces as tables, and the loader over the fixture meet.

#include "qstring_print.h"
#include "report_meet.h"
#include "test_text.h"

#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/ui/message_box.h"
#include "reports/print_heading.h"

#include <gtest/gtest.h>

#include <string>

using reports::test::ReportMeet;

TEST(PrintHeading, EventLinePieces)
{
    struct Case {
        int number;
        QVariant sex, distance, stroke, round;
        std::string line;
    };
    // The pieces have fixed widths, so an absent one leaves blanks and the rest stays in line.
    // Null sex and distance give 2 + 4 + 2 + 5 + 2 = 15 blanks, counting a full-width character as
    // two. The stroke is cut to seven full-width characters and padded to that width: 自由形 takes 6
    // of 14, which with the two separating blanks leaves 10 before the round.
    const Case cases[] = {
        {7, 1, u(" 100m"), u("自由形"), u("予選"), "競技No.:   7  男子   100m  自由形          予選"},
        {123, 2, u("1500m"), u("個人メドレー"), u("タイム決勝"),
         "競技No.: 123  女子  1500m  個人メドレー    タイム決勝"},
        {0, QVariant(), QVariant(), u("メドレーリレーリレー"), u("決勝"),
         "競技No.:   0" + std::string(15, ' ') + "メドレーリレー  決勝"},
        {12, 3, u("50m"), u("リレー"), QVariant(),
         "競技No.:  12  混合    50m  リレー" + std::string(10, ' ')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(heading::eventLine(c.number, c.sex, c.distance, c.stroke, c.round),
                  QString::fromStdString(c.line));
}

TEST(PrintHeading, RecordAndTemperatureLines)
{
    // The class label and the blanks that replace it are both eight half-width columns. The record
    // name fills four, so WR gets two blanks and 日本新記録 is cut to 日本. A time without hundredths
    // gets the same mark as a lap cell.
    EXPECT_EQ(heading::recordLine(false, u("大会"), u("   50.12")), u("        大会記録       50.12"));
    EXPECT_EQ(heading::recordLine(true, u("WR"), u(" 1:50.1 ")), u("（ｸﾗｽ） WR  記録     1:50.1･"));
    EXPECT_EQ(heading::recordLine(false, u("日本新記録"), u("   49.00")), u("        日本記録       49.00"));
    struct Case {
        const char* kind;
        QVariant reading;
        const char* line;
    };
    // The reading takes four characters with one decimal, so 8 becomes " 8.0". A value that rounds
    // to zero prints without its leading 0, and a null reading prints the same way.
    const Case cases[] = {
        {"室温", 25.5, "Temp. :25.5℃"},       {"水温", 26, "W.Temp:26.0℃"},   {"水温", 8, "W.Temp: 8.0℃"},
        {"室温", QVariant(), "Temp. :  .0℃"}, {"室温", 0.04, "Temp. :  .0℃"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(heading::temperatureLine(QString::fromUtf8(c.kind), c.reading), QString::fromUtf8(c.line))
            << c.line;
}

namespace {

// Loads the heading of an event of the fixture meet; false when the loader refuses.
bool loadHeading(int event, const QVariant& classNo = {})
{
    // The query runs on the shared swgene::gDB, so the callers set up a ReportMeet first. A null
    // classNo means that the caller names no class.
    dao::Recordset row = swgene::gDB->openRecordset(
        QStringLiteral(
            "SELECT 印刷用番号,組,種目,距離,クラス番号,性別,予決 FROM プログラム WHERE 競技番号 = ?"),
        dao::RecordsetType::Snapshot, 0, {event});
    // The return value only tells whether the heading was loaded; its texts are read from the
    // global gPrtHead.
    return 印刷パラメータセット(row, event, classNo);
}

} // namespace

TEST(PrintHeading, LoaderFillsEveryMemberFromSettingsAndProgramme)
{
    ReportMeet meet;
    ASSERT_TRUE(loadHeading(1));
    const TPrtHead& h = gPrtHead;
    EXPECT_EQ(h.H1, u("第1回 O'Brien 記念大会"));
    EXPECT_EQ(h.H3, u("東京辰巳"));
    EXPECT_EQ(h.ClassName, QString());
    // The line shows the event number 1 here. The printed number of the same event is 11 and
    // appears only under the setting tested below.
    EXPECT_EQ(h.Kyogi, u("競技No.:   1  男子   100m  自由形          予選"));
    EXPECT_EQ(h.Joudan, u("        大会記録       50.12"));
    EXPECT_EQ(h.Gedan, QString());
    EXPECT_EQ(h.Biko[1], QString());
    EXPECT_EQ(h.Shitsuon, u("Temp. :28.5℃")) << "the reading at 09:00, not the one after the start";
    EXPECT_EQ(h.Suion, u("W.Temp:27.0℃"));
    EXPECT_EQ(h.SuiroYosen, 6);
    EXPECT_EQ(h.SenshuShozoku, 2);
    EXPECT_EQ(h.Kumi, 2);
    EXPECT_EQ(h.Kyori, u(" 100m"));
    EXPECT_EQ(h.Yoketsu, u("予選"));
}

TEST(PrintHeading, SettingsThatChangeTheHeading)
{
    struct Case {
        const char* name;
        const char* sql;
        int event;
        QVariant classNo;
        bool loaded;
        const char* h1;
        const char* kyogi;
        const char* className;
        const char* joudan;
    };
    // The event line that cases share when their settings leave the printed number alone.
    const char* const line1 = "競技No.:   1  男子   100m  自由形          予選";
    // With classes switched on, a class must come from the programme or the caller: the caller's 7
    // loads as 一般, while the same setting with neither is refused. A null printed number shows as
    // 0. The doubled quote in 中学''生 is SQL escaping, so the heading holds a single one.
    const Case cases[] = {
        {"names not printed",
         "UPDATE 大会設定 SET 大会名印刷 = 2",
         1,
         {},
         true,
         "",
         line1,
         "",
         "        大会記録       50.12"},
        {"printed number",
         "UPDATE 大会設定 SET 印刷用競技番号 = 1",
         1,
         {},
         true,
         "第1回 O'Brien 記念大会",
         "競技No.:  11  男子   100m  自由形          予選",
         "",
         "        大会記録       50.12"},
        {"printed number blank",
         "UPDATE 大会設定 SET 印刷用競技番号 = 1; UPDATE プログラム SET 印刷用番号 = NULL",
         1,
         {},
         true,
         "第1回 O'Brien 記念大会",
         "競技No.:   0  男子   100m  自由形          予選",
         "",
         "        大会記録       50.12"},
        {"class of the event",
         "UPDATE 大会設定 SET クラス分け = 1, 新記録上段 = 2; INSERT INTO クラス (番号, クラス名称) VALUES "
         "(5, '中学''生');"
         "UPDATE プログラム SET クラス番号 = 5; INSERT INTO 新記録名称 VALUES (5, 2, '県', NULL, NULL);"
         "INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録) VALUES (5, 2, 1, '自由形', "
         "' 100m', ' 1:00.00')",
         1,
         {},
         true,
         "第1回 O'Brien 記念大会",
         line1,
         "中学'生",
         "（ｸﾗｽ） 県  記録     1:00.00"},
        {"class given by the caller",
         "UPDATE 大会設定 SET クラス分け = 1; INSERT INTO クラス (番号, クラス名称) VALUES (7, '一般')", 1, 7,
         true, "第1回 O'Brien 記念大会", line1, "一般", "        大会記録       50.12"},
        {"event of no class", "UPDATE 大会設定 SET クラス分け = 1", 1, {}, false, "", "", "", ""},
        {"no settings row", "DELETE FROM 大会設定", 1, {}, false, "", "", "", ""},
        {"class record of class 0 still labelled",
         "UPDATE 大会設定 SET 新記録上段 = 1;"
         "INSERT INTO 新記録名称 VALUES (0, 1, '大会', NULL, NULL) ON CONFLICT DO NOTHING",
         1,
         {},
         true,
         "第1回 O'Brien 記念大会",
         line1,
         "",
         "（ｸﾗｽ） 大会記録       50.12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new meet for each case keeps one case's settings out of the next. The semicolon closes
        // the last statement, which the case texts leave open.
        ReportMeet meet(QString::fromUtf8(c.sql) + u(";"));
        ui::ScriptedMessageBoxes boxes;
        ASSERT_EQ(loadHeading(c.event, c.classNo), c.loaded);
        EXPECT_TRUE(boxes.shown().empty()) << "the loader refuses silently";
        // The texts of a refused case are blank and are not compared, since gPrtHead is only
        // checked after a successful load.
        if (!c.loaded)
            continue;
        EXPECT_EQ(gPrtHead.H1, QString::fromUtf8(c.h1));
        EXPECT_EQ(gPrtHead.Kyogi, QString::fromUtf8(c.kyogi));
        EXPECT_EQ(gPrtHead.ClassName, QString::fromUtf8(c.className));
        EXPECT_EQ(gPrtHead.Joudan, QString::fromUtf8(c.joudan));
    }
}

// The remarks print as the settings' four lines when the meet prints them, and not at all
// when it does not, whatever the text.
TEST(PrintHeading, RemarksLinesFromTheSettings)
{
    struct Case {
        const char* sql;
        // Counted from 0, while Biko is read from 1, hence the line - 1 in the comparison.
        QString lines[4];
    };
    const Case cases[] = {
        {"UPDATE 大会設定 SET 備考欄 = 1, 備考 = '県大会' || char(13, 10) || '会場：市民プール'",
         {u("県大会"), u("会場：市民プール"), {}, {}}},
        {"UPDATE 大会設定 SET 備考欄 = 0, 備考 = '県大会'", {{}, {}, {}, {}}},
        {"UPDATE 大会設定 SET 備考欄 = 1, 備考 = ''", {{}, {}, {}, {}}},
    };
    for (const Case& c : cases) {
        ReportMeet meet(u(c.sql));
        ASSERT_TRUE(loadHeading(1)) << c.sql;
        // All four lines are compared, so those beyond the end of the text must be empty too.
        for (size_t line = 1; line <= 4; ++line)
            EXPECT_EQ(gPrtHead.Biko[line], c.lines[line - 1]) << c.sql << " line " << line;
    }
}
