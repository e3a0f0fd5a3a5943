/*
 * Judges recorded results against qualifying standards and stages the numbers that meet them, next
 * to swimmers and teams given special slots. Each test fills a small meet, runs a QualifierRun
 * against it and reads the staging table back as sorted text. One table of cases varies the
 * standard and the options over the same results, so a change in one rule shows up as a row gained
 * or lost. The remaining tests cover the staging table's layout, special slots and a database
 * error in the middle of a run.
 */
#include "records/qualifier_run.h"

#include "gui_app.h"
#include "meet_fixture.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/ui/message_box.h"
#include "test_text.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace records;

namespace {

// Events: 1 男子自由形100m, 2 1500m, 3 400m freestyle relay, 4 400m medley relay,
// 5 背泳ぎ100m, 6 自由形100m of class 2.
const char* kMeet =
    "INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, クラス番号) VALUES"
    " (1, 1, '自由形', ' 100m', '予選', 1), (2, 1, '自由形', '1500m', '決勝', 1), (3, 1, 'リレー', ' 400m', '決勝', 1),"
    " (4, 1, 'メドレーリレー', ' 400m', '決勝', 1), (5, 1, '背泳ぎ', ' 100m', '決勝', 1), (6, 1, '自由形', ' 100m', '決勝', 2),"
    " (7, 1, '自由形', '  50m', '決勝', 1);"
    "INSERT INTO 記録マスター (競技番号, 組, 水路, 事由入力ステータス, ゴール, 中間記録, 選手番号, 第1泳者, 第2泳者, 第3泳者,"
    " 第4泳者, 失格泳者, クラス番号) VALUES"
    " (1, 1, 1, 0, '   58.15 ', NULL, 101, NULL, NULL, NULL, NULL, NULL, 1),"
    " (1, 1, 2, 0, '   58.19 ', NULL, 102, NULL, NULL, NULL, NULL, NULL, 1),"
    " (1, 1, 3, 0, '   58.20 ', NULL, 103, NULL, NULL, NULL, NULL, NULL, 1),"
    " (1, 1, 4, 0, '   58.1& ', NULL, 104, NULL, NULL, NULL, NULL, NULL, 1),"
    " (1, 1, 5, 4, '   50.00 ', NULL, 105, NULL, NULL, NULL, NULL, NULL, 1),"
    " (1, 1, 6, 2, '   50.00 ', NULL, 106, NULL, NULL, NULL, NULL, NULL, 1),"
    " (1, 1, 7, 0, '99:99.99 ', NULL, 107, NULL, NULL, NULL, NULL, NULL, 1),"
    " (1, 1, 8, 0, NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL, 1),"
    " (1, 2, 1, 0, '   57.00 ', NULL, 101, NULL, NULL, NULL, NULL, NULL, 1),"
    " (2, 1, 1, 0, '16:00.00 ', ' 8:20.00 ', 201, NULL, NULL, NULL, NULL, NULL, 1),"
    " (2, 1, 2, 3, NULL, ' 8:00.00 ', 202, NULL, NULL, NULL, NULL, NULL, 1),"
    " (3, 1, 1, 0, ' 3:50.00 ', '   58.00 ', 31, 301, 302, 303, 304, NULL, 1),"
    " (3, 1, 2, 2, ' 3:30.00 ', '   57.00 ', 32, 311, 312, 313, 314, 1, 1),"
    " (3, 1, 3, 2, ' 3:40.00 ', '   57.50 ', 33, 321, 0, 323, 324, 3, 1),"
    " (4, 1, 1, 0, ' 4:10.00 ', '   59.00 ', 41, 401, 402, 403, 404, NULL, 1),"
    " (5, 1, 1, 0, '   59.50 ', NULL, 501, NULL, NULL, NULL, NULL, NULL, 1),"
    " (6, 1, 1, 0, '   50.00 ', NULL, 601, NULL, NULL, NULL, NULL, NULL, 2);"
    "INSERT INTO チームマスター (チーム番号, チーム名, 性別, 種目, 距離, クラス番号, エントリータイム) VALUES"
    " (31, 'Ａ', 1, 'リレー', ' 400m', 3, ' 3:55.0#');"
    "INSERT INTO エントリー (選手番号, 性別, 種目, 距離, クラス番号, エントリータイム) VALUES"
    " (901, 2, '平泳ぎ', ' 100m', 1, ' 1:10.00'), (901, 2, '自由形', ' 300m', 1, NULL), (901, 2, '自由形', '  50m', 1, ''),"
    " (901, 2, '自由形', ' 100m', 1, ''), (901, 2, '自由形', ' 200m', 1, ''), (901, 2, '自由形', ' 400m', 1, ''),"
    " (901, 2, '自由形', ' 800m', 1, ''), (901, 2, '背泳ぎ', '  50m', 1, ''), (901, 2, '背泳ぎ', ' 100m', 1, ''),"
    " (901, 2, '背泳ぎ', ' 200m', 1, ''), (901, 2, 'バタフライ', '  50m', 1, ''), (901, 2, 'バタフライ', ' 100m', 1, '');";

// The staging table is created empty here, and each test stages its own rows through a
// QualifierRun.
class Qualifiers : public testing::Test {
protected:
    Qualifiers() : meet_(QString::fromUtf8(kMeet))
    {
        guiApp();
        db_ = ws_.openDatabase(meet_.path());
        temp_ = ws_.createDatabase(QDir(meet_.folder()).filePath(QStringLiteral("TEMP.MDB")));
        recreateStagingTable(*temp_);
    }
    // The staged rows as "選手番号|種目|距離|クラス|タイム|性別", Null as "-", in key order.
    std::vector<QString> staged() const
    {
        // Sorting by the whole joined text puts swimmer numbers, padded with blanks, ahead of team
        // numbers beginning with T. A Null becomes "-", because a single Null would otherwise
        // blank out the entire row.
        dao::Recordset rs = temp_->openRecordset(
            u("SELECT ifnull(選手番号,'-') || '|' || ifnull(種目,'-') || '|' || ifnull(距離,'-') || '|' || ifnull(クラス,'-')"
              " || '|' || ifnull(タイム,'-') || '|' || ifnull(性別,'-') FROM ＫＤＷＳＹＳ出 ORDER BY 1"),
            dao::RecordsetType::Snapshot);
        std::vector<QString> rows;
        for (; !rs.eof(); rs.moveNext())
            rows.push_back(rs.field(0).toString());
        return rows;
    }

    testsupport::MeetDatabase meet_;
    dao::Workspace ws_;
    std::shared_ptr<dao::Database> db_;
    std::shared_ptr<dao::Database> temp_;
    ui::ScriptedMessageBoxes boxes_;
};

std::vector<QString> rows(std::initializer_list<const char*> texts)
{
    std::vector<QString> result;
    for (const char* t : texts)
        result.push_back(u(t));
    return result;
}

} // namespace

TEST_F(Qualifiers, StagingTableIsTheOneTheSchemaDefines)
{
    const QString reference = QDir(meet_.folder()).filePath(QStringLiteral("reference.mdb"));
    ASSERT_TRUE(testsupport::buildFromSchema(reference, QStringLiteral("temp.sql")));
    auto other = ws_.openDatabase(reference);
    // Describes the table as its column names and types, a slash, and the columns of the index
    // メインキー, so column order and key order are compared as well.
    const QString shape = u("SELECT (SELECT group_concat(name || ' ' || type, ',') FROM pragma_table_info('ＫＤＷＳＹＳ出')) || '/' ||"
                            " (SELECT group_concat(name, ',') FROM pragma_index_info('メインキー'))");
    const auto shapeOf = [&](dao::Database& db) {
        return db.openRecordset(shape, dao::RecordsetType::Snapshot).field(0).toString();
    };
    EXPECT_EQ(shapeOf(*temp_), shapeOf(*other));
    // If the table or the index were absent, group_concat would give Null and with it the whole
    // shape. Two such shapes would be equal, and only this check would notice.
    EXPECT_FALSE(shapeOf(*temp_).isEmpty());
}

TEST_F(Qualifiers, JudgementWritesTheQualifyingRows)
{
    const JudgeOptions all;
    JudgeOptions hundredths;
    hundredths.tenths = false;
    // The values are positional, so reordering the fields of JudgeOptions would change this set
    // without an error. The three options after the first are switched off.
    JudgeOptions none{true, false, false, false};
    struct Case {
        const char* what;
        int category, sex;
        const char* stroke;
        const char* distance;
        const char* time;
        bool classes;
        JudgeOptions options;
        std::vector<QString> expected;
    };
    // With a standard of 58.15 judged in tenths, 58.19 counts as 58.1 and passes while 58.20
    // fails; in hundredths 58.19 fails too. A time equal to the standard passes. Swimmer 101 gets
    // a row for the heat and one for the final. Of the two disqualified relays, team 33 failed on
    // leg 3, so its first leg 321 still counts with 57.50, but team 32 failed on leg 1 and 311 is
    // left out. The 50.00 swum with status 4 is taken, the one with status 2 is not.
    const Case cases[] = {
        {"tenths, heat and final, marks, open swim, relay first legs", 100, 1, "自由形", " 100m", "   58.15", false, all,
         rows({"  101|1|3| 1|   57.00|1", "  101|1|3| 1|   58.15|1", "  102|1|3| 1|   58.19|1", "  104|1|3| 1|   58.1-|1",
               "  105|1|3| 1|   50.00|1", "  301|1|3| 1|   58.00|1", "  321|1|3| 1|   57.50|1", "  601|1|3| 1|   50.00|1"})},
        {"hundredths: one hundredth slower fails", 100, 1, "自由形", " 100m", "   58.15", false, hundredths,
         rows({"  101|1|3| 1|   57.00|1", "  101|1|3| 1|   58.15|1", "  104|1|3| 1|   58.1-|1", "  105|1|3| 1|   50.00|1",
               "  301|1|3| 1|   58.00|1", "  321|1|3| 1|   57.50|1", "  601|1|3| 1|   50.00|1"})},
        {"first legs off", 100, 1, "自由形", " 100m", "   57.00", false, none, rows({"  101|1|3| 1|   57.00|1", "  105|1|3| 1|   50.00|1",
                                                                               "  601|1|3| 1|   50.00|1"})},
        {"800 m of 1500 m, not after retiring", 100, 1, "自由形", " 800m", " 8:30.00", false, all,
         rows({"  201|1|6| 1| 8:20.00|1"})},
        {"800 m option off", 100, 1, "自由形", " 800m", " 8:30.00", false, none, {}},
        {"backstroke takes the medley relay's first leg", 100, 1, "背泳ぎ", " 100m", "   59.60", false, all,
         rows({"  401|2|3| 1|   59.00|1", "  501|2|3| 1|   59.50|1"})},
        {"backstroke alone with the option off", 100, 1, "背泳ぎ", " 100m", "   59.60", false, none,
         rows({"  501|2|3| 1|   59.50|1"})},
        {"relay: team and legs; a relay disqualified on a leg never on its goal", 100, 1, "リレー", " 400m", " 3:50.00",
         false, all,
         rows({"  301|6|5| 1| 3:50.00|1", "  302|6|5| 1| 3:50.00|1", "  303|6|5| 1| 3:50.00|1", "  304|6|5| 1| 3:50.00|1",
               "T  31|6|5| 1| 3:50.00|1"})},
        {"classes: only the class's results", 102, 1, "自由形", " 100m", "   58.15", true, all,
         rows({"  601|1|3| 2|   50.00|1"})},
        {"a standard without a time", 100, 1, "自由形", " 100m", "        ", false, all, {}},
        {"women's standard finds no men", 100, 2, "自由形", " 100m", "   59.00", false, all, {}},
    };
    for (const Case& c : cases) {
        // All cases share one database. The table is rebuilt and the run created anew, so neither
        // rows nor the count of an earlier case leak into this one.
        recreateStagingTable(*temp_);
        QualifierRun run(*db_, *temp_, c.classes, c.options, u("標準記録突破者処理 （ KDW版 ）"));
        // Category 102 with classes on matches results of class 2 and stages them as class 2. With
        // classes off, category 100 takes results of both classes and stages them as class 1, as
        // the row of swimmer 601 shows.
        run.judge(standardOf(c.category, c.sex, u(c.stroke), u(c.distance), u(c.time), c.classes));
        EXPECT_EQ(staged(), c.expected) << c.what;
        EXPECT_EQ(run.count(), int(c.expected.size())) << c.what;
        EXPECT_FALSE(run.failed()) << c.what;
    }
    EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(Qualifiers, SpecialSlotsTakeEntriesOrTheTeamsOwnEntry)
{
    QualifierRun run(*db_, *temp_, true, {}, u("標準記録突破者処理 （ KDW版 ）"));
    // An empty list returns -1, so a caller can tell "nothing asked for" from the 0 of the calls
    // below.
    EXPECT_EQ(run.addSpecialSwimmers({}), -1);
    EXPECT_EQ(run.addSpecialSwimmers({901, 902}), 0);
    EXPECT_EQ(run.addSpecialTeams({31, 99}), 0);
    // Counts numbers, not rows: 901, 902 and team 31. Team 99 is not in the register and adds
    // neither a row nor a count, yet the call still returns 0.
    EXPECT_EQ(run.count(), 3);
    const std::vector<QString> all = staged();
    // Ten rows for 901, one for 902 and one for team 31. Swimmer 901 has twelve entries in the
    // meet, so two of them are dropped. Swimmer 902 has none and gets a row with only the number.
    // The size is asserted because the checks below index into the list.
    ASSERT_EQ(all.size(), 12u);
    EXPECT_EQ(all[0], u("  901|1|2| 1|99:99.99|2")); // no entry time
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const QString& r) { return r.startsWith(u("  901")); }), 10);
    EXPECT_TRUE(std::find(all.begin(), all.end(), u("  901|3|3| 1| 1:10.00|2")) != all.end());
    EXPECT_TRUE(std::find(all.begin(), all.end(), u("  901|1|8| 1|99:99.99|2")) != all.end()); // 300 m
    EXPECT_TRUE(std::find(all.begin(), all.end(), u("  902|-|-|-|-|-")) != all.end());
    // The team's row comes from its own entry in the team table, with class 3, and the mark # at
    // the end of the time is staged as +.
    EXPECT_EQ(all.back(), u("T  31|6|5| 3| 3:55.0+|1"));
}

TEST_F(Qualifiers, ADatabaseErrorIsReportedAndMarksTheRun)
{
    db_->execute(u("DROP TABLE エントリー"));
    QualifierRun run(*db_, *temp_, false, {}, u("標準記録突破者処理 （ KDW版 ）"));
    // Swimmer 901 is looked up first and fails on the dropped table. The standard alone would have
    // staged rows, such as 101 with 57.00 and 105 with 50.00, so an empty table proves that
    // judging never began.
    run.collect({901}, {}, {standardOf(100, 1, u("自由形"), u(" 100m"), u("   57.00"), false)});
    EXPECT_TRUE(run.failed());
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_TRUE(staged().empty()); // the run stopped before the standards
}
