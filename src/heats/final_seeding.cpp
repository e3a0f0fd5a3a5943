#include "heats/final_seeding.h"

#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/swgene.h"
#include "heats/final_rows.h"
#include "heats/registered_number.h"
#include "platform/dao/database.h"
#include "platform/ui/message_box.h"

namespace heats {

using ui::MsgButtons;
using ui::MsgIcon;

namespace {

void writeSwimOffs(dao::Database& db, const FinalSeeding& seeding, FinalSeedingResult& result)
{
    const bool bFinal = seeding.bFinal > 0;
    const std::vector<SwimOffTie> ties = swimOffTies(seeding.ranking, seeding.finalLanes.usableCount(), bFinal);
    if (ties.empty())
        return;
    const auto [first, second] = freeEventNumbers(db, bFinal ? 2 : 1);
    if (first < 1 || (bFinal && second < 1))
        return;
    for (const SwimOffTie& tie : ties) {
        SwimOffEvent event = seeding.preliminary;
        event.number = tie.bFinalBoundary ? second : first;
        if (!createSwimOffEvent(db, event)) {
            result.problem = SwimOffProblem::NoProgramme;
            return;
        }
        if (!writeSwimOffSeats(db, event.number, tie, seeding.ranking, seeding.preliminaryLanes)) {
            result.problem = SwimOffProblem::NoSeats;
            return;
        }
        result.swimOffs.push_back({event.number, tie.bFinalBoundary});
    }
}

// The entrants and the relay legs the finals' rows hold now, registered or not.
struct HeldNumbers {
    std::set<int> entrants;
    std::set<int> legs;
};

HeldNumbers heldByFinals(dao::Database& db, const FinalSeeding& seeding)
{
    HeldNumbers held;
    dao::RowReader rows = db.readRows(QStringLiteral("SELECT 選手番号, 第1泳者, 第2泳者, 第3泳者, 第4泳者 FROM 記録マスター "
                                                     "WHERE 競技番号 IN (?, ?)"),
                                      {seeding.aFinal, seeding.bFinal});
    while (rows.next()) {
        held.entrants.insert(rows.value(0).toInt());
        for (int leg = 1; leg <= 4; ++leg)
            held.legs.insert(rows.value(leg).toInt());
    }
    return held;
}

// The first number new to the finals that the run would seat, in the boxes' order and then
// the swim-offs', that its register does not hold now. A number the finals already hold is
// written back as it stands, registered or not.
std::optional<UnregisteredSeat> firstUnregisteredSeat(dao::Database& db, const FinalSeeding& seeding)
{
    const HeldNumbers held = heldByFinals(db, seeding);
    std::vector<std::pair<SeatPlace, const RankingLine*>> seats;
    for (FinalColumn column : {FinalColumn::AFinal, FinalColumn::BFinal, FinalColumn::Reserves})
        for (int box = 1; box <= kMaxLanes; ++box)
            if (const RankingLine* line = findRanked(seeding.ranking, seeding.composition.at({column, box})))
                seats.push_back({{column, box}, line});
    if (seeding.swimOffs)
        for (const SwimOffTie& tie : swimOffTies(seeding.ranking, seeding.finalLanes.usableCount(), seeding.bFinal > 0))
            for (int at : tie.lines)
                seats.push_back({{}, &seeding.ranking[static_cast<std::size_t>(at)]});
    std::vector<int> numbers;
    std::vector<int> legs;
    for (const auto& [place, line] : seats) {
        numbers.push_back(line->number);
        if (seeding.relay)
            legs.insert(legs.end(), line->legs.begin(), line->legs.end());
    }
    const std::set<int> registered = registeredAmong(db, numbers, seeding.relay);
    const std::set<int> legsRegistered = registeredAmong(db, legs, false);
    for (const auto& [place, line] : seats) {
        if (!held.entrants.count(line->number) && !registered.count(line->number))
            return UnregisteredSeat{place, 0, line->number, seeding.relay};
        for (int leg = 1; seeding.relay && leg <= 4; ++leg)
            if (const int swimmer = line->legs[static_cast<std::size_t>(leg - 1)];
                swimmer > 0 && !held.legs.count(swimmer) && !legsRegistered.count(swimmer))
                return UnregisteredSeat{place, leg, swimmer, false};
    }
    return std::nullopt;
}

} // namespace

FinalSeedingResult writeFinalSeeding(dao::Database& db, const FinalSeeding& seeding, const ClearedResults& agreed)
{
    FinalSeedingResult result;
    if (seeding.rankingRead) {
        RankingRead now = readAgain(db, *seeding.rankingRead);
        if (!changedResults(*seeding.rankingRead, now).empty()) {
            result.rankingNow = std::move(now);
            return result;
        }
    }
    if ((result.unregistered = firstUnregisteredSeat(db, seeding)))
        return result;
    if (!writeFinalSeats(db, seeding, agreed)) {
        result.resultsChanged = true;
        return result;
    }
    if (seeding.swimOffs)
        writeSwimOffs(db, seeding, result);
    return result;
}

QString finalSeedingCaption() { return QStringLiteral("決勝班組 （ KDW版 ）"); }

bool readFinalResultsCleared(const FinalSeeding& seeding, ClearedResults& cleared)
{
    DbProcedure proc(finalSeedingCaption());
    proc.setDataLine(dberr::dataLine(QStringLiteral("記録データ")));
    return proc.run([&] { cleared = finalResultsCleared(*swgene::gDB, seeding); });
}

FinalWrite SUB_KesshoHangumiWrite(const FinalSeeding& seeding, const ClearedResults& agreed, FinalSeedingResult& result)
{
    DbProcedure proc(finalSeedingCaption(), DbProcedure::Kind::Editor);
    proc.setDataLine(dberr::dataLine(QStringLiteral("記録データ")));
    proc.setWording(dberr::Wording::B);
    const bool ran = proc.run([&] {
        proc.beginTrans();
        proc.step([&] { result = writeFinalSeeding(*swgene::gDB, seeding, agreed); });
        // A result stored since the question, or a changed ranking: the run ends rolled
        // back, to be asked again.
        if (!result.resultsChanged && !result.rankingNow && !result.unregistered)
            proc.commitTrans();
    });
    if (!ran)
        return FinalWrite::Failed;
    if (result.unregistered)
        return FinalWrite::Unregistered;
    return result.rankingNow ? FinalWrite::RankingChanged
                             : result.resultsChanged ? FinalWrite::ResultsChanged : FinalWrite::Written;
}

void tellSwimOffs(const FinalSeedingResult& result, bool bFinal)
{
    // With a B final every message has the exclamation icon and the caption; without one
    // the failures have neither and the notice has no title of its own.
    const QString title = bFinal ? finalSeedingCaption() : QString();
    for (const SwimOffNotice& notice : result.swimOffs) {
        ui::msgBox(QStringLiteral("競技No.") + QString::number(notice.eventNo)
                       + (notice.bFinalBoundary ? QStringLiteral("でＢ決勝のスイムオフを設定しました。")
                                                : QStringLiteral("でＡ決勝(決勝)のスイムオフを設定しました。")),
                   MsgButtons::Ok, MsgIcon::Exclamation, title);
    }
    const MsgIcon failureIcon = bFinal ? MsgIcon::Exclamation : MsgIcon::None;
    if (result.problem == SwimOffProblem::NoProgramme)
        ui::msgBox(QStringLiteral("スイムオフ用プログラムが作成出来ません。"), MsgButtons::Ok, failureIcon, title);
    if (result.problem == SwimOffProblem::NoSeats)
        ui::msgBox(QStringLiteral("スイムオフ該当データが書き込み出来ません。"), MsgButtons::Ok, failureIcon, title);
}

} // namespace heats
