/*
 * Reads the staged rows in a single query ordered by key and sorts each into its place in a
 * StagedSet. The key gives the kind and record number, the two data columns joined give the
 * record's bytes, and a switch on the kind picks the container. Numbers outside a fixed-size
 * container are dropped, while teams, affiliations and supplement grow to the highest number
 * staged.
 */
#include "transfer/staged_set.h"

#include "transfer/class_events.h"
#include "transfer/staging.h"

#include "platform/dao/database.h"
#include "platform/dao/row_reader.h"

namespace transfer {

namespace {

// Record numbers count from 1: number 3 put into an empty vector makes three records, the first
// two blank. Numbers below 1 must stop here, as the unsigned index would wrap.
void putAt(std::vector<TransferRecord>& records, int number, const TransferRecord& record)
{
    if (number < 1)
        return;
    if (records.size() < std::size_t(number))
        records.resize(std::size_t(number), TransferRecord(' '));
    records[std::size_t(number - 1)] = record;
}

} // namespace

StagedSet loadStagedSet(dao::Database& temp)
{
    StagedSet set;
    set.events.assign(kEventRecordsRead, TransferRecord(' '));
    // Row by row as the statement steps: the staged set is read once, none of it kept twice.
    dao::RowReader rs = temp.readRows(QStringLiteral("SELECT キー, データ, データ2 FROM システム間入 ORDER BY キー"));
    while (rs.next()) {
        const QString key = rs.value(0).toString();
        // A part that is not a number becomes 0, which matches no StageKind, so such a row falls
        // through the switch.
        const int kind = key.left(2).trimmed().toInt();
        const int number = key.mid(2).trimmed().toInt();
        // stageIn pads the first column to its full width, so plain joining puts the second
        // column's bytes back at their original offset.
        const QByteArray text = rs.value(1).toByteArray() + rs.value(2).toByteArray();
        const TransferRecord record = TransferRecord::fromBytes(text);
        switch (StageKind(kind)) {
        case StageKind::Label: set.label = record; break;
        case StageKind::Meet:
            if (number == 1 || number == 2)
                set.meet[std::size_t(number - 1)] = record;
            break;
        case StageKind::Class:
            if (number == 1 || number == 2)
                set.classes[std::size_t(number - 1)] = record;
            break;
        case StageKind::Event:
            // The upper bound keeps events at its preset length, since putAt would otherwise
            // enlarge it; putAt itself turns away numbers below 1.
            if (number <= kEventRecordsRead)
                putAt(set.events, number, record);
            break;
        case StageKind::RecordTable: set.recordTables[number] = record; break;
        case StageKind::Team: putAt(set.teams, number, record); break;
        case StageKind::Affiliation: putAt(set.affiliations, number, record); break;
        case StageKind::Swimmer:
            if (number >= 1)
                set.swimmers[number] = record;
            break;
        case StageKind::SwimmerNumbers: putAt(set.supplement, number, record); break;
        case StageKind::Result:
            // A result carries its place in seven bytes before the record: "0120304" means event
            // 12, heat 3, lane 4. The key's number is not used here.
            set.results.push_back({text.left(3).trimmed().toInt(), text.mid(3, 2).toInt(), text.mid(5, 2).toInt(),
                                   TransferRecord::fromBytes(text.mid(7))});
            break;
        }
    }
    return set;
}

} // namespace transfer
