#pragma once
// Writes the open meet as a transfer set: 大会２ (and 大会３ above 4000 swimmers) with the
// swimmers, the 競技 diskettes with one result file per event, and last 大会１ with the
// meet settings, classes, programme, record tables, teams, affiliations and the swimmer
// supplement. Each diskette is asked for and checked before it is written; the swimmers'
// and teams' transfer numbers are staged in システム間出 for the result records.

#include "transfer/copy_data.h"
#include "transfer/diskette_check.h"
#include "transfer/diskette_labels.h"
#include "transfer/meet_source.h"

#include <QString>

#include <functional>

namespace dao {
class Database;
}

namespace transfer {

struct SetWriterHooks {
    std::function<void(const QString&)> status1 = [](const QString&) {};
    std::function<void(const QString&)> status2 = [](const QString&) {};
    std::function<void(int)> progress = [](int) {};
    // The folder standing for the diskette asked for; by default the check's folder, which
    // its prompt lets the operator change.
    std::function<QString(VolumeKind, int)> disketteFolder;
};

class SetWriter {
public:
    SetWriter(DisketteCheck& check, SetWriterHooks hooks, bool ver20);

    // 0 when the set is complete, -1 when a diskette check stopped it. A file that cannot
    // be written throws TransferFileError; a database error throws the engine's error.
    int write(CopyData& data);
    // The open meet through the layer, staging in the work database temp.
    int write(dao::Database& meet, dao::Database& temp);

private:
    bool ask(VolumeKind kind, int volume);
    bool carriesOrAgreed(const MeetSource& source, const std::map<int, EventSeats>& results) const;

    DisketteCheck& check_;
    SetWriterHooks hooks_;
    bool ver20_;
};

} // namespace transfer
