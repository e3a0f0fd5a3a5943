#pragma once
// The swimmers, relay teams and organisation names one heat names, each read in one query.
#include "results/entrant_records.h"

#include <QHash>
#include <QList>

#include <memory>

namespace dao {
class Database;
}

namespace results {

class EntrantLookup {
public:
    // Reads the swimmers swimmerNos and teamNos name (and their organisations).
    EntrantLookup(dao::Database& db, const RecordSettings& settings, const QList<int>& swimmerNos,
                  const QList<int>& teamNos, const QList<int>& teamLegNos);

    // The swimmer's record; empty when the register holds no such swimmer.
    QString swimmer(int number) const { return swimmers_.value(number); }
    // The relay team's record with its legs; empty when there is no such team.
    QString team(int number, const std::array<int, 5>& legs) const;

private:
    QString organisationName(short kind, int number) const;

    RecordSettings settings_;
    QHash<int, QString> swimmers_;
    QHash<int, TeamFields> teams_;
    QHash<int, QString> memberBodies_, organisations_;
};

} // namespace results
