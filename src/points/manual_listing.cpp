/*
 * Reads what the manual entry screen shows: the event list, the target rows of one event, and a
 * single row for a typed code. A row is a fixed-width text that starts blank and has code, name,
 * subtotal and totals set in at byte positions. Each reader runs inside a DbProcedure and sets
 * swgene::gTaishoNo before its queries, which picks the data line for an error. Totals are read
 * into a map first, and putTotals then looks them up for each row.
 */
#include "points/manual_listing.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/event_lines.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "common/vocabulary.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/ui/message_box.h"
#include "points/point_targets.h"
#include "points/target_code.h"

#include <map>

namespace points {

namespace {

enum Step : short { kProgrammeStep = 31, kSubtotalStep, kAffiliationStep, kTotalStep };

// Gives all the readers the same caption, data lines and icon. A new step needs its line
// registered here as well as its value in Step.
DbProcedure listingProcedure()
{
    DbProcedure proc(manualTitle());
    proc.setDataLine(kProgrammeStep, dberr::dataLine(QStringLiteral("大会プログラムデータ")));
    proc.setDataLine(kSubtotalStep, dberr::dataLine(QStringLiteral("ポイント小計データ")));
    proc.setDataLine(kAffiliationStep, dberr::dataLine(QStringLiteral("所属名データ")));
    proc.setDataLine(kTotalStep, dberr::dataLine(QStringLiteral("ポイント総計データ")));
    proc.setOtherErrorIcon(ui::MsgIcon::Critical);
    return proc;
}

// Codes from the subtotals and from the totals both pass through this conversion at the same
// width, so that they can be compared as map keys.
QString fixed(const QVariant& value, int bytes) { return FNC_FieldConv(value, kFieldFixedText, bytes).toString(); }
QString blanks(int n) { return QString(n, QLatin1Char(' ')); }
QString code20(const QString& code) { return FNC_ByteMid(code, 1, 20); }

void inform(const QString& text) { ui::msgBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Information, manualTitle()); }

// Totals of the settings code for the overall row and the event's sex, in class 0 and K,
// by (target, sex row, class); the first row of each.
using TotalMap = std::map<std::tuple<QString, QString, int>, QString>;

// A null target reads the totals of all targets, so that a whole list needs one query; otherwise
// only that target's rows are read.
TotalMap readTotals(const ManualEvent& event, const ManualSettings& settings, const QString* target)
{
    swgene::gTaishoNo = kTotalStep;
    // Sex row '3' is the overall one and class 0 spans the classes, so a target has up to four
    // combinations. For an event of class 0 both class values are 0 and only two remain.
    QString sql = QStringLiteral("SELECT FLDB, FLDC, FLDD, FLDE FROM SWPTOT WHERE FLDA = ? AND FLDC IN ('3', ?) "
                                 "AND FLDD IN (0, ?)");
    QVariantList params{settings.code, event.sex, event.classNo};
    if (target != nullptr) {
        sql += QStringLiteral(" AND FLDB = ?");
        params << *target;
    }
    dao::Recordset rs = swgene::gDB->openRecordset(sql + QStringLiteral(" ORDER BY rowid"), dao::RecordsetType::Snapshot, 0, params);
    TotalMap totals;
    // try_emplace ignores a key that is already there; with the order by rowid, the row with the
    // lowest rowid wins.
    for (; !rs.eof(); rs.moveNext())
        totals.try_emplace(std::make_tuple(fixed(rs.field(0), 20), rs.field(1).toString().trimmed(), rs.field(2).toInt()),
                           fixed(rs.field(3), 6));
    return totals;
}

// Fills the total columns of a row from the totals read.
void putTotals(QString& row, const QString& target, const TotalMap& totals, const ManualEvent& event,
               const ManualSettings& settings)
{
    // A total that is not stored gives six blanks, not a zero.
    auto total = [&](const QString& sex, int classNo) {
        const auto it = totals.find({target, sex, classNo});
        return it == totals.end() ? blanks(6) : it->second;
    };
    // Grouping 1 keeps overall totals, 2 keeps totals by sex and 3 keeps both. The class columns
    // are filled only under class division; a column not kept stays blank.
    if (settings.grouping == 1 || settings.grouping == 3) {
        SUB_ByteMidSet(row, kOverallAt, total(QStringLiteral("3"), 0));
        if (settings.division)
            SUB_ByteMidSet(row, kClassOverallAt, total(QStringLiteral("3"), event.classNo));
    }
    if (settings.grouping == 2 || settings.grouping == 3) {
        SUB_ByteMidSet(row, kSexTotalAt, total(event.sex, 0));
        if (settings.division)
            SUB_ByteMidSet(row, kClassSexAt, total(event.sex, event.classNo));
    }
}

// The name of a target by unit: member body, affiliation, organisation or the search code.
QString targetName(const QString& code, short unit)
{
    const short number = FNC_StrToInt(code);
    switch (unit) {
    case 1: return FNC_KameiDantaiName(number);
    case 2: {
        swgene::gTaishoNo = kAffiliationStep;
        // An unknown affiliation gives an empty name and its row is still listed, whereas
        // FNC_TaishoRowAdd refuses such a number.
        return affiliationName(number).value_or(QString());
    }
    case 3: return FNC_DantaiName(number, manualTitle());
    default: return code;
    }
}

} // namespace

QString manualTitle() { return QStringLiteral("ポイント処理－手動入力 （ KDW版 ）"); }

std::optional<std::vector<ManualEventEntry>> manualEventList(const ManualSettings& settings)
{
    std::vector<ManualEventEntry> entries;
    DbProcedure proc = listingProcedure();
    const bool read = proc.run([&] {
        swgene::gTaishoNo = kProgrammeStep;
        dao::Recordset rs = swgene::gDB->openRecordset(QStringLiteral("SELECT * FROM プログラム ORDER BY 競技番号"),
                                                       dao::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            const ProgramRow row = programRowOf(rs);
            // Without class division the class is 0 and the name 14 blanks, so the later queries
            // look in class 0 and the name part keeps its width.
            const short classNo = settings.division ? static_cast<short>(FNC_FieldConv(row.classNo, kFieldInteger, 0).toInt()) : 0;
            const QString className = settings.division ? FNC_ByteMidChar(クラス名取得(classNo), 1, 14) : blanks(14);
            ManualEvent event;
            event.event = static_cast<short>(FNC_FieldConv(row.eventNo, kFieldInteger, 0).toInt());
            // Kept as a one-character text because it is compared with FLDC, which readTotals also
            // matches against the text '3'.
            event.sex = QString::number(FNC_FieldConv(row.sex, kFieldInteger, 0).toInt()).right(1);
            event.stroke = FNC_TextCode(2, row.stroke.toString());
            event.round = FNC_TextCode(1, row.round.toString());
            event.classNo = classNo;
            entries.push_back({programLine(row, className), event});
        }
    });
    // A read that breaks off halfway gives nothing, so that a partial list is not mistaken for the
    // whole programme.
    if (!read)
        return std::nullopt;
    return entries;
}

std::optional<std::vector<QString>> SUB_TaishoListSet(const ManualEvent& event, const ManualSettings& settings)
{
    // Both refusals come before any query. They return nullopt, which callers can tell from the
    // empty list of an event without subtotals.
    if (event.round == 6) {
        inform(QStringLiteral("スイムオフ競技は計算対象外です。"));
        return std::nullopt;
    }
    if (settings.unit == 4 && event.stroke >= 6) {
        inform(QStringLiteral("計算対象が検索コードの場合リレー競技は計算対象外です。"));
        return std::nullopt;
    }
    const int width = targetKeyLength(settings.unit);
    std::vector<QString> rows;
    bool tooMany = false;
    DbProcedure proc = listingProcedure();
    const bool listed = proc.run([&] {
        swgene::gTaishoNo = kSubtotalStep;
        // The order by rowid settles equal subtotals, so that they are listed in the same order
        // each time.
        dao::Recordset rs = swgene::gDB->openRecordset(
            QStringLiteral("SELECT FLDC FROM SWRSTN WHERE FLDA = ? AND FLDB = ? AND FLDD = ? ORDER BY FLDE DESC, rowid"),
            dao::RecordsetType::Snapshot, 0, {event.event, settings.code, event.classNo});
        // Leaves only the lambda, with rows still empty, and spares the reading of subtotals and
        // totals that no row would use.
        if (rs.eof())
            return;
        // Both maps are read once ahead of the loop, so that the rows need no subtotal or total
        // query of their own.
        const std::map<QString, QString> subtotals = eventSubtotalTexts(event.event, settings.code);
        const TotalMap totals = readTotals(event, settings, nullptr);
        for (; !rs.eof(); rs.moveNext()) {
            // The stored code is kept as it is, so the target's own rows are the ones rewritten.
            const QString stored = fixed(rs.field(0), 20);
            if (stored.trimmed().isEmpty())
                continue;
            // A target stored more than once gets one row, at the position of its first entry in
            // the query's order.
            if (targetListed(rows, stored, width))
                continue;
            // Tested after the check for repeats, so exactly kManualMaxRows different targets are
            // still listed and only a further one stops the reading.
            if (rows.size() == kManualMaxRows) {
                tooMany = true;
                return;
            }
            QString row = blankManualRow();
            SUB_ByteMidSet(row, kCodeAt, stored);
            SUB_ByteMidSet(row, kNameAt, code20(targetName(stored, settings.unit)));
            const auto subtotal = subtotals.find(stored);
            SUB_ByteMidSet(row, kSubtotalAt, subtotal == subtotals.end() ? blanks(6) : subtotal->second);
            putTotals(row, stored, totals, event, settings);
            rows.push_back(row);
        }
    });
    // Shown after the lambda has ended, so the recordset opened there is gone while the box waits
    // for the user.
    if (tooMany)
        ui::msgBox(QStringLiteral("計算対象が1000件を超えるため、この競技は表示できません。"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Critical, manualTitle());
    if (!listed || tooMany)
        return std::nullopt;
    return rows;
}

std::optional<QString> FNC_TaishoRowAdd(const QString& typed, const ManualEvent& event, const ManualSettings& settings)
{
    const QString text = typed.trimmed();
    // Under unit 4 the typed text is a search code, so no number is taken from it.
    const int number = settings.unit == 4 ? 0 : FNC_StrToInt(text);
    QString code;
    QString name;
    // Stays empty until the last statement of the lambda, so each refusal and each read error
    // returns nothing.
    std::optional<QString> row;
    DbProcedure proc = listingProcedure();
    proc.run([&] {
        switch (settings.unit) {
        case 1:
            if (number < 1 || number > 52)
                return;
            // Right-aligned, so 7 becomes a blank and a 7. The query below compares the code with
            // FLDC for equality, so the padding is part of the key; units 2 and 3 pad to four and
            // three places.
            code = QString::number(number).rightJustified(2, QLatin1Char(' '));
            name = FNC_KameiDantaiName(static_cast<short>(number));
            break;
        case 2: {
            swgene::gTaishoNo = kAffiliationStep;
            const std::optional<QString> found = affiliationName(number);
            if (number < 1 || number > 9999 || !found)
                return;
            code = QString::number(number).rightJustified(4, QLatin1Char(' '));
            name = *found;
            break;
        }
        case 3:
            if (number < 1 || number > 999)
                return;
            name = FNC_DantaiName(static_cast<short>(number), manualTitle());
            // A blank name refuses the number.
            if (name.trimmed().isEmpty())
                return;
            code = QString::number(number).rightJustified(3, QLatin1Char(' '));
            break;
        default:
            if (text.isEmpty())
                return;
            // The folded code fills both the code and the name column, as search codes have no
            // separate name here.
            code = foldedTarget(text);
            name = code;
        }
        code = code20(code);
        swgene::gTaishoNo = kSubtotalStep;
        dao::Recordset rs = swgene::gDB->openRecordset(
            QStringLiteral("SELECT FLDE FROM SWRSTN WHERE FLDA = ? AND FLDB = ? AND FLDC = ? ORDER BY rowid"),
            dao::RecordsetType::Snapshot, 0, {event.event, settings.code, code});
        QString filled = blankManualRow();
        SUB_ByteMidSet(filled, kCodeAt, code);
        SUB_ByteMidSet(filled, kNameAt, code20(name));
        // A target without a stored subtotal still gets its row, with that column blank, which
        // lets a new target be entered.
        if (!rs.eof())
            SUB_ByteMidSet(filled, kSubtotalAt, fixed(rs.field(0), 6));
        putTotals(filled, code, readTotals(event, settings, &code), event, settings);
        row = filled;
    });
    return row;
}

} // namespace points
