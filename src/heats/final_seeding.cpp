/*
 * Stores a composed final seeding and tells the operator how it went. SUB_KesshoHangumiWrite opens
 * the transaction and hands over to writeFinalSeeding, which checks the stored programme, then the
 * ranking, and writes seats and swim-offs after both. A check that fails leaves its reason in
 * FinalSeedingResult, and that reason keeps the transaction from being committed. A swim-off
 * problem does not: it is kept for tellSwimOffs while the finals are still committed.
 */
#include "heats/final_seeding.h"

#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/swgene.h"
#include "heats/final_rows.h"
#include "platform/dao/database.h"
#include "platform/ui/message_box.h"

namespace heats {

using ui::MsgButtons;
using ui::MsgIcon;

namespace {

// Creates one event per tie and stops at the first failure. Swim-offs created before it stay in
// result.swimOffs and are committed with the finals, because result.problem does not hold back the
// commit.
void writeSwimOffs(dao::Database& db, const FinalSeeding& seeding, const SwimOffEvent& preliminary,
                   FinalSeedingResult& result)
{
    const bool bFinal = seeding.bFinal > 0;
    const std::vector<SwimOffTie> ties = swimOffTies(seeding.ranking, seeding.finalLanes.usableCount(), bFinal);
    if (ties.empty())
        return;
    // With a B final a tie can lie at either boundary, so two numbers are needed: `second` for the
    // B final boundary, `first` for the other one.
    const auto [first, second] = freeEventNumbers(db, bFinal ? 2 : 1);
    if (first < 1 || (bFinal && second < 1))
        return;
    for (const SwimOffTie& tie : ties) {
        SwimOffEvent event = preliminary;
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

} // namespace

FinalSeedingResult writeFinalSeeding(dao::Database& db, const FinalSeeding& seeding, const ClearedResults& agreed)
{
    FinalSeedingResult result;
    // Only the run's own events are read again: the checks look at no other.
    const std::vector<FinalEvent> programme
        = readFinalEvents(db, {seeding.preliminary.number, seeding.bFinal, seeding.aFinal});
    // This has to come before any write. It also covers the dereference of preliminaryIn further
    // down, which has no test of its own.
    if ((result.staleEvent = staleEvent(programme, seeding.preliminary, seeding.bFinal, seeding.aFinal,
                                        seeding.classDivision)))
        return result;
    if (seeding.rankingRead) {
        RankingRead now = readAgain(db, *seeding.rankingRead);
        if (!changedResults(*seeding.rankingRead, now).empty()) {
            result.rankingNow = std::move(now);
            return result;
        }
    }
    // False means a result outside `agreed` would be cleared. The caller must then roll back,
    // which SUB_KesshoHangumiWrite does by not committing.
    if (!writeFinalSeats(db, seeding, agreed)) {
        result.resultsChanged = true;
        return result;
    }
    if (seeding.swimOffs)
        writeSwimOffs(db, seeding, swimOffEventOf(*preliminaryIn(programme, seeding.preliminary), seeding.classDivision),
                      result);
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
        // A result stored since the question, or a changed ranking or programme: the run
        // ends rolled back.
        if (!result.resultsChanged && !result.rankingNow && !result.staleEvent)
            proc.commitTrans();
    });
    // Tested before the result is looked at, since a run broken off by an error may have left
    // `result` unfilled.
    if (!ran)
        return FinalWrite::Failed;
    if (result.staleEvent)
        return FinalWrite::EventStale;
    // writeFinalSeeding returns at the first reason it finds, so no two of these are set together
    // and the order of the tests does not change the answer.
    return result.rankingNow ? FinalWrite::RankingChanged
                             : result.resultsChanged ? FinalWrite::ResultsChanged : FinalWrite::Written;
}

// Notices come before the failure text, so the operator hears of the swim-offs that were set even
// when a later one could not be.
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

void tellEventStale(const StaleEvent& event)
{
    ui::msgBox(QStringLiteral("競技No.%1は他の端末で%2されました。\r\n登録しませんでした。")
                   .arg(event.number)
                   .arg(event.deleted ? QStringLiteral("削除") : QStringLiteral("変更")),
               MsgButtons::Ok, MsgIcon::Exclamation, finalSeedingCaption());
}

} // namespace heats
