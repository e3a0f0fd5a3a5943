/*
 * Holds the rules of the meet settings apart from the screen. One table gives each option group
 * its column, range and fallback, and shownValue uses it to turn a stored value into an option
 * that exists. The other functions stand alone, taking plain values and giving back what to show
 * or store.
 */
#include "setup/meet_settings.h"

#include "setup/shared_text.h"

namespace setup {

// The entries must follow the order of the Group enumeration, because specOf uses the enumerator
// as the index.
const std::array<GroupSpec, kGroupCount>& groupSpecs()
{
    static const std::array<GroupSpec, kGroupCount> specs{{
        {Group::Pool, "プール", 1, 4, 1},
        {Group::TouchPads, "タッチ板", 1, 4, 1},
        {Group::LanesPrelim, "使用水路予選", 4, 10, 8},
        {Group::LanesTimedFinal, "使用水路タイム決勝", 4, 10, 8},
        {Group::LanesFinal, "使用水路決勝", 4, 10, 8},
        {Group::MinPerHeat, "組内最少人数", 3, 10, 3},
        {Group::Affiliation, "選手使用所属", 1, 3, 1},
        {Group::EntryCheck, "選手エントリーチェック", 1, 4, 1},
        {Group::MeetNamePrint, "大会名印刷", 1, 2, 1},
        {Group::RemarksPrint, "備考欄", 1, 2, 1},
        {Group::PoolConditionPrint, "プールコンディション", 1, 2, 1},
        {Group::OrganisationName, "団体名", 1, 3, 1},
        {Group::School, "学校", 1, 3, 1},
        {Group::Lap, "ラップ", 1, 3, 1},
        {Group::PrintedNumber, "印刷用競技番号", 1, 2, 1},
    }};
    return specs;
}

const GroupSpec& specOf(Group group) { return groupSpecs()[static_cast<size_t>(group)]; }

// For the pool, with range 1 to 4 and fallback 1, a stored 3 stays 3 while a stored 7 becomes 1.
int shownValue(Group group, const QVariant& stored)
{
    const GroupSpec& spec = specOf(group);
    const int value = FNC_FieldConv(stored, 1, spec.fallback).toInt();
    return value >= spec.min && value <= spec.max ? value : spec.fallback;
}

TouchPadForcing touchPadsForPool(int pool)
{
    return pool >= 3 ? TouchPadForcing{4, 3, 4} : TouchPadForcing{1, 1, 2};
}

// The sign of the code tells the kinds apart: general name 3 gets -3, class list 3 gets 3, and the
// blank first entry 0.
std::vector<RecordLineEntry> recordLineEntries(const std::vector<GeneralRecordName>& names, bool classesInUse)
{
    std::vector<RecordLineEntry> entries{{QString(), 0, QString()}};
    for (const GeneralRecordName& name : names) {
        if (name.number < 1 || name.number > 10 || FNC_FieldConv(name.name, 3, 0).toBool())
            break;
        entries.push_back({name.name.toString(), -name.number, FNC_FieldConv(name.kana, 6, 0).toString()});
    }
    if (classesInUse) {
        for (int j = 1; j <= 10; ++j)
            entries.push_back({QStringLiteral("ｸﾗｽ対象 ") + FNC_BytePadLeft(QString::number(j), 2), j, QString()});
    }
    return entries;
}

ParalympicsFlags paralympicsFromIni(const QString& modeFlg, const QString& useFlg)
{
    // Only an empty text or exactly "False" is off.
    const auto on = [](const QString& v) { return !v.isEmpty() && v != QStringLiteral("False"); };
    return {on(modeFlg), on(useFlg)};
}

QString iniFlagText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

} // namespace setup
