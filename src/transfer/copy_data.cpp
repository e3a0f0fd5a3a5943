/*
 * Connects the transfer to two databases: meet data is read from meet_, while rows staged under a
 * key are cleared, written and read back in temp_.
 */
#include "transfer/copy_data.h"

#include "transfer/staging.h"

#include "platform/dao/database.h"
#include "platform/dao/recordset.h"

namespace transfer {

MeetSource LayerCopyData::meetSource() { return readMeetSource(meet_); }

std::map<int, EventSeats> LayerCopyData::resultRows() { return readResultRows(meet_); }

void LayerCopyData::clearStaged() { temp_.execute(QStringLiteral("DELETE FROM システム間出")); }

void LayerCopyData::stage(const std::vector<StagedText>& rows)
{
    // Groups the rows into one batch, committed only after the last is written.
    StagingBatch batch(temp_);
    for (const StagedText& row : rows)
        stageOut(temp_, row.key, row.text);
    batch.commit();
}

std::vector<StagedText> LayerCopyData::staged(const QString& prefix)
{
    std::vector<StagedText> rows;
    // The asterisk is the DAO wildcard, so keys starting with the prefix match. No order is
    // requested, so callers should go by the key.
    auto rs = temp_.openRecordset(QStringLiteral("SELECT キー, データ FROM システム間出 WHERE キー LIKE ?"),
                                  dao::RecordsetType::Snapshot, 0, {prefix + QLatin1Char('*')});
    for (; !rs.eof(); rs.moveNext())
        rows.push_back({rs.field(0).toString(), rs.field(1).toByteArray()});
    return rows;
}

} // namespace transfer
