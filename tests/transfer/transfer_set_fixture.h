#pragma once
// A small meet that travels whole (classes, lane boxes, record names and tables, pool
// conditions, swimmers with entries, relay teams, affiliations, individual and relay
// results), diskettes as folders, and the copy and restore run over them.

#include "transfer/diskette_check.h"
#include "transfer/diskette_labels.h"

#include "platform/dao/database.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace transfertest {

// The SQL that fills a template meet with the travelling meet.
QString travellingMeetSql();

// One folder per diskette of a set: T1, T2, T3 and K1, K2, ...
class DisketteFolders {
public:
    DisketteFolders();
    QString diskette(transfer::VolumeKind kind, int volume) const;
    QString root() const { return dir_.path(); }
    // Every file of the set, by its path under the root, with its bytes.
    std::map<QString, QByteArray> files() const;

private:
    QTemporaryDir dir_;
};

// The work database TEMP.MDB with its staging tables, in its own folder.
class WorkDatabase {
public:
    WorkDatabase();
    dao::Database& db() { return *db_; }

private:
    QTemporaryDir dir_;
    std::shared_ptr<dao::Database> db_;
};

// The medium of a folder on a removable volume, as an empty 1.44 MB diskette less its files.
transfer::MediumAnswers removableDiskette(const QString& folder);

// A diskette check whose medium is the folder it is pointed at, as an empty 1.44 MB diskette.
std::unique_ptr<transfer::DisketteCheck> folderCheck();

// Writes the meet at path as a set into folders; the writer's result.
int writeSet(const QString& meetPath, const DisketteFolders& folders, bool ver20 = false);

// Every row of the meet's tables as text, read through a connection of its own.
QString dumpMeet(const QString& meetPath);

} // namespace transfertest
