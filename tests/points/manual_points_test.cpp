/*
 * Exercises the manual points routines against a small meet: listing an event's targets, adding
 * one by code, recalculating totals, registering edited rows, and taking and restoring a copy of
 * the subtotals. A row travels between these routines as one fixed-width string whose columns are
 * read and written by byte position. Each test builds a PointsMeet first and reads ManualSettings
 * after it, because the options are given to the meet. Results are checked in the returned rows,
 * in the stored subtotals, totals and marks, in the messages shown, and in the transaction level,
 * which must be back at 0.
 */
#include "points/manual_listing.h"
#include "points/manual_storing.h"
#include "points/subtotal_backup.h"

#include "common/byte_text.h"
#include "common/swgene.h"
#include "gui_app.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/ui/message_box.h"
#include "other_terminal.h"
#include "points_meet.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using points::ManualEvent;
using points::ManualSettings;
using pointstest::Options;
using pointstest::PointsMeet;

// Stored codes are 20 wide, so the SQL and the expected values need the padding to match. A longer
// code would not be cut.
QString code20(const QString& code) { return code.leftJustified(20, QLatin1Char(' ')); }
QString code20(const char* code) { return code20(QString::fromUtf8(code)); }

QStringList texts(const std::vector<const char*>& lines)
{
    QStringList list;
    for (const char* line : lines)
        list << QString::fromUtf8(line);
    return list;
}

// Events 1 men's (class 2), 2 women's (class 2), 3 mixed, 4 a swim-off, 5 a relay.
const QString kMeet = QStringLiteral(
    "INSERT INTO 加盟団体 (加盟団体番号, 加盟団体名称) VALUES (5, '東京'), (13, '大阪');"
    "INSERT INTO 団体 (団体番号, 団体名) VALUES (10, '東'), (30, '西');"
    "INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, クラス番号) VALUES"
    " (1, 1, '自由形', ' 100m', '決勝', 2), (2, 2, '自由形', ' 100m', '決勝', 2), (3, 3, '自由形', ' 200m', '決勝', 0),"
    " (4, 1, '自由形', '  50m', 'スイムオフ', 0), (5, 1, 'リレー', ' 200m', '決勝', 0);"
    "INSERT INTO SWPSET (FLDA, FLDB, FLDC, FLDI) VALUES (1, 1, -1, -1), (2, 1, 0, 0);");

// The class comes third here but last in ManualEvent, because tests set it more often than stroke
// or round. Thus eventOf(4, "1", 0, 1, 6) has round 6, and eventOf(5, "1", 0, 6) has stroke 6.
ManualEvent eventOf(short number, const char* sex, short classNo = 0, short stroke = 1, short round = 5)
{
    return ManualEvent{number, QString::fromUtf8(sex), stroke, round, classNo};
}

// code | subtotal | sex | overall | class sex | class overall
QStringList rowColumns(const std::vector<QString>& rows)
{
    // Only the code is trimmed. The point columns keep their width, so a blank column shows as six
    // spaces and can be told from "   0.0".
    QStringList lines;
    for (const QString& row : rows) {
        QStringList parts{FNC_ByteMid(row, 1, 20).trimmed()};
        for (int at : {points::kSubtotalAt, points::kSexTotalAt, points::kOverallAt, points::kClassSexAt, points::kClassOverallAt})
            parts << points::rowValue(row, at);
        lines << parts.join(QLatin1Char('|'));
    }
    return lines;
}

// GoogleTest makes a new fixture object for each test, so the list of shown messages starts empty
// and the counts in one test do not depend on another.
class ManualPoints : public ::testing::Test {
protected:
    void SetUp() override { guiApp(); }
    ui::ScriptedMessageBoxes boxes;
};

// Event 1 has four subtotals but gives three rows: 13 and 13xx come out as one target, with code
// 13 and 30.5 rather than a sum of 32.5. The overall 34.5 comes from the stored totals, while
// targets without stored totals keep blank columns.
TEST_F(ManualPoints, ListingGoesByPointsOneRowPerTargetKeepingItsStoredCode)
{
    const QString sql = kMeet + QStringLiteral(
        "INSERT INTO SWRSTN (FLDA, FLDB, FLDC, FLDD, FLDE) VALUES"
        " (1, '11', '%1', 0, '  12.0'), (1, '11', '%2', 0, '  30.5'), (1, '11', '%3', 0, '   7.0'),"
        " (1, '11', '%4', 0, '   2.0'), (2, '11', '%2', 0, '   4.0');"
        "INSERT INTO SWPTOT (FLDA, FLDB, FLDC, FLDD, FLDE) VALUES ('11', '%2', '3', 0, '  34.5'), ('11', '%2', '1', 0, '  30.5');")
        .arg(code20("05"), code20("13"), code20("20"), code20("13xx"));
    PointsMeet meet(kMeet.isEmpty() ? sql : sql, Options{1, 3});
    const ManualSettings settings = ManualSettings::fromSysd();
    const auto rows = points::SUB_TaishoListSet(eventOf(1, "1"), settings);
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(rowColumns(*rows), texts({"13|  30.5|  30.5|  34.5|      |      ", "05|  12.0|      |      |      |      ",
                                        "20|   7.0|      |      |      |      "}));
    // The expected name goes through the same byte cut as the row, so both sides are measured in
    // bytes and not in characters.
    EXPECT_EQ(FNC_ByteMid((*rows)[0], points::kNameAt, 20), FNC_ByteMid(QStringLiteral("大阪"), 1, 20));
}

// An event that is refused gives no value and a message, whereas an event that may be listed but
// has no subtotals gives an empty list. Callers have to tell the two apart.
TEST_F(ManualPoints, EventsThatAreNotListed)
{
    PointsMeet meet(kMeet, Options{4, 1});
    const ManualSettings settings = ManualSettings::fromSysd();
    EXPECT_FALSE(points::SUB_TaishoListSet(eventOf(4, "1", 0, 1, 6), settings).has_value());
    EXPECT_FALSE(points::SUB_TaishoListSet(eventOf(5, "1", 0, 6), settings).has_value());
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("スイムオフ競技は計算対象外です。"));
    EXPECT_EQ(boxes.shown()[1].text, QStringLiteral("計算対象が検索コードの場合リレー競技は計算対象外です。"));
    const auto none = points::SUB_TaishoListSet(eventOf(1, "1"), settings);
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());
}

TEST_F(ManualPoints, CodesAreCheckedAgainstTheMastersOfTheUnit)
{
    // What counts as a valid code depends on the unit. With unit 1, "5" and "05" both become " 5",
    // and 7 is accepted with a blank name; with unit 3, 11 is refused. Unit 4 turns the text to
    // upper case, uses it as the name too, and refuses blanks; its quote must survive as an
    // ordinary character.
    const struct {
        int unit;
        const char* typed;
        const char* code; // nullptr: refused
        const char* name;
    } cases[] = {
        {1, "5", " 5", "東京"}, {1, "05", " 5", "東京"}, {1, "7", " 7", ""}, {1, "53", nullptr, ""},
        {2, "57", "  57", "A"}, {2, "0099", nullptr, ""}, {3, "010", " 10", "東"}, {3, "11", nullptr, ""},
        {4, "O'Neil", "O'NEIL", "O'NEIL"}, {4, "  ", nullptr, ""},
    };
    for (const auto& c : cases) {
        PointsMeet meet(kMeet, Options{c.unit, 1});
        const auto row = points::FNC_TaishoRowAdd(QString::fromUtf8(c.typed), eventOf(1, "1"), ManualSettings::fromSysd());
        // A refused code must give no row. The assertion also keeps the lines below from using a
        // null expected code.
        ASSERT_EQ(row.has_value(), c.code != nullptr) << c.unit << " " << c.typed;
        if (row) {
            EXPECT_EQ(FNC_ByteMid(*row, 1, 20), code20(c.code)) << c.typed;
            EXPECT_EQ(FNC_ByteMid(*row, 21, 20), FNC_ByteMid(QString::fromUtf8(c.name), 1, 20)) << c.typed;
        }
    }
}

// Each column has its own source: 3.0 is the subtotal in event 1, 6.0 and 10.0 are the totals with
// class 0 for sex 1 and for 3, and 3.0 and 4.0 are the same two for class 2. The typed "10" has to
// become " 10" to find them.
TEST_F(ManualPoints, AnAddedTargetShowsItsEarlierTotals)
{
    const QString sql = kMeet + QStringLiteral(
        "INSERT INTO SWRSTN (FLDA, FLDB, FLDC, FLDD, FLDE) VALUES (1, '31', '%1', 2, '   3.0');"
        "INSERT INTO SWPTOT (FLDA, FLDB, FLDC, FLDD, FLDE) VALUES ('31', '%1', '3', 0, '  10.0'), ('31', '%1', '1', 0, '   6.0'),"
        " ('31', '%1', '3', 2, '   4.0'), ('31', '%1', '1', 2, '   3.0');").arg(code20(" 10"));
    PointsMeet meet(sql, Options{3, 3, 1, 1, true});
    const auto row = points::FNC_TaishoRowAdd(QStringLiteral("10"), eventOf(1, "1", 2), ManualSettings::fromSysd());
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(rowColumns({*row}), texts({"10|   3.0|   6.0|  10.0|   3.0|   4.0"}));
}

// Target 10: 3.0 in men's event 1 (class 2), 0.7 in women's event 2 (class 2), 0.9 in
// mixed event 3 (class 0); target 30 only in event 1, with 0.0.
const QString kSubtotals = QStringLiteral(
    "INSERT INTO SWRSTN (FLDA, FLDB, FLDC, FLDD, FLDE) VALUES"
    " (1, '31', '%1', 2, '   1.0'), (2, '31', '%1', 2, '   0.7'), (3, '31', '%1', 0, '   0.9'), (1, '31', '%2', 2, '');"
    "INSERT INTO SWPTOT (FLDA, FLDB, FLDC, FLDD, FLDE, FLDF) VALUES ('31', '%1', '3', 0, '  50.0', 3);");

TEST_F(ManualPoints, RecalculationMakesEveryListedTotalTheSumOfItsSubtotals)
{
    PointsMeet meet(kMeet + kSubtotals.arg(code20(" 10"), code20(" 30")), Options{3, 3, 1, 1, true});
    const ManualSettings settings = ManualSettings::fromSysd();
    const ManualEvent event = eventOf(1, "1", 2);
    auto rows = *points::SUB_TaishoListSet(event, settings);
    // The edit changes only the row in memory from 1.0 to 3.0; SUB_PointRecalc then works the
    // totals out with the new value. Row 0 is target 10, since the list goes by points.
    ASSERT_TRUE(points::SUB_SubtotalChange(rows[0], QStringLiteral("3.0"), settings));
    ASSERT_TRUE(points::SUB_PointRecalc(rows, event, settings));

    // Overall is 3.0 + 0.7 + 0.9 = 4.6, but the class overall is 3.0 + 0.7 = 3.7, because event 3
    // is not in class 2.
    EXPECT_EQ(rowColumns(rows), texts({"10|   3.0|   3.0|   4.6|   3.0|   3.7", "30|      |   0.0|   0.0|   0.0|   0.0"}));
    // Two targets, three sex keys and two classes give twelve totals, zeros included. The earlier
    // 50.0 is replaced by 4.6, not added to, and its last column keeps the 3.
    EXPECT_EQ(meet.totals(), texts({"31|[ 10                 ]|1|0|[   3.0]|null", "31|[ 30                 ]|1|0|[   0.0]|null",
                                    "31|[ 10                 ]|2|0|[   0.7]|null", "31|[ 30                 ]|2|0|[   0.0]|null",
                                    "31|[ 10                 ]|3|0|[   4.6]|3", "31|[ 30                 ]|3|0|[   0.0]|null",
                                    "31|[ 10                 ]|1|2|[   3.0]|null", "31|[ 30                 ]|1|2|[   0.0]|null",
                                    "31|[ 10                 ]|2|2|[   0.7]|null", "31|[ 30                 ]|2|2|[   0.0]|null",
                                    "31|[ 10                 ]|3|2|[   3.7]|null", "31|[ 30                 ]|3|2|[   0.0]|null"}));
    EXPECT_EQ(meet.marks(), texts({"1|1|100000100000", "2|1|000000000000"}));
    EXPECT_EQ(meet.subtotals().filter(QStringLiteral("[ 30")), texts({"1|31|[ 30                 ]|2|[]"}))
        << "a listed target without points keeps its empty subtotal";
    EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
}

// Both copies exist at once, one per terminal name, so taking the second must not disturb the
// first. A restore covers only the event that was taken.
TEST_F(ManualPoints, EachTerminalRestoresItsOwnCopy)
{
    PointsMeet meet(kMeet + kSubtotals.arg(code20(" 10"), code20(" 30")), Options{3, 1, 1, 1, true});
    const ManualSettings settings = ManualSettings::fromSysd();
    points::SubtotalBackup first(QStringLiteral("pc1:1"));
    points::SubtotalBackup second(QStringLiteral("pc2:1"));
    const QStringList before = meet.subtotals();
    ASSERT_TRUE(first.take(eventOf(1, "1", 2), settings));
    ASSERT_TRUE(second.take(eventOf(2, "2", 2), settings));
    // Overwrites the subtotals of all events and adds a target to event 1, so the restore has to
    // remove the added row as well as bring back old values.
    meet.exec(QStringLiteral("UPDATE SWRSTN SET FLDE = '  99.0';"
                             "INSERT INTO SWRSTN (FLDA, FLDB, FLDC, FLDD, FLDE) VALUES (1, '31', 'new', 2, '   1.0')"));

    ASSERT_TRUE(first.restore(eventOf(1, "1", 2), settings));
    ASSERT_TRUE(second.restore(eventOf(2, "2", 2), settings));
    QStringList expected = before;
    expected.replaceInStrings(QStringLiteral("[   0.9]"), QStringLiteral("[  99.0]")); // event 3 was not taken
    EXPECT_EQ(meet.subtotals(), expected);
    EXPECT_TRUE(boxes.shown().empty());

    // A copy that is gone is reported and the subtotals are left as they are.
    meet.exec(QStringLiteral("DELETE FROM WSWRSTN"));
    // The new value 77.0 makes it visible if a failed restore had cleared or changed the subtotals
    // of event 1.
    meet.exec(QStringLiteral("UPDATE SWRSTN SET FLDE = '  77.0' WHERE FLDA = 1"));
    const QStringList edited = meet.subtotals();
    EXPECT_FALSE(first.restore(eventOf(1, "1", 2), settings));
    EXPECT_EQ(meet.subtotals(), edited);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
}

TEST_F(ManualPoints, RegistrationStoresTheRowsAsTheyStand)
{
    // The grouping decides which totals are written: 1 stores the overall 20.0 under key 3, 2
    // stores the 12.0 under the event's sex. In the last case event 3 is edited, so the mark of
    // event 1 stays.
    const struct {
        int grouping;
        const char* event;
        const char* sex;
        std::vector<const char*> totals;
        const char* markOfEvent1;
    } cases[] = {
        {1, "1", "1", {"31|[ 10                 ]|3|0|[  20.0]|null"}, "1|0|000000000000"},
        {2, "1", "1", {"31|[ 10                 ]|1|0|[  12.0]|null"}, "1|0|000000000000"},
        // A mixed event's overall row is written once, from the overall column.
        {3, "3", "3", {"31|[ 10                 ]|3|0|[  20.0]|null"}, "1|1|100000100000"},
    };
    for (const auto& c : cases) {
        PointsMeet meet(kMeet, Options{3, c.grouping});
        const ManualSettings settings = ManualSettings::fromSysd();
        QString row = points::blankManualRow();
        SUB_ByteMidSet(row, points::kCodeAt, QStringLiteral(" 10"));
        // The three values do not add up from stored subtotals, which shows that registration
        // stores what the row says and sums nothing.
        SUB_ByteMidSet(row, points::kSubtotalAt, QStringLiteral("   8.0"));
        SUB_ByteMidSet(row, points::kSexTotalAt, QStringLiteral("  12.0"));
        SUB_ByteMidSet(row, points::kOverallAt, QStringLiteral("  20.0"));
        // The second row has no code and must leave nothing behind: just one subtotal is expected
        // below.
        std::vector<QString> rows{row, points::blankManualRow()};
        const ManualEvent event = eventOf(static_cast<short>(QString::fromUtf8(c.event).toInt()), c.sex);
        ASSERT_TRUE(points::SUB_PointDataToroku(rows, event, settings, true));
        EXPECT_EQ(meet.subtotals(), QStringList{QStringLiteral("%1|31|[ 10                 ]|0|[   8.0]").arg(QString::fromUtf8(c.event))});
        EXPECT_EQ(meet.totals(), texts(c.totals)) << c.grouping;
        EXPECT_EQ(meet.marks(), texts({c.markOfEvent1, "2|1|000000000000"})) << "a hand edit takes the event out";
    }
}

TEST_F(ManualPoints, AFailedRegistrationWritesNothing)
{
    PointsMeet meet(kMeet, Options{3, 1});
    QString row = points::blankManualRow();
    SUB_ByteMidSet(row, points::kCodeAt, QStringLiteral(" 10"));
    SUB_ByteMidSet(row, points::kSubtotalAt, QStringLiteral("   8.0"));
    // Without this table the totals cannot be written. Subtotals and marks must then be as before,
    // so all the writes have to stand or fall together. The totals are not read back here, as
    // their table is gone.
    meet.exec(QStringLiteral("DROP TABLE SWPTOT"));
    EXPECT_FALSE(points::SUB_PointDataToroku({row}, eventOf(1, "1"), ManualSettings::fromSysd(), true));
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(meet.subtotals().isEmpty());
    EXPECT_EQ(meet.marks(), texts({"1|1|100000100000", "2|1|000000000000"}));
    EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
}

} // namespace

// Another terminal raises target 10's subtotal in event 2 so far that a total over its
// subtotals passes 9999.9: the manual screen's routine writes nothing and says so once its
// transaction is rolled back, so that another terminal saves while the message is open.
TEST(ManualPointsBesideAnotherTerminal, ATotalTooLargeIsToldWithNothingHeld)
{
    struct Case {
        const char* name;
        std::function<bool(const ManualEvent&, const ManualSettings&, const QString& meetPath)> run;
        const char* told;
    };
    const QString raise = QStringLiteral("UPDATE SWRSTN SET FLDE = '9999.0' WHERE FLDA = 2");
    // With event 1 at 1.0 and event 2 raised to 9999.0, the class overall would be 10000.0 and the
    // overall 10000.9. In the second case the other terminal also sets event 1 to 5.0, and it is
    // the restored 1.0 that enters the sum.
    const Case cases[] = {
        {"recalculation",
         [&](const ManualEvent& event, const ManualSettings& settings, const QString& path) {
             auto rows = *points::SUB_TaishoListSet(event, settings);
             // If the other terminal could not save, the routine is not run and no message
             // appears; the message count below then fails, so a false result alone does not pass
             // the test.
             return testsupport::otherTerminalSaves(path, raise) && points::SUB_PointRecalc(rows, event, settings);
         },
         "ポイントの総計が9999.9を超えるため、再計算を行いませんでした。"},
        {"copy put back",
         [&](const ManualEvent& event, const ManualSettings& settings, const QString& path) {
             points::SubtotalBackup backup(QStringLiteral("pc1:1"));
             return backup.take(event, settings)
                    && testsupport::otherTerminalSaves(path, raise + QStringLiteral("; UPDATE SWRSTN SET FLDE = '   5.0' WHERE FLDA = 1"))
                    && backup.restore(event, settings);
         },
         "ポイントの総計が9999.9を超えるため、編集前の小計に戻せませんでした。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointsMeet meet(kMeet + kSubtotals.arg(code20(" 10"), code20(" 30")), Options{3, 3, 1, 1, true});
        const QString path = meet.db().path();
        ui::ScriptedMessageBoxes boxes;
        bool otherSaved = false;
        // Runs while the message is being shown. The other terminal writes to the totals at that
        // moment, which works only if the routine no longer holds its transaction.
        boxes.onShown([&](const ui::MsgRequest&) {
            otherSaved = testsupport::otherTerminalSaves(path, QStringLiteral("UPDATE SWPTOT SET FLDF = 2"));
        });
        const QStringList totals = meet.totals();
        EXPECT_FALSE(c.run(eventOf(1, "1", 2), ManualSettings::fromSysd(), path));
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, QString::fromUtf8(c.told));
        EXPECT_TRUE(otherSaved) << "another terminal saves while the message is open";
        EXPECT_EQ(swgene::gWs->transactionLevel(), 0);
        // Either sum past the limit would show up as text containing 10000, so this catches a
        // total that was written before the routine gave up.
        for (const QString& total : meet.totals())
            EXPECT_FALSE(total.contains(QStringLiteral("10000"))) << total.toStdString();
    }
}
