#pragma once
// The meet databases under the meet-data root: listing them, creating a new one from the
// template, and deleting one. No widgets; errors come back as values.

#include "shell/meet_list.h"

#include <QString>

#include <functional>
#include <vector>

namespace shell {

struct MeetScan {
    std::vector<MeetRecord> meets;
    int folderCount = 0; // folders kept, with or without a database
};

// Reads the name of one meet database: status and, when Named, 大会名1.
using MeetNameReader = std::function<MeetRecord(const QString& databasePath)>;

// Opens the database shared only to read its name. A meet another terminal holds
// exclusively and a file that is not a readable meet database come back with their status;
// neither is an error.
MeetRecord readMeetName(const QString& databasePath);

// Every folder of the root that holds a Swim.mdb (name compared without case), each read
// with `read`.
MeetScan scanMeetRoot(const QString& root, const MeetNameReader& read = readMeetName);

// The meet database of a folder, whatever the case of its name; empty when there is none.
QString meetDatabaseIn(const QString& folder);

// Copies the template to `target` through a temporary name in the same folder, so that a
// failed copy leaves no meet database behind. Empty on success, else the error text.
QString copyTemplate(const QString& templatePath, const QString& target);

enum class DeleteOutcome { Deleted, NotFound, InUse, Failed };

struct DeleteResult {
    DeleteOutcome outcome = DeleteOutcome::Failed;
    int error = 0;
    QString text;
};

// Deletes the meet database of a meet folder while holding it exclusively, so no terminal
// can open it in between.
DeleteResult deleteMeetDatabase(const QString& meetFolder);

} // namespace shell

namespace shell {

enum class MeetOpenOutcome {
    Opened,          // gDB holds the meet, open shared
    HeldExclusively, // another terminal holds it exclusively (maintenance)
    Failed,          // error and text say why
};

struct MeetOpenResult {
    MeetOpenOutcome outcome = MeetOpenOutcome::Failed;
    int error = 0;
};

// Opens the meet database shared as gDB.
MeetOpenResult openMeetShared(const QString& path);

} // namespace shell
