/*
 * Checks the database schema scripts by building databases from them and querying the result. The
 * meet tests start from a fresh template database and look at its tables, indexes, defaults and
 * key rules; the others build the work and registry databases in a temporary folder. The build and
 * script functions return an error text, and an empty one means success.
 */
#include "meet_fixture.h"
#include "test_text.h"
#include "tools/schema_script.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(MeetSchema, TemplateHoldsEveryPermanentTable)
{
    testsupport::MeetDatabase meet;
    const char* tables[] = {"大会設定", "クラス", "プログラム", "記録マスター", "選手マスター", "エントリー",
                            "チームマスター", "所属", "団体", "加盟団体", "新記録", "新記録名称",
                            "レーンボックス", "プールコンディション", "SWPSYS", "SWPNT", "SWPSET",
                            "SWRSTN", "SWPTOT", "SWPGRP"};
    // Asking for exactly 1 by name makes a missing or renamed table fail with its own name in the
    // output.
    for (const char* table : tables)
        EXPECT_EQ(meet.value(u("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = '%1'")
                                 .arg(u(table))).toInt(), 1) << table;
    // Indexes that the programs set by name for Seek.
    for (const char* index : {"種目順", "日付", "選手番号", "タイム", "ヨミガナ"})
        EXPECT_EQ(meet.value(u("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = '%1'")
                                 .arg(u(index))).toInt(), 1) << index;
}

TEST(MeetSchema, SettingsRowOfTheTemplateHasNoNull)
{
    testsupport::MeetDatabase meet;
    EXPECT_EQ(meet.value(u("SELECT count(*) FROM 大会設定")).toInt(), 1);
    // A row added with only its name takes every other value from the defaults.
    meet.exec(u("DELETE FROM 大会設定; INSERT INTO 大会設定 (大会名1) VALUES ('春季');"));
    // The column list is read from the database itself, so a column added later is covered by the
    // null check too; only the expected count then needs changing.
    const int columns = meet.value(u("SELECT count(*) FROM pragma_table_info('大会設定')")).toInt();
    EXPECT_EQ(columns, 26);
    QStringList anyNull;
    // Builds one IS NULL term per column. Joined with OR, they count the row if even one column is
    // null, so 0 means that each has a value.
    for (int i = 0; i < columns; ++i)
        anyNull << u("\"%1\" IS NULL").arg(meet.value(u("SELECT name FROM pragma_table_info('大会設定') LIMIT 1 OFFSET %1").arg(i)).toString());
    EXPECT_EQ(meet.value(u("SELECT count(*) FROM 大会設定 WHERE ") + anyNull.join(u(" OR "))).toInt(), 0);
    EXPECT_EQ(meet.value(u("SELECT 印刷用競技番号 FROM 大会設定")).toInt(), 2);
}

TEST(MeetSchema, KeysRefuseDuplicatesAndTextKeysIgnoreCaseAndTrailingBlanks)
{
    // The second row differs from this one only by a blank after 自由形 and by the capital M in the
    // distance, so it is refused only if the key ignores both.
    testsupport::MeetDatabase meet(u("INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離) "
                                     "VALUES (0, 1, 1, '自由形', '  50m');"));
    const QString refused = schema::runScript(meet.path(), u("INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離) "
                                                             "VALUES (0, 1, 1, '自由形 ', '  50M');"));
    EXPECT_TRUE(refused.endsWith(u("(3022)"))) << refused.toStdString();
}

TEST(OtherDatabases, WorkAndRegistryScriptsBuild)
{
    QTemporaryDir dir;
    // Each database is given the file name of its script, so procmgr.sql in the temporary folder
    // is a database that can be queried below.
    for (const char* file : {"print.sql", "temp.sql", "procmgr.sql"})
        EXPECT_EQ(schema::buildDatabase(dir.filePath(u(file)), testsupport::schemaScript(u(file))), QString()) << file;
    EXPECT_EQ(schema::queryValue(dir.filePath(u("procmgr.sql")),
                                 u("SELECT count(*) FROM pragma_table_info('ProcMgr')")).toInt(), 4);
}

TEST(OtherDatabases, FailedBuildLeavesNothingBehind)
{
    QTemporaryDir dir;
    QFile bad(dir.filePath(u("bad.sql")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The first statement is valid and the second names a table that does not exist, so the build
    // breaks off after work has been done.
    bad.write("CREATE TABLE t (a TEXT COLLATE JETTEXT);\nINSERT INTO missing VALUES (1);\n");
    bad.close();
    // Kept in a folder of its own, apart from bad.sql, so that the listing at the end shows only
    // what the builds left.
    const QString target = dir.filePath(u("db/Swim.mdb"));
    const QString good = QStringLiteral(ZU_SOURCE_DIR "/data/schema/temp.sql");
    // This first build has to succeed: it supplies the earlier file that the failing build must
    // not destroy.
    EXPECT_EQ(schema::buildDatabaseFromFiles(target, {good}), QString());
    EXPECT_FALSE(schema::buildDatabaseFromFiles(target, {good, bad.fileName()}).isEmpty());
    // The earlier file stays, and no partial file or lock file is left beside it.
    EXPECT_EQ(QDir(dir.filePath(u("db"))).entryList(QDir::Files | QDir::Hidden), QStringList{u("Swim.mdb")});
}

} // namespace
