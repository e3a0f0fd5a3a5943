#include "reports/source_row.h"

#include "common/conversion.h"
#include "common/value_text.h"
#include "platform/dao/recordset.h"

namespace reports {

int SourceRow::integer(const QString& name) const
{
    return FNC_FieldConv(value(name), kFieldInteger, 0).toInt();
}

QString SourceRow::text(const QString& name) const
{
    return valueText(FNC_FieldConv(value(name), kFieldValueOrEmpty, 0));
}

QString SourceRow::fixed(const QString& name, int bytes) const
{
    return FNC_FieldConv(value(name), kFieldFixedText, bytes).toString();
}

QString SourceRow::rightAligned(const QString& name, int bytes) const
{
    return FNC_FieldConv(value(name), kFieldRightAligned, bytes).toString();
}

QVariant RecordsetRow::value(const QString& name) const
{
    return rs_.field(name);
}

void writeByPosition(dao::Recordset& rs, const WorkRow& row)
{
    for (const auto& [position, value] : row)
        rs.setField(rs.fieldName(position), value);
}

} // namespace reports
