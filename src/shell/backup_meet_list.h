#pragma once
// The meet lists of the backup and restore windows: "NN  name" entries whose item data
// is the meet number.

#include <QString>

#include <vector>

namespace shell {

struct MeetEntry {
    short number = 0;
    QString text;
};

// "%02d" + two blanks + name.
QString meetItemText(short number, const QString& name);

// The meet-data root from SWIM.INI of the program folder (ends with "/"); refreshes the
// program-wide network flag.
QString FNC_MeetRoot();
// ProcMgr.mdb for the current settings.
QString currentRegistryPath();

// all = false: the meets whose database opens, in number order (backup window);
// all = true: every number 1 to 99 with "(未使用）" or "(不具合データベース）" where there is
// no usable database (restore window; entry n has index n - 1).
std::vector<MeetEntry> meetListEntries(const QString& root, bool all);

} // namespace shell
