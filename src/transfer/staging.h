#pragma once
// The staging tables of the work database: システム間出 holds what a copy collects before
// writing (swimmer and relay-team texts by transfer number), システム間入 every record a
// restore has read, before the meet is touched. Staged texts are kept as their CP932 bytes,
// so a double-byte character lying across the 255th byte comes back whole.

#include "platform/dao/workspace.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace dao {
class Database;
}

namespace transfer {

// Kinds of staged records on the restore side, the first part of a key.
enum class StageKind {
    Swimmer = 1, Class = 2, Meet = 3, Event = 4, Result = 5, RecordTable = 6,
    Team = 8, Affiliation = 9, Label = 10, SwimmerNumbers = 11,
};

// Stages many rows as one transaction of the work database; undone unless committed.
using StagingBatch = dao::Transaction;

// Drops and creates both staging tables empty.
void recreateStagingTables(dao::Database& temp);

// The work database at path, created when missing, with both staging tables empty.
std::shared_ptr<dao::Database> openWorkDatabase(const QString& path);

// Key of a staged record: the kind right-aligned in 2, the number in 5 ("MCLASD.DAT"
// record 1 is " 2    1").
QString stageKey(StageKind kind, int number);

// Adds or replaces a row of システム間入: データ the first 255 bytes (padded with blanks),
// データ2 the bytes after them.
void stageIn(dao::Database& temp, const QString& key, const QByteArray& text);

// The text staged under key, at least 256 bytes (blank-padded); 256 blanks when none.
QByteArray readStagedIn(dao::Database& temp, const QString& key);

// Adds or replaces a row of システム間出.
void stageOut(dao::Database& temp, const QString& key, const QByteArray& text);
QByteArray readStagedOut(dao::Database& temp, const QString& key);

} // namespace transfer
