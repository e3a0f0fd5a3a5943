/*
 * Turns the folders under a root into a MeetListing value, which two independent consumers then
 * take: the CRSSEL table and the program-wide lists. Scanning opens one database at a time and
 * closes it before going on to the next. A meet's position ties the parts together: it counts
 * numbered folders, not meets found, and later serves as an index.
 */
#include "certificate/meet_listing.h"

#include "certificate/crs_globals.h"
#include "common/conversion.h"
#include "common/swgene.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/fs/paths.h"

#include <QDir>

namespace crs {

namespace {

QString textOf(const dao::Recordset& rs, const QString& field)
{
    return FNC_FieldConv(rs.field(field), kFieldValueOrEmpty, 0).toString();
}

void readMeet(dao::Workspace& ws, const QString& path, ListedMeet& meet)
{
    std::shared_ptr<dao::Database> db;
    try {
        db = ws.openDatabase(path);
    } catch (const dao::DaoError& error) {
        // Only these two errors turn into a listed entry; db is still null then, hence the early
        // return. Any other error ends the whole listing.
        if (error.number() != dao::err::DbExclusive && error.number() != dao::err::FileInUse)
            throw;
        meet.name = maintenanceMeetText();
        return;
    }
    {
        // The enclosing block lets go of the recordset before the database is closed.
        const dao::Recordset rs = db->openRecordset(QStringLiteral("大会設定"), dao::RecordsetType::Snapshot);
        if (rs.eof()) {
            meet.name = unnamedMeetText();
        } else {
            meet.name = textOf(rs, QStringLiteral("大会名1"));
            // A name made only of blanks counts as unregistered; the trimming serves this test
            // alone.
            if (meet.name.trimmed().isEmpty())
                meet.name = unnamedMeetText();
            meet.firstDay = textOf(rs, QStringLiteral("始期間"));
            meet.lastDay = textOf(rs, QStringLiteral("終期間"));
        }
    }
    db->close();
}

} // namespace

QString unnamedMeetText() { return QStringLiteral("(大会名１が未登録)"); }

QString maintenanceMeetText() { return QStringLiteral("(現在リザルト側でデータの保守中につき使用できません)"); }

QString meetDatabasePath(const QString& root, const QString& folder)
{
    // No separator is added here, so root must end with one.
    const QString path = root + folder + QStringLiteral("/SWIM.mdb");
    return fs::findExisting(path).value_or(path);
}

MeetListing listMeets(dao::Workspace& ws, const QString& root)
{
    MeetListing listing;
    const QDir dir(root);
    const QStringList folders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& folder : folders) {
        if (!FNC_IntCheck(folder, 1) || listing.numberedFolders >= 99)
            continue;
        ListedMeet meet;
        // Counted before the file check: folders 1, 10 and 2 come in name order as positions 1, 2
        // and 3, and if 10 has no database the meets hold 1 and 3.
        meet.position = ++listing.numberedFolders;
        meet.folder = folder;
        const QString path = meetDatabasePath(root, folder);
        if (!QFileInfo(path).isFile())
            continue;
        readMeet(ws, path, meet);
        listing.meets.push_back(meet);
    }
    return listing;
}

void writeMeetTable(dao::Database& crsys, const MeetListing& listing)
{
    crsys.execute(QStringLiteral("DELETE FROM CRSSEL"));
    for (const ListedMeet& meet : listing.meets)
        crsys.execute(QStringLiteral("INSERT INTO CRSSEL (FLDA, FLDB, FLDE, FLDF) VALUES (?, ?, ?, ?)"),
                      {meet.folder, meet.name, meet.firstDay, meet.lastDay});
}

void rememberMeetList(const MeetListing& listing)
{
    gTaikaiCount = listing.numberedFolders;
    // A position whose folder holds no meet database keeps no meet of an earlier listing.
    gTaikaiNoList.fill(0);
    gTaikaiNameList.fill(QString());
    for (const ListedMeet& meet : listing.meets) {
        // Positions run from 1 to 99, so slot 0 stays cleared and both lists need at least 100
        // slots.
        gTaikaiNoList[size_t(meet.position)] = meet.folder.toInt();
        gTaikaiNameList[size_t(meet.position)] = meet.name;
    }
}

bool settingsRowIncomplete(dao::Database& meet)
{
    const dao::Recordset rs = meet.openRecordset(QStringLiteral("大会設定"), dao::RecordsetType::Snapshot);
    if (rs.eof())
        return true;
    for (int i = 0; i < rs.fieldCount(); ++i)
        if (rs.field(i).isNull())
            return true;
    return false;
}

} // namespace crs
