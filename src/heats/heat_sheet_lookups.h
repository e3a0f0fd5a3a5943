#pragma once
// What the heat sheets look up while the operator types, apart from the widgets: a
// swimmer or a relay team by number (with the columns their lines show), a swimmer's
// entries and preliminary row, and the two meet settings the lines depend on. Every look-up
// is one bound query; database errors are thrown.

#include "heats/heat_sheet_entry_time.h"
#include "platform/dao/recordset.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace dao {
class Database;
}

namespace heats {

struct FoundSwimmer {
    int sex = 0;
    QString seatPart; // bytes 1-45 of the seat line
    QString legLine;  // the leg line of the relay sheet
    SwimmerFacts facts;
};

struct FoundTeam {
    int sex = 0;
    QVariant classNo;
    QVariant entryTime;
    QString teamPart; // bytes 1-42 of the relay lane line
};

class SheetLookups {
public:
    // Reads the meet settings row (大会設定) once.
    explicit SheetLookups(dao::Database& db);

    std::optional<FoundSwimmer> swimmer(int number);
    std::optional<FoundTeam> team(int number);
    // The swimmer's entries in table order.
    std::vector<SwimmerEntry> entries(int number);
    // The entrant's (swimmer or relay team) first row in the preliminary event.
    std::optional<PreliminarySeat> preliminarySeat(int preliminaryNo, int number);
    // 選手使用所属 of the meet.
    int affiliationChoice() const;

private:
    // The body column by the 団体名 setting: the member body, the organisation's name, or blanks.
    QString bodyColumn(const QVariant& memberBody, const QVariant& organisation, bool relay) const;

    dao::Database& db_;
    dao::Recordset settings_;
    int organisationSetting_ = 3;
};

} // namespace heats
