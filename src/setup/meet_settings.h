#pragma once
// The meet settings of the settings screen without widgets: the option groups with
// their ranges and defaults, the pool's forcing of the touch pads, the record-line
// lists and the [Paralympics] keys of SWIM.INI.

#include <QString>
#include <QVariant>

#include <array>
#include <vector>

namespace setup {

// The option groups in the order the load selects them (and the save writes them).
enum class Group {
    Pool, TouchPads, LanesPrelim, LanesTimedFinal, LanesFinal, MinPerHeat, Affiliation, EntryCheck,
    MeetNamePrint, RemarksPrint, PoolConditionPrint, OrganisationName, School, Lap, PrintedNumber,
};
inline constexpr int kGroupCount = 15;

struct GroupSpec {
    Group group;
    const char* field; // UTF-8 column name of 大会設定
    int min, max;      // the stored values that have an option
    int fallback;      // shown for an empty field
};
const std::array<GroupSpec, kGroupCount>& groupSpecs();
const GroupSpec& specOf(Group group);

// A stored value as the group shows it: the fallback for an empty field or a value
// without an option of its own.
int shownValue(Group group, const QVariant& stored);

// Choosing a pool selects and limits the touch pads.
struct TouchPadForcing {
    int selected;
    int enabledFirst, enabledLast; // the two pads that stay enabled
};
TouchPadForcing touchPadsForPool(int pool);

// One entry of a record-line list.
struct RecordLineEntry {
    QString text;
    int code = 0;   // 0 blank, -n general name n, +j class list name j
    QString mark;   // the remembered mark of a general name
};
struct GeneralRecordName {
    int number = 0;
    QVariant name, kana;
};
// names: the general rows found for numbers 1, 2, ... in order (the caller stops at the
// first missing number). The list stops at the first blank name.
std::vector<RecordLineEntry> recordLineEntries(const std::vector<GeneralRecordName>& names, bool classesInUse);

// [Paralympics] of SWIM.INI.
struct ParalympicsFlags {
    bool frameShown = false;
    bool use = false;
};
ParalympicsFlags paralympicsFromIni(const QString& modeFlg, const QString& useFlg);
QString iniFlagText(bool value); // "True" / "False"

} // namespace setup
