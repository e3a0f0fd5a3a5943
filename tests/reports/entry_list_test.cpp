// Entry lists by event: rows captured at the print action, the outcomes shown, the pass
// over every event.

#include "qstring_print.h"
#include "report_meet.h"
#include "test_text.h"

#include "common/swgene.h"
#include "platform/ui/message_box.h"
#include "reports/entry_list.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using reports::test::CapturingControl;
using reports::test::ReportMeet;

namespace {

// Five men's 100m freestyle entries cover a normal time, a time ending in #, the no-time value
// 99:99.99 and a withdrawn swimmer (不参加 = 1). The single 200m entry gives the pass over all
// strokes a second freestyle list.
const QString kEntries = QStringLiteral(R"SQL(
INSERT INTO エントリー (種目, 距離, クラス番号, 選手番号, 性別, エントリータイム, 不参加) VALUES
 ('自由形', ' 100m', 0, 101, 1, '   58.12', 0), ('自由形', ' 100m', 0, 102, 1, ' 1:01.5#', 0),
 ('自由形', ' 100m', 0, 103, 1, '99:99.99', 0), ('自由形', ' 100m', 0, 104, 1, '   59.9 ', 1),
 ('自由形', ' 100m', 0, 999, 1, '   50.00', 0), ('自由形', ' 200m', 0, 101, 1, ' 2:05.00', 0);
)SQL");

// The print time is the same on every row of a list; the dump shows it as hh:mm.
QString dumpList(report::RowTable table)
{
    // The clock text changes from run to run, so it is checked for its form here and then masked
    // before the comparison with the golden file.
    static const QRegularExpression clock(QStringLiteral("^\\d\\d:\\d\\d$"));
    // This has to be a copy: row 0 is masked in the first turn of the loop, and the later rows are
    // still compared with its original time.
    const QString first = table.rows.empty() ? QString() : table.rows[0][16].toString();
    for (auto& row : table.rows) {
        EXPECT_EQ(row[16].toString(), first);
        EXPECT_TRUE(clock.match(row[16].toString()).hasMatch()) << row[16].toString().toStdString();
        row[16] = QStringLiteral("hh:mm");
    }
    return reports::test::dump(table, 18);
}

} // namespace

TEST(EntryList, SwimmerListInEntryTimeOrderWithoutWithdrawnEntries)
{
    ReportMeet meet(kEntries + u("UPDATE 大会設定 SET 学校 = 1;"));
    CapturingControl capture;
    ui::ScriptedMessageBoxes boxes;
    // Stroke and distance are passed with surrounding blanks and still find their entries. The
    // return value is 0 for a failed print too, as the all-events test shows, so the message boxes
    // and the captured table are what prove success.
    EXPECT_EQ(FNC_SankaIchiranPrt(capture.control, 7, 3, u(" 自由形 "), u(" 100m"), u("予選"), 0, 1), 0);
    EXPECT_TRUE(boxes.shown().empty());
    ASSERT_EQ(capture.printed.size(), 1u);
    EXPECT_TRUE(capture.control.reportFileName().endsWith(u("参加一覧個人.rpt")));
    reports::test::expectGolden(dumpList(capture.printed[0]), QStringLiteral("entry_swimmers_sex3"));
    // The work table must be empty again after the print, so the next list does not start with
    // rows of this one.
    EXPECT_EQ(meet.workRows(u("参加一覧印刷")), 0);
}

TEST(EntryList, FiftyOneRowsCarryTheHeadingOnRows0And50)
{
    // Headings come every 50 rows, which makes 51 the smallest count that shows a second one.
    // Times are 20 + i % 40 seconds, so i = 1 and i = 41 both give 21.00 and the last eleven
    // swimmers tie with the first eleven.
    ReportMeet meet(u(R"SQL(
UPDATE 大会設定 SET 団体名 = 2, 学校 = 2;
INSERT INTO 選手マスター (選手番号, 性別, 氏名, 学校, 学年, 生年月日, 団体番号, 主所属, 所属名称1)
 WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 51)
 SELECT 1000 + i, 2, '選手' || i, '中学', i % 4, '2010/01/01', 1, 1, 'クラブ' || i FROM n;
INSERT INTO エントリー (種目, 距離, クラス番号, 選手番号, 性別, エントリータイム, 不参加)
 WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 51)
 SELECT '背泳ぎ', '  50m', 0, 1000 + i, 2, printf('   %02d.00', 20 + i % 40), 0 FROM n;
)SQL"));
    CapturingControl capture;
    ui::ScriptedMessageBoxes boxes;
    FNC_SankaIchiranPrt(capture.control, 123, 2, u("背泳ぎ"), u("50m"), u("タイム決勝"), 0, 1);
    ASSERT_EQ(capture.printed.size(), 1u);
    reports::test::expectGolden(dumpList(capture.printed[0]), QStringLiteral("entry_swimmers_51"));
}

TEST(EntryList, TeamListAndTheOutcomesOfEachRelayMode)
{
    struct Case {
        const char* name;
        const char* stroke;
        // For a relay stroke, 1 prints the teams, 2 the swimmers and 3 both in that order; another
        // value prints nothing and shows nothing. An individual stroke ignores the mode.
        int relayMode;
        const char* sql;
        std::vector<const char*> templates; // printed, in order
        const char* message;                // "" when none
    };
    // Two messages must be told apart: one says the event has no entries, the other that it has no
    // swimmers. In mode 3 a missing team list ends the work with the first message alone, while a
    // printed team list can still be followed by the second.
    const Case cases[] = {
        {"teams only", "リレー", 1, "", {"参加一覧チーム.rpt"}, ""},
        {"swimmers of a relay: none", "リレー", 2, "", {}, "該当種目の選手はエントリーされていません。"},
        {"teams then swimmers: none at all",
         "メドレーリレー",
         3,
         "DELETE FROM チームマスター",
         {},
         "該当種目はエントリーされていません。"},
        {"teams then swimmers: no swimmers",
         "リレー",
         3,
         "",
         {"参加一覧チーム.rpt"},
         "該当種目の選手はエントリーされていません。"},
        {"relay stroke, unknown mode", "リレー", 7, "", {}, ""},
        {"individual stroke whatever the mode",
         "自由形",
         2,
         "UPDATE エントリー SET 距離 = ' 400m'",
         {"参加一覧個人.rpt"},
         ""},
        {"nothing entered", "平泳ぎ", 1, "", {}, "該当種目はエントリーされていません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportMeet meet(kEntries + QString::fromUtf8(c.sql) + u(";"));
        CapturingControl capture;
        ui::ScriptedMessageBoxes boxes;
        FNC_SankaIchiranPrt(capture.control, 3, 3, QString::fromUtf8(c.stroke), u("400m"), u("予選"), 0,
                            c.relayMode);
        ASSERT_EQ(capture.printed.size(), c.templates.size());
        if (!c.templates.empty()) {
            // The control gives a single file name, that of the last template set, so it is
            // compared with the end of the list.
            EXPECT_TRUE(capture.control.reportFileName().endsWith(QString::fromUtf8(c.templates.back())));
        }
        const QString message = QString::fromUtf8(c.message);
        ASSERT_EQ(boxes.shown().size(), message.isEmpty() ? 0u : 1u);
        if (!message.isEmpty()) {
            EXPECT_EQ(boxes.shown()[0].text, message);
        }
        EXPECT_EQ(meet.workRows(u("参加一覧印刷")), 0);
    }
}

TEST(EntryList, TeamRows)
{
    // No entries are added: the team list is filled from the meet's own team data.
    ReportMeet meet;
    CapturingControl capture;
    ui::ScriptedMessageBoxes boxes;
    FNC_SankaIchiranPrt(capture.control, 3, 2, u("リレー"), u("400m"), u("予選"), 0, 1);
    ASSERT_EQ(capture.printed.size(), 1u);
    reports::test::expectGolden(dumpList(capture.printed[0]), QStringLiteral("entry_teams"));
}

TEST(EntryList, AllEventsPassEndsWithItsMessageOrReportsAPrintFailure)
{
    for (const bool templatesThere : {true, false}) {
        SCOPED_TRACE(templatesThere ? "printed" : "report control refuses");
        ReportMeet meet(kEntries);
        QTemporaryDir empty;
        // An empty folder has no templates, so no report can be opened. Two events have entries,
        // yet one message is expected: the failure is reported once and the closing message does
        // not follow it.
        if (!templatesThere)
            swgene::gPntPath = empty.path() + u'/';
        CapturingControl capture;
        ui::ScriptedMessageBoxes boxes;
        EXPECT_EQ(FNC_SankaIchiranPrt(capture.control, 0, 0, u(""), u(""), u(""), 0, 0), 0);
        // Events 1 (swimmers) and 3 (teams) have entries; event 5 has none.
        EXPECT_EQ(capture.printed.size(), templatesThere ? 2u : 0u);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text,
                  templatesThere ? u("処理を終了しました。") : u("印刷できませんでした。"));
    }
}

TEST(EntryList, AllEventsPassWithoutPreliminariesWalksTheStrokes)
{
    // Without programme rows there are no events to walk, so the lists are found by stroke,
    // distance and sex, and the event number column holds ten blanks instead of a number.
    ReportMeet meet(kEntries + u("DELETE FROM プログラム;"));
    CapturingControl capture;
    ui::ScriptedMessageBoxes boxes;
    FNC_SankaIchiranPrt(capture.control, 0, 0, u(""), u(""), u("予選"), 0, 0);
    // 自由形 100m and 200m of men, relays 400m and medley relays 200m of women.
    ASSERT_EQ(capture.printed.size(), 4u);
    EXPECT_EQ(capture.printed[0].rows[0][10].toString(), QString(10, u' ')) << "no event number";
    EXPECT_EQ(capture.printed[1].rows[0][12].toString(), u("200m"));
    EXPECT_EQ(boxes.shown().back().text, u("処理を終了しました。"));
}

TEST(EntryList, ListLongerThanAShortCounterKeepsCountingAndHeadings)
{
    // 32800 rows go past 32767, the largest value of a 16-bit signed counter. One swimmer is
    // entered again and again with times that never fall as i grows: i = 32800 gives 5 minutes and
    // 328 % 60 = 28 seconds, so 5:28.00.
    ReportMeet meet(u(R"SQL(
INSERT INTO エントリー (種目, 距離, クラス番号, 選手番号, 性別, エントリータイム, 不参加)
 WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 32800)
 SELECT 'バタフライ', '  50m', 0, 101, 1, printf(' %d:%02d.00', i / 6000, (i / 100) % 60), 0 FROM n;
)SQL"));
    // Passing true makes the control refuse the print after the rows are captured, so they can be
    // inspected although the call ends in a failure message.
    CapturingControl capture(true);
    ui::ScriptedMessageBoxes boxes;
    FNC_SankaIchiranPrt(capture.control, 9, 1, u("バタフライ"), u("50m"), u("予選"), 0, 1);
    ASSERT_EQ(capture.printed.size(), 1u);
    const report::RowTable& rows = capture.printed[0];
    ASSERT_EQ(rows.rows.size(), 32800u);
    EXPECT_EQ(rows.rows.back()[0].toInt(), 32799);
    // Row 32750 is 655 * 50, so it starts a new block of 50 and carries the heading; the row after
    // it must not.
    EXPECT_EQ(rows.rows[32750][10].toString(), u("競技No.：  9")) << "a heading row past 32767";
    EXPECT_TRUE(rows.rows[32751][10].isNull());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, u("印刷できませんでした。")) << "the refused print, not an overflow";
}

TEST(EntryList, SwimmersEnteredInARelayPrintWithoutTime)
{
    ReportMeet meet(
        u("INSERT INTO エントリー (種目, 距離, クラス番号, 選手番号, 性別, エントリータイム, 不参加)"
          " VALUES ('リレー', ' 400m', 0, 201, 2, ' 4:10.00', 0);"));
    CapturingControl capture;
    ui::ScriptedMessageBoxes boxes;
    FNC_SankaIchiranPrt(capture.control, 3, 2, u("リレー"), u("400m"), u("予選"), 0, 2);
    ASSERT_EQ(capture.printed.size(), 1u);
    EXPECT_TRUE(capture.control.reportFileName().endsWith(u("参加一覧個人.rpt")));
    EXPECT_EQ(capture.printed[0].rows[0][1].toInt(), 201);
    // The stored entry time is 4:10.00, but the time column holds four blanks: swimmers listed for
    // a relay are shown without it.
    EXPECT_EQ(capture.printed[0].rows[0][7].toString(), u("    "));
}
