/*
 * Checks the partner team import at two levels. One test passes single records to kdwTeam() and
 * compares the converted fields, or their absence when the record is skipped; the other imports a
 * whole file into a meet database and checks numbering, replacement and the upper limit.
 */
#include "exchange/kdw_team.h"

#include "common/vocabulary.h"
#include "kdw_fixture.h"
#include "meet_fixture.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "test_text.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace exchange;

namespace {

FixedRecord fixed(const QByteArray& bytes)
{
    return splitRecords(bytes, swteam::kRecordLength).at(0);
}

} // namespace

// Some odd values are stored in another form instead of being skipped: a blank sex becomes 0, a
// blank time 99:99.99, and school 7 gives a text other than that of code 4.
TEST(KdwTeam, RecordsFailingACheckAreSkipped)
{
    const struct {
        const char* name;
        std::initializer_list<std::pair<int, QString>> changes;
        const char* stored; // distance|time|school-is-大学|sex, "" = skipped
    } cases[] = {
        {"valid", {}, " 400m| 1:05.3# |1|1"},
        {"blank name", {{4, QString(30, QLatin1Char(' '))}}, ""},
        {"individual stroke", {{141, u("               1")}}, ""},
        {"50 m", {{157, u("    2")}}, ""},
        {"school 7", {{120, u("   7")}}, " 400m| 1:05.3# |0|1"},
        {"member body -1", {{118, u("-1")}}, ""},
        {"affiliation -1", {{34, u("  -1")}}, ""},
        {"blank sex", {{162, u(" ")}}, " 400m| 1:05.3# |1|0"},
        {"sex 5", {{162, u("5")}}, ""},
        {"no time", {{163, u("  99:99.99")}}, " 400m|99:99.99 |1|1"},
        {"blank time", {{163, u("          ")}}, " 400m|99:99.99 |1|1"},
        {"number 0", {{0, u("   0")}}, ""},
    };
    for (const auto& c : cases) {
        const auto team = kdwTeam(fixed(kdwfixture::team(c.changes)), true, true);
        const QString stored = team ? team->距離 + u("|") + team->エントリータイム + u("|")
                + QString::number(team->学校 == FNC_CodeText(5, 4)) + u("|") + QString::number(team->性別)
                                    : QString();
        EXPECT_EQ(stored, u(c.stored)) << c.name;
    }
}

// The nameless second record uses up no number, so the teams get 9998 and 9999. The old 9999 is
// replaced and its first swimmer goes from 5 to 0.
TEST(KdwTeam, ImportNumbersFromTheStartAndIgnoresATrailingPart)
{
    testsupport::MeetDatabase meet(u("INSERT INTO チームマスター (チーム番号, チーム名, 第1泳者) VALUES (9999, '旧', 5);"));
    const QString path = meet.folder() + u("/SWTEAM.TXT");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kdwfixture::team() + kdwfixture::team({{4, QString(30, QLatin1Char(' '))}}) + kdwfixture::team() + QByteArray(100, 'x'));
    // Flushes the buffered bytes before the import opens the file.
    file.close();
    dao::Workspace ws;
    auto db = ws.openDatabase(meet.path());
    EXPECT_EQ(SUB_KdwTeamImport(*db, {path, false, 9998, true}).stop, 0);
    EXPECT_EQ(meet.value(u("SELECT group_concat(チーム番号 || ':' || 第1泳者 || ':' || trim(ヨミガナ)) FROM チームマスター"))
                  .toString(),
              u("9998:0:ﾄｳｷｮｳ,9999:0:ﾄｳｷｮｳ"));
    // From 9999 the second valid team would need 10000, so the run reports a stop.
    EXPECT_EQ(SUB_KdwTeamImport(*db, {path, false, 9999, true}).stop, -1);
}
