#pragma once
// Builds database files from SQL scripts through the database layer, so every file gets
// the collation and functions the programs themselves register: the schema files of
// data/schema become the template databases at build time, and test fixtures build
// fresh meets the same way.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace dao {
class Database;
}

namespace schema {

// Creates the database file `target` anew (an existing file is replaced) and runs the
// script files in the order given, each as one transaction. The file is built under a
// temporary name and renamed at the end, so a failure leaves no half-built database.
// Returns an empty text on success, otherwise what went wrong.
QString buildDatabaseFromFiles(const QString& target, const QStringList& scriptFiles);

// As above, then runs `fill` on the new database before it is put in place; a database
// error that `fill` throws fails the build like a failing script.
QString buildDatabaseFromFiles(const QString& target, const QStringList& scriptFiles,
                               const std::function<void(dao::Database&)>& fill);

// As buildDatabaseFromFiles, from one script text.
QString buildDatabase(const QString& target, const QString& sql);

// Runs the statements of `sql` on an existing database file as one transaction. Returns
// an empty text on success, otherwise what went wrong.
QString runScript(const QString& target, const QString& sql);

// The first column of the first row of a query on an existing database file; a null
// value when there is no row or the query fails.
QVariant queryValue(const QString& target, const QString& sql);

// The whole contents of a UTF-8 script file; an empty text when it cannot be read.
QString readScriptFile(const QString& path);

} // namespace schema
