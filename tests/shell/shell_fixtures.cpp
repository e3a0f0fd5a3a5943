/*
 * Builds and inspects the small database files of the shell tests. Registry files are made from
 * the schema script and read back through the program's own lookup, while execSql goes straight to
 * SQLite.
 */
#include "shell_fixtures.h"

#include "meet_fixture.h"

#include <QFile>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace shelltest {

shell::RegistryPacing noPause() { return {[](int) {}, 5}; }

void execSql(const QString& path, const QString& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

void makeRegistry(const QString& path)
{
    testsupport::buildFromSchema(path, QStringLiteral("procmgr.sql"));
}

shell::ProcRow rowOf(const QString& registryPath, short meetNo)
{
    shell::ProcRow row;
    // The lookup's result is dropped here, so a caller that must tell a missing row from a found
    // one asks hasRow.
    shell::FNC_ProcInfoGet(registryPath, meetNo, row);
    return row;
}

bool hasRow(const QString& registryPath, short meetNo)
{
    shell::ProcRow row;
    return shell::FNC_ProcInfoGet(registryPath, meetNo, row) == 0;
}

} // namespace shelltest
