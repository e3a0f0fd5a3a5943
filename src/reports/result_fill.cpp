/*
 * Supplies the common steps for filling a result report's work table. loadResultProgramme checks
 * the event and heat and loads the shared heading; runResultFill then has the caller's function
 * build the rows and writes them by position. The other functions provide pieces of those rows:
 * heading items, places and member body names.
 */
#include "reports/result_fill.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/db_procedure.h"
#include "common/db_tools.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "reports/print_heading.h"
#include "reports/work_table.h"

#include <QRegularExpression>

namespace reports {

QString placeText(int place, int status)
{
    // A place above 0 wins over the status, so status 4 gives OPEN only without a place; 7 becomes
    // two blanks and 7.
    if (place > 0)
        return FNC_BytePadLeft(QString::number(place), 3);
    return status == 4 ? QStringLiteral("OPEN") : QString();
}

void setHeadingItems(WorkRow& row, int first)
{
    // Items count from 1 and columns from 0: with first 0, items 1 to 14 fill columns 0 to 13.
    for (short item = 1; item <= 14; ++item)
        row[first + item - 1] = FNC_PrtHeadGet(item);
}

WorkRow headingItems(int first)
{
    WorkRow row;
    setHeadingItems(row, first);
    return row;
}

std::vector<int> placesOf(const std::vector<MapRow>& rows)
{
    std::vector<PlaceEntry> entries;
    entries.reserve(rows.size());
    for (const MapRow& r : rows)
        entries.push_back({r.integer(QStringLiteral("事由入力ステータス")), r.text(QStringLiteral("ゴール"))});
    return placesOf(entries);
}

QString MemberBodies::name(short number)
{
    // The whole table is read on the first call and kept for the life of this object. The flag is
    // set last, so a read that breaks off is tried again; an unknown number gives six blanks, the
    // width of a name.
    if (!loaded_) {
        dao::Recordset rs = swgene::gDB->openRecordset(
            QStringLiteral("SELECT 加盟団体番号, 加盟団体名称 FROM 加盟団体"), dao::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            names_.insert(static_cast<short>(FNC_FieldConv(rs.field(0), kFieldInteger, 0).toInt()),
                          FNC_FieldConv(rs.field(1), kFieldFixedText, 6).toString());
        rs.close();
        loaded_ = true;
    }
    return names_.value(number, QString(6, u' '));
}

bool runResultFill(const ResultFill& fill, const std::function<std::vector<WorkRow>()>& rows)
{
    DbProcedure proc(fill.title, DbProcedure::Kind::Editor);
    proc.setDataLine(1, dberr::dataLine(fill.sourceData));
    proc.setDataLine(2, dberr::dataLine(fill.workData));
    bool filled = false;
    const bool ran = proc.run([&] {
        swgene::gTaishoNo = 1;
        // All rows are built before the work table is opened, so an empty result leaves the table
        // untouched and returns false.
        const std::vector<WorkRow> work = rows();
        if (work.empty())
            return;
        swgene::gTaishoNo = 2;
        WorkTable table(fill.workTable);
        for (const WorkRow& row : work)
            table.addByPosition(row);
        table.finish();
        filled = true;
    });
    return ran && filled;
}

ResultProgramme loadResultProgramme(int event, std::optional<int> heat, int classNo)
{
    ResultProgramme result;
    // The heading loader reads its event fields from this recordset, so the field list must keep
    // every one of them.
    dao::Recordset programme = swgene::gDB->openRecordset(
        QStringLiteral("SELECT 印刷用番号,組,種目,距離,クラス番号,性別,予決 FROM プログラム WHERE 競技番号 = ?"),
        dao::RecordsetType::Snapshot, 0, {event});
    if (FNC_RecordCount(programme) != 1)
        return result;
    const int heats = FNC_FieldConv(programme.field(QStringLiteral("組")), kFieldInteger, 0).toInt();
    // Checked before the heading is loaded, so a refused heat leaves gPrtHead as it was. With 5
    // heats, 0 and 6 are refused; without a heat the check is skipped.
    if (heat && (*heat == 0 || *heat > heats)) {
        result.check = ProgrammeCheck::NoHeat;
        return result;
    }
    // Class 0 means none was chosen: the argument is left out and the loader falls back on the
    // event's own class.
    const bool loaded = classNo == 0 ? 印刷パラメータセット(programme, event) : 印刷パラメータセット(programme, event, classNo);
    if (!loaded) {
        result.check = ProgrammeCheck::NoHeading;
        return result;
    }
    result.stroke = FNC_FieldConv(programme.field(QStringLiteral("種目")), kFieldValueOrEmpty, 0).toString().trimmed();
    programme.close();
    result.check = ProgrammeCheck::Loaded;
    return result;
}

bool isShortNumber(const QString& text, int maxDigits)
{
    // Only the digits 0 to 9 count, so signs, blanks and full-width digits fail. "0" passes here;
    // heat 0 is refused in loadResultProgramme.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return !text.isEmpty() && text.size() <= maxDigits && digits.match(text).hasMatch();
}

} // namespace reports
