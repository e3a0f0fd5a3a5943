/*
 * Copies the team register, joined with class, organisation and member body names, into the work
 * table the list is printed from. fillTeamList builds the query for the chosen order, reads the
 * rows into memory, and passes them one at a time through teamListRow before finishing the table.
 * The same organisations flag has to go to teamListRow and teamListDanFormula, or column 6 and its
 * heading would disagree. The shared gTaishoNo is 1 while the register is read and 2 while the
 * work table is written.
 */
#include "print/team_list.h"

#include "common/byte_text.h"
#include "common/swgene.h"
#include "common/time_text.h"
#include "common/vocabulary.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/sjis/width_conversion.h"
#include "reports/work_table.h"

namespace print {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// The school's first two bytes, 学童's first character written as 童.
QString schoolMark(const QString& school)
{
    // The cut is in bytes, so 中学 gives 中, while a school beginning with 学 gives 童.
    const QString mark = FNC_ByteLeft(school, 2);
    return mark == u8("学") ? u8("童") : mark;
}

QString entryTimeText(const reports::SourceRow& team)
{
    // The inner conversion has to run first, since form 3 works on the text that form 7 returns.
    return FNC_TimeTextConv(3, FNC_TimeTextConv(7, team.fixed(u8("エントリータイム"), 9)));
}

} // namespace

bool teamListUsesOrganisations()
{
    dao::Recordset rs = swgene::gDB->openRecordset(u8("SELECT 団体名 FROM 大会設定"), dao::RecordsetType::Snapshot,
                                                   dao::RecordsetOption::ReadOnly);
    // The end is tested before the field is read; without a settings row the answer is false, as
    // it is for values other than 2.
    return !rs.eof() && rs.field(0).toInt() == 2;
}

int countRegisteredTeams()
{
    // A count needs no lock: the register stays free for the terminals that edit teams.
    dao::Recordset rs = swgene::gDB->openRecordset(u8("SELECT COUNT(*) FROM チームマスター"),
                                                   dao::RecordsetType::Snapshot, dao::RecordsetOption::ReadOnly);
    return rs.eof() ? 0 : rs.field(0).toInt();
}

QString teamOrderText(TeamOrder order)
{
    return order == TeamOrder::ByNumber ? u8("（チームNO.順）") : u8("（ヨミガナ順）");
}

reports::WorkRow teamListRow(const reports::SourceRow& team, int counter, bool organisations,
                             const QString& orderText, const QString& printTime)
{
    // Both names come from the joins and are null for a team whose number matches nothing. Column
    // 6 takes the first 6 bytes, room for three full-width characters.
    const QString organisation = team.fixed(organisations ? u8("団体名") : u8("加盟団体名称"), 12);
    return {
        {1, counter},
        {2, team.rightAligned(u8("チーム番号"), 4)},
        {3, team.text(u8("チーム名"))},
        {4, team.text(u8("ヨミガナ"))},
        {5, FNC_SeibetsuText(static_cast<short>(team.integer(u8("性別"))))},
        {6, FNC_ByteMid(organisation, 1, 6)},
        {7, sjis::toHalfWidth(team.fixed(u8("種目"), 14))},
        {8, team.text(u8("距離"))},
        {9, entryTimeText(team)},
        {10, schoolMark(team.text(u8("学校")))},
        {11, FNC_ByteMid(team.fixed(u8("クラス名称"), 20), 1, 12)},
        {12, printTime},
        {13, orderText},
    };
}

int fillTeamList(const TeamListRange& range, bool organisations, const QString& printTime)
{
    // Left joins keep a team whose class or body number is unknown. 団体 and 加盟団体 are joined on the
    // same 加盟団体番号, so the flag merely chooses which name that number stands for.
    QString sql = u8("SELECT チーム番号,チーム名,ヨミガナ,性別,種目,距離,エントリータイム,学校,クラス名称,団体名,加盟団体名称"
                     " FROM ((チームマスター LEFT JOIN 団体 ON チームマスター.加盟団体番号 = 団体.団体番号)"
                     " LEFT JOIN クラス ON チームマスター.クラス番号 = クラス.番号)"
                     " LEFT JOIN 加盟団体 ON チームマスター.加盟団体番号 = 加盟団体.加盟団体番号");
    QVariantList params;
    if (range.order == TeamOrder::ByNumber) {
        // Both ends are included: 7 and 7 list team 7 alone, and a first above last lists nothing.
        // The two values are bound in the order of the question marks.
        sql += u8(" WHERE ? <= チーム番号 AND チーム番号 <= ? ORDER BY チーム番号");
        params = {range.first, range.last};
    } else {
        // Reading order ignores first and last and takes the whole register, so params stays
        // empty.
        sql += u8(" ORDER BY ヨミガナ");
    }
    swgene::gTaishoNo = 1;
    // The register is read to its end before the work table is opened, so reading and writing do
    // not overlap.
    const std::vector<reports::MapRow> teams = reports::readMeetRows(sql, params);
    const QString orderText = teamOrderText(range.order);
    swgene::gTaishoNo = 2;
    reports::WorkTable work(u8("チーム印刷"));
    int counter = 0;
    for (const reports::MapRow& team : teams)
        work.add(teamListRow(team, counter++, organisations, orderText, printTime));
    work.finish();
    // The counter starts at 0 and rises after use, so three teams are numbered 0, 1 and 2 and the
    // result is 3.
    return counter;
}

QString teamListDanFormula(bool organisations)
{
    // The inner quotes belong to the formula, which assigns a text literal.
    return organisations ? u8("Dan='団体名'") : u8("Dan='加  盟'");
}

QString teamListClassFormula(bool classes)
{
    // Without classes the heading becomes six blanks, the byte width of クラス.
    return classes ? u8("クラス='クラス'") : u8("クラス='      '");
}

} // namespace print
