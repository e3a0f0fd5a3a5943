#pragma once
// The partner team file: fixed records of 195 bytes, one relay team with its relay entry
// each, imported into チームマスター by number.

#include "exchange/csv_team.h"
#include "exchange/kdw_record_text.h"
#include "exchange/kdw_records.h"

namespace exchange {

namespace swteam {
constexpr int kRecordLength = 195;
constexpr swcomp::Field kNumber{0, 4};
constexpr swcomp::Field kName{4, 30};
constexpr swcomp::Field kAffiliation{34, 4};
constexpr swcomp::Field kMemberBody{118, 2};
constexpr swcomp::Field kSchool{120, 4};
constexpr swcomp::Field kClass{124, 2};
constexpr swcomp::Field kKana{126, 15};
constexpr swcomp::Field kStroke{141, 16};
constexpr swcomp::Field kDistance{157, 5};
constexpr swcomp::Field kSex{162, 1};
constexpr swcomp::Field kTime{163, 10};
} // namespace swteam

// The fields of a team record the import reads; the team name is the one name among them.
std::span<const NamedField> teamFields();

// The team of a record, none when a check leaves it out.
std::optional<CsvTeam> kdwTeam(const FixedRecord& record, bool useFileNumber, bool classDivision,
                               const RecordNames& names = {});

// The encoding of the request's team file, weighed over the team names of all its records,
// with the records of a CP932 file that read both ways on their own but for those the
// import's checks leave out either way; CP932 when the file cannot be read (the import
// reports that).
FileJudgement judgeTeamFile(const CsvTeamRequest& request);

// Stop 0 when every record was read, -1 when the team numbers ran out; leftOut the records
// a check refused. A file that cannot be read as its records is refused. Database errors are
// thrown (dao::DaoError), a file that cannot be read ImportFileError.
ImportOutcome SUB_KdwTeamImport(dao::Database& db, const CsvTeamRequest& request,
                                const std::function<void(int position, int count, int number)>& progress = {});

} // namespace exchange
