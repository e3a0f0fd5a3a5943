#include "results/lane_reconcile.h"

#include "common/byte_text.h"
#include "common/db_error.h"
#include "platform/dao/recordset.h"
#include "platform/ui/message_box.h"
#include "results/reasons.h"

#include <QStringList>

#include <algorithm>
#include <optional>

namespace results {

namespace {

constexpr QChar kCr(u'\r');

QString laneNames(const QList<int>& lanes)
{
    QStringList names;
    for (int lane : lanes)
        names << QString::number(lane);
    return names.join(QStringLiteral("、"));
}

// What the operator typed for a lane, as the questions name it: the goal, else the reason,
// else the last split holding a time.
QString typedResult(const LaneModel& m, int lane)
{
    if (holdsTime(m.mGoal[lane]))
        return m.mGoal[lane].trimmed();
    const QStringList reasons = reasonItems(m.ev.relay());
    if (m.mJiyu[lane] > 0 && m.mJiyu[lane] < reasons.size())
        return reasons.at(m.mJiyu[lane]);
    for (int k = m.mLapCount - 1; k >= 1; --k)
        if (holdsTime(m.mLapCell[lane][k]))
            return m.mLapCell[lane][k].trimmed();
    return QString();
}

QString entrantNamed(const LaneModel& stored, int lane)
{
    return QStringLiteral("%1 %2").arg(laneEntrant(stored, lane)).arg(FNC_ByteMid(stored.mEntrant[lane], 1, 30).trimmed());
}

// Another entrant stored in a lane typed here: true when the typed result stays with the lane.
bool typedResultStays(const LaneModel& m, const LaneModel& stored, int lane)
{
    const QString text = QStringLiteral("水路%1 の%2は他の端末で %3 に変更されました。")
                             .arg(lane)
                             .arg(m.ev.relay() ? QStringLiteral("チーム") : QStringLiteral("選手"), entrantNamed(stored, lane))
                         + kCr + QStringLiteral("入力した記録 %1 をこの水路に残しますか？").arg(typedResult(m, lane)) + kCr
                         + QStringLiteral("（いいえ：入力した記録は保存しません）");
    return ui::msgBox(text, ui::MsgButtons::YesNo, ui::MsgIcon::Question, dberr::appTitle()) == ui::MsgAnswer::Yes;
}

void tellTypedResultLeftOut(const LaneModel& m, int lane)
{
    ui::msgBox(QStringLiteral("水路%1 は他の端末で空にされました。").arg(lane) + kCr
                   + QStringLiteral("入力した記録 %1 は保存しません。").arg(typedResult(m, lane)),
               ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, dberr::appTitle());
}

bool overwriteLanes(const QList<int>& lanes)
{
    QString question = dberr::overwriteQuestion(dberr::Wording::B);
    question.insert(question.indexOf(kCr), QStringLiteral("（水路 %1）").arg(laneNames(lanes)));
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

void requery(dao::Recordset& rs)
{
    if (rs.editMode() != dao::EditMode::None)
        rs.cancelUpdate();
    if (rs.restartable())
        rs.requery();
}

} // namespace

QList<int> SaveCheck::takenLanes() const
{
    QList<int> lanes;
    for (int lane = 1; lane <= kLanes; ++lane)
        if (taken[static_cast<size_t>(lane)])
            lanes << lane;
    return lanes;
}

SaveCheck settleWithStoredLanes(HeatSession& session, int fromLane, int toLane)
{
    SaveCheck check;
    LaneModel& m = session.model;
    requery(session.mRsKiroku);
    const StoredHeat now = readStoredLanes(session.mRsKiroku, m);
    const HeatEntries entries = entriesOf(m);
    StoredLanes stored(session);
    const int first = std::max(fromLane, 1);
    const int last = std::min<int>(toLane, m.mLaneCount);
    QList<int> bothChanged;
    for (int lane = first; lane <= last; ++lane) {
        const auto i = static_cast<size_t>(lane);
        LaneBaseline& base = session.baseline[i];
        if (now[i] == base.stored)
            continue;
        const bool changedHere = entries[i] != base.shown || laneEntrant(m, lane) != base.entrant;
        if (changedHere && now[i].entrant == base.stored.entrant) {
            bothChanged << lane;
            continue;
        }
        // Another entrant stored here: the result typed here goes with the lane only on the
        // operator's word, and never onto a lane emptied elsewhere.
        if (changedHere && now[i].entrant != 0 && typedResultStays(m, stored.model(), lane)) {
            m.mEntrant[lane] = stored.model().mEntrant[lane];
            m.mLaneText[lane] = stored.model().mLaneText[lane];
            m.mSchool[lane] = stored.model().mSchool[lane];
            base.entrant = laneEntrant(m, lane);
            continue;
        }
        if (changedHere && now[i].entrant == 0 && !typedResult(m, lane).isEmpty())
            tellTypedResultLeftOut(m, lane);
        stored.take(lane, now[i]);
        check.taken[i] = true;
    }
    if (!bothChanged.isEmpty() && !overwriteLanes(bothChanged)) {
        for (int lane : bothChanged) {
            stored.take(lane, now[static_cast<size_t>(lane)]);
            check.taken[static_cast<size_t>(lane)] = true;
        }
        check.go = false;
    }
    for (int lane = first; lane <= last; ++lane)
        session.baseline[static_cast<size_t>(lane)].stored = now[static_cast<size_t>(lane)];
    return check;
}

QList<int> takeLanesChangedElsewhere(HeatSession& session)
{
    QList<int> taken;
    const StoredHeat now = readStoredLanes(session.mRsKiroku, session.model);
    StoredLanes stored(session);
    for (int lane = 1; lane <= session.model.mLaneCount; ++lane) {
        const auto i = static_cast<size_t>(lane);
        if (now[i] == session.baseline[i].stored)
            continue;
        stored.take(lane, now[i]);
        taken << lane;
    }
    return taken;
}

} // namespace results
