/*
 * Keeps one declined touch waiting across heats and decides whether the heat just loaded takes it.
 * parkTouch stores the frame, notePendingTouchHeat ties it to the heat chosen next, and
 * pendingTouchTaken compares that note with the current event record. The frame lives in swgene
 * and the note here; the note counts only while its frame text equals the one asked about.
 */
#include "online/pending_touch.h"

#include "common/conversion.h"
#include "common/db_procedure.h"
#include "common/swgene.h"
#include "online/frame_take.h"
#include "online/placing_list.h"
#include "platform/ui/message_box.h"

#include <optional>

namespace online {

namespace {

constexpr QChar kCr(u'\r');

// The heat the chooser moved on to after the touch was kept out of the heat before.
struct TouchHeat {
    QString frame;
    int event = 0;
    int heat = 0;
};

std::optional<TouchHeat>& notedHeat()
{
    static std::optional<TouchHeat> noted;
    return noted;
}

// The heat noted for this very touch, if any.
const TouchHeat* noteFor(const QString& frame)
{
    const auto& noted = notedHeat();
    return noted && noted->frame == frame ? &*noted : nullptr;
}

} // namespace

void parkTouch(const QString& frame)
{
    swgene::gPendingFrame = frame;
    // A new touch may have the same text as the last one, so the old note has to go or it would be
    // matched to the wrong heat.
    notedHeat().reset();
}

void notePendingTouchHeat(int event, int heat)
{
    const QString& frame = swgene::gPendingFrame;
    if (frame.isEmpty() || noteFor(frame) != nullptr)
        return;
    notedHeat() = TouchHeat{frame, event, heat};
}

bool pendingTouchTaken(const OnlineHeat& heat, const QString& frame, const QString& caption)
{
    // One leading character and the 14 that consoleTouch reads; any other size is passed on
    // without a question.
    if (frame.size() != 15)
        return true;
    const ConsoleTouch touch = consoleTouch(frame.mid(1), heat.laneOrderIndex);
    if (frame.at(2) == QLatin1Char('R') || touch.lane > heat.laneCount() || !touch.touchKind())
        return true;
    const results::LaneModel& m = heat.model();
    // Past the last split cell the touch is a goal whatever its kind: with 4 lengths splitCount is
    // 3, so lapNo 4 means the goal. Only when this is false is lapNo used as a cell index.
    const bool goal = touch.kind == QLatin1Char('G') || heat.view[touch.lane].lapNo > heat.splitCount;
    const int cell = heat.view[touch.lane].lapNo;
    const QString& replaced = goal ? m.mGoal[touch.lane] : m.mLapCell[touch.lane][cell];
    const bool replaces = results::holdsTime(replaced);
    const TouchHeat* noted = noteFor(frame);
    const bool movedOnHere = noted != nullptr && noted->event == FNC_StrToInt(swgene::gKyogiInfo[1])
                             && noted->heat == FNC_StrToInt(swgene::gKyogiInfo[6]);
    if (movedOnHere && !replaces)
        return true;
    // The question waits while another window's commit holds its transaction open: the touch
    // goes on waiting, for the heat opened next.
    if (DbProcedure::waitHoldsATransaction())
        return false;

    const QString where = goal ? QStringLiteral("ゴール") : metresText(cell * heat.lapLength).trimmed() + QLatin1Char('m');
    QString text = QStringLiteral("前の組で取り込まなかったタッチがあります。（水路%1 %2 %3）")
                       .arg(touch.lane)
                       .arg(where, touch.time.trimmed())
                   + kCr;
    // Names the expected heat only when a different one is open, so the operator can see that the
    // touch may belong elsewhere.
    if (!movedOnHere && noted != nullptr)
        text += QStringLiteral("次の組として選ばれたのは 競技%1 %2組 でした。").arg(noted->event).arg(noted->heat) + kCr;
    if (replaces)
        text += QStringLiteral("水路%1 に保存されている %2 を置き換えます。").arg(touch.lane).arg(replaced.left(8).trimmed()) + kCr;
    text += QStringLiteral("このタッチをこの組に取り込みますか？") + kCr + QStringLiteral("（いいえ：取り込まずに次に開く組まで残します）");
    return ui::msgBox(text, ui::MsgButtons::YesNo, ui::MsgIcon::Question, caption, 2) == ui::MsgAnswer::Yes;
}

} // namespace online
