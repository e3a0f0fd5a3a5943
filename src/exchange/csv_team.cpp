/*
 * Turns the lines of a CSV file into relay teams and stores them in チームマスター. Each line's items go
 * through csvTeam, which gives a filled CsvTeam or nothing when a check fails, and accepted teams
 * are stored by writeImportedTeam under the number the import run hands over. The encoding
 * judgement reaches the same csvTeam through csvTeamCheck, so a line is judged by the checks that
 * the import itself applies.
 */
#include "exchange/csv_team.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/vocabulary.h"
#include "exchange/csv_fields.h"
#include "exchange/csv_numbered_import.h"
#include "platform/dao/database.h"
#include "platform/sjis/width_conversion.h"

namespace exchange {

std::optional<CsvTeam> csvTeam(const QStringList& items, bool useFileNumber, bool classDivision)
{
    CsvTeam t;
    // The number is looked at only when the file's numbers are kept; with a start number the
    // line is numbered whatever item 1 holds.
    const auto number = csvNumber(items, 1, 4);
    if (useFileNumber && !numberWithin(number, 1, kMaxTeamNumber))
        return std::nullopt;
    // Becomes 0 when item 1 gives no number, which can happen in start-number mode only.
    // writeImportedTeam takes its number as a separate argument and does not read this field.
    t.fileNumber = number.value_or(0);
    t.チーム名 = csvKept(items, 2, 30, false);
    const QString kana = csvKept(items, 3, 30, true);
    if (!FNC_HankakuCheck(kana))
        return std::nullopt;
    t.ヨミガナ = FNC_ByteMid(kana, 1, 14);
    const auto affiliation = csvNumber(items, 4, 4);
    const auto body = csvNumber(items, 5, 2);
    const auto school = csvNumber(items, 6, 1);
    // Stored without class division too, so an item too long for the field leaves the line
    // out in both cases.
    const auto cls = csvNumber(items, 7, 2);
    const auto sex = csvNumber(items, 8, 1);
    if (!numberWithin(affiliation, 0, 9999) || !numberWithin(body, 0, 99) || !numberWithin(school, 0, 3) || !cls
        || (classDivision && !numberWithin(cls, 0, 99)) || !numberWithin(sex, 0, 3))
        return std::nullopt;
    // The list counts from 0 while csvNumber counts items from 1, so value(8) is item 9, the one
    // after the sex code, and value(9) is item 10. A missing item comes back empty and fails the
    // length test.
    const QString code = sjis::toHalfWidth(items.value(8));
    if (code.size() != 5 || !isCsvEventCode(code))
        return std::nullopt;
    const auto time = csvEntryTime(items.value(9));
    if (!time)
        return std::nullopt;
    t.所属番号 = *affiliation;
    t.加盟団体番号 = *body;
    t.学校 = FNC_CodeText(5, *school);
    t.クラス番号 = *cls;
    t.性別 = *sex;
    // The first of the five characters alone picks the 種目 text: a code that starts with 3 asks for
    // text 3. The distance is worked out from the whole code.
    t.種目 = FNC_CodeText(2, static_cast<short>(code.left(1).toInt()));
    t.距離 = csvDistanceText(code);
    t.エントリータイム = *time;
    return t;
}

void writeImportedTeam(dao::Database& db, const CsvTeam& team, int number)
{
    // A row that collides on a unique key is deleted before the insert, so a column left out of
    // this list falls back to its default instead of keeping its old value.
    db.execute(QStringLiteral("INSERT OR REPLACE INTO チームマスター (チーム番号, チーム名, 所属番号, 第1泳者, 第2泳者, "
                              "第3泳者, 第4泳者, 加盟団体番号, 学校, クラス番号, ヨミガナ, 種目, 距離, 性別, エントリータイム) "
                              "VALUES (?, ?, ?, 0, 0, 0, 0, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {number, team.チーム名, team.所属番号, team.加盟団体番号, team.学校, team.クラス番号, team.ヨミガナ, team.種目,
                team.距離, team.性別, team.エントリータイム});
}

CsvRecordCheck csvTeamCheck(const CsvTeamRequest& request)
{
    // The request is captured by value because the returned check may be called after the caller's
    // request is gone.
    return csvRecordCheck(kCsvTeamItems, [request](const QStringList& items) {
        return csvTeam(items, request.useFileNumber, request.classDivision);
    });
}

ImportOutcome SUB_CsvTeamImport(dao::Database& db, const CsvTeamRequest& request, const std::function<void(int)>& shownNumber)
{
    const auto parse = [&](const QStringList& items) {
        return csvTeam(items, request.useFileNumber, request.classDivision);
    };
    const auto write = [&](const CsvTeam& team, int number) { writeImportedTeam(db, team, number); };
    return importNumbered({request.path, kCsvTeamItems, request.useFileNumber, request.startNumber, kMaxTeamNumber,
                           heldNumbers(db, Entrant::Team, !request.useFileNumber), request.encoding},
                          parse, write, shownNumber);
}

} // namespace exchange
