// Build tool: make_database <database file> <script.sql>...
// Creates the database anew from the scripts, run in the order given.

#include "tools/schema_script.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: make_database <database file> <script.sql>...\n");
        return 2;
    }
    const QString error = schema::buildDatabaseFromFiles(args.at(1), args.mid(2));
    if (!error.isEmpty()) {
        std::fprintf(stderr, "make_database: %s: %s\n", qPrintable(args.at(1)), qPrintable(error));
        return 1;
    }
    return 0;
}
