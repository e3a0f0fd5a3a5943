/*
 * Turns swimmer or relay team numbers into the fixed-width codes their results are counted under.
 * targetCodes starts each number off with blanks and sets aside those in range; the stroke decides
 * which register they are looked up in. readCodes gives each row either a finished code or an
 * affiliation number, and the affiliation numbers are checked together in a second query before
 * they become codes. Codes are assigned after both queries, so an error in either leaves the
 * blanks standing.
 */
#include "points/target_code.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "points/point_options.h"

#include <QSet>

namespace points {

QString calculationTitle() { return QStringLiteral("自動計算 （ KDW版 ）"); }

// Only the ASCII letters a to z are changed, one character for one, so the length stays the same
// and full-width letters keep their case.
QString foldedTarget(QString code)
{
    for (QChar& c : code)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - u'a' + u'A');
    return code;
}

} // namespace points

namespace {

using swgene::gDB;

// The last `width` digits of `value`, right-aligned.
QString rightAligned(int value, int width) { return QString::number(value).rightJustified(width, QLatin1Char(' ')).right(width); }

int integerField(const dao::Recordset& rs, const char* name, int whenBlank = 0)
{
    return FNC_FieldConv(rs.field(QString::fromUtf8(name)), kFieldInteger, whenBlank).toInt();
}

QString textField(const dao::Recordset& rs, const char* name, int bytes)
{
    return FNC_FieldConv(rs.field(QString::fromUtf8(name)), kFieldFixedText, bytes).toString();
}

bool isSwimmerStroke(short stroke) { return stroke >= 1 && stroke <= 5; }
bool isTeamStroke(short stroke) { return stroke == 6 || stroke == 7; }

// The rows of the numbers in one query: `key`, then `columns` (if any) of `table`.
dao::Recordset rowsOf(short step, const QString& columns, const QString& table, const QString& key, const QList<int>& numbers)
{
    // The step is the number under which targetCodes registers the data line for this table, so it
    // must change together with those setDataLine calls.
    swgene::gTaishoNo = step;
    QVariantList params;
    for (int number : numbers)
        params << number;
    // Needs at least one number: three give "?,?,?", but none would still give one mark with no
    // value to bind. targetCodes and existingAffiliations return early to prevent that.
    const QString marks = QStringLiteral("?,").repeated(params.size() - 1) + QLatin1Char('?');
    const QString selected = columns.isEmpty() ? key : key + QStringLiteral(", ") + columns;
    return gDB->openRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (%4)").arg(selected, table, key, marks),
                              dao::RecordsetType::Snapshot, 0, params);
}

// The affiliation chosen for a swimmer: 主所属 1-3, or the meet's choice for 4 (and blank).
int chosenAffiliation(const dao::Recordset& swimmer)
{
    int choice = integerField(swimmer, "主所属", 4);
    // A choice that is still 4 after the meet's setting, or any other number outside 1 to 3, ends
    // as affiliation 0.
    if (choice == 4)
        choice = points::sysdShort(2, 0);
    switch (choice) {
    case 1: return integerField(swimmer, "所属1");
    case 2: return integerField(swimmer, "所属2");
    case 3: return integerField(swimmer, "所属3");
    default: return 0;
    }
}

// A code before it is cut to the target width; affiliations wait for the one look-up of
// those that exist.
struct Found {
    QString code;
    int affiliation = -1; // unit 2: the affiliation whose number is the code, if it exists
};

// Unit 2 leaves the code empty and hands on the affiliation, since it is not yet known whether
// that exists. Unit 1 takes the first two characters of the federation code, and unit 3 pads its
// number to three, so 7 becomes "  7". An unlisted unit gives an empty code, which ends as blanks.
Found swimmerCode(const dao::Recordset& rs, short unit)
{
    switch (unit) {
    case 1: {
        const QString federation = textField(rs, "日水連コード", 12);
        return {federation.trimmed().isEmpty() ? QString() : federation.left(2)};
    }
    case 2: return {QString(), chosenAffiliation(rs)};
    case 3: return {rightAligned(integerField(rs, "団体番号"), 3)};
    case 4: return {textField(rs, "検索コード", 20)};
    default: return {};
    }
}

// Units 1 and 3 use the same number at different widths: 7 becomes " 7" under unit 1 and "  7"
// under unit 3.
Found teamCode(const dao::Recordset& rs, short unit)
{
    switch (unit) {
    case 1: return {rightAligned(integerField(rs, "加盟団体番号"), 2)};
    case 2: return {QString(), integerField(rs, "所属番号")};
    case 3: return {rightAligned(integerField(rs, "加盟団体番号"), 3)};
    default: return {};
    }
}

QHash<int, Found> readCodes(const QList<int>& numbers, short stroke, short unit)
{
    QHash<int, Found> found;
    if (isTeamStroke(stroke) && unit != 1 && unit != 2 && unit != 3)
        return found;
    dao::Recordset rs = isSwimmerStroke(stroke)
                            ? rowsOf(1, QStringLiteral("日水連コード, 主所属, 所属1, 所属2, 所属3, 団体番号, 検索コード"),
                                     QStringLiteral("選手マスター"), QStringLiteral("選手番号"), numbers)
                            : rowsOf(2, QStringLiteral("加盟団体番号, 所属番号"), QStringLiteral("チームマスター"),
                                     QStringLiteral("チーム番号"), numbers);
    // Field 0 is the key, because rowsOf selects it first. A number without a row gets no entry
    // here.
    for (; !rs.eof(); rs.moveNext())
        found.insert(rs.field(0).toInt(), isSwimmerStroke(stroke) ? swimmerCode(rs, unit) : teamCode(rs, unit));
    return found;
}

// Affiliation numbers that 所属 holds, among those asked for.
QSet<int> existingAffiliations(const QHash<int, Found>& found)
{
    // A set, so swimmers who share an affiliation ask for it once; -1 marks a code that needs no
    // check.
    QSet<int> asked;
    for (const Found& f : found)
        if (f.affiliation >= 0)
            asked.insert(f.affiliation);
    QSet<int> existing;
    if (asked.isEmpty())
        return existing;
    dao::Recordset rs = rowsOf(3, QString(), QStringLiteral("所属"), QStringLiteral("所属番号"), asked.values());
    for (; !rs.eof(); rs.moveNext())
        existing.insert(rs.field(0).toInt());
    return existing;
}

} // namespace

namespace points {

QHash<int, QString> targetCodes(const QList<int>& numbers, short stroke)
{
    const QString blanks(kTargetWidth, QLatin1Char(' '));
    QHash<int, QString> codes;
    QList<int> wanted;
    for (int number : numbers) {
        codes.insert(number, blanks);
        const bool swimmer = isSwimmerStroke(stroke) && number >= 1 && number <= 29999;
        const bool team = isTeamStroke(stroke) && number >= 1 && number <= 9999;
        if ((swimmer || team) && !wanted.contains(number))
            wanted << number;
    }
    if (wanted.isEmpty())
        return codes;
    DbProcedure proc(calculationTitle());
    proc.setDataLine(1, dberr::dataLine(QStringLiteral("選手データ")));
    proc.setDataLine(2, dberr::dataLine(QStringLiteral("チームデータ")));
    proc.setDataLine(3, dberr::dataLine(QStringLiteral("所属名データ")));
    proc.run([&] {
        const short unit = sysdShort(43, 0);
        const QHash<int, Found> found = readCodes(wanted, stroke, unit);
        const QSet<int> affiliations = existingAffiliations(found);
        for (auto it = found.cbegin(); it != found.cend(); ++it) {
            QString code = it->code;
            // Affiliation 12 becomes "  12" if it exists; if not, the code is still empty and
            // turns into blanks.
            if (it->affiliation >= 0 && affiliations.contains(it->affiliation))
                code = rightAligned(it->affiliation, 4);
            // Kept 20 bytes wide, so a search code of double-byte characters keys like any other.
            codes[it.key()] = foldedTarget(FNC_ByteMid(code, 1, kTargetWidth));
        }
    });
    return codes;
}

} // namespace points

// Looks up a list of one, at up to two queries a call; for many numbers targetCodes needs no more
// than that in all.
void FNC_TaishoCodeGet(short number, QString& code, short stroke)
{
    code = points::targetCodes({number}, stroke).value(number);
}
