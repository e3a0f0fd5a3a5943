// Another terminal of a points meet, as a process of its own working through the program's
// code: it stores goals through the result entry's save and works events out through the
// point calculation, in the order given, then prints "done".
//   points_terminal MEET [goal EVENT HEAT LANE TIME] [calc EVENT SYSTEM SEX STROKE CLASS] ...
// An event is an individual 100 m event of eight lanes. When a lock of another terminal holds
// it up, it prints "waiting" (once) and waits, as the operator would in the wait box, for up
// to 20 s. A message the program shows is printed as "message TEXT" and answered with its
// default button.
#include "common/meet_database.h"
#include "common/settings_cache.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/lock_wait.h"
#include "platform/dao/workspace.h"
#include "platform/ui/message_box.h"
#include "points/event_calculation.h"
#include "results/heat_load.h"
#include "results/heat_save.h"
#include "results/result_entry.h"

#include <QElapsedTimer>
#include <QStringList>

#include <cstdio>

namespace {

void say(const QString& line)
{
    std::puts(line.toUtf8().constData());
    std::fflush(stdout);
}

class PatientWaiter : public dao::LockWaiter {
public:
    bool stillWaiting(const QString&) override
    {
        if (!clock_.isValid()) {
            say(QStringLiteral("waiting"));
            clock_.start();
        }
        return clock_.elapsed() < 20000;
    }
    void finished() override {}

private:
    QElapsedTimer clock_;
};

bool storeGoal(short event, short heat, int lane, const QString& time)
{
    results::HeatEvent ev;
    ev.event = event;
    ev.heat = heat;
    ev.sex = 1;
    ev.stroke = 1;
    ev.distanceCode = 3;
    ev.lapCount = 2;
    ev.laneCount = 8;
    ev.touchPad = 1;
    results::HeatSession session;
    results::loadHeat(session, swgene::gDB, ev);
    const results::TimeEntry entry = results::confirmGoal(session.model, lane, time);
    if (entry.outcome != results::TimeEntry::Outcome::Stored) {
        say(QStringLiteral("refused ") + entry.message);
        return false;
    }
    return results::SUB_KirokuKakuno(session, lane, lane, QStringLiteral("記録手動入力"));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    QStringList args;
    for (int i = 2; i < argc; ++i)
        args << QString::fromUtf8(argv[i]);
    ui::ScriptedMessageBoxes boxes;
    boxes.onShown([](const ui::MsgRequest& box) { say(QStringLiteral("message ") + box.text); });
    PatientWaiter waiter;
    dao::setLockWaiter(&waiter);
    swgene::gWs = std::make_shared<dao::Workspace>();
    swgene::gDB = common::openMeetDatabase(*swgene::gWs, QString::fromLocal8Bit(argv[1]));
    Ｓｙｓｄ取得(1);
    bool stored = true;
    while (stored && !args.isEmpty()) {
        const QString command = args.takeFirst();
        if (command == QStringLiteral("goal") && args.size() >= 4) {
            const QStringList a = args.mid(0, 4);
            args = args.mid(4);
            stored = storeGoal(a[0].toShort(), a[1].toShort(), a[2].toInt(), a[3]);
        } else if (command == QStringLiteral("calc") && args.size() >= 5) {
            const QStringList a = args.mid(0, 5);
            args = args.mid(5);
            stored = SUB_PointAutoCalc(a[0].toShort(), a[1].toShort(), a[2].toShort(), a[3].toShort(), a[4].toShort());
        } else {
            return 2;
        }
    }
    dao::setLockWaiter(nullptr);
    swgene::gDB->close();
    if (!stored)
        return 1;
    say(QStringLiteral("done"));
    return 0;
}
