#include "reports/source_row.h"

#include "common/conversion.h"
#include "common/value_text.h"
#include "platform/dao/recordset.h"

#include <array>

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

MapRow::MapRow(std::initializer_list<std::pair<QString, QVariant>> values)
{
    for (const auto& [name, v] : values)
        set(name, v);
}

namespace {

// A position looked up before, by the address of the name's text and of the positions: a fill
// reads the same few columns by the same literal names from thousands of rows, and hashing
// the name each time was most of its cost. The entry holds both, so neither address can be
// taken by another text or another set of positions while it is kept.
struct KnownPosition {
    MapRow::Columns columns;
    QString name;
    qsizetype position = 0;
};

KnownPosition& knownPositionSlot(const MapRow::Columns& columns, const QString& name)
{
    thread_local std::array<KnownPosition, 64> known;
    const auto key = reinterpret_cast<quintptr>(name.constData()) / sizeof(QChar) ^ reinterpret_cast<quintptr>(columns.get()) / 64;
    return known[key % known.size()];
}

} // namespace

QVariant MapRow::value(const QString& name) const
{
    if (!columns_)
        return {};
    KnownPosition& known = knownPositionSlot(columns_, name);
    if (known.columns == columns_ && known.name.constData() == name.constData() && known.name.size() == name.size())
        return values_.at(known.position);
    const auto at = columns_->constFind(name);
    if (at == columns_->constEnd())
        return {};
    known = {columns_, name, *at};
    return values_.at(*at);
}

void MapRow::set(const QString& name, const QVariant& v)
{
    if (columns_) {
        const auto at = columns_->constFind(name);
        if (at != columns_->constEnd()) {
            values_[*at] = v;
            return;
        }
    }
    // A new name: the shared positions are copied before this row adds to them.
    if (!columns_)
        columns_ = std::make_shared<QHash<QString, qsizetype>>();
    else if (columns_.use_count() > 1)
        columns_ = std::make_shared<QHash<QString, qsizetype>>(*columns_);
    columns_->insert(name, values_.size());
    values_.append(v);
}

void writeByPosition(dao::Recordset& rs, const WorkRow& row)
{
    for (const auto& [position, value] : row)
        rs.setField(rs.fieldName(position), value);
}

} // namespace reports
