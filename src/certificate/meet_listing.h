#pragma once
// The meet list of the start-up window: the numbered folders under the meet-data root that
// hold a meet database, each with its meet name and period as the meet's settings row gives
// them, written into the work table CRSSEL. A meet held exclusively by the main program is
// listed with the maintenance text.

#include <QString>

#include <vector>

namespace dao {
class Database;
class Workspace;
} // namespace dao

namespace crs {

struct ListedMeet {
    int position = 0;  // among the numbered folders, from 1
    QString folder;    // the folder's name as listed
    QString name;      // 大会名1 or one of the texts below
    QString firstDay;  // 始期間 as stored
    QString lastDay;   // 終期間 as stored
};

struct MeetListing {
    int numberedFolders = 0; // folders kept, those without a meet database included
    std::vector<ListedMeet> meets;
};

QString unnamedMeetText();     // "(大会名１が未登録)"
QString maintenanceMeetText(); // "(現在リザルト側でデータの保守中につき使用できません)"

// The meet database of a folder under the root (its name in any letter case).
QString meetDatabasePath(const QString& root, const QString& folder);

// Lists the root: folders whose name is a whole number above 0, sorted by name as the
// directory listing of the original platform gives them; each meet opened shared through the
// workspace only to read its settings row. Errors other than the exclusive hold pass on.
MeetListing listMeets(dao::Workspace& ws, const QString& root);

// Empties CRSSEL and writes one row per listed meet.
void writeMeetTable(dao::Database& crsys, const MeetListing& listing);

// Fills the program-wide meet list (count, numbers and names by position); positions
// without a meet database hold number 0.
void rememberMeetList(const MeetListing& listing);

// A settings row with any null field cannot be used: true when the first row has one (or
// the table has no row).
bool settingsRowIncomplete(dao::Database& meet);

} // namespace crs
