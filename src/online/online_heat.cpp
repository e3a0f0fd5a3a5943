#include "online/online_heat.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/swgene.h"
#include "online/frame_take.h"
#include "platform/sjis/width_conversion.h"

#include <algorithm>

namespace online {

void prepareOnlineHeat(OnlineHeat& heat)
{
    const results::HeatEvent ev = results::currentHeatEvent();
    heat.session.model = results::emptyLaneModel(ev);
    heat.lengthCount = std::max<short>(ev.lapCount, 1);
    heat.splitCount = static_cast<short>(heat.lengthCount - 1);
    heat.lapLength = results::lapLengthOf(ev.touchPad);
    heat.view.fill(LaneView{});
    heat.laneOrderIndex = currentLaneOrderIndex();
    heat.frameState = 1;
    heat.lastFrame.clear();
    heat.placing.clear();
}

QString metresText(int metres)
{
    return (QStringLiteral("    ") + QString::number(metres)).right(4);
}

QString onlineLaneText(const QString& entrant, bool relay)
{
    const QChar blank(QLatin1Char(' '));
    if (relay) {
        QStringList legs;
        for (int pos : {60, 72, 84, 96})
            legs << FNC_ByteMid(entrant, pos, 6);
        return FNC_ByteMid(entrant, 1, 12) + FNC_ByteMid(entrant, 31, 10) + blank + legs.join(QStringLiteral("･")) + blank
               + FNC_ByteMid(entrant, 45, 6) + QStringLiteral("  ") + FNC_ByteMid(entrant, 51, 2);
    }
    return FNC_ByteMid(entrant, 1, 12) + FNC_ByteMid(entrant, 31, 10) + blank + FNC_ByteMid(entrant, 61, 12)
           + QLatin1Char('(') + FNC_ByteMid(entrant, 77, 10) + QLatin1Char(')') + blank + FNC_ByteMid(entrant, 93, 6)
           + QStringLiteral("  ") + FNC_ByteMid(entrant, 99, 2) + sjis::toFullWidth(FNC_ByteMid(entrant, 103, 1));
}

void loadOnlineHeat(OnlineHeat& heat, const std::shared_ptr<dao::Database>& db)
{
    results::loadHeat(heat.session, db, heat.model().ev, results::EntrantScreen::Online);
    results::LaneModel& m = heat.model();
    // The lane lines of the online screen carry the row's class number after five blanks.
    std::array<QString, kLanes + 1> classOf;
    dao::Recordset& rs = heat.session.mRsKiroku;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const int lane = FNC_FieldConv(rs.field(QStringLiteral("水路")), kFieldInteger, 0).toInt();
        if (lane >= 1 && lane <= kLanes && classOf[static_cast<size_t>(lane)].isNull())
            classOf[static_cast<size_t>(lane)] =
                FNC_FieldConv(rs.field(QStringLiteral("クラス番号")), kFieldValueOrEmpty, 0).toString();
    }
    for (int lane = 1; lane <= m.mLaneCount; ++lane) {
        if (!m.mEntrant[lane].trimmed().isEmpty())
            m.mLaneText[lane] = onlineLaneText(m.mEntrant[lane], m.ev.relay()) + QString(5, QLatin1Char(' ')) + classOf[lane];
        // A relay stored as an open swim reads as the OPEN reason only after loading, so it
        // is not shown as finished.
        const short j = m.mJiyu[lane];
        const bool goalShown = j == 0 || (!m.ev.relay() && j == m.ev.openCode());
        if (m.inUse(lane) && goalShown && results::holdsTime(m.mGoal[lane]))
            heat.view[lane].distance = QStringLiteral("Goal");
    }
}

} // namespace online
