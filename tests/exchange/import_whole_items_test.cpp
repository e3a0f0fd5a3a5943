// Numbers and codes of the CSV files and of the partner team file are judged on the whole item
// as the file holds it: an item too long for its field leaves its line out (a slot, for an
// entry of the CSV swimmer file) instead of being read from the piece that fits, which may be
// another row's number.

#include "exchange/csv_swimmer_import.h"
#include "exchange/csv_swimmer_rules.h"
#include "exchange/csv_team.h"
#include "exchange/kdw_team.h"

#include "kdw_fixture.h"
#include "meet_fixture.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/sjis/cp932.h"
#include "test_text.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace exchange;

namespace {

// Selects the import routine a case runs, and with it the layout of the file written, the table
// examined and the number of the row that import should add.
enum class Door { CsvTeam, CsvSwimmer, KdwTeam };

// Each door imports one line or record into a meet that already holds another row: team 1000
// and swimmer 12345, the numbers a cut 10000 and a cut 123456 would take.
const char* const kHeldRows = "INSERT INTO チームマスター (チーム番号, チーム名, 第1泳者) VALUES (1000, '千葉ＳＣ', 5);"
                              "INSERT INTO 選手マスター (選手番号, 氏名, 団体番号) VALUES (12345, '旧', 7);"
                              "INSERT INTO エントリー (選手番号, 種目) VALUES (12345, '旧種目');";

// Condenses the held team, swimmer and entry into one text, 1000:千葉ＳＣ:5|12345:旧:7|旧種目 for a fresh
// meet, so that a single comparison before and after an import shows a change in these columns.
// The numbers are fixed in the query because they are the ones in kHeldRows.
QString heldRows(const testsupport::MeetDatabase& meet)
{
    // In SQL, joining with NULL gives NULL, so losing one of the three parts empties the whole
    // text instead of shortening it. A second row under the same number would appear after a
    // comma, because group_concat gathers every match.
    return meet
        .value(u("SELECT (SELECT group_concat(チーム番号 || ':' || チーム名 || ':' || 第1泳者) FROM チームマスター "
                 "WHERE チーム番号 = 1000) || '|' || (SELECT group_concat(選手番号 || ':' || 氏名 || ':' || 団体番号) "
                 "FROM 選手マスター WHERE 選手番号 = 12345) || '|' || (SELECT group_concat(種目) FROM エントリー "
                 "WHERE 選手番号 = 12345)"))
        .toString();
}

// The line of each CSV door that passes, as team 12 and swimmer 101, with one item changed.
QByteArray csvLine(Door door, int position, const char* value)
{
    // The swimmer list stops after its first entry: item 18 is the event code and item 19 the
    // time. The class of that entry is item 9, which is why the class cases look in the エントリー
    // table.
    QStringList items = door == Door::CsvTeam
        ? QStringList{u("12"), u("東京ＳＣ　Ａ"), u("ﾄｳｷｮｳ"), u("7"), u("13"), u("2"), u("3"), u("1"), u("60400"), u("132.5")}
        : QStringList{u("101"), u("130000005141"), u("1"), u("山田太郎"), u("ﾔﾏﾀﾞ ﾀﾛｳ"), u("20100514"), u("2"),
                      u("3"), u("5"), u("123"), u("東京ＳＣ"), u("ﾄｳｷｮｳSC"), u(""), u(""), u(""), u(""), u("1"),
                      u("10100"), u("102.34")};
    // The swimmer line is filled up with empty items to its full count, so that a refusal comes
    // from the changed item and not from a short line. The team list already has its ten items.
    while (door == Door::CsvSwimmer && items.size() < kCsvSwimmerItems)
        items << QString();
    // Positions count from 1 as in the case table, so item 1, the number, is index 0. The position
    // must lie within the list.
    items[position - 1] = u(value);
    // The data follows a heading line, which the imports must not count as a line left out: the
    // passing cases expect a count of 0.
    return sjis::toCp932(u("heading\r\n") + items.join(u(",")) + u("\r\n"));
}

} // namespace

// Covers both directions of the rule. Padding that leaves the value unchanged is accepted, as
// 00012 is stored as 12, while an item whose value does not fit is refused even where its first
// characters would make a valid number: 10000 cut to four figures is the held team 1000.
TEST(ImportWholeItems, AnItemTooLongForItsFieldIsRefusedAndNoOtherRowIsWritten)
{
    // A null stored value means the whole line is refused. The bad entry code and entry time
    // instead expect a count of "0" in エントリー: the swimmer is still imported and the line is not
    // counted as left out, but the entry is missing.
    const struct {
        const char* name;
        Door door;
        int item; // CSV: the item's position; partner team file: the field's byte offset
        const char* value;
        // Passed on as the last import option. It decides the outcome for the swimmer class 123,
        // refused when true and stored as class 0 when false, whereas the team class 150 is
        // refused either way.
        bool classes;
        const char* column; // of the imported row, team 12 or swimmer 101
        const char* stored; // nullptr: the line is left out
    } cases[] = {
        {"team number 10000", Door::CsvTeam, 1, "10000", true, "チーム番号", nullptr},
        {"team number 00012", Door::CsvTeam, 1, "00012", true, "チーム番号", "12"},
        {"team number 1000.5", Door::CsvTeam, 1, "1000.5", true, "チーム番号", nullptr},
        {"team number 1:23", Door::CsvTeam, 1, "1:23", true, "チーム番号", nullptr},
        {"team affiliation 10000", Door::CsvTeam, 4, "10000", true, "所属番号", nullptr},
        {"team affiliation 0007", Door::CsvTeam, 4, "0007", true, "所属番号", "7"},
        {"team member body 130", Door::CsvTeam, 5, "130", true, "加盟団体番号", nullptr},
        {"team school 02", Door::CsvTeam, 6, "02", true, "trim(学校)", "中学"},
        {"team class 150 with classes", Door::CsvTeam, 7, "150", true, "クラス番号", nullptr},
        {"team class 150 without classes", Door::CsvTeam, 7, "150", false, "クラス番号", nullptr},
        {"team class 003", Door::CsvTeam, 7, "003", true, "クラス番号", "3"},
        {"team sex 10", Door::CsvTeam, 8, "10", true, "性別", nullptr},
        {"team event code of six", Door::CsvTeam, 9, "604000", true, "種目", nullptr},
        {"team time of 132 minutes", Door::CsvTeam, 10, "13250", true, "エントリータイム", nullptr},
        {"team time of three decimals", Door::CsvTeam, 10, "132.505", true, "エントリータイム", nullptr},
        {"team time with zeros around", Door::CsvTeam, 10, "0132.500", true, "エントリータイム", " 1:32.5# "},
        {"swimmer number 123456", Door::CsvSwimmer, 1, "123456", true, "選手番号", nullptr},
        {"swimmer number 0000101", Door::CsvSwimmer, 1, "0000101", true, "trim(氏名)", "山田太郎"},
        {"swimmer number 12345.0", Door::CsvSwimmer, 1, "12345.0", true, "選手番号", nullptr},
        {"swimmer sex 12", Door::CsvSwimmer, 3, "12", true, "性別", nullptr},
        {"swimmer sex 01", Door::CsvSwimmer, 3, "01", true, "性別", "1"},
        {"federation code of 13", Door::CsvSwimmer, 2, "1300000051410", true, "日水連コード", nullptr},
        {"new federation code of 8", Door::CsvSwimmer, 10, "12345678", true, "新日水連コード", nullptr},
        {"birth date of 9", Door::CsvSwimmer, 6, "201005141", true, "生年月日", nullptr},
        {"school 02", Door::CsvSwimmer, 7, "02", true, "trim(学校) || 学年", "中学3"},
        {"main affiliation 11", Door::CsvSwimmer, 17, "11", true, "主所属", nullptr},
        {"main affiliation 01", Door::CsvSwimmer, 17, "01", true, "主所属", "1"},
        {"swimmer class 123 with classes", Door::CsvSwimmer, 9, "123", true, "選手番号", nullptr},
        {"swimmer class 123 without classes", Door::CsvSwimmer, 9, "123", false,
         "(SELECT group_concat(クラス番号) FROM エントリー WHERE 選手番号 = 101)", "0"},
        {"swimmer class 007", Door::CsvSwimmer, 9, "007", true,
         "(SELECT group_concat(クラス番号) FROM エントリー WHERE 選手番号 = 101)", "7"},
        {"entry code of six", Door::CsvSwimmer, 18, "101000", true,
         "(SELECT COUNT(*) FROM エントリー WHERE 選手番号 = 101)", "0"},
        {"entry time of 102 minutes", Door::CsvSwimmer, 19, "10234", true,
         "(SELECT COUNT(*) FROM エントリー WHERE 選手番号 = 101)", "0"},
        {"entry time with a leading zero", Door::CsvSwimmer, 19, "0102.34", true,
         "(SELECT group_concat(エントリータイム) FROM エントリー WHERE 選手番号 = 101)", " 1:02.34 "},
        {"partner team number 0012", Door::KdwTeam, 0, "0012", true, "チーム番号", "12"},
        {"partner team number 12.5", Door::KdwTeam, 0, "12.5", true, "チーム番号", nullptr},
        {"partner team sex blank", Door::KdwTeam, 162, " ", true, "性別", "0"},
        {"partner team time with figures before it", Door::KdwTeam, 163, "1201:05.30", true, "エントリータイム", nullptr},
    };
    // Each case starts from a new meet, so a row imported by one case cannot satisfy or disturb
    // the counts of the next.
    for (const auto& c : cases) {
        testsupport::MeetDatabase meet(u(kHeldRows));
        const QString before = heldRows(meet);
        const QString path = meet.folder() + u("/import.txt");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The same item number means two things here: a byte offset for the partner team record,
        // such as 162 for the sex, and a position counted from 1 for a CSV line.
        file.write(c.door == Door::KdwTeam ? kdwfixture::team({{c.item, u(c.value)}}) : csvLine(c.door, c.item, c.value));
        file.close();
        {
            // The inner block ends the import's workspace and database handle before the checks
            // below read the meet through the fixture.
            dao::Workspace ws;
            auto db = ws.openDatabase(meet.path());
            const ImportOutcome outcome = c.door == Door::CsvSwimmer ? SUB_CsvSenshuImport(*db, {path, true, 1, c.classes})
                : c.door == Door::CsvTeam                           ? SUB_CsvTeamImport(*db, {path, true, 1, c.classes})
                                                                    : SUB_KdwTeamImport(*db, {path, true, 1, c.classes});
            // A refused item must not end the run: stop stays 0 for refused and accepted lines
            // alike.
            EXPECT_EQ(outcome.stop, 0) << c.name;
            EXPECT_EQ(outcome.leftOut, c.stored ? 0 : 1) << c.name; // the closing message counts it
        }
        const bool team = c.door != Door::CsvSwimmer;
        const QString table = team ? u("チームマスター") : u("選手マスター");
        const QString imported = team ? u("チーム番号 = 12") : u("選手番号 = 101");
        // Checked for accepted lines too, since a correct import of team 12 or swimmer 101 must
        // leave the held rows as they were.
        EXPECT_EQ(heldRows(meet), before) << c.name;
        // One row is the held one, two are the held one and the import. A refused line that was
        // stored under some unexpected number would therefore still be noticed here.
        EXPECT_EQ(meet.value(u("SELECT COUNT(*) FROM %1").arg(table)).toInt(), c.stored ? 2 : 1) << c.name;
        if (c.stored) {
            // The column text is placed in the SELECT as it stands, so a case can give an
            // expression: trim(学校) || 学年 yields 中学3, and a subquery reaches the swimmer's entries.
            EXPECT_EQ(meet.value(u("SELECT %1 FROM %2 WHERE %3").arg(u(c.column), table, imported)).toString(), u(c.stored))
                << c.name;
        }
    }
}
