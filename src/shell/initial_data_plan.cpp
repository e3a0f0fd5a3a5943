/*
 * Turns the chosen options into an ordered list of SQL statements for the meet database and
 * settles which record names are to be written afterwards. Ten tables are emptied in either mode;
 * then come nine more in full, or the statements of the detail rows, and last a delete that fits
 * the class table to the class division. Nothing is executed here: the run takes the statements in
 * this order inside its transaction.
 */
#include "shell/initial_data_plan.h"

namespace shell {
namespace {

QString clear(const QString& table)
{
    return QStringLiteral("DELETE FROM ") + table;
}

// `where` is joined straight onto the table name, so it must be empty or begin with a space; an
// empty one clears both tables whole. Both get the same condition, so records and record names are
// cleared for the same numbers.
void clearRecords(QStringList& out, const QString& where)
{
    for (const QString& table : {QStringLiteral("新記録"), QStringLiteral("新記録名称")})
        out << clear(table) + where;
}

void addSelectiveRows(const InitialDataChoice& c, QStringList& out)
{
    if (c.classes == ClassRow::Clear)
        out << clear(QStringLiteral("クラス"));
    if (c.affiliations == ClassRow::Clear)
        out << clear(QStringLiteral("所属"));
    switch (c.records) {
    case RecordRow::Clear: clearRecords(out, QString()); break;
    case RecordRow::GeneralOnly:
        // The ClassOnly condition below is the exact opposite of this one: number 0 or 100 goes
        // here, number 5 goes there.
        clearRecords(out, QStringLiteral(" WHERE 記録区分番号 = 0 OR 記録区分番号 = 100"));
        break;
    case RecordRow::ClassOnly:
        clearRecords(out, QStringLiteral(" WHERE 記録区分番号 <> 0 AND 記録区分番号 <> 100"));
        break;
    case RecordRow::Keep: break;
    }
    if (c.organisations == ClassRow::Clear)
        out << clear(QStringLiteral("団体"));
    switch (c.swimmers) {
    case SwimmerRow::Clear:
        out << clear(QStringLiteral("選手マスター")) << clear(QStringLiteral("エントリー"));
        break;
    case SwimmerRow::EntriesOnly: out << clear(QStringLiteral("エントリー")); break;
    case SwimmerRow::AllEntriesTaking:
        out << QStringLiteral("UPDATE エントリー SET 不参加 = False");
        break;
    case SwimmerRow::Keep: break;
    }
    switch (c.teams) {
    case TeamRow::Clear: out << clear(QStringLiteral("チームマスター")); break;
    // The team rows stay; their four swimmer fields are blanked in place.
    case TeamRow::EntriesOnly:
        out << QStringLiteral("UPDATE チームマスター SET 第1泳者 = '',第2泳者 = '', "
                              "第3泳者 = '', 第4泳者 = ''");
        break;
    case TeamRow::Keep: break;
    }
    if (c.programme == ClassRow::Clear)
        out << clear(QStringLiteral("プログラム"));
}

} // namespace

InitialDataPlan initialDataPlan(const InitialDataChoice& choice)
{
    InitialDataPlan plan;
    // Emptied whichever mode is chosen: results, settings, pool readings, lane boxes, points.
    for (const char* table : {"記録マスター", "大会設定", "プールコンディション", "レーンボックス",
                              "SWPSET", "SWPNT", "SWPTOT", "SWRSTN", "SWPGRP", "SWPSYS"})
        plan.statements << clear(QString::fromUtf8(table));
    if (choice.everything) {
        for (const char* table : {"エントリー", "チームマスター", "クラス", "プログラム", "所属",
                                  "新記録", "選手マスター", "団体", "新記録名称"})
            plan.statements << clear(QString::fromUtf8(table));
    } else {
        // A row set to Keep adds no statement, but the class statement below follows regardless:
        // with classes kept and no class division, classes numbered 1 and up are still deleted.
        addSelectiveRows(choice, plan.statements);
    }
    // The classes agree with the class division: without it only the pseudo-class 0 stays.
    plan.statements << (choice.classDivision ? QStringLiteral("DELETE FROM クラス WHERE 番号 = 0 ")
                                             : QStringLiteral("DELETE FROM クラス WHERE 番号 >= 1"));
    // Emptying only the general lists keeps the classes' names, so only the general names
    // are written again (writing all would collide with the kept ones).
    if (choice.everything || choice.records == RecordRow::Clear)
        plan.recordNames = RecordNames::All;
    else if (choice.records == RecordRow::GeneralOnly)
        plan.recordNames = RecordNames::GeneralOnly;
    return plan;
}

} // namespace shell
