/*
 * Builds the placing list as plain text lines whose first two characters are the place, so sorting
 * the text sorts the lanes. SUB_RankingLineAdd enters a touching lane and then the lanes with a
 * reason; relistPlacing redraws the lines of lanes already flagged as ranked. The ranked flags in
 * the lane views decide who is listed and must change together with the list.
 */
#include "online/placing_list.h"

#include "common/byte_text.h"
#include "results/reasons.h"

#include <algorithm>

namespace online {

namespace {

// Sort keys of the lines of lanes with a reason, by stored status 1 to 4: after every
// two-digit place, withdrawn before disqualified before retired before open swim.
QChar reasonKey(short storedStatus)
{
    static const QChar keys[] = {QChar(0xA0), QChar(0xFD), QChar(0xFE), QChar(0xFF)};
    // The clamp keeps the index inside the table: a status below 1 takes the first key, one above
    // 4 the last.
    return keys[std::clamp<short>(storedStatus, 1, 4) - 1];
}

QString placeOfLine(const OnlineHeat& heat, int lane)
{
    if (isOpenLane(heat, lane))
        return QString(2, reasonKey(4));
    const QString place = heat.view[lane].place.trimmed().rightJustified(2, QLatin1Char(' '));
    if (place == QStringLiteral(" 1"))
        return place;
    int openListed = 0;
    for (int k = 1; k <= kLanes; ++k)
        if (k != lane && heat.view[k].ranked && isOpenLane(heat, k))
            ++openListed;
    if (openListed == 0)
        return place;
    const int shown = place.trimmed().toInt() - openListed;
    return shown > 0 ? QString::number(shown).rightJustified(2, QLatin1Char(' ')) : QStringLiteral("??");
}

QString lineOf(const OnlineHeat& heat, int lane)
{
    const results::LaneModel& m = heat.model();
    const bool relay = m.ev.relay();
    const QString name = relay ? FNC_ByteMid(m.mEntrant[lane].text(), 1, 22) : FNC_ByteMid(m.mLaneText[lane], 1, 12);
    const QString affiliation = relay ? QString() : FNC_ByteMid(m.mLaneText[lane], 24, 12);
    const QChar b(QLatin1Char(' '));
    // Place and lane are padded to two columns because the sort compares characters: " 9" comes
    // before "10", and lanes sharing a place fall in lane order.
    return placeOfLine(heat, lane) + b + QString::number(lane).rightJustified(2, b) + b + name + b + affiliation + b
           + heat.view[lane].goalBox.rightJustified(8, b) + b + m.mBoardMark[lane];
}

void addSorted(QStringList& list, const QString& line)
{
    list.insert(std::upper_bound(list.begin(), list.end(), line), line);
}

// The line of a lane with a reason: after every place, by its kind of reason.
QString reasonLineOf(const OnlineHeat& heat, int lane)
{
    const results::LaneModel& m = heat.model();
    const QChar key = reasonKey(results::storedReason(m.mJiyu[lane], m.ev.relay()).status);
    // Only the two place columns are replaced; the rest of the line stays as for a finished lane.
    return QString(2, key) + lineOf(heat, lane).mid(2);
}

} // namespace

bool isOpenLane(const OnlineHeat& heat, int lane)
{
    return heat.model().isOpenLane(lane);
}

bool hasReason(const OnlineHeat& heat, int lane)
{
    return heat.model().mJiyu[lane] != 0 && !isOpenLane(heat, lane);
}

void SUB_RankingClear(OnlineHeat& heat)
{
    for (int lane = 1; lane <= kLanes; ++lane) {
        heat.view[lane].ranked = heat.view[lane].highlight = false;
        heat.view[lane].place = QStringLiteral("  ");
    }
    heat.placing.clear();
}

void relistPlacing(OnlineHeat& heat)
{
    heat.placing.clear();
    // The ranked flags are read but not changed, so the same lanes stay listed while a newly taken
    // reason moves its lane behind the places.
    for (int lane = 1; lane <= heat.laneCount(); ++lane)
        if (heat.view[lane].ranked)
            addSorted(heat.placing, hasReason(heat, lane) ? reasonLineOf(heat, lane) : lineOf(heat, lane));
}

void SUB_RankingLineAdd(OnlineHeat& heat, int lane, const std::function<void()>& rankEvent)
{
    const results::LaneModel& m = heat.model();
    // Copied first because SUB_RankingClear blanks the place of every lane, this one included.
    const QString place = heat.view[lane].place;
    if (heat.view[lane].ranked) {
        SUB_RankingClear(heat);
        // SUB_RankingClear leaves the leader colour alone, so a rebuild removes it here.
        for (int k = 1; k <= kLanes; ++k)
            heat.view[k].red = false;
    }
    heat.view[lane].place = place;
    if (!hasReason(heat, lane))
        addSorted(heat.placing, lineOf(heat, lane));
    heat.view[lane].ranked = true;
    for (int k = 1; k <= heat.laneCount(); ++k) {
        if (heat.view[k].ranked || !hasReason(heat, k))
            continue;
        addSorted(heat.placing, reasonLineOf(heat, k));
        heat.view[k].ranked = true;
    }
    // One lane in use and still unlisted is enough to hold rankEvent back.
    for (int k = 1; k <= heat.laneCount(); ++k)
        if (m.inUse(k) && !heat.view[k].ranked)
            return;
    if (rankEvent)
        rankEvent();
}

} // namespace online
