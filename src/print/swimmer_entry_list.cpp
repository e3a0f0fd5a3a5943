/*
 * Builds the entry list by swimmer as rows for a work table. swimmerEntryRows walks the individual
 * entries in sorted order, opens a line whenever the swimmer number or sex changes, fills it from
 * the swimmer's master row and puts each entry's cell into the next column; writeSwimmerEntryList
 * stores the finished rows. swgene::gTaishoNo is switched along the way to the table in hand: 1
 * for the work table, 2 for the entries, 3 for the swimmers.
 */
#include "print/swimmer_entry_list.h"

#include "common/conversion.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "common/time_text.h"
#include "print/swimmer_master_list.h"
#include "reports/work_table.h"

#include <QHash>

#include <stdexcept>
#include <utility>

namespace print {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// The position gives the stroke code in the cell, counted from 1, so バタフライ is 4. Reordering the
// names changes the printed codes.
const char* const kStrokes[] = {"自由形", "背泳ぎ", "平泳ぎ", "バタフライ", "個人メドレー"};

// A value converted without a null test: a null stops the run.
QVariant required(const reports::SourceRow& row, const char* column)
{
    const QVariant v = row.value(u8(column));
    if (v.isNull())
        throw std::runtime_error(u8("型が一致しません。").toStdString());
    return v;
}

// Columns 1..20 of a new line, before its swimmer is known.
reports::WorkRow newLine(int counter, int number, int sex, const QString& printTime)
{
    reports::WorkRow row;
    for (int c : {2, 3, 4, 5, 14, 20})
        row[c] = QString();
    // These are the ten entry columns; a cell that no entry fills keeps its "0".
    for (int c : {7, 8, 9, 10, 11, 12, 13, 17, 18, 19})
        row[c] = u8("0");
    row[1] = counter;
    row[6] = swimmerNumberColumn(number);
    row[14] = sex == 1 ? u8("（男子）") : u8("（女子）");
    row[15] = swimmerNumberColumn(number);
    row[16] = printTime;
    return row;
}

void fillSwimmer(reports::WorkRow& row, const reports::SourceRow& s, int meetSetting)
{
    // Called only for its null check: a null 主所属 throws here before it is read as a number.
    required(s, "主所属");
    const int shown = listedAffiliation(s.integer(u8("主所属")), meetSetting);
    const QString kana = FNC_FieldConv(s.value(u8("カナ")), kFieldFixedText, 18).toString();
    const QString code = s.text(u8("日水連コード"));
    row[2] = code;
    row[3] = s.text(u8("氏名")); // whole: the list has room for the longest name the register takes
    // With no affiliation to show the column stays blank, as there is no column 所属名称0 to read.
    row[4] = shown > 0 ? s.text(u8("所属名称%1").arg(shown)).left(12) : QString();
    const QVariant school = s.value(u8("学校"));
    const QVariant grade = s.value(u8("学年"));
    QString schoolText = school.toString();
    row[5] = school.isNull() || grade.isNull() ? QString() : FNC_GakkoRyakuGet(schoolText, static_cast<short>(grade.toInt()));
    const QString affiliationKana =
        shown > 0 ? FNC_FieldConv(s.value(u8("所属名称%1カナ").arg(shown)), kFieldFixedText, 16).toString() : QString();
    // The fixed widths hold the parts in place: 7 for the code, 7 blanks, 18 for the kana and 1
    // blank put the affiliation's kana at position 34.
    row[20] = FNC_FieldConv(s.value(u8("新日水連コード")), kFieldFixedText, 7).toString() + QString(7, u' ') + kana +
              u' ' + affiliationKana;
}

} // namespace

int listedAffiliation(int mainAffiliation, int meetSetting)
{
    if (mainAffiliation >= 1 && mainAffiliation <= 3)
        return mainAffiliation;
    // A main affiliation of 4 defers to the meet's setting: 4 with setting 2 gives 2, 4 with
    // setting 0 gives 0, while 1 to 3 ignore the setting.
    return mainAffiliation == 4 && meetSetting >= 1 && meetSetting <= 3 ? meetSetting : 0;
}

QString entryCell(const reports::SourceRow& entry, bool classDivision)
{
    const QString stroke = required(entry, "種目").toString().trimmed();
    QString cell;
    for (int code = 1; code <= 5; ++code)
        if (stroke == u8(kStrokes[code - 1]))
            cell = QString::number(code);
    // The class takes two characters either way: 5 becomes " 5", 12 stays "12", and of a longer
    // number the last two digits remain.
    cell += classDivision ? QString::number(required(entry, "クラス番号").toInt()).rightJustified(2).right(2)
                          : QStringLiteral("  ");
    cell += required(entry, "距離").toString().left(4);
    cell += FNC_TimeTextConv(7, FNC_TimeTextConv(3, required(entry, "エントリータイム").toString())).left(8);
    return cell;
}

std::vector<reports::WorkRow> swimmerEntryRows(int first, int last, int meetSetting, bool classDivision,
                                               const QString& printTime)
{
    swgene::gTaishoNo = 2;
    // Both bounds are included. Sorting by sex and then number keeps a swimmer's entries of one
    // sex together; the change test in the loop depends on that.
    const std::vector<reports::MapRow> entries = reports::readMeetRows(
        u8("SELECT * FROM エントリー WHERE 選手番号 >= ? AND 選手番号 <= ? AND 種目 NOT LIKE 'リレー*' "
           "AND 種目 NOT LIKE 'メドレーリレー*' ORDER BY 性別, 選手番号, 種目, 距離"),
        {first, last});
    swgene::gTaishoNo = 3;
    // Loaded up front and keyed by swimmer number, so the loop needs no query for each entry.
    QHash<int, reports::MapRow> swimmers;
    reports::forEachSwimmerRow(first, last, [&](const reports::MapRow& s) { swimmers.insert(s.integer(u8("選手番号")), s); });

    std::vector<reports::WorkRow> rows;
    // A line is one swimmer's entries in one group: a swimmer whose entries carry both sexes
    // gets a line under each heading, also when no other swimmer stands between them.
    std::pair<int, int> previous{0, 0};
    int cells = 0;
    for (const reports::MapRow& entry : entries) {
        // Opening a line leaves this at 3, so it is set back before the next entry is read.
        swgene::gTaishoNo = 2;
        const int number = required(entry, "選手番号").toInt();
        const int sex = required(entry, "性別").toInt();
        if (std::pair(number, sex) != previous) {
            swgene::gTaishoNo = 1;
            rows.push_back(newLine(static_cast<int>(rows.size()) + 1, number, sex, printTime));
            previous = {number, sex};
            cells = 0;
            swgene::gTaishoNo = 3;
            // A swimmer missing from the master still gets a line, with number, sex heading and
            // print time but empty name and affiliation.
            const auto swimmer = swimmers.constFind(number);
            if (swimmer != swimmers.constEnd())
                fillSwimmer(rows.back(), *swimmer, meetSetting);
        }
        ++cells;
        // Built for the eleventh and later entries too, so a null in an entry that is not shown
        // still throws.
        const QString cell = entryCell(entry, classDivision);
        // Cells 1-7 are columns 7-13, cells 8-10 columns 17-19; later entries are not shown.
        if (cells <= 7)
            rows.back()[6 + cells] = cell;
        else if (cells <= 10)
            rows.back()[9 + cells] = cell;
    }
    return rows;
}

void writeSwimmerEntryList(const std::vector<reports::WorkRow>& rows)
{
    // The rows arrive complete, so a null that throws in swimmerEntryRows does so before the table
    // is opened here.
    swgene::gTaishoNo = 1;
    reports::WorkTable work(u8("エントリー一覧"));
    for (const reports::WorkRow& row : rows)
        work.add(row);
    work.finish();
}

} // namespace print
