// Form72: registering a composition. The write reads the stored results again in its own
// transaction: a result to clear stored meanwhile asks again with the new count, and a
// changed ranking names the entrants whose result changed before anything is written: an
// automatic run is composed again from the ranking as it is now, a manual seating is kept or
// taken back to the lane boxes.
#include "heats/form72.h"

#include "common/form_helpers.h"
#include "common/swgene.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"

#include <QCheckBox>
#include <QLineEdit>

namespace heats {

using ui::MsgAnswer;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

// "予選の記録が変更されています。（1 選手1、20 選手20）": each entrant by number and name.
QString rankingChangedText(const std::vector<PreliminaryResult>& changed)
{
    QStringList named;
    for (const PreliminaryResult& r : changed)
        named << QString::number(r.number) + QLatin1Char(' ') + r.name.trimmed();
    return QStringLiteral("予選の記録が変更されています。（") + named.join(QStringLiteral("、")) + QStringLiteral("）\r\n");
}

// A question about a changed ranking: asked with the exclamation icon, No the default.
ui::MsgRequest changedRankingQuestion(ui::MsgRequest request)
{
    request.icon = MsgIcon::Exclamation;
    request.defaultButton = 2;
    return request;
}

} // namespace

// Writes the composition shown in the lane boxes; in manual mode after the focused box is
// taken over and the seat checks. A run that clears stored results says how many first, and
// asks again when more were stored before it could write; an automatic run whose ranking
// changed before it could write is composed again from the ranking as it is now and asked
// again, naming whose result changed.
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
    QString recomposed; // an automatic run composed again: whose result changed
    for (bool asked = false; !settled(); asked = true) {
        ClearedResults cleared;
        if (!readFinalResultsCleared(seeding, cleared)) {
            finishRun(false);
            return;
        }
        if ((manual && !asked) || !cleared.empty() || !recomposed.isEmpty()) {
            const ui::MsgRequest question =
                clearingQuestion(static_cast<int>(cleared.size()), QStringLiteral("決勝"),
                                 recomposed.isEmpty() ? QStringLiteral("班組みを登録しますか？")
                                                      : recomposed + QStringLiteral("変更後の記録で班組みを登録しますか？"),
                                 windowTitle());
            if (ui::msgBox(recomposed.isEmpty() ? question : changedRankingQuestion(question)) != MsgAnswer::Yes) {
                finishRun(false);
                return;
            }
            recomposed.clear();
        }
        ui::setHourglass(true);
        written = SUB_KesshoHangumiWrite(seeding, cleared, result);
        ui::setHourglass(false);
        if (written != FinalWrite::RankingChanged)
            continue;
        const RankingRead& now = *result.rankingNow;
        const QString changed = rankingChangedText(changedResults(*seeding.rankingRead, now));
        if (!manual) {
            useRanking(now);
            SUB_KesshoHaichiSet();
            seeding = composedSeeding(false);
            recomposed = changed;
            continue;
        }
        ui::MsgRequest question;
        question.text = changed + QStringLiteral("このまま班組みを登録しますか？（いいえ：水路の入力に戻ります）");
        question.title = windowTitle();
        question.buttons = MsgButtons::YesNo;
        if (ui::msgBox(changedRankingQuestion(question)) != MsgAnswer::Yes) {
            takeRanking(now);
            return;
        }
        // The operator keeps his seating: each seat with its entrant's result as it is now.
        seeding.ranking = seatingLines(now.lines, seeding.ranking, composition_);
        seeding.rankingRead = now;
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
    seeding.rankingRead = rankingRead_;
    return seeding;
}

} // namespace heats
