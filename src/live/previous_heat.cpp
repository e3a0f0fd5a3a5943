/*
 * Decides whether console frames belong to the heat whose screen closed last or to the one now
 * open. followPreviousHeat loads the earlier heat and opens the share with the places still free
 * in it. PreviousHeatShare::sort then holds back each touch that heat could still take: a reset
 * frame gives the held touches to it, and a touch it has no place for ends the share. What remains
 * undecided after a look at the line goes to the operator through settle. Touches given to the
 * earlier heat are saved by storeTouchInHeat, and the rest return to the caller in arrival order.
 */
#include "live/previous_heat.h"

#include "common/db_procedure.h"
#include "common/swgene.h"
#include "live/timing_frame_receiver.h"
#include "platform/dao/database.h"
#include "platform/ui/message_box.h"
#include "results/heat_load.h"
#include "results/heat_save.h"

#include <utility>

namespace live {

namespace {

// Every row of the heat gone and the programme no longer holding it: another terminal's
// re-seeding removed it. Rows deleted while the programme keeps the heat are emptied lanes.
bool heatRemoved(dao::Database& db, const results::HeatEvent& ev)
{
    auto rows = db.openRecordset(QStringLiteral("SELECT 1 FROM 記録マスター WHERE 競技番号 = ? AND 組 = ?"),
                                 dao::RecordsetType::Snapshot, 0, {ev.event, ev.heat});
    return rows.eof() && !results::programmeHoldsHeat(db, ev);
}

QString previousHeatName(const results::HeatEvent& ev)
{
    return QStringLiteral("前の組（競技No.%1 %2組）").arg(ev.event).arg(ev.heat);
}

// The lane made ready for touches, as a goal frame readies an empty lane on the screen.
void putInUse(results::LaneModel& m, int lane)
{
    // A lane already in use keeps its times; the loop below would wipe them.
    if (m.inUse(lane))
        return;
    m.setInUse(lane, true);
    // With 3 splits, cells 1 to 3 become empty time cells and the remaining ones plain blanks.
    for (int k = 1; k <= results::kCells; ++k)
        m.mLapCell[lane][k] = k <= m.mSplitCount ? results::kEmptyCellText : results::kBlank9;
    m.mGoal[lane] = results::kEmptyCellText;
}

// Places the touch in the loaded heat; false when its place is taken (or a split comes for
// a lane without a swimmer, which has no row to keep it).
bool placeTouch(results::LaneModel& m, const online::ConsoleTouch& touch)
{
    const int lane = touch.lane;
    if (lane < 1 || lane > m.mLaneCount)
        return false;
    const int cell = firstFreeSplit(m, lane);
    const QString time = touch.time + QLatin1Char(' ');
    // A split touch counts as the goal once every split cell holds a time: with 3 splits stored,
    // firstFreeSplit gives 4. PreviousHeatShare::goalTouch must keep the same rule, or the share
    // would count places differently from the save.
    if (touch.kind == QLatin1Char('G') || cell > m.mSplitCount) {
        if (goalStored(m, lane))
            return false;
        putInUse(m, lane);
        m.mGoal[lane] = time;
        return true;
    }
    if (!m.inUse(lane))
        return false;
    m.mLapCell[lane][cell] = time;
    return true;
}

} // namespace

// A nonzero mJiyu entry closes the goal as a time does, except on an open lane.
bool goalStored(const results::LaneModel& m, int lane)
{
    return results::holdsTime(m.mGoal[lane]) || (m.mJiyu[lane] != 0 && !m.isOpenLane(lane));
}

// Gives the first gap, not the cell after the last time: with cells 1 and 3 filled it returns 2. A
// full lane gives mSplitCount + 1, which callers read as the goal's turn.
int firstFreeSplit(const results::LaneModel& m, int lane)
{
    int k = 1;
    while (k <= m.mSplitCount && results::holdsTime(m.mLapCell[lane][k]))
        ++k;
    return k;
}

// Loads the heat afresh for each touch, so a touch finds the places filled by those saved before
// it, and saves only the touched lane. A failed load, a taken place or a refused save ends the
// chain, and the operator is shown the lane and time that were not recorded.
bool storeTouchInHeat(const results::HeatEvent& ev, const online::ConsoleTouch& touch, const QString& caption)
{
    results::HeatSession session;
    DbProcedure load(caption);
    load.setDataLine(dberr::dataLine(QStringLiteral("記録データ")));
    const bool stored = load.run([&] { results::loadHeat(session, swgene::gDB, ev, results::EntrantScreen::Online); })
                        && placeTouch(session.model, touch)
                        && results::SUB_KirokuKakuno(session, touch.lane, touch.lane, caption);
    if (!stored)
        DbProcedure::showReport({previousHeatName(ev) + QStringLiteral("の水路%1 に記録できませんでした。\r\nタイム %2")
                                                            .arg(touch.lane)
                                                            .arg(touch.time.trimmed()),
                                 caption, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, 1, QString()});
    return stored;
}

void followPreviousHeat(PreviousHeatShare& share, const PreviousHeat& previous, const QString& caption)
{
    // The current event must already be the new heat. When the same heat is opened again there is
    // nothing to divide, and the share stays closed.
    const results::HeatEvent now = results::currentHeatEvent();
    if (!previous.dataUnended || (previous.ev.event == now.event && previous.ev.heat == now.heat))
        return;
    results::HeatSession session;
    bool removed = false;
    DbProcedure load(caption);
    load.setDataLine(dberr::dataLine(QStringLiteral("記録データ")));
    const bool loaded = load.run([&] {
        removed = heatRemoved(*swgene::gDB, previous.ev);
        if (!removed)
            results::loadHeat(session, swgene::gDB, previous.ev, results::EntrantScreen::Online);
    });
    // Another terminal removed the heat before: there is none to store its touches in, so
    // every frame is this heat's.
    if (removed)
        return;
    // The share opens even when the load fails, on an empty model, so the earlier heat's touches
    // are still held back and asked about.
    if (!loaded)
        session.model = results::emptyLaneModel(previous.ev);
    // The two callbacks are kept in the share and run after this call has returned, so they hold
    // their own copies of the heat and caption.
    const results::HeatEvent ev = previous.ev;
    share.open(
        previous, session.model, online::currentLaneOrderIndex(),
        [ev, caption](const online::ConsoleTouch& touch) { return storeTouchInHeat(ev, touch, caption); },
        [ev, caption](const online::ConsoleTouch& touch) {
            return ui::msgBox(QStringLiteral("水路%1 のタイム %2 を受信しました。\r\n").arg(touch.lane).arg(touch.time.trimmed())
                                  + previousHeatName(ev)
                                  + QStringLiteral("の記録ですか？\r\n（いいえ：この組の記録として取り込みます）"),
                              ui::MsgButtons::YesNo, ui::MsgIcon::Question, caption)
                   == ui::MsgAnswer::Yes;
        });
}

void PreviousHeatShare::open(const PreviousHeat& previous, const results::LaneModel& stored,
                             const online::LaneOrderIndex& order, Store store, Ask ask)
{
    open_ = previous.dataUnended;
    last_ = previous.lastData;
    laneCount_ = stored.mLaneCount;
    splitCount_ = stored.mSplitCount;
    // These tables start from what is stored and are then advanced by sort for each touch held
    // back, before anything is saved.
    for (int lane = 1; lane <= results::kLanes; ++lane) {
        goal_[static_cast<size_t>(lane)] = lane <= laneCount_ && goalStored(stored, lane);
        nextCell_[static_cast<size_t>(lane)] = firstFreeSplit(stored, lane);
    }
    order_ = order;
    waiting_.clear();
    store_ = std::move(store);
    ask_ = std::move(ask);
}

bool PreviousHeatShare::goalTouch(const online::ConsoleTouch& touch) const
{
    return touch.kind == QLatin1Char('G') || nextCell_[static_cast<size_t>(touch.lane)] > splitCount_;
}

QStringList PreviousHeatShare::sort(const QStringList& frames)
{
    QStringList mine;
    for (const QString& frame : frames) {
        if (!open_) {
            mine << frame;
            continue;
        }
        // The reset frame itself is used up here and does not reach the new heat's screen. Frames
        // after it in the same batch pass straight through.
        if (classifyTimingFrame(frame) == FrameVerdict::Reset) {
            // The console ended the previous heat: what waited is that heat's.
            for (const QString& w : std::exchange(waiting_, {}))
                store_(online::consoleTouch(w.mid(1), order_));
            open_ = false;
            continue;
        }
        // At first last_ is the last data frame the earlier heat's screen took, so a repeat of it
        // arriving after the change of heat is dropped too.
        if (frame == last_)
            continue; // the console repeated a frame: the heat that has it took it
        last_ = frame;
        const online::ConsoleTouch touch = online::consoleTouch(frame.mid(1), order_);
        if (!touch.touchKind())
            continue; // no touch: ignored by any heat
        const auto lane = static_cast<size_t>(touch.lane);
        // The earlier heat has no place left for this touch, so it must be the new heat's. The
        // held touches came before it and go first, which keeps the arrival order.
        if (touch.lane > laneCount_ || goal_[lane]) {
            mine << endShare() << frame;
            continue;
        }
        // Books the place as though the touch were stored. With one split and an empty lane, the
        // first split touch moves nextCell_ to 2, the second counts as the goal, and a third ends
        // the share.
        if (goalTouch(touch))
            goal_[lane] = true;
        else
            ++nextCell_[lane];
        waiting_ << frame;
    }
    return mine;
}

// Asks about the oldest touch first. If A, B and C wait and the answers are Yes for A and No for
// B, A is stored, B and C are returned without another question, and the share closes. If every
// answer is Yes it stays open for later frames. The feed calls this after sorting all it read in a
// look, so a reset among those frames spares the questions.
QStringList PreviousHeatShare::settle()
{
    QStringList mine;
    while (open_ && !waiting_.isEmpty()) {
        const QString frame = waiting_.takeFirst();
        const online::ConsoleTouch touch = online::consoleTouch(frame.mid(1), order_);
        if (ask_(touch)) {
            store_(touch);
            continue;
        }
        open_ = false;
        mine << frame << std::exchange(waiting_, {});
    }
    return mine;
}

QStringList PreviousHeatShare::endShare()
{
    // The touch that ends the share says nothing about those held before it, so the operator is
    // still asked about them. This must run while open_ is true, since settle does nothing on a
    // closed share.
    QStringList mine = settle();
    mine << std::exchange(waiting_, {});
    open_ = false;
    return mine;
}

} // namespace live
