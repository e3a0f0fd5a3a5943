// The start-list entry: result codes, the individual rows captured at the print action,
// the formulas and the faults it must not have.

#include "qstring_print.h"
#include "report_meet.h"
#include "test_text.h"

#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/report/formulas.h"
#include "platform/ui/message_box.h"
#include "reports/print_heading.h"
#include "reports/start_common.h"
#include "reports/start_list.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <vector>

using reports::test::CapturingControl;
using reports::test::ReportMeet;

namespace {

// Runs the start-list entry against a fixture meet and checks what it leaves behind: its result
// code, the rows, the formulas, the template chosen and the messages shown. Rows are caught at the
// print action because the work table is expected to be empty again once the entry returns. The
// entry also works from globals such as the final-seeding flag and the template folder, so tests
// set these after building the meet and before the call. The later tests make it fail through a
// missing template, a locked print file and a table closed to readers.
const QString kStartTable = QStringLiteral("スタートリスト印刷");

struct Printed {
    short code = -1;
    std::vector<report::RowTable> tables;
};

// Uses a fresh control for each call and copies out the code and tables before that control goes
// away. Tests that look at formulas or the template name call the entry directly and keep the
// control.
Printed printStartList(const QVariant& event, const QVariant& heat, short yosenNo = 0)
{
    CapturingControl capture;
    Printed p;
    p.code = スタートリスト印刷種目セット(capture.control, event, heat, yosenNo);
    p.tables = capture.printed;
    return p;
}

} // namespace

TEST(StartList, ResultCodesAndTheWorkTableLeftEmpty)
{
    struct Case {
        const char* name;
        QVariant event, heat;
        const char* extraSql;
        short code;
    };
    // The form is judged before the data: an event may have three digits, a heat two, and a blank
    // is not a digit. Only then can an event or heat be missing, as with heat 3 of event 1, which
    // has two. "00" fits two digits and means all heats.
    const Case cases[] = {
        {"empty event", u(""), u("1"), "", kStartEmptyArgument},
        {"empty heat", u("1"), u(""), "", kStartEmptyArgument},
        {"event of four digits", u("1234"), u("1"), "", kStartBadArgument},
        {"heat of three digits", u("1"), u("123"), "", kStartBadArgument},
        {"event not a number", u("1a"), u("1"), "", kStartBadArgument},
        {"heat with a blank", u("1"), u(" 1"), "", kStartBadArgument},
        {"no programme row", u("9"), u("1"), "", kStartNoEvent},
        {"heat beyond the heats", u("1"), u("3"), "", kStartNoHeat},
        {"heading not loaded: event of no class", u("1"), u("1"), "UPDATE 大会設定 SET クラス分け = 1;",
         kStartFailed},
        {"stroke outside the seven", u("5"), u("1"), "", kStartFailed},
        {"one heat", u("1"), u("2"), "", kStartPrinted},
        {"all heats as 00", u("1"), u("00"), "", kStartPrinted},
        {"numbers as values", QVariant(3), QVariant(0), "", kStartPrinted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportMeet meet(QString::fromUtf8(c.extraSql));
        ui::ScriptedMessageBoxes boxes;
        const Printed p = printStartList(c.event, c.heat);
        EXPECT_EQ(p.code, c.code);
        EXPECT_EQ(p.tables.size(), c.code == kStartPrinted ? 1u : 0u) << "printed only on success";
        // Holds after success as well as after each refusal, so a later list never starts with
        // rows of this one.
        EXPECT_EQ(meet.workRows(kStartTable), 0);
        // These failures are told by the code alone, kStartFailed included; the template error
        // further down does show a message.
        EXPECT_TRUE(boxes.shown().empty());
    }
}

TEST(StartList, IndividualRowsOfOneHeatAndOfAllHeats)
{
    ReportMeet meet;
    const Printed one = printStartList(u("1"), u("1"));
    ASSERT_EQ(one.tables.size(), 1u);
    reports::test::expectGolden(reports::test::dump(one.tables[0]), QStringLiteral("individual_heat1"));
    // Runs on the same meet on purpose: rows left over from the heat 1 list would show up in this
    // golden.
    const Printed all = printStartList(u("1"), u("0"));
    ASSERT_EQ(all.tables.size(), 1u);
    reports::test::expectGolden(reports::test::dump(all.tables[0]), QStringLiteral("individual_all_heats"));
}

TEST(StartList, FinalPrintsPreliminaryTimesUnderGroup100AndReservesUnder101)
{
    ReportMeet meet;
    const Printed p = printStartList(u("2"), u("1"));
    ASSERT_EQ(p.tables.size(), 1u);
    reports::test::expectGolden(reports::test::dump(p.tables[0]), QStringLiteral("individual_final"));
}

TEST(StartList, FinalSeedingFormCarriesTheTieMarkAndThePreliminaryNumber)
{
    ReportMeet meet;
    CapturingControl capture;
    // The entry takes this from a global, not an argument, so it is set just for this call; the
    // second call below needs it cleared to get the ordinary template.
    swgene::gKesshoHangumiFlg = true;
    ASSERT_EQ(スタートリスト印刷種目セット(capture.control, u("2"), u("1"), 5), kStartPrinted);
    swgene::gKesshoHangumiFlg = false;
    EXPECT_TRUE(capture.control.reportFileName().endsWith(u("決勝班組スタート個人.rpt")));
    // The number is right-aligned to four places: 5 gets three blanks before it, 12 would get two.
    EXPECT_EQ(capture.control.formulas(11), u("Yosen='予選No.:   5'"));
    ASSERT_EQ(capture.printed.size(), 1u);
    reports::test::expectGolden(reports::test::dump(capture.printed[0]),
                                QStringLiteral("individual_final_seeding"));

    // The next list of another screen shows no preliminary number of this one.
    ASSERT_EQ(スタートリスト印刷種目セット(capture.control, u("2"), u("1"), 0), kStartPrinted);
    EXPECT_TRUE(capture.control.reportFileName().endsWith(u("スタートリスト個人.rpt")));
    EXPECT_EQ(capture.control.formulas(11), QString());
}

TEST(StartList, FormulasCarryTheHeadingAsWrittenAndClearWhatTheListDoesNotSet)
{
    ReportMeet meet;
    CapturingControl capture;
    ASSERT_EQ(スタートリスト印刷種目セット(capture.control, u("1"), u("1"), 0), kStartPrinted);
    // Compares the parsed value, so the quoting an apostrophe needs inside a formula does not
    // matter here. Use it only for slots that hold a formula.
    const auto value = [&](int slot) { return report::parseFormula(capture.control.formulas(slot))->value; };
    EXPECT_EQ(value(1), u("第1回 O'Brien 記念大会")) << "an apostrophe prints as written";
    EXPECT_EQ(value(2), u("春季水泳競技大会"));
    EXPECT_EQ(value(3), u("東京辰巳"));
    EXPECT_EQ(value(4), u("競技No.:   1  男子   100m  自由形          予選"));
    EXPECT_EQ(value(6), u("        大会記録       50.12"));
    // Set, but with an empty value; a slot the list does not use is cleared to an empty formula
    // instead, as slot 9 is below.
    EXPECT_EQ(value(7), QString());
    EXPECT_EQ(capture.control.formulas(8), u("団体='加  盟'"));
    EXPECT_EQ(capture.control.formulas(9), u("学年='学年'"));
    EXPECT_EQ(capture.control.formulas(10), u("タイム='ｴﾝﾄﾘｰﾀｲﾑ'"));
    // Compared raw, because this slot is quoted with double quotes, unlike the others.
    EXPECT_EQ(capture.control.formulas(0), u("Time=\"") + gPrtTime + u("\""));

    // A meet that prints no school year: the earlier list's heading must not stay.
    meet.database().exec(u("UPDATE 大会設定 SET 学校 = 3, 団体名 = 2"));
    ASSERT_EQ(スタートリスト印刷種目セット(capture.control, u("2"), u("1"), 0), kStartPrinted);
    EXPECT_EQ(capture.control.formulas(9), QString());
    EXPECT_EQ(capture.control.formulas(8), u("団体='団体名'"));
    // Event 2 is a final, so its time column shows preliminary times; event 1, a preliminary, had
    // entry times.
    EXPECT_EQ(capture.control.formulas(10), u("タイム='予選ﾀｲﾑ'"));
}

TEST(StartList, TemplateErrorIsReportedAsFailureAndLeavesNoRows)
{
    ReportMeet meet;
    QTemporaryDir emptyFolder;
    // The slash is needed because template names are appended directly to this path.
    swgene::gPntPath = emptyFolder.path() + u'/';
    ui::ScriptedMessageBoxes boxes;
    const Printed p = printStartList(u("1"), u("0"));
    EXPECT_EQ(p.code, kStartFailed);
    EXPECT_EQ(meet.workRows(kStartTable), 0);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, u("スタートリスト印刷種目セット"));
    EXPECT_EQ(boxes.shown()[0].icon, ui::MsgIcon::Critical);
}

TEST(StartList, LanesInUseFollowTheRound)
{
    ReportMeet meet;
    struct Case {
        const char* round;
        short lanes;
    };
    // Three different counts, so a value taken from the wrong field shows. Rounds other than the
    // two named ones, the empty one included, use the final's 9.
    gPrtHead.SuiroYosen = 6;
    gPrtHead.SuiroTimeKessho = 7;
    gPrtHead.SuiroKessho = 9;
    for (const Case& c :
         {Case{"予選", 6}, Case{"タイム決勝", 7}, Case{"決勝", 9}, Case{"スイムオフ", 9}, Case{"", 9}}) {
        gPrtHead.Yoketsu = QString::fromUtf8(c.round);
        EXPECT_EQ(FNC_StartSuiroGet(), c.lanes) << c.round;
    }
    // A timed final is seeded over the preliminary lanes: its list shows every seeded lane.
    gPrtHead.SuiroYosen = 10;
    gPrtHead.Yoketsu = u("タイム決勝");
    // The larger count wins for a timed final: 7 against 6 gave 7 above, 10 against 7 gives 10.
    EXPECT_EQ(FNC_StartSuiroGet(), 10);
}

TEST(StartList, WorkTableHeldByAnotherWriterFailsTheListWithTheRefusal)
{
    ReportMeet meet;
    sqlite3* other = nullptr;
    // Locks the print file, not the meet's database, so it is the work table that is refused.
    ASSERT_EQ(sqlite3_open(meet.printPath().toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    ui::ScriptedMessageBoxes boxes;
    const Printed p = printStartList(u("1"), u("1"));
    // The lock has to go before workRows reads the same file below.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(p.code, kStartFailed);
    EXPECT_TRUE(p.tables.empty());
    ASSERT_EQ(boxes.shown().size(), 1u) << "one failure, one message";
    EXPECT_EQ(boxes.shown()[0].text, u("他の端末がデータを扱っているため処理しませんでした。"));
    EXPECT_EQ(meet.workRows(kStartTable), 0);
}

// Another terminal holds a table the list reads with a deny-read open: the refusal is reported
// with no lock of the meet held, so a third terminal's save lands while the message is up.
// Whichever read meets it: one of the heading's (the record line's, which a procedure of its
// own reports at once) or the seats' names (read with the seats, in one read transaction).
TEST(StartList, AReadRefusedByAnotherTerminalIsReportedWithTheMeetLetGo)
{
    struct Case {
        const char* table;
        short code;
    };
    const Case cases[] = {{"新記録", kStartPrinted}, {"選手マスター", kStartFailed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        ReportMeet meet;
        // A second connection to the same file plays the other terminal; it and its recordset must
        // outlive the print call to keep the refusal in force.
        auto holder = dao::Database::open(meet.database().path());
        dao::Recordset denied = holder->openRecordset(QString::fromUtf8(c.table), dao::RecordsetType::Table,
                                                      dao::RecordsetOption::DenyRead);
        ui::ScriptedMessageBoxes boxes;
        std::vector<int> saves;
        boxes.onShown([&](const ui::MsgRequest&) {
            sqlite3* third = nullptr;
            sqlite3_open(meet.database().path().toUtf8().constData(), &third);
            // With no waiting, a lock still held makes the save fail at once, so the code tells
            // the state at the moment the message is up.
            sqlite3_busy_timeout(third, 0);
            // Writes the column back to itself: it needs the write lock but leaves the meet's data
            // as it was.
            saves.push_back(sqlite3_exec(third, "BEGIN IMMEDIATE; UPDATE 大会設定 SET 大会名2 = 大会名2; COMMIT",
                                         nullptr, nullptr, nullptr));
            sqlite3_close(third);
        });
        const Printed p = printStartList(u("1"), u("1"));
        EXPECT_EQ(p.code, c.code);
        // Without a message the loop below would check nothing and pass.
        ASSERT_FALSE(saves.empty()) << "the refusal is reported";
        for (const int rc : saves)
            EXPECT_EQ(rc, SQLITE_OK) << "a message held the meet's lock";
    }
}
