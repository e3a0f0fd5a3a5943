/*
 * Checks how point systems are stored in and read from the SWPNT table through FNC_PointPut,
 * FNC_PointGet and pointRowSave. Each test builds its own meet database, opens it for the
 * functions under test, and installs scripted message boxes that record what the user would have
 * seen. Results are compared by reading back through the functions and by direct SQL on the
 * database.
 */
#include "common/point_table.h"
#include "test_text.h"
#include "common/swgene.h"
#include "meet_fixture.h"
#include "platform/dao/database.h"
#include "platform/ui/message_box.h"

#include <gtest/gtest.h>

namespace {

// Element 0 holds the name and elements 1 to 20 the points by place, falling by one and stopping
// at zero: with first = 9, place 1 gets 9, place 9 gets 1 and places 10 to 20 get 0.
PointTexts sampleSystem(const char* name, int first)
{
    PointTexts points;
    points[0] = u(name);
    for (int place = 1; place <= 20; ++place)
        points[size_t(place)] = QString::number(std::max(first - place + 1, 0));
    return points;
}

QVariant stored(const testsupport::MeetDatabase& meet, const char* field, int number)
{
    return meet.value(u("SELECT %1 FROM SWPNT WHERE FLDA = %2").arg(u(field)).arg(number));
}

TEST(PointTable, GetMissingRowsAndEmptyNames)
{
    // The rows have their null in different spots: row 3 in the name, row 4 in FLDC, the points
    // for place 2.
    testsupport::MeetDatabase meet(u("INSERT INTO SWPNT (FLDA, FLDV, FLDB, FLDC, FLDD, FLDE, FLDF, FLDG, FLDH, FLDI, FLDJ, FLDK,"
                                     " FLDL, FLDM, FLDN, FLDO, FLDP, FLDQ, FLDR, FLDS, FLDT, FLDU) VALUES"
                                     " (3, NULL, '9','7','6','5','4','3','2','1','0','0','0','0','0','0','0','0','0','0','0','0'),"
                                     " (4, '個人', '9', NULL,'6','5','4','3','2','1','0','0','0','0','0','0','0','0','0','0','0','0');"));
    testsupport::OpenedMeet opened(meet.path());
    ui::ScriptedMessageBoxes boxes;
    PointTexts points;
    // Filled beforehand so that the loop below proves the array is emptied even when the row does
    // not exist.
    points.fill(u("x"));
    EXPECT_FALSE(FNC_PointGet(1, points));
    for (const QString& text : points)
        EXPECT_TRUE(text.isEmpty());
    EXPECT_TRUE(boxes.shown().empty());

    EXPECT_TRUE(FNC_PointGet(3, points));
    // A null name is not an error, unlike a null point; it comes back as twenty blanks.
    EXPECT_EQ(points[0], QString(20, QLatin1Char(' ')));
    EXPECT_EQ(points[1], u("9"));
    EXPECT_EQ(points[20], u("0"));

    // A null point ends the reading as a run-time error; what was read stays.
    EXPECT_FALSE(FNC_PointGet(4, points));
    EXPECT_EQ(points[1], u("9"));
    // Place 2 held 7 from row 3, so the empty text shows that no value of an earlier read survives
    // a failed one.
    EXPECT_TRUE(points[2].isEmpty());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, u("ポイント取得"));
    EXPECT_EQ(boxes.shown()[0].icon, ui::MsgIcon::Critical);
}

TEST(PointTable, PutAddsAndOverwritesWithinRange)
{
    testsupport::MeetDatabase meet;
    testsupport::OpenedMeet opened(meet.path());
    ui::ScriptedMessageBoxes boxes;
    // Numbers just outside the range are refused before a row is written, and the last check of
    // the test shows that no message appears either.
    for (short number : {0, 100})
        EXPECT_FALSE(FNC_PointPut(number, sampleSystem("範囲外", 9)));
    EXPECT_EQ(meet.value(u("SELECT count(*) FROM SWPNT")).toInt(), 0);

    EXPECT_TRUE(FNC_PointPut(7, sampleSystem("個人", 9)));
    EXPECT_EQ(stored(meet, "FLDV", 7).toString(), u("個人"));
    EXPECT_EQ(stored(meet, "FLDB", 7).toString(), u("9"));
    EXPECT_EQ(stored(meet, "FLDU", 7).toString(), u("0"));
    EXPECT_TRUE(FNC_PointPut(7, sampleSystem("リレー", 18)));
    EXPECT_EQ(meet.value(u("SELECT count(*) FROM SWPNT")).toInt(), 1);
    EXPECT_EQ(stored(meet, "FLDV", 7).toString(), u("リレー"));
    EXPECT_EQ(stored(meet, "FLDB", 7).toString(), u("18"));

    PointTexts back;
    EXPECT_TRUE(FNC_PointGet(7, back));
    // The three full-width characters take two columns each, so 14 blanks fill the name up to 20.
    EXPECT_EQ(back[0], u("リレー") + QString(14, QLatin1Char(' ')));
    EXPECT_EQ(back[3], u("16"));
    EXPECT_TRUE(boxes.shown().empty());
}

// Another terminal changes the row between the opening of the dynaset and the save.
TEST(PointTable, ConflictWithAnotherTerminalAsksWhetherToOverwrite)
{
    struct Case {
        ui::MsgAnswer answer;
        bool saved;
        const char* storedName;
    };
    const Case cases[] = {{ui::MsgAnswer::Yes, true, "自分"}, {ui::MsgAnswer::No, false, "他端末"}};
    for (const Case& c : cases) {
        testsupport::MeetDatabase meet;
        testsupport::OpenedMeet opened(meet.path());
        ASSERT_TRUE(FNC_PointPut(2, sampleSystem("最初", 9)));
        // The dynaset must be open before the other connection writes; opened later, it would
        // already hold the new name and the save would meet no conflict.
        dao::Recordset rs = swgene::gDB->openRecordset(u("SELECT * FROM SWPNT WHERE FLDA = ?;"),
                                                       dao::RecordsetType::Dynaset, 0, {2});
        dao::Database::open(meet.path())->execute(u("UPDATE SWPNT SET FLDV = '他端末' WHERE FLDA = 2"));

        ui::ScriptedMessageBoxes boxes;
        // Queued before the save, because the question is asked and answered inside that call.
        boxes.push(c.answer);
        EXPECT_EQ(pointRowSave(rs, 2, sampleSystem("自分", 9)), c.saved);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, u("処理中に他の端末がこのデータを変更していますこのデータを上書き保存しますか？"));
        EXPECT_EQ(boxes.shown()[0].buttons, ui::MsgButtons::YesNo);
        EXPECT_EQ(boxes.shown()[0].defaultButton, 2);
        EXPECT_EQ(stored(meet, "FLDV", 2).toString(), u(c.storedName));
        if (!c.saved) {
            EXPECT_EQ(rs.field(u("FLDV")).toString(), u("他端末")); // requeried
        }
    }
}

} // namespace
