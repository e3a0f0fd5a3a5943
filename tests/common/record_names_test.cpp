/*
 * Checks how FNC_KirokuMeishoLoad fills the global record name slots from the table 新記録名称. Slots 1
 * to 10 take the general names and slots 11 to 20 those of the class passed in; a slot without a
 * row gets a numbered default name, or blanks when the class is 0. Each test prepares the table by
 * SQL, opens the meet, calls the loader and inspects the globals.
 */
#include "common/initial_rows.h"
#include "test_text.h"
#include "common/record_names.h"
#include "common/swgene.h"
#include "meet_fixture.h"

#include <gtest/gtest.h>

namespace {

using swgene::gKirokuKana;
using swgene::gKirokuMeisho;
using swgene::gKirokuTaisho;

// The starting record names of a meet with classes, plus a few rows of the test.
QString recordNamesSql(const char* extra)
{
    // The table is emptied first so that the starting rows cannot collide with rows already there.
    QString sql = u("DELETE FROM 新記録名称;");
    for (const initial::Row& row : initial::recordNameRows(true)) {
        // Text values are put in quotes and the others left bare, in the order of the row's
        // fields, because the INSERT names no columns.
        QStringList values;
        for (const auto& [field, value] : row)
            values << (value.typeId() == QMetaType::QString ? u("'%1'").arg(value.toString()) : value.toString());
        sql += u("INSERT INTO 新記録名称 VALUES (%1);").arg(values.join(u(",")));
    }
    // Appended last, so that an UPDATE in it finds the starting rows.
    return sql + u(extra);
}

TEST(RecordNames, GeneralSlotsAndNoClass)
{
    testsupport::MeetDatabase meet(recordNamesSql("UPDATE 新記録名称 SET カナ = 'XR' WHERE 記録区分番号 = 0 AND 記録名称番号 = 8;"));
    testsupport::OpenedMeet opened(meet.path());
    // A leftover from an earlier load, which loading class 0 must replace with blanks.
    gKirokuMeisho[15] = u("old ");
    EXPECT_EQ(FNC_KirokuMeishoLoad(0), 0);
    const char* names[] = {"世界", "日本", "高校", "中学", "学童", "優06", "優07", "優08", "優09", "優10"};
    const char* kanas[] = {"WR", "NR", "HR", "JR", "ER", "  ", "  ", "XR", "  ", "  "};
    const short levels[] = {0, 0, 3, 2, 1, 0, 0, 0, 0, 0};
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(gKirokuMeisho[n], u(names[n - 1])) << n;
        EXPECT_EQ(gKirokuKana[n], u(kanas[n - 1])) << n;
        EXPECT_EQ(gKirokuTaisho[n], levels[n - 1]) << n;
    }
    for (int n = 11; n <= 20; ++n) {
        EXPECT_EQ(gKirokuMeisho[n], u("    ")) << n;
        EXPECT_EQ(gKirokuKana[n], u("  ")) << n;
        EXPECT_EQ(gKirokuTaisho[n], 0) << n;
    }
}

TEST(RecordNames, ClassSlots)
{
    // Number 2 of class 5 lands in slot 12, with the name cut to 県選 and the code to PR. The row of
    // class 50 must not leak in: slot 20 keeps its default ク10.
    testsupport::MeetDatabase meet(recordNamesSql("INSERT INTO 新記録名称 VALUES (5, 2, '県選手権', 'PRX', '高校');"
                                                  "INSERT INTO 新記録名称 VALUES (50, 10, '別', 'BB', '');"));
    testsupport::OpenedMeet opened(meet.path());
    EXPECT_EQ(FNC_KirokuMeishoLoad(5), 0);
    EXPECT_EQ(gKirokuMeisho[11], u("大会"));
    EXPECT_EQ(gKirokuKana[11], u("GR"));
    EXPECT_EQ(gKirokuMeisho[12], u("県選"));
    EXPECT_EQ(gKirokuKana[12], u("PR"));
    EXPECT_EQ(gKirokuTaisho[12], 3);
    EXPECT_EQ(gKirokuMeisho[13], u("ク03"));
    EXPECT_EQ(gKirokuMeisho[20], u("ク10"));
    EXPECT_EQ(gKirokuMeisho[6], u("優06"));

    // No rows exist for this class, so the names loaded for class 5 must give way to the defaults
    // ク01 to ク10.
    EXPECT_EQ(FNC_KirokuMeishoLoad(120), 0);
    for (int n = 11; n <= 20; ++n)
        EXPECT_EQ(gKirokuMeisho[n], u("ク%1").arg(n - 10, 2, 10, QLatin1Char('0'))) << n;
}

TEST(RecordNames, DatabaseErrorIsReturned)
{
    // With the table gone the loader hands back the database error number instead of 0, and no
    // exception leaves it.
    testsupport::MeetDatabase meet(u("DROP TABLE 新記録名称;"));
    testsupport::OpenedMeet opened(meet.path());
    EXPECT_EQ(FNC_KirokuMeishoLoad(1), 3078);
}

} // namespace
