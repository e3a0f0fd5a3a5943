/*
 * Counts what a meet holds beyond the limits of the transfer format and words each excess as one
 * line for the operator. uncarriedData works through its tests in a fixed order on data already in
 * memory, each test adding a line or nothing, and leaves the meet as it is. The lines then go to
 * uncarriedQuestion, which joins them with carriage returns between a heading and the question
 * whether to go on.
 */
#include "transfer/copy_limits.h"

#include "transfer/result_plan.h"

#include "common/vocabulary.h"

#include <algorithm>
#include <set>

namespace transfer {

namespace {

// Both bounds belong to the restore, so their messages speak of data not restored (復元) rather than
// not copied (複製).
constexpr int kEventsRead = 600;
constexpr int kResultDiskettesRead = 9;
constexpr int kSwimOffRound = 6;

// A blank round gives 0 without a lookup, so it never matches the swim-off code.
int roundCode(const QString& round) { return round.trimmed().isEmpty() ? 0 : FNC_TextCode(1, round); }

} // namespace

QStringList uncarriedData(const MeetSource& source, const std::vector<int>& resultEvents)
{
    QStringList lines;
    // The condition is passed apart from the count: some limits bound the count itself, while
    // others bound single items, where a count of 1 already earns a line.
    const auto add = [&lines](bool when, const QString& text, qsizetype count) {
        if (when)
            lines << text.arg(count);
    };
    const auto swimmers = source.swimmers.size();
    // The texts spell the limits out in digits, so changing a constant means changing its text as
    // well.
    add(swimmers > std::size_t(kMaxTransferSwimmers), QStringLiteral("選手が5000人を超えています（%1人）。5001人目からは複製されません。"),
        qsizetype(swimmers));
    const auto longEntries = std::count_if(source.swimmers.begin(), source.swimmers.end(), [](const Swimmer& s) {
        return s.entries.size() > std::size_t(kMaxTransferEntries);
    });
    add(longEntries > 0, QStringLiteral("エントリーが10種目を超える選手がいます（%1人）。11種目目からは複製されません。"), longEntries);
    // Teams numbered below 1 stay out of the count.
    const auto teams = std::count_if(source.teams.begin(), source.teams.end(), [](const RelayTeam& t) { return t.number >= 1; });
    add(teams > kMaxTransferTeams, QStringLiteral("リレーチームが999を超えています（%1チーム）。1000チーム目からは複製されません。"), teams);
    // A swimmer with several affiliation numbers over 999 counts once, since the message gives
    // people, not numbers.
    const auto wideAffiliation = std::count_if(source.swimmers.begin(), source.swimmers.end(), [](const Swimmer& s) {
        return std::any_of(s.affiliations.begin(), s.affiliations.end(), [](int a) { return a > 999; });
    });
    add(wideAffiliation > 0, QStringLiteral("所属番号が999を超える選手がいます（%1人）。その所属番号は複製されません。"), wideAffiliation);
    const auto highAffiliations = std::count_if(source.affiliations.begin(), source.affiliations.end(),
                                                [](const auto& a) { return a.first > kMaxTransferAffiliation; });
    add(highAffiliations > 0, QStringLiteral("所属番号が1000を超える所属があります（%1件）。複製されません。"), highAffiliations);
    const auto highEvents = std::count_if(source.events.begin(), source.events.end(),
                                          [](const ProgrammeEvent& e) { return e.number > kEventsRead; });
    add(highEvents > 0, QStringLiteral("競技番号が600を超える競技があります（%1競技）。復元されません。"), highEvents);
    // The diskette count comes from planning the result files into a local ResultVolumes; 9
    // volumes pass, 10 add the line.
    ResultVolumes volumes;
    planResultFiles(source.events, source.settings, volumes);
    add(volumes.volume() > kResultDiskettesRead,
        QStringLiteral("競技フロッピーが%1枚になります。10枚目からの記録は復元されません。"), volumes.volume());
    // A swim-off without result rows has nothing to lose, so only events in this set are named.
    const std::set<int> withResults(resultEvents.begin(), resultEvents.end());
    const auto swimOffs = std::count_if(source.events.begin(), source.events.end(), [&](const ProgrammeEvent& e) {
        return roundCode(e.round) == kSwimOffRound && withResults.count(e.number);
    });
    add(swimOffs > 0, QStringLiteral("スイムオフの記録があります（%1競技）。複製されません。"), swimOffs);
    const auto namedClasses = std::count_if(source.classNames.begin(), source.classNames.end(),
                                            [](const auto& c) { return !c.second.trimmed().isEmpty(); });
    // Names matter only when the meet is divided by class; blank ones are not counted, so 11 named
    // classes are the first to add the line.
    add(source.label.classes && namedClasses > 10,
        QStringLiteral("名称のあるクラスが10を超えています（%1クラス）。11番目からのクラスは区別されません。"), namedClasses);
    return lines;
}

QString uncarriedQuestion(const QStringList& lines)
{
    return QStringLiteral("次のデータはシステム間転送の形式で運べません。") + u'\r' + lines.join(u'\r') + u'\r'
           + QStringLiteral("処理を続けますか？");
}

} // namespace transfer
