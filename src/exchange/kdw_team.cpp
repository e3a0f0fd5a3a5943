/*
 * Imports relay teams from fixed-length records, numbering them from the file or by a running
 * count. kdwTeam decides whether a record is usable; the import and, through teamsLeftOut, the
 * encoding judgement both rely on it, so the question to the operator and the import apply the
 * same checks. A file that cannot be read or is refused for its encoding throws before the first
 * team is written, whereas a single bad record is only counted and passed over.
 */
#include "exchange/kdw_team.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/vocabulary.h"
#include "exchange/csv_fields.h"
#include "exchange/csv_swimmer_import.h"
#include "exchange/import_results.h"
#include "exchange/kdw_conversions.h"
#include "platform/sjis/width_conversion.h"

#include <cstdint>

namespace exchange {

namespace {

// The fields the import reads.
const NamedField kTeamFields[] = {
    {"チーム番号", swteam::kNumber},       {"チーム名", swteam::kName, "", true}, {"所属番号", swteam::kAffiliation},
    {"加盟団体番号", swteam::kMemberBody}, {"学校コード", swteam::kSchool},   {"クラス番号", swteam::kClass},
    {"ヨミガナ", swteam::kKana},           {"種目コード", swteam::kStroke},   {"距離コード", swteam::kDistance},
    {"性別", swteam::kSex},                {"エントリータイム", swteam::kTime},
};

// A number field judged on its whole bytes, made half-width first where the field may hold
// full-width digits.
std::optional<int> fieldNumber(const FixedRecord& r, swcomp::Field f, bool halfWidth = false)
{
    return itemNumber(halfWidth ? sjis::toHalfWidth(r.field(f)) : r.field(f), f.width);
}

QString rightTrimmed(const QString& text)
{
    qsizetype end = text.size();
    // isSpace() also covers the full-width blank U+3000, so a name made up only of such blanks
    // comes out empty and kdwTeam leaves the record out.
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

// The import's checks of the records of a file, as the encoding judgement runs them.
PartLeftOut teamsLeftOut(const std::vector<FixedRecord>& records, const CsvTeamRequest& request)
{
    // The records are captured by reference and must outlive the returned function; the two
    // switches are copied. Passing the reading as the chosen one makes kdwTeam treat the record as
    // if the operator had settled on it.
    return [&records, useFileNumber = request.useFileNumber, classDivision = request.classDivision](qsizetype i, sjis::Encoding reading) {
        return !kdwTeam(records[std::size_t(i)], useFileNumber, classDivision, RecordNames{true, reading});
    };
}

} // namespace

std::span<const NamedField> teamFields()
{
    return kTeamFields;
}

std::optional<CsvTeam> kdwTeam(const FixedRecord& r, bool useFileNumber, bool classDivision, const RecordNames& names)
{
    using namespace swteam;
    if (textRejection(r, kTeamFields, names))
        return std::nullopt;
    CsvTeam t;
    const auto number = fieldNumber(r, kNumber, true);
    // The number matters only when the file's own numbers are used. Otherwise a missing or
    // unreadable one does not refuse the team and is kept as 0.
    if (useFileNumber && !numberWithin(number, 1, kMaxTeamNumber))
        return std::nullopt;
    t.fileNumber = number.value_or(0);
    const QString name = rightTrimmed(r.field(kName));
    if (name.isEmpty())
        return std::nullopt;
    t.チーム名 = FNC_ByteMid(name, 1, 30);
    // Converted before it is cut, so the 14 bytes are counted on the half-width text, which is
    // also what the check below sees.
    t.ヨミガナ = FNC_ByteMid(sjis::toHalfWidth(rightTrimmed(r.field(kKana))), 1, 14);
    if (!FNC_HankakuCheck(t.ヨミガナ))
        return std::nullopt;
    const auto affiliation = fieldNumber(r, kAffiliation), body = fieldNumber(r, kMemberBody);
    const auto school = fieldNumber(r, kSchool);
    const auto cls = fieldNumber(r, kClass, true);
    const auto stroke = fieldNumber(r, kStroke), distance = fieldNumber(r, kDistance);
    const auto sex = fieldNumber(r, kSex);
    // A stroke that is no number is refused too, since an empty optional differs from both 6 and
    // 7. The school only has to be a number, and the class is held to 0 to 99 only when classes
    // divide the competition.
    if (!numberWithin(affiliation, 0, 9999) || !numberWithin(body, 0, 99) || !school || !cls
        || (classDivision && !numberWithin(cls, 0, 99)) || (stroke != 6 && stroke != 7) || !numberWithin(distance, 3, 6)
        || !numberWithin(sex, 0, 3))
        return std::nullopt;
    t.所属番号 = *affiliation;
    t.加盟団体番号 = *body;
    t.学校 = FNC_CodeText(5, static_cast<short>(*school));
    t.クラス番号 = *cls;
    t.種目 = FNC_CodeText(2, static_cast<short>(*stroke));
    t.距離 = FNC_CodeText(4, static_cast<short>(*distance));
    t.性別 = *sex;
    // The field holds two blanks before the partner's eight characters of time: a figure there
    // is a time longer than the field, not one to read from its last eight characters.
    const QString time = r.field(kTime);
    // Of ten characters the first two must be blank. Double-byte characters can leave fewer than
    // eight; the count is then negative, left() returns the whole text, and anything but blanks is
    // refused.
    if (!time.left(time.size() - 8).trimmed().isEmpty())
        return std::nullopt;
    t.エントリータイム = FNC_ByteLeft(FNC_KdwTimeConv(1, time.right(8)), 9);
    return t;
}

FileJudgement judgeTeamFile(const CsvTeamRequest& request)
{
    // The read error is dropped here: a file that fails to read yields no records, and the
    // judgement runs over an empty list.
    const std::vector<FixedRecord> records = readRecordFile(request.path, swteam::kRecordLength).records;
    return judgeRecordFile(records, kTeamFields, teamsLeftOut(records, request));
}

ImportOutcome SUB_KdwTeamImport(dao::Database& db, const CsvTeamRequest& request,
                                const std::function<void(int, int, int)>& progress)
{
    const RecordFile file = readRecordFile(request.path, swteam::kRecordLength);
    if (!file.error.isEmpty())
        throw ImportFileError(file.error);
    const sjis::EncodingJudge judged = judgeRecords(file.records, kTeamFields);
    if (const auto refusal = recordFileRefusal(judged, file.records, kTeamFields, request.encoding, request.path))
        throw ImportFileError(*refusal);
    const int count = static_cast<int>(file.records.size());
    const ResultNumbers held = heldNumbers(db, Entrant::Team, !request.useFileNumber);
    const PartLeftOut leftOut = teamsLeftOut(file.records, request);
    ImportOutcome outcome;
    // Starts one below the first number because it is raised before use; 64 bits keep both steps
    // from overflowing.
    std::int64_t running = std::int64_t{request.startNumber} - 1;
    for (int i = 0; i < count; ++i) {
        const auto team = kdwTeam(file.records[static_cast<size_t>(i)], request.useFileNumber, request.classDivision,
                                  recordNamesOf(judged, request.encoding, static_cast<size_t>(i), leftOut));
        if (!team) {
            ++outcome.leftOut;
            continue;
        }
        // The running number moves on only for a team that passed the checks, so records left out
        // make no gaps.
        const std::int64_t number = request.useFileNumber ? team->fileNumber : ++running;
        // Ends the whole import, not just this record; teams already written are not taken back
        // here.
        if (number > kMaxTeamNumber) {
            outcome.stop = -1;
            return outcome;
        }
        // A number held by results is used up and its team skipped, not moved on: starting at 5
        // with 5 held, the first team is dropped and the second gets 6.
        if (held.holds(static_cast<int>(number))) {
            ++outcome.heldByResults;
            continue;
        }
        // Called before the team is written, with a position counted from 0, and not at all for
        // skipped records.
        if (progress)
            progress(i, count, static_cast<int>(number));
        writeImportedTeam(db, *team, static_cast<int>(number));
    }
    return outcome;
}

} // namespace exchange
