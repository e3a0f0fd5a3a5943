/*
 * Lists the targets of one event with their stored points, and stores a corrected subtotal with
 * the totals that follow from it. SUB_CheckList_Make reads results, subtotals and totals in bulk
 * and joins them by target code into fixed-width rows. storeCorrection commits the new subtotal,
 * has SUB_Soukei_Recalc rebuild the totals of class 0 and of the event's class, then reads the
 * stored values back into the row. The target code must therefore keep the same padded form
 * throughout, as it is the key of every look-up.
 */
#include "points/point_correction.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/ui/message_box.h"
#include "points/point_options.h"
#include "points/point_targets.h"
#include "points/point_text.h"
#include "points/point_totals.h"
#include "points/target_code.h"
#include "points/total_recompute.h"

#include <map>

namespace points {

namespace {

// Put into gTaishoNo before each access; the two procedures below give the numbers their data
// lines.
enum Step : short { kResultStep = 21, kSubtotalStep, kAffiliationStep, kTotalStep, kProgrammeStep };

// A value the tables do not hold: written from the start of its field, the rest of the field kept.
const QString kNoValue = QStringLiteral("0.0");

QString settingsCode() { return swgene::gSysd[42].toString(); }

// Fixed-width text of a field, used for the 20-byte target codes and 6-byte points that make up
// map keys and row columns.
QString fixed(const QVariant& value, int bytes) { return FNC_FieldConv(value, kFieldFixedText, bytes).toString(); }

// The sex row whose total the list shows: overall under grouping 1, else the event's sex.
QString shownSexRow(const QString& sex) { return sysdShort(44, 1) == 1 ? QStringLiteral("3") : sex; }

void tooLarge()
{
    ui::msgBox(QStringLiteral("ポイントの総計が9999.9を超えるため、総計を更新しませんでした。"), ui::MsgButtons::Ok,
               ui::MsgIcon::Exclamation, calculationTitle());
}

DbProcedure readerProcedure()
{
    DbProcedure proc(calculationTitle());
    proc.setDataLine(kResultStep, dberr::dataLine(QStringLiteral("記録データ")));
    proc.setDataLine(kSubtotalStep, dberr::dataLine(QStringLiteral("ポイント小計データ")));
    proc.setDataLine(kAffiliationStep, dberr::dataLine(QStringLiteral("所属名データ")));
    proc.setDataLine(kTotalStep, dberr::dataLine(QStringLiteral("ポイント総計データ")));
    return proc;
}

DbProcedure editorProcedure()
{
    DbProcedure proc(calculationTitle(), DbProcedure::Kind::Editor);
    proc.setDataLine(kSubtotalStep, dberr::dataLine(QStringLiteral("ポイント小計データ")));
    proc.setDataLine(kTotalStep, dberr::dataLine(QStringLiteral("ポイント総計データ")));
    proc.setDataLine(kProgrammeStep, dberr::dataLine(QStringLiteral("大会プログラムデータ")));
    return proc;
}

// The event's results in time order, as swimmer or team numbers.
std::vector<int> resultNumbers(int event)
{
    // Leaves out results with a reason status of 1 or more, with a blank time or one starting
    // 99:99.99, and without a positive number. The time order matters to the list: a target
    // appears at the place of its first result.
    swgene::gTaishoNo = kResultStep;
    dao::Recordset rs = swgene::gDB->openRecordset(
        QStringLiteral("SELECT 選手番号 FROM 記録マスター WHERE 競技番号 = ?"
                       " AND (事由入力ステータス IS NULL OR 事由入力ステータス = '' OR 事由入力ステータス < 1)"
                       " AND ゴール IS NOT NULL AND TRIM(ゴール) <> '' AND ゴール NOT LIKE '99:99.99%'"
                       " AND 選手番号 > 0 ORDER BY ゴール, 組, 水路"),
        dao::RecordsetType::Snapshot, 0, {event});
    std::vector<int> numbers;
    for (; !rs.eof(); rs.moveNext())
        numbers.push_back(FNC_FieldConv(rs.field(0), kFieldInteger, 0).toInt());
    return numbers;
}

// The event's subtotals by target code, the first row of each.
std::map<QString, QString> eventSubtotals(int event)
{
    swgene::gTaishoNo = kSubtotalStep;
    return eventSubtotalTexts(event, settingsCode());
}

// The totals of one sex row in class 0 and `classNo`, by target code and class.
std::map<std::pair<QString, int>, QString> sexRowTotals(const QString& sexRow, int classNo)
{
    // Rows come by rowid and try_emplace keeps the first of a key, so duplicates further down do
    // not show. Both classes are read in one query; with class 0 the two values in the IN list are
    // simply the same.
    swgene::gTaishoNo = kTotalStep;
    dao::Recordset rs = swgene::gDB->openRecordset(
        QStringLiteral("SELECT FLDB, FLDD, FLDE FROM SWPTOT WHERE FLDA = ? AND FLDC = ? AND FLDD IN (0, ?) ORDER BY rowid"),
        dao::RecordsetType::Snapshot, 0, {settingsCode(), sexRow, classNo});
    std::map<std::pair<QString, int>, QString> totals;
    for (; !rs.eof(); rs.moveNext())
        totals.try_emplace(std::make_pair(fixed(rs.field(0), 20), rs.field(1).toInt()), fixed(rs.field(2), 6));
    return totals;
}

// Code and name of a listed target by unit; nothing when unit 2 finds no affiliation.
std::optional<std::pair<QString, QString>> codeAndName(const QString& target, short unit)
{
    // The unit decides how much of the target is its code. Code and name are cut at 20 bytes each
    // because the columns after them are addressed by byte position; a unit other than 1, 2 or 3
    // leaves the name blank.
    const int width = targetKeyLength(unit);
    const QString code = target.left(width);
    QString name;
    switch (unit) {
    case 1: name = FNC_KameiDantaiName(FNC_StrToInt(code)); break;
    case 2: {
        swgene::gTaishoNo = kAffiliationStep;
        const std::optional<QString> found = affiliationName(FNC_StrToInt(code));
        if (!found)
            return std::nullopt;
        name = *found;
        break;
    }
    case 3: name = FNC_DantaiName(FNC_StrToInt(code), calculationTitle()); break;
    default: break;
    }
    return std::make_pair(FNC_ByteMid(code, 1, 20), FNC_ByteMid(name, 1, 20));
}

} // namespace

CheckListEvent readCheckListLine(const QString& line)
{
    // The line is read from both ends, so the text between does not matter. One starting with
    // "012" and ending in "5203" gives 12, 5, "2" and 3.
    const QString tail = line.right(4);
    return {FNC_StrToInt(line.left(3)), FNC_StrToInt(tail.left(1)), tail.mid(1, 1), FNC_StrToInt(tail.right(2))};
}

QString checkListTotalHeading(short grouping, const QString& sex)
{
    if (grouping == 1)
        return QStringLiteral("総合総計");
    const QString kinds = QStringLiteral("男子女子");
    const int n = FNC_StrToInt(sex);
    // The two words lie side by side, two characters each: 1 takes them from position 0 and 2 from
    // position 2. Other values give four blanks, the width both words fill in bytes in a
    // double-byte code.
    const QString sexText = n == 1 || n == 2 ? kinds.mid((n - 1) * 2, 2) : QStringLiteral("    ");
    return sexText + QStringLiteral("総計");
}

std::optional<std::vector<QString>> SUB_CheckList_Make(const CheckListEvent& event)
{
    const short unit = sysdShort(43, 1);
    const int keyLength = targetKeyLength(unit);
    const bool division = swgene::gSysd[1].toBool();
    std::vector<QString> rows;
    bool tooMany = false;
    DbProcedure proc = readerProcedure();
    const bool built = proc.run([&] {
        const std::vector<int> numbers = resultNumbers(event.event);
        // An event without usable results gives an empty list, which is not a failure; the caller
        // gets no value only after an error or too many targets.
        if (numbers.empty())
            return;
        const std::map<QString, QString> subtotals = eventSubtotals(event.event);
        const auto totals = sexRowTotals(shownSexRow(event.sex), event.classNo);
        // A target without a stored total gets six blanks, so the columns after it keep their
        // positions.
        auto totalOf = [&](const QString& target, int classNo) {
            const auto it = totals.find({target, classNo});
            return it == totals.end() ? QString(6, QLatin1Char(' ')) : it->second;
        };
        // The target codes of all the results in one read; numbers go in as short, as a single look-up takes them.
        QList<int> asked;
        for (int number : numbers)
            asked << static_cast<short>(number);
        const QHash<int, QString> codes = targetCodes(asked, event.stroke);
        for (int number : asked) {
            const QString target = codes.value(number);
            if (target.trimmed().isEmpty())
                continue;
            // Several results can lead to the same target, for example swimmers of one team; it is
            // listed once.
            if (targetListed(rows, target, keyLength))
                continue;
            const auto listed = codeAndName(target, unit);
            if (!listed)
                continue;
            // Tested only when a further target is about to be added, so a list of exactly the
            // limit passes. The box waits until the procedure has ended.
            if (rows.size() == kMaxListedTargets) {
                tooMany = true;
                return;
            }
            const auto subtotal = subtotals.find(target);
            // Bytes 1 to 20 hold the code, 21 to 40 the name, 41 to 46 the subtotal, 47 to 52 the
            // total and 53 to 58 the class total, which stays blank without class division.
            QString row = listed->first + listed->second +
                          (subtotal == subtotals.end() ? QString(6, QLatin1Char(' ')) : subtotal->second) +
                          totalOf(target, 0) + QString(6, QLatin1Char(' '));
            if (division)
                SUB_ByteMidSet(row, 53, totalOf(target, event.classNo));
            rows.push_back(row);
        }
    });
    if (tooMany)
        ui::msgBox(QStringLiteral("計算対象が1000件を超えるため、一覧を表示できません。"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Critical, calculationTitle());
    if (!built || tooMany)
        return std::nullopt;
    return rows;
}

bool SUB_Soukei_Recalc(const QString& target, short classNo)
{
    DbProcedure proc = editorProcedure();
    // Grouping is read from the settings at each call. Totals are written through pointText, as
    // the corrected subtotal is.
    const TotalStyle style{sysdShort(44, 1), false, [](int tenths) { return pointText(tenths); }};
    return proc.run([&] {
        swgene::gTaishoNo = kTotalStep;
        // A total too large is no database error: it is caught inside the procedure and told in
        // its own box.
        try {
            proc.step([&] { recomputeTotals(settingsCode(), target, classNo, style); });
        } catch (const TotalTooLarge&) {
            tooLarge();
        }
    });
}

bool storeCorrection(int event, short classNo, const QString& sex, const QString& target, const QString& typed,
                     QString& row)
{
    // The typed text is turned into tenths and written out again, so the table receives the
    // standard form and not the operator's spelling. The limit is tested before anything is
    // written.
    const int tenths = pointTenths(typed);
    if (tenths > kMaxStoredTenths) {
        tooLarge();
        return false;
    }
    const QString subtotal = pointText(tenths);
    const QString code = settingsCode();
    DbProcedure proc = editorProcedure();
    const bool stored = proc.run([&] {
        swgene::gTaishoNo = kSubtotalStep;
        proc.beginTrans();
        proc.step([&] {
            dao::Database& db = *swgene::gDB;
            // The row is found by event, settings code and target; the class is set and not
            // searched for, so a subtotal stored under another class moves to this one.
            db.execute(QStringLiteral("UPDATE SWRSTN SET FLDD = ?, FLDE = ? WHERE rowid = "
                                      "(SELECT rowid FROM SWRSTN WHERE FLDA = ? AND FLDB = ? AND FLDC = ? ORDER BY rowid LIMIT 1)"),
                       {classNo, QVariant(subtotal), event, code, target});
            if (db.recordsAffected() == 0)
                db.execute(QStringLiteral("INSERT INTO SWRSTN (FLDA, FLDB, FLDC, FLDD, FLDE) VALUES (?, ?, ?, ?, ?)"),
                           {event, code, target, classNo, QVariant(subtotal)});
        });
        // The subtotal is committed before the totals are rebuilt from it. A rebuild that fails
        // afterwards does not take it back, and the method still returns true.
        proc.commitTrans();
    });
    if (!stored)
        return false;
    SUB_Soukei_Recalc(target, 0);
    const bool division = swgene::gSysd[1].toBool();
    // Class 0 has just been rebuilt by the call above, so an event in class 0 needs no second
    // pass.
    if (division && classNo != 0)
        SUB_Soukei_Recalc(target, classNo);

    // The row is filled from the tables and not from the typed value, so it shows what is really
    // stored even when a total was not updated.
    DbProcedure refresh = readerProcedure();
    refresh.run([&] {
        swgene::gTaishoNo = kTotalStep;
        const auto totals = sexRowTotals(shownSexRow(sex), classNo);
        auto shown = [&](int k) {
            const auto it = totals.find({target, k});
            return it == totals.end() ? kNoValue : it->second;
        };
        SUB_ByteMidSet(row, 47, shown(0));
        if (division)
            SUB_ByteMidSet(row, 53, shown(classNo));
        const auto subtotals = eventSubtotals(event);
        const auto it = subtotals.find(target);
        SUB_ByteMidSet(row, 41, it == subtotals.end() ? kNoValue : it->second);
    });
    return true;
}

} // namespace points
