#pragma once
// What the heat and event result reports share: the heading columns of a result row, the
// place text, the member-body names, the work-table fill under its error handler, and the
// programme row every result entry starts from.

#include "reports/row_fields.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace reports {

// The place right-aligned in 3 characters; "OPEN" for an open swim without a place; else "".
QString placeText(int place, int status);

// Heading items 1 to 14 into columns first .. first + 13.
void setHeadingItems(WorkRow& row, int first);
// A row of the heading items alone, in columns first .. first + 13: made once, copied into
// every row of a list.
WorkRow headingItems(int first);

// Places of every row among all of them (ties share, other statuses and no time get 0).
std::vector<int> placesOf(const std::vector<MapRow>& rows);

// Member-body names by number, read in one query when the first is asked for.
class MemberBodies {
public:
    QString name(short number);
    MemberBodyLookup lookup()
    {
        return [this](short n) { return name(n); };
    }

private:
    QHash<short, QString> names_;
    bool loaded_ = false;
};

// The data a fill reads and writes, named in its messages.
struct ResultFill {
    QString title;      // message title
    QString sourceData; // what step 1 reads, as the data line names it
    QString workData;   // what step 2 writes
    QString workTable;  // the work table of PRINT.MDB
};

// Runs a fill under its handler: `rows` reads the meet (gTaishoNo 1) and gives the work rows,
// which are written in one transaction (gTaishoNo 2; keys are 0-based column positions).
// False when there were no rows or after a reported error; nothing of a failed fill stays.
bool runResultFill(const ResultFill& fill, const std::function<std::vector<WorkRow>()>& rows);

// The programme row of a result print, checked and its heading loaded.
enum class ProgrammeCheck { Loaded, NoEvent, NoHeat, NoHeading };
struct ResultProgramme {
    ProgrammeCheck check = ProgrammeCheck::NoEvent;
    QString stroke; // 種目 trimmed
};
// Reads the event's programme row (exactly one, else NoEvent); a heat above 0 must lie within
// the event's heats (heat 0 given: NoHeat); loads gPrtHead with the class when it is not 0.
// Database errors reach the caller's handler.
ResultProgramme loadResultProgramme(int event, std::optional<int> heat, int classNo);

// One to `maxDigits` decimal digits and nothing else.
bool isShortNumber(const QString& text, int maxDigits);

} // namespace reports
