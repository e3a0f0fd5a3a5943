// Build tool: make_database <database file> [--member-bodies <file>] <script.sql>...
// Creates the database anew from the scripts, run in the order given; with
// --member-bodies, table 加盟団体 then holds the member bodies of that file.

#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "setup/member_body.h"
#include "tools/schema_script.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    std::optional<std::vector<setup::MemberBody>> bodies;
    const qsizetype option = args.indexOf(QStringLiteral("--member-bodies"));
    if (option >= 0 && option + 1 < args.size()) {
        bodies = setup::readMemberBodyFile(args.at(option + 1));
        if (!bodies) {
            std::fprintf(stderr, "make_database: cannot read %s\n", qPrintable(args.at(option + 1)));
            return 1;
        }
        args.remove(option, 2);
    }
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: make_database <database file> [--member-bodies <file>] <script.sql>...\n");
        return 2;
    }
    const QString error = schema::buildDatabaseFromFiles(args.at(1), args.mid(2), [&](dao::Database& db) {
        if (!bodies)
            return;
        dao::Transaction transaction(db);
        setup::replaceMemberBodies(db, *bodies);
        transaction.commit();
    });
    if (!error.isEmpty()) {
        std::fprintf(stderr, "make_database: %s: %s\n", qPrintable(args.at(1)), qPrintable(error));
        return 1;
    }
    return 0;
}
