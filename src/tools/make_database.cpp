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
    QString sql;
    for (qsizetype i = 2; i < args.size(); ++i) {
        const QString script = schema::readScriptFile(args.at(i));
        if (script.isEmpty()) {
            std::fprintf(stderr, "make_database: cannot read %s\n", qPrintable(args.at(i)));
            return 1;
        }
        sql += script + QLatin1Char('\n');
    }
    const QString error = schema::buildDatabase(args.at(1), sql);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "make_database: %s: %s\n", qPrintable(args.at(1)), qPrintable(error));
        return 1;
    }
    return 0;
}
