/*
 * Builds a small meet, loads one heat from it and feeds that heat frames. The hooks passed with
 * the frames count the calls and save goals for real, so tests can check both the screen's state
 * and the stored row.
 */
#include "online_fixture.h"

#include "common/swgene.h"
#include "online/online_save.h"

namespace onlinetest {

QString frame(char laneDigit, char placeDigit, const char* time, char kind)
{
    // The result is 15 characters: frame('1', '1', "31.50", 'L') gives STX and then "0 11
    // 31.50L".
    return QChar(2) + QStringLiteral("0 ") + QLatin1Char(laneDigit) + QLatin1Char(placeDigit) + QLatin1Char(' ')
           + QString::fromUtf8(time).rightJustified(8) + QLatin1Char(kind);
}

QString resetFrame()
{
    // Also 15 characters, but with R where a data frame has a blank.
    return QChar(2) + QStringLiteral("0R00 ") + QString(8, QLatin1Char(' ')) + QLatin1Char('G');
}

OnlineHeatFixture::OnlineHeatFixture(const resultstest::EventSpec& s, const QString& extraRows) : spec(s)
{
    const bool relay = spec.stroke > 5;
    meet.exec(resultstest::registerSql() + resultstest::heatRowSql(spec, 1, relay ? 7 : 101)
              + (relay ? QString() : resultstest::heatRowSql(spec, 2, 102)) + extraRows);
    // The rows and the current event must exist before the heat is prepared and loaded. A relay
    // gets one row, for team 7.
    resultstest::setCurrentEvent(spec);
    swgene::gSysd[34] = QStringLiteral("1234567890");
    online::prepareOnlineHeat(heat);
    online::loadOnlineHeat(heat, ws.openDatabase(meet.path()));
}

OnlineHeatFixture::~OnlineHeatFixture()
{
    // These are globals, so a parked frame would otherwise reach the next test.
    resultstest::clearCurrentEvent();
    swgene::gPendingFrame.clear();
}

void OnlineHeatFixture::take(const QStringList& frames)
{
    online::FrameHooks hooks;
    hooks.goOffline = [this] { ++offlineCalls; };
    hooks.saveLane = [this](int lane) {
        savedLanes << lane;
        online::SUB_OnlineResultSave(heat, lane, lane, QStringLiteral("オンライン"));
    };
    hooks.rankEvent = [this] { ++rankEventCalls; };
    for (const QString& f : frames)
        online::SUB_TimingFrameTake(heat, f, hooks);
}

QString OnlineHeatFixture::stored(int lane, const QString& column) const
{
    return meet
        .value(QStringLiteral("SELECT %1 FROM 記録マスター WHERE 競技番号 = %2 AND 組 = %3 AND 水路 = %4")
                   .arg(column)
                   .arg(spec.event)
                   .arg(spec.heat)
                   .arg(lane))
        .toString();
}

} // namespace onlinetest
