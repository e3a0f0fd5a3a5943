// A terminal killed in the middle of saving a heat: another connection finds the heat as one
// save left it, never half of one save and half of another.
#include "heat_fixture.h"

#include <QProcess>
#include <QSet>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/types.h>

using namespace resultstest;

namespace {

// The rounds the lanes' goals belong to (see save_child.cpp); -1 for a lane without a goal.
QSet<int> roundsStored(const testsupport::MeetDatabase& meet, int lanes)
{
    QSet<int> rounds;
    for (int lane = 1; lane <= lanes; ++lane) {
        const QString goal =
            meet.value(QStringLiteral("SELECT ifnull(trim(ゴール), '') FROM 記録マスター WHERE 水路 = %1").arg(lane)).toString();
        rounds << (goal.isEmpty() ? -1 : goal.mid(2, 2).toInt());
    }
    return rounds;
}

TEST(SaveUnderKill, AHeatIsStoredWholeOrNotAtAll)
{
    const EventSpec spec;
    QString rows;
    for (int lane = 1; lane <= spec.laneCount; ++lane)
        rows += heatRowSql(spec, lane, 100 + lane);
    const testsupport::MeetDatabase meet(registerSql() + rows);
    int saved = 0;
    for (int attempt = 0; attempt < 12; ++attempt) {
        QProcess child;
        child.start(QStringLiteral(ZU_SAVE_CHILD), {meet.path()});
        ASSERT_TRUE(child.waitForReadyRead(10000)) << "the child loads the heat";
        QThread::msleep(static_cast<unsigned long>(20 + attempt * 13 % 60));
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        child.waitForFinished(10000);
        const QSet<int> rounds = roundsStored(meet, spec.laneCount);
        EXPECT_EQ(rounds.size(), 1) << "attempt " << attempt << ": the heat holds goals of several saves";
        if (!rounds.contains(-1))
            ++saved;
    }
    EXPECT_GT(saved, 0) << "no save was ever stored: the kills came too early to show anything";
}

} // namespace
