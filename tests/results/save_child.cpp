// A terminal saving one heat over and over, each save giving every lane a goal of its round
// (seconds = 10 + round % 50, hundredths = the lane), until it is killed. Prints "ready" once
// the heat is loaded. Argument: the meet database (heat 1 of the fixture's event, 8 lanes).
#include "heat_fixture.h"

#include "platform/dao/workspace.h"
#include "results/heat_save.h"
#include "results/result_entry.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    resultstest::setCurrentEvent(resultstest::EventSpec{});
    dao::Workspace ws;
    results::HeatSession session;
    results::loadHeat(session, ws.openDatabase(QString::fromLocal8Bit(argv[1])), results::currentHeatEvent());
    std::puts("ready");
    std::fflush(stdout);
    for (int round = 0;; ++round) {
        for (int lane = 1; lane <= session.model.mLaneCount; ++lane)
            results::confirmGoal(session.model, lane,
                                 QStringLiteral("1:%1.%2").arg(10 + round % 50).arg(lane, 2, 10, QLatin1Char('0')));
        if (!results::SUB_KirokuKakuno(session, 1, session.model.mLaneCount, QStringLiteral("save")))
            return 1;
    }
}
