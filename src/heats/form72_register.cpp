// Form72: registering a composition. The write reads the stored results again in its own
// transaction: a result to clear stored meanwhile asks again with the new count, and in
// manual mode a changed ranking names the entrants whose result changed before the
// operator's seating is written.
#include "heats/form72.h"

#include "common/form_helpers.h"
#include "common/swgene.h"
#include "heats/heat_sheet_dialogs.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"

#include <QCheckBox>
#include <QLineEdit>

namespace heats {

using ui::MsgAnswer;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

// "予選の記録が変更されています。（ 1 選手1、20 選手20）…": each entrant by number and name.
ui::MsgRequest rankingChangedQuestion(const std::vector<PreliminaryResult>& changed, const QString& title)
{
    QStringList named;
    for (const PreliminaryResult& r : changed)
        named << QString::number(r.number) + QLatin1Char(' ') + r.name.trimmed();
    ui::MsgRequest request;
    request.text = QStringLiteral("予選の記録が変更されています。（") + named.join(QStringLiteral("、")) +
                   QStringLiteral("）\r\nこのまま班組みを登録しますか？（いいえ：水路の入力に戻ります）");
    request.title = title;
    request.buttons = MsgButtons::YesNo;
    request.icon = MsgIcon::Exclamation;
    request.defaultButton = 2;
    return request;
}

} // namespace

// Writes the composition shown in the lane boxes; in manual mode after the focused box is
// taken over, the seat checks and the operator's yes. A run that clears stored results
// says how many first, and asks again when more were stored before it could write.
void Form72::registerComposition(bool manual)
{
    if (manual) {
        if (!takeOverFocusedBox() || !seatsRanked())
            return;
        if (const auto dup = duplicateSeat(composition_)) {
            ui::msgBox(QStringLiteral("コードが重複しています。"), MsgButtons::Ok, MsgIcon::Exclamation,
                       windowTitle());
            laneBox(static_cast<int>(dup->column), dup->box)->setFocus();
            return;
        }
    }
    FinalSeeding seeding = composedSeeding(manual);
    FinalSeedingResult result;
    FinalWrite written = FinalWrite::ResultsChanged;
    const auto settled = [&written] {
        return written != FinalWrite::ResultsChanged && written != FinalWrite::RankingChanged;
    };
    for (bool asked = false; !settled(); asked = true) {
        ClearedResults cleared;
        if (!readFinalResultsCleared(seeding, cleared)) {
            finishRun(false);
            return;
        }
        if (((manual && !asked) || !cleared.empty()) &&
            ui::msgBox(clearingQuestion(static_cast<int>(cleared.size()), QStringLiteral("決勝"),
                                        QStringLiteral("班組みを登録しますか？"), windowTitle())) !=
                MsgAnswer::Yes) {
            finishRun(false);
            return;
        }
        ui::setHourglass(true);
        written = SUB_KesshoHangumiWrite(seeding, cleared, result);
        ui::setHourglass(false);
        if (written == FinalWrite::RankingChanged) {
            const RankingRead& now = *result.rankingNow;
            if (ui::msgBox(rankingChangedQuestion(changedResults(*seeding.rankingRead, now),
                                                  windowTitle())) != MsgAnswer::Yes) {
                takeRanking(now);
                return;
            }
            // The operator keeps his seating: each seat with its entrant's result as it is now.
            seeding.ranking = seatingLines(now.lines, seeding.ranking, composition_);
            seeding.rankingRead = now;
        }
    }
    if (written == FinalWrite::Unregistered) {
        refuseUnregistered(*result.unregistered, manual);
        return;
    }
    if (written == FinalWrite::EventStale)
        tellEventStale(*result.staleEvent);
    if (written == FinalWrite::Written) {
        tellSwimOffs(result, seeding.bFinal > 0);
        if (Check2->isChecked())
            showResultPrompt(QStringLiteral("%1").arg(mKyogi[1].number, 3),
                             mMultiClassFlg ? QStringLiteral("%1").arg(mKyogi[1].classNo, 2) : QString());
        if (Check1->isChecked())
            printStartLists();
    }
    finishRun(written == FinalWrite::Written);
}

// Nothing was written: the operator is told the seat and the number he typed, and is back
// at that seat's box.
void Form72::refuseUnregistered(const UnregisteredSeat& seat, bool manual)
{
    const QString column = seat.place.column == FinalColumn::Reserves ? QStringLiteral("補欠")
                           : seat.place.column == FinalColumn::BFinal  ? QStringLiteral("Ｂ決勝 水路")
                           : finalLanes_.bFinal                        ? QStringLiteral("Ａ決勝 水路")
                                                                       : QStringLiteral("決勝 水路");
    ui::msgBox(unregisteredText(QStringLiteral("%1 %2").arg(column).arg(seat.place.box), seat.number, seat.team),
               MsgButtons::Ok, MsgIcon::Critical, windowTitle());
    QLineEdit* box = laneBox(static_cast<int>(seat.place.column), seat.place.box);
    if (!manual || !box) {
        finishRun(false);
        return;
    }
    box->setFocus();
    SUB_TextSelectAll(box);
}

FinalSeeding Form72::composedSeeding(bool manual) const
{
    FinalSeeding seeding;
    seeding.aFinal = mKyogi[3].number;
    seeding.bFinal = mKyogi[2].number;
    seeding.finalLanes = finalLanes_;
    seeding.preliminaryLanes = {std::clamp(swgene::gSysd[4].toInt(), 1, kMaxLanes), finalLanes_.laneUse,
                                false};
    seeding.ranking = rankingRead_.lines;
    seeding.composition = composition_;
    seeding.swimOffs = !manual;
    seeding.relay = mKyogi[1].relay();
    seeding.runClass = classDivision_ ? mKyogi[1].classNo : 0;
    seeding.preliminary = mKyogi[1];
    seeding.classDivision = classDivision_;
    if (manual) {
        seeding.rankingRead = rankingRead_;
        seeding.typed = seatsTypedOver(proposal_, composition_);
    }
    return seeding;
}

} // namespace heats
