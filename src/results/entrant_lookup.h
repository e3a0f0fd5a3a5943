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

// The screens that name entrants: the result entry screen, the online heat screen and the
// scoreboards. The online screen names a relay team's member body 1 too; the live screens
// (online and scoreboards) build the longer swimmer text.
enum class EntrantScreen { Entry, Online, Board };

// The meet's record settings (選手使用所属, 団体名, Kokutai_Flg) as the screen uses them.
RecordSettings recordSettingsFor(EntrantScreen screen);

// The step numbers (swgene::gTaishoNo) the lookup reads its tables under, which name the table
// in the caller's error message.
struct LookupSteps {
    short swimmers = 3;
    short teams = 4;
    short memberBodies = 6;
    short organisations = 7;
};

class EntrantLookup {
public:
    // Reads the swimmers swimmerNos and teamNos name (and their organisations).
    EntrantLookup(dao::Database& db, const RecordSettings& settings, const QList<int>& swimmerNos,
                  const QList<int>& teamNos, const QList<int>& teamLegNos, const LookupSteps& steps = {});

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
