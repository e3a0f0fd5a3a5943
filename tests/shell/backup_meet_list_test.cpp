/*
 * Checks what a user sees in two places: the meets offered for backup or restore, and the texts of
 * a process monitor row. The meet list is built from real folders under a temporary root, so the
 * state of each folder decides its entry. The monitor texts come from plain rows and need no
 * files.
 */
#include "shell/backup_meet_list.h"

#include "platform/dao/database.h"
#include "shell/meet_file.h"
#include "shell/process_monitor_cells.h"
#include "meet_fixture.h"
#include "shell_fixtures.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace shell;

TEST(MeetList, BackupListsOpeningMeetsAndRestoreListsEveryNumber)
{
    QTemporaryDir dir;
    const QString root = dir.path() + QLatin1Char('/');
    auto meet = [&](short n, const QString& sql) {
        testsupport::buildMeetAt(meetFolder(root, n) + QStringLiteral("/swim.mdb"), sql);
    };
    meet(1, QStringLiteral("UPDATE 大会設定 SET 大会名1 = '春季大会'"));
    meet(2, QStringLiteral("DELETE FROM 大会設定"));
    meet(4, QStringLiteral("UPDATE 大会設定 SET 大会名1 = '保守中'"));
    QDir().mkpath(meetFolder(root, 3)); // a folder without a database
    // This handle stays open through both listings. It is what keeps meet 4 out of the backup list
    // and gives it the faulty-database text in the restore list.
    auto maintenance = dao::Database::open(FNC_MeetMdbPath(root, 4), true);

    const auto backup = meetListEntries(root, false);
    ASSERT_EQ(backup.size(), 2u);
    EXPECT_EQ(backup[0].text, QStringLiteral("01  春季大会"));
    EXPECT_EQ(backup[1].text, QStringLiteral("02  （大会名未登録）"));
    EXPECT_EQ(backup[1].number, 2);

    const auto restore = meetListEntries(root, true);
    // Index i holds meet i + 1, so restore[2] is the folder without a database.
    ASSERT_EQ(restore.size(), 99u);
    EXPECT_EQ(restore[2].text, QStringLiteral("03  (未使用）"));
    EXPECT_EQ(restore[3].text, QStringLiteral("04  (不具合データベース）"));
    EXPECT_EQ(restore[98].text, QStringLiteral("99  (未使用）"));
    EXPECT_EQ(restore[98].number, 99);
}

TEST(MonitorCells, UsageKindAndCount)
{
    struct Case {
        ProcRow row;
        const char* usage;
        const char* kind;
        const char* count;
    };
    // The first number of a row selects the kind, the second is the count: {3, 1} gives リストア and
    // 1. Kind 7 has no text of its own.
    const Case cases[] = {
        {{1, 2}, "使用中", "rarivi", "2"},
        {{0, 0}, "（未使用）", "", ""},
        {{3, 1}, "使用中", "リストア", "1"},
        {{7, 4}, "使用中", "（その他）", "4"},
    };
    for (const Case& c : cases) {
        const auto cells = monitorCells(c.row);
        EXPECT_EQ(cells.usage, QString::fromUtf8(c.usage));
        EXPECT_EQ(cells.kind, QString::fromUtf8(c.kind));
        EXPECT_EQ(cells.count, QString::fromUtf8(c.count));
    }
}

} // namespace
