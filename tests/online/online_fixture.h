#pragma once
// A heat of the online screen loaded from a small meet: swimmers 101 in lane 1 and 102 in
// lane 2 (relays: team 7 in lane 1), the lane order "1234567890", and frames as the timing
// console sends them.
#include "../reports/qstring_print.h"
#include "heat_fixture.h"
#include "online/frame_take.h"
#include "platform/dao/workspace.h"

#include <QStringList>

namespace onlinetest {

// A data frame: STX, filler, lane digit, place digit, filler, the 8-character time, kind.
QString frame(char laneDigit, char placeDigit, const char* time, char kind);
// A reset/end frame.
QString resetFrame();

class OnlineHeatFixture {
public:
    // Loads the heat of spec; extraRows are more rows of 記録マスター.
    explicit OnlineHeatFixture(const resultstest::EventSpec& spec, const QString& extraRows = {});
    ~OnlineHeatFixture();

    // Takes the frames in order; every goal saves its lane as the screen does.
    void take(const QStringList& frames);

    // A stored column of a lane, read through a second connection.
    QString stored(int lane, const QString& column) const;

    online::OnlineHeat heat;
    QList<int> savedLanes;
    int offlineCalls = 0;
    int rankEventCalls = 0;
    testsupport::MeetDatabase meet;
    dao::Workspace ws;
    resultstest::EventSpec spec;
};

} // namespace onlinetest
