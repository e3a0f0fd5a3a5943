#include "results/lane_reconcile.h"

#include "common/byte_text.h"
#include "common/db_error.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/ui/message_box.h"
#include "results/reasons.h"

#include <QStringList>

#include <algorithm>
#include <optional>

namespace results {

namespace {

constexpr QChar kCr(u'\r');

// What a lane holds that `before` does not, as the questions name it: each split time and the
// goal that differ, then the reason when it differs. Without `before`, all it holds.
QString resultNamed(const LaneModel& m, int lane, const LaneEntries* before = nullptr)
{
    const LaneEntries now = laneEntries(m, lane);
    QStringList parts;
    for (int k = 1; k < m.mLapCount; ++k)
        if (!now.cells[k].isEmpty() && (before == nullptr || before->cells[k] != now.cells[k]))
            parts << now.cells[k];
    if (!now.goal.isEmpty() && (before == nullptr || before->goal != now.goal))
        parts << now.goal;
    const QStringList reasons = reasonItems(m.ev.relay());
    if (now.jiyu > 0 && now.jiyu < reasons.size() && (before == nullptr || before->jiyu != now.jiyu))
        parts << reasons.at(now.jiyu).trimmed();
    return parts.join(QLatin1Char(' '));
}

// What this screen changed in a lane since its baseline.
QString typedResult(const LaneModel& m, const LaneBaseline& base, int lane)
{
    return resultNamed(m, lane, &base.shown);
}

QString entrantNamed(const LaneModel& stored, int lane)
{
    return QStringLiteral("%1 %2").arg(laneEntrant(stored, lane)).arg(FNC_ByteMid(stored.mEntrant[lane].text(), 1, 30).trimmed());
}

// Another entrant stored in a lane typed here: true when the typed result stays with the lane.
// A result the entrant brought along is named, so that it is never replaced unseen.
bool typedResultStays(const LaneModel& m, const LaneBaseline& base, const LaneModel& stored, int lane)
{
    const QString brought = resultNamed(stored, lane);
    QString text = QStringLiteral("水路%1 の%2は他の端末で %3 に変更されました。")
                       .arg(lane)
                       .arg(m.ev.relay() ? QStringLiteral("チーム") : QStringLiteral("選手"), entrantNamed(stored, lane))
                   + kCr;
    if (!brought.isEmpty())
        text += QStringLiteral("この%1の記録 %2 が保存されています。")
                    .arg(m.ev.relay() ? QStringLiteral("チーム") : QStringLiteral("選手"), brought)
                + kCr;
    text += QStringLiteral("入力した記録 %1 をこの水路に残しますか？").arg(typedResult(m, base, lane)) + kCr
            + QStringLiteral("（いいえ：入力した記録は保存しません）");
    return ui::msgBox(text, ui::MsgButtons::YesNo, ui::MsgIcon::Question, dberr::appTitle()) == ui::MsgAnswer::Yes;
}

void tellTypedResultLeftOut(const QString& typed, int lane)
{
    ui::msgBox(QStringLiteral("水路%1 は他の端末で空にされました。").arg(lane) + kCr
                   + QStringLiteral("入力した記録 %1 は保存しません。").arg(typed),
               ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, dberr::appTitle());
}

// The lanes changed on both sides, each with what No leaves out of it.
bool overwriteLanes(const QList<int>& lanes, const LaneModel& m, const HeatBaseline& baseline)
{
    QStringList named;
    for (int lane : lanes) {
        const QString typed = typedResult(m, baseline[static_cast<size_t>(lane)], lane);
        named << (typed.isEmpty() ? QString::number(lane) : QStringLiteral("%1：%2").arg(lane).arg(typed));
    }
    QString question = dberr::overwriteQuestion(dberr::Wording::B);
    question.insert(question.indexOf(kCr), QStringLiteral("（水路 %1）").arg(named.join(QStringLiteral("、"))));
    return ui::msgBox(question, ui::MsgButtons::YesNo, ui::MsgIcon::Question, dberr::appTitle(), 2) == ui::MsgAnswer::Yes;
}

// The lanes as stored, read once the first lane needs them.
class StoredLanes {
public:
    explicit StoredLanes(HeatSession& session) : session_(session) {}
    const LaneModel& model()
    {
        if (!model_)
            model_ = storedModel(session_);
        return *model_;
    }
    // The lane takes what is stored and counts it as its baseline.
    void take(int lane, const StoredLane& now)
    {
        takeLane(session_.model, model(), lane);
        session_.baseline[static_cast<size_t>(lane)] = laneBaseline(session_.model, lane, now);
    }

private:
    HeatSession& session_;
    std::optional<LaneModel> model_;
};

void tellHeatRemoved(const HeatEvent& ev)
{
    ui::msgBox(QStringLiteral("競技No.%1 %2組は他の端末で削除されました。").arg(ev.event).arg(ev.heat) + kCr
                   + QStringLiteral("入力した記録は保存しません。"),
               ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, dberr::appTitle());
}

void requery(dao::Recordset& rs)
{
    if (rs.editMode() != dao::EditMode::None)
        rs.cancelUpdate();
    if (rs.restartable())
        rs.requery();
}

} // namespace

bool heatRemoved(HeatSession& session)
{
    // Whether the heat held rows when it was read or was empty then, the programme alone tells
    // a heat removed from one whose lanes are all empty.
    return session.mRsKiroku.recordCount() == 0 && !programmeHoldsHeat(*session.db, session.model.ev);
}

QList<int> SaveCheck::takenLanes() const
{
    QList<int> lanes;
    for (int lane = 1; lane <= kLanes; ++lane)
        if (taken[static_cast<size_t>(lane)])
            lanes << lane;
    return lanes;
}

void settleWithStoredLanes(HeatSession& session, int fromLane, int toLane, SaveCheck& check)
{
    check.go = true;
    LaneModel& m = session.model;
    requery(session.mRsKiroku);
    if (heatRemoved(session)) {
        tellHeatRemoved(m.ev);
        check.heatGone = true;
        check.go = false;
        return;
    }
    const StoredHeat now = readStoredLanes(session.mRsKiroku, m);
    StoredLanes stored(session);
    const int first = std::max(fromLane, 1);
    const int last = std::min<int>(toLane, m.mLaneCount);
    QList<int> bothChanged;
    for (int lane = first; lane <= last; ++lane) {
        const auto i = static_cast<size_t>(lane);
        LaneBaseline& base = session.baseline[i];
        if (now[i] == base.stored)
            continue;
        const bool changed = changedHere(m, base, lane);
        if (changed && now[i].entrant == base.stored.entrant) {
            bothChanged << lane;
            continue;
        }
        // Another entrant stored here: the result typed here goes with the lane only on the
        // operator's word, and never onto a lane emptied elsewhere.
        if (changed && now[i].entrant != 0 && typedResultStays(m, base, stored.model(), lane)) {
            m.mEntrant[lane] = stored.model().mEntrant[lane];
            m.mLaneText[lane] = stored.model().mLaneText[lane];
            m.mSchool[lane] = stored.model().mSchool[lane];
            base.entrant = laneEntrant(m, lane);
            continue;
        }
        if (const QString typed = typedResult(m, base, lane); changed && now[i].entrant == 0 && !typed.isEmpty())
            tellTypedResultLeftOut(typed, lane);
        stored.take(lane, now[i]);
        check.taken[i] = true;
    }
    if (!bothChanged.isEmpty() && !overwriteLanes(bothChanged, m, session.baseline)) {
        for (int lane : bothChanged) {
            stored.take(lane, now[static_cast<size_t>(lane)]);
            check.taken[static_cast<size_t>(lane)] = true;
        }
        check.go = false;
    }
    for (int lane = first; lane <= last; ++lane)
        session.baseline[static_cast<size_t>(lane)].stored = now[static_cast<size_t>(lane)];
}

} // namespace results
