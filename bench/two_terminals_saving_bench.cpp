// Two terminals saving heats without pause on one large synthetic meet (29,999 swimmers):
// two processes, each loading a heat on the individual heat sheet's store and saving it, 200
// times. A save that finds the other terminal holding the meet's write lock waits for it; the
// longest a save waited shows whether one terminal is passed over again and again. A save's
// wait is its time beyond the median of the same saves made alone, which is also the time it
// holds the lock. The program runs itself as each terminal.
// The same is run again with saves that hold the lock 150 ms, as saves do on a slow shared
// folder: there a terminal that waits in growing sleeps misses the moments the lock is free.
//   two_terminals_saving_bench                        builds the meet, runs alone, then both at once
//   two_terminals_saving_bench PATH FIRSTHEAT HOLDMS  one terminal (started by the first form)

#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/dao/lock_wait.h"
#include "platform/dao/workspace.h"
#include "heats/heat_sheet_store.h"
#include "large_meet.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kEvent = 900;
constexpr int kHeatsEach = 20; // each terminal saves its own heats, so that they never conflict
constexpr int kLanes = 8;
constexpr int kSaves = 200;
constexpr int kSlowHoldMs = 150;

double ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

// The swimmer in a lane at the k-th save: the heat's swimmers moved round by one each time.
int swimmerOf(int heat, int lane, int k) { return (heat - 1) * kLanes + (lane + k / kHeatsEach) % kLanes + 1; }

// A save as on a slow shared folder: the heat's rows read, then written in a transaction that
// holds the write lock `holdMs` in all.
void slowSave(dao::Database& db, int heat, int k, int holdMs)
{
    QElapsedTimer held;
    dao::RowReader rows = db.readRows(QStringLiteral("SELECT * FROM 記録マスター WHERE 競技番号 = ? AND 組 = ?"), {kEvent, heat});
    while (rows.next()) {
    }
    dao::Transaction saving(db);
    held.start();
    for (int lane = 1; lane <= kLanes; ++lane)
        db.execute(QStringLiteral("UPDATE 記録マスター SET 選手番号 = ? WHERE 競技番号 = ? AND 組 = ? AND 水路 = ?"),
                   {swimmerOf(heat, lane, k), kEvent, heat, lane});
    std::this_thread::sleep_for(std::chrono::milliseconds(holdMs) - std::chrono::nanoseconds(held.nsecsElapsed()));
    saving.commit();
}

// The operator at the wait box waits on; how long it stood is kept.
class PatientOperator : public dao::LockWaiter {
public:
    bool stillWaiting(const QString&) override
    {
        if (!shown_.isValid())
            shown_.start();
        return true;
    }
    void finished() override
    {
        if (shown_.isValid())
            longestShown = std::max(longestShown, ms(shown_));
        shown_.invalidate();
    }
    double longestShown = 0;

private:
    QElapsedTimer shown_;
};

// One terminal: kSaves saves of its heats in turn, each as the individual heat sheet makes
// it: the heat loaded, its lanes' swimmers moved round by one, the heat saved. Prints each
// save's time in ms on one line, then the saves refused and the longest the wait box stood.
int terminal(const QString& path, int firstHeat, int holdMs)
{
    PatientOperator waitBox;
    dao::setLockWaiter(&waitBox);
    dao::Workspace ws;
    auto db = ws.openDatabase(path);
    std::string go;
    std::getline(std::cin, go);
    std::vector<double> saves;
    int failed = 0;
    for (int k = 0; k < kSaves; ++k) {
        const int heat = firstHeat + k % kHeatsEach;
        QElapsedTimer t;
        t.start();
        try {
            if (holdMs > 0) {
                slowSave(*db, heat, k, holdMs);
            } else {
                heats::HeatSheetStore store(ws, *db, kEvent, heat, kLanes, true);
                store.load();
                std::vector<heats::SeatEdit> lanes;
                for (int lane = 1; lane <= kLanes; ++lane)
                    lanes.push_back({QString::number(swimmerOf(heat, lane, k)).rightJustified(5), QStringLiteral(" 1:05.00 "), 0});
                if (store.save(lanes, {}, [](const std::vector<int>&) { return true; }) != heats::HeatSave::Saved)
                    ++failed;
            }
        } catch (const dao::DaoError&) {
            ++failed; // the load or the save refused by the other terminal's lock
        }
        saves.push_back(ms(t));
    }
    for (double save : saves)
        std::printf("%.1f ", save);
    std::printf("\n%d %.1f\n", failed, waitBox.longestShown);
    dao::setLockWaiter(nullptr);
    return 0;
}

struct Run {
    std::vector<double> saves;
    int failed = 0;
    double boxShown = 0;
};

Run readRun(QProcess& process)
{
    process.waitForFinished(-1);
    Run run;
    const QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
    for (const QByteArray& value : lines.value(0).split(' '))
        if (!value.isEmpty())
            run.saves.push_back(value.toDouble());
    const QList<QByteArray> tail = lines.value(1).split(' ');
    run.failed = tail.value(0).toInt();
    run.boxShown = tail.value(1).toDouble();
    return run;
}

// Starts one terminal per first heat, lets them go together and collects their saves.
std::vector<Run> runTerminals(const char* self, const QString& path, const std::vector<int>& firstHeats, int holdMs)
{
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int first : firstHeats) {
        processes.push_back(std::make_unique<QProcess>());
        processes.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        processes.back()->start(QString::fromLocal8Bit(self), {path, QString::number(first), QString::number(holdMs)});
        processes.back()->waitForStarted();
    }
    for (auto& process : processes)
        process->write("go\n");
    for (auto& process : processes)
        process->waitForBytesWritten(-1);
    std::vector<Run> runs;
    for (auto& process : processes)
        runs.push_back(readRun(*process));
    return runs;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double atShare(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())))];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4)
        return terminal(QString::fromLocal8Bit(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]));
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Swim.mdb"));
    bench::buildLargeMeet(path);
    sqlite3* seed = bench::openPlain(path);
    bench::seedHeats(seed, kEvent, 2 * kHeatsEach, kLanes);
    sqlite3_close(seed);

    for (const int holdMs : {0, kSlowHoldMs}) {
        const Run alone = runTerminals(argv[0], path, {1}, holdMs).front();
        const double hold = median(alone.saves);
        std::printf(holdMs == 0 ? "%d saves of a heat of %d lanes on the heat sheet (29,999 swimmers), ms\n"
                                : "%d saves of a heat of %d lanes holding the lock 150 ms, as on a slow shared folder, ms\n",
                    kSaves, kLanes);
        std::printf("  alone:          median save %6.1f   longest %6.1f\n", hold,
                    *std::max_element(alone.saves.begin(), alone.saves.end()));
        const std::vector<Run> both = runTerminals(argv[0], path, {1, kHeatsEach + 1}, holdMs);
        double longestWait = 0;
        for (size_t k = 0; k < both.size(); ++k) {
            const Run& run = both[k];
            const double longest = *std::max_element(run.saves.begin(), run.saves.end());
            longestWait = std::max(longestWait, longest - hold);
            std::printf("  terminal %zu:     median save %6.1f   95%% %6.1f   longest %6.1f   wait box stood %6.1f   refused %d\n",
                        k + 1, median(run.saves), atShare(run.saves, 0.95), longest, run.boxShown, run.failed);
        }
        std::printf("  longest wait beside the other terminal: %.1f ms (a save alone takes %.1f ms)\n", longestWait, hold);
    }
    return 0;
}
