#pragma once
// Relay teams and affiliations of a transfer set. Teams travel renumbered: the team's
// place in ascending team number is its transfer number, its record number in
// "MTEAMD.DAT" and its team number after a restore. Affiliations keep their numbers 1 to
// 1000 in "SYOZOKU.DAT": names in records 1 to 100, readings in 101 to 200, ten a record.

#include "transfer/transfer_record.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <vector>

namespace transfer {

inline constexpr int kMaxTransferTeams = 999;
inline constexpr int kTeamRecordsAtLeast = 300;
inline constexpr int kMaxTransferAffiliation = 1000;

struct RelayTeam {
    int number = 0;   // `チーム番号`
    QString name;     // `チーム名`
    QString reading;  // `ヨミガナ`
    QString school;   // `学校`
};

// The 44 bytes staged for a team under "TM" + its number: transfer number in three
// digits, name (16 bytes and 4 blanks), reading (14 and 6), school code.
QByteArray teamStageText(int transferNumber, const RelayTeam& team);
QString teamStageKey(int teamNumber);

// The teams with a positive number in ascending order, at most 999 (the transfer numbers
// that fit the result records); the file holds at least 300 records.
std::vector<TransferRecord> teamRecords(const std::vector<RelayTeam>& teams);

// Every team record read, at most 999; the record number is the team number.
std::vector<RelayTeam> readTeamRecords(const std::vector<TransferRecord>& records);

struct Affiliation {
    QString name;    // `所属名`
    QString reading; // `ヨミガナ`
};

// The 200 records of the affiliation file; numbers outside 1 to 1000 are left out.
std::vector<TransferRecord> affiliationRecords(const std::map<int, Affiliation>& affiliations);
std::map<int, Affiliation> readAffiliationRecords(const std::vector<TransferRecord>& records);

} // namespace transfer
