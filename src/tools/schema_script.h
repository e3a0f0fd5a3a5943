#pragma once
// Builds a database file from an SQL script: the schema files of data/schema become the
// template databases at build time, and test fixtures build fresh meets the same way.

#include <QString>
#include <QVariant>

namespace schema {

// Creates the database file `target` anew (an existing file is replaced) and runs every
// statement of `sql` in one transaction. The file is written under a temporary name and
// renamed at the end, so a failure leaves no half-built database. Returns an empty text on
// success, otherwise what went wrong.
QString buildDatabase(const QString& target, const QString& sql);

// Runs the statements of `sql` on an existing database file. Returns an empty text on
// success, otherwise what went wrong.
QString runScript(const QString& target, const QString& sql);

// The first column of the first row of a query on an existing database file; a null
// value when there is no row or the query fails.
QVariant queryValue(const QString& target, const QString& sql);

// The whole contents of a UTF-8 script file; an empty text when it cannot be read.
QString readScriptFile(const QString& path);

} // namespace schema
