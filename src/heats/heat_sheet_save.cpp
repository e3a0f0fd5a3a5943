#include "heats/heat_sheet_store.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"

#include <algorithm>

namespace heats {

namespace {

int placeNumber(const SeatEdit& seat)
{
    return FNC_StrToInt(seat.number);
}

bool isConflict(const dao::DaoError& error)
{
    return error.number() == dao::err::WriteConflict || error.number() == dao::err::RecordDeleted;
}

bool isRefusal(const dao::DaoError& error)
{
    return error.number() == dao::err::Duplicate || error.number() == dao::err::LockedByOther;
}

// The school level as a lane line shows it (4 bytes), without its padding.
QString schoolLevel(const QVariant& school)
{
    return FNC_ByteMid(school.toString(), 1, 4).trimmed();
}

} // namespace

// What one round of settling decided, kept over the rounds of one save.
// The rows it settled on are the store's rows as read: the transaction's read must find
// them unchanged.
struct HeatSheetStore::Settled {
    std::vector<bool> written;              // by lane: the save writes it
    std::vector<bool> taken;                // by lane: it took what is stored
    bool reservesWritten = true;
    std::map<int, QVariant> schools;        // by team: the school the save writes over
    std::vector<UnregisteredNumber> newNumbers; // what the save puts into the heat, to be registered
    NewEntrantResult results = NewEntrantResult::Stays;
};

bool HeatSheetStore::changedHere(int lane, const RelayRowEdit& row) const
{
    const auto at = static_cast<std::size_t>(lane - 1);
    const LoadedSeat& before = baseline_.lanes[at];
    const int number = placeNumber(row.seat);
    if (number != before.number)
        return true;
    if (number == 0)
        return false;
    if (!row.keepTime && row.seat.time.trimmed() != before.time.trimmed())
        return true;
    return row.school || (row.legs && *row.legs != baseline_.laneLegs[at]);
}

bool HeatSheetStore::reservesChangedHere(const std::vector<RelayRowEdit>& reserves) const
{
    if (reserves.size() != baseline_.reserves.size())
        return true;
    for (std::size_t k = 0; k < reserves.size(); ++k) {
        const RelayRowEdit& row = reserves[k];
        const LoadedSeat& before = baseline_.reserves[k];
        if (placeNumber(row.seat) != before.number || (!row.keepTime && row.seat.time.trimmed() != before.time.trimmed()))
            return true;
    }
    return false;
}

HeatSave HeatSheetStore::save(const std::vector<SeatEdit>& lanes, const std::vector<SeatEdit>& reserves,
                              const OverwriteQuestion& ask, const ResultQuestion& results)
{
    const auto rowsOf = [](const std::vector<SeatEdit>& seats) {
        std::vector<RelayRowEdit> rows;
        for (const SeatEdit& seat : seats)
            rows.push_back(RelayRowEdit{seat, std::nullopt, false, std::nullopt});
        return rows;
    };
    return save(rowsOf(lanes), rowsOf(reserves), ask, results);
}

HeatSave HeatSheetStore::save(const std::vector<RelayRowEdit>& lanes, const std::vector<RelayRowEdit>& reserves,
                              const OverwriteQuestion& ask, const ResultQuestion& results)
{
    taken_.clear();
    reservesTaken_ = false;
    duplicate_.reset();
    unregistered_.reset();
    if (!loaded_)
        return HeatSave::NotLoaded;
    try {
        return saveRows(lanes, reserves, ask, results);
    } catch (const dao::DaoError& error) {
        readAgain();
        if (isRefusal(error))
            return HeatSave::Refused;
        throw;
    }
}

HeatSave HeatSheetStore::saveRows(const std::vector<RelayRowEdit>& lanes, const std::vector<RelayRowEdit>& reserves,
                                  const OverwriteQuestion& ask, const ResultQuestion& results)
{
    Settled settled;
    settled.taken.assign(static_cast<std::size_t>(laneCount_) + 1, false);
    // The rows as last read (by the load, or in the last save's transaction) are settled on
    // first: while they still hold what the sheet shows, the transaction's read is the only
    // one of the save, and it finds any change made since.
    bool asLastRead = true;
    for (;;) {
        HeatSave ending = HeatSave::Saved;
        switch (settle(lanes, reserves, ask, results, settled, asLastRead, ending)) {
        case Next::End:
            readAgain();
            return ending;
        case Next::ReadAfresh:
            asLastRead = false;
            continue;
        case Next::Write:
            break;
        }
        if (writeUnchanged(lanes, reserves, settled))
            return HeatSave::Saved;
        asLastRead = false;
    }
}

void HeatSheetStore::take(int lane, const LoadedHeat& now, Settled& settled)
{
    const auto at = static_cast<std::size_t>(lane - 1);
    baseline_.lanes[at] = now.lanes[at];
    baseline_.laneLegs[at] = now.laneLegs[at];
    settled.taken[static_cast<std::size_t>(lane)] = true;
    if (std::find(taken_.begin(), taken_.end(), lane) == taken_.end())
        taken_.push_back(lane);
}

std::vector<int> HeatSheetStore::compareWithStored(const std::vector<RelayRowEdit>& lanes,
                                                   const std::vector<RelayRowEdit>& reserves, const LoadedHeat& now,
                                                   Settled& settled, std::map<int, QVariant>& schoolsNow)
{
    const int laneLast = std::min(laneCount_, static_cast<int>(lanes.size()));
    settled.written.assign(static_cast<std::size_t>(laneCount_) + 1, false);
    std::vector<int> bothChanged;
    for (int lane = 1; lane <= laneLast; ++lane) {
        const auto at = static_cast<std::size_t>(lane - 1);
        const bool elsewhere = now.lanes[at] != baseline_.lanes[at] || now.laneLegs[at] != baseline_.laneLegs[at];
        if (settled.taken[static_cast<std::size_t>(lane)] || (elsewhere && !changedHere(lane, lanes[at]))) {
            take(lane, now, settled);
            continue;
        }
        settled.written[static_cast<std::size_t>(lane)] = true;
        bool schoolElsewhere = false;
        if (const int team = placeNumber(lanes[at].seat); lanes[at].school && team > 0) {
            const QVariant& before = settled.schools.try_emplace(team, lanes[at].school->read).first->second;
            schoolsNow[team] = storedSchool(team);
            schoolElsewhere = schoolLevel(schoolsNow[team]) != schoolLevel(before);
        }
        if (elsewhere || schoolElsewhere)
            bothChanged.push_back(lane);
    }
    const bool reservesElsewhere = now.reserves != baseline_.reserves;
    settled.reservesWritten = !reservesTaken_ && (!reservesElsewhere || reservesChangedHere(reserves));
    if (!settled.reservesWritten) {
        baseline_.reserves = now.reserves;
        reservesTaken_ = true;
    } else if (reservesElsewhere) {
        bothChanged.push_back(kReserveList);
    }
    return bothChanged;
}

HeatSheetStore::Next HeatSheetStore::settle(const std::vector<RelayRowEdit>& lanes,
                                            const std::vector<RelayRowEdit>& reserves, const OverwriteQuestion& ask,
                                            const ResultQuestion& results, Settled& settled, bool asLastRead,
                                            HeatSave& ending)
{
    const auto end = [&ending](HeatSave how) {
        ending = how;
        return Next::End;
    };
    // On the rows as last read the transaction's own checks stand for these: what they find
    // sends the save back here to read afresh.
    if (!asLastRead) {
        readAgain();
        if (heatGone())
            return end(HeatSave::HeatGone);
    }
    // The first settling of a save on the rows its baseline was read from finds them as
    // that baseline: no second pass over the rows.
    const LoadedHeat now = asLastRead && baselineFromRows_ ? baseline_ : readSeats();
    baselineFromRows_ = false;
    // Rows stored otherwise than the sheet last read or wrote them, and a school the sheet
    // changed (compared with the one stored now), are settled on rows read afresh.
    if (asLastRead
        && (now.lanes != baseline_.lanes || now.laneLegs != baseline_.laneLegs || now.reserves != baseline_.reserves
            || std::any_of(lanes.begin(), lanes.end(), [](const RelayRowEdit& row) { return row.school.has_value(); })))
        return Next::ReadAfresh;
    const int laneLast = std::min(laneCount_, static_cast<int>(lanes.size()));
    std::map<int, QVariant> schoolsNow;
    const std::vector<int> bothChanged = compareWithStored(lanes, reserves, now, settled, schoolsNow);
    if (!bothChanged.empty() && asLastRead)
        return Next::ReadAfresh;
    if (!bothChanged.empty()) {
        const bool overwrite = ask(bothChanged);
        for (int lane : bothChanged) {
            if (lane == kReserveList) {
                baseline_.reserves = now.reserves;
                reservesTaken_ = !overwrite;
            } else if (!overwrite) {
                take(lane, now, settled);
            } else {
                const auto at = static_cast<std::size_t>(lane - 1);
                baseline_.lanes[at] = now.lanes[at];
                baseline_.laneLegs[at] = now.laneLegs[at];
                if (const auto school = schoolsNow.find(placeNumber(lanes[at].seat)); school != schoolsNow.end())
                    settled.schools[school->first] = school->second;
            }
        }
        if (!overwrite)
            return end(HeatSave::Declined);
    }

    // What the heat holds once written: the sheet's seats where it writes, the stored ones
    // where it took them.
    std::vector<SeatEdit> laneSeats;
    std::vector<int> numbers;
    for (int lane = 1; lane <= laneLast; ++lane) {
        const auto at = static_cast<std::size_t>(lane - 1);
        const int number = settled.taken[static_cast<std::size_t>(lane)] ? baseline_.lanes[at].number
                                                                          : placeNumber(lanes[at].seat);
        numbers.push_back(number);
        laneSeats.push_back({number > 0 ? QString::number(number) : QString(), {}, 0});
    }
    std::vector<SeatEdit> reserveSeats;
    if (reservesTaken_)
        for (const LoadedSeat& seat : baseline_.reserves)
            reserveSeats.push_back({QString::number(seat.number), {}, 0});
    else
        for (const RelayRowEdit& row : reserves)
            reserveSeats.push_back(row.seat);
    if ((duplicate_ = firstDuplicate(laneSeats, reserveSeats))) {
        if (!asLastRead)
            return end(HeatSave::Duplicate);
        duplicate_.reset();
        return Next::ReadAfresh;
    }
    settled.newNumbers = numbersNewToHeat(lanes, reserves, now, settled.written, settled.reservesWritten);
    if (!asLastRead && (unregistered_ = firstUnregistered(settled.newNumbers)))
        return end(HeatSave::Unregistered);

    settled.results = NewEntrantResult::Stays;
    const ResultsAtRisk risk = resultsAtRisk(numbers, settled.written);
    if ((!risk.newEntrant.empty() || !risk.emptied.empty()) && results) {
        if (asLastRead)
            return Next::ReadAfresh;
        const std::optional<NewEntrantResult> answer = results(risk);
        if (!answer)
            return end(HeatSave::Declined);
        settled.results = *answer;
    }
    newLaneOf_.clear();
    for (std::size_t at = 0; at < numbers.size(); ++at)
        if (numbers[at] > 0)
            newLaneOf_[numbers[at]] = static_cast<int>(at + 1);
    return Next::Write;
}

bool HeatSheetStore::writeUnchanged(const std::vector<RelayRowEdit>& lanes, const std::vector<RelayRowEdit>& reserves,
                                    const Settled& settled)
{
    dao::Transaction transaction(ws_);
    if (readAgain() || heatGone())
        return false;
    std::vector<int> written;
    for (int lane = 1; lane <= std::min(laneCount_, static_cast<int>(lanes.size())); ++lane)
        if (settled.written[static_cast<std::size_t>(lane)])
            written.push_back(lane);
    for (int lane : written) {
        const RelayRowEdit& row = lanes[static_cast<std::size_t>(lane - 1)];
        if (row.school && placeNumber(row.seat) > 0
            && schoolLevel(storedSchool(placeNumber(row.seat))) != schoolLevel(settled.schools.at(placeNumber(row.seat))))
            return false;
    }
    // A number deleted from its register since the settling is not seated.
    if (firstUnregistered(settled.newNumbers))
        return false;
    storedResults_ = resultsByEntrant();
    try {
        writeSeats(lanes, written, settled.reservesWritten ? &reserves : nullptr, settled.results);
        for (int lane : written)
            if (const RelayRowEdit& row = lanes[static_cast<std::size_t>(lane - 1)]; row.school && placeNumber(row.seat) > 0)
                db_.execute(QStringLiteral("UPDATE チームマスター SET 学校 = ? WHERE チーム番号 = ?"),
                            {row.school->written, placeNumber(row.seat)});
    } catch (const dao::DaoError& error) {
        if (!isConflict(error))
            throw;
        return false; // a row changed after all: settle again
    }
    // The rows as written are the next save's baseline; a failed commit reads them again.
    LoadedHeat now = readSeats();
    transaction.commit();
    baseline_ = std::move(now);
    baselineFromRows_ = true;
    return true;
}

} // namespace heats
