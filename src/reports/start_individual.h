#pragma once
// Individual start lists: the seats of one heat or of every heat of an event, ten rows a
// heat (lanes 1 to 10), then the reserves of a final; and the class-grouped variant.

#include "reports/start_common.h"

#include <QHash>

namespace reports {

// Member-body names by number, each looked up once per list.
class MemberBodyNames {
public:
    QString name(short number);

private:
    QHash<short, QString> names_;
};

// The swimmer columns フィールド4 to フィールド10 (and, grouped by class, フィールド19) of a seat.
enum class RowStyle { Individual, ClassGrouped };
WorkRow individualColumns(const SourceRow& src, const StartRequest& request, MemberBodyNames& bodies,
                          RowStyle style = RowStyle::Individual);

// Seats of the requested heats (lanes 1..10) and, separately, the reserves of heat 1.
std::vector<MapRow> individualSeats(const StartRequest& request);
std::vector<MapRow> individualReserves(int event);

} // namespace reports

// Fills スタートリスト印刷 for an individual event; false after a reported error.
bool FNC_StartKojinFill(const QVariant& vEvent, const QVariant& vHeat, short nLanes);
