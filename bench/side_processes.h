#pragma once
// The two sides of a benchmark each run by a process of its own on a fresh copy of the meet,
// so that the first step of a process (the first search of a session) is timed alike on both:
// round by round the sides take turns at starting first (ours first in odd rounds). A side's
// process times its steps one after another, notes the longest read-lock hold of each and
// leaves the rows each step found in a file; both sides' rows are compared step by step.

#include "large_meet.h"
#include "platform/dao/database.h"
#include "rows_compared.h"
#include "turns.h"
#include "write_lock_meter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <unistd.h>
#include <vector>

namespace bench {

// The arguments that make the benchmark's program a side's process: --side ours|plain, the
// copy of the meet it works on and the file that takes its rows.
struct SideArguments {
    bool ours = false;
    QString meet;
    QString rowsFile;

    // Empty when the program was not started as a side.
    static std::optional<SideArguments> of(int argc, char** argv)
    {
        if (argc != 5 || std::strcmp(argv[1], "--side") != 0)
            return std::nullopt;
        return SideArguments{std::strcmp(argv[2], "ours") == 0, QString::fromLocal8Bit(argv[3]),
                             QString::fromLocal8Bit(argv[4])};
    }
};

// In a side's process: times each step, with its read-lock hold, and writes its rows. The
// meter goes under SQLite before the meet is opened.
class StepLog {
public:
    explicit StepLog(const SideArguments& side) : meet_(side.meet), rows_(side.rowsFile)
    {
        WriteLockMeter::install();
        if (!rows_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(side.rowsFile));
            std::exit(1);
        }
    }

    void start()
    {
        WriteLockMeter::reset();
        timer_.start();
    }

    // Ends the step started last.
    void stop()
    {
        const double ms = static_cast<double>(timer_.nsecsElapsed()) / 1e6;
        std::printf("%.3f %.3f\n", ms, WriteLockMeter::readOf(meet_).longestMs);
        std::fflush(stdout);
    }

    // What the step stopped last found or left, compared with the other side's.
    void rows(const QStringList& found)
    {
        for (const QString& row : found)
            rows_.write(row.toUtf8() + '\n');
        rows_.write(kStepEnd);
    }

    static constexpr const char* kStepEnd = "\x1e\n"; // a line no row holds

private:
    QString meet_;
    QFile rows_;
    QElapsedTimer timer_;
};

// What one side's process gave back, step by step.
struct SideSteps {
    std::vector<double> ms;
    std::vector<double> readLockMs;
    std::vector<QStringList> rows;
};

// Runs one side's process on a fresh copy of `meet` in `work`; a process that fails or gives
// fewer than `steps` steps ends the benchmark.
inline SideSteps runSide(const QString& self, bool ours, const QString& meet, const QDir& work, int steps)
{
    const QString copy = work.filePath(QStringLiteral("Swim.mdb"));
    const QString rowsFile = work.filePath(QStringLiteral("rows.txt"));
    QFile::remove(copy);
    QFile::remove(dao::lockFilePath(copy));
    if (!QFile::copy(meet, copy)) {
        std::fprintf(stderr, "cannot copy the meet to %s\n", qPrintable(copy));
        std::exit(1);
    }
    // On the disk before the side starts: else a side's first commit also writes back the
    // whole copy (and the side going first the meet just built), which is the machine's work.
    if (QFile written(copy); written.open(QIODevice::ReadOnly))
        ::fsync(written.handle());
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(self, {QStringLiteral("--side"), ours ? QStringLiteral("ours") : QStringLiteral("plain"),
                         copy, rowsFile});
    process.waitForFinished(-1);
    SideSteps got;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> figures = line.split(' ');
        if (figures.size() == 2) {
            got.ms.push_back(figures[0].toDouble());
            got.readLockMs.push_back(figures[1].toDouble());
        }
    }
    QFile rows(rowsFile);
    if (rows.open(QIODevice::ReadOnly)) {
        got.rows.emplace_back();
        for (const QByteArray& line : rows.readAll().split('\n')) {
            if (line == QByteArray(StepLog::kStepEnd).chopped(1))
                got.rows.emplace_back();
            else if (!line.isEmpty())
                got.rows.back() << QString::fromUtf8(line);
        }
        got.rows.pop_back();
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 ||
        static_cast<int>(got.ms.size()) != steps || static_cast<int>(got.rows.size()) != steps) {
        std::fprintf(stderr, "the %s side's process failed\n", ours ? "our" : "plain");
        std::exit(1);
    }
    return got;
}

// Runs both sides in turns for `rounds` rounds and prints, for each step under its name, the
// rounds' times and both sides' longest read-lock hold; false when the rows of any step differ.
inline bool compareSidesInTurns(const QString& self, const QString& meet, const QStringList& stepNames,
                                int rounds = Turns::kRounds)
{
    runOnTheFastestCore(); // the side processes start there too
    const int steps = static_cast<int>(stepNames.size());
    QDir work(QDir::temp().filePath(QStringLiteral("zu_sides_%1").arg(QCoreApplication::applicationPid())));
    work.mkpath(QStringLiteral("."));
    std::vector<SideSteps> ours;
    std::vector<SideSteps> plain;
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            ours.push_back(runSide(self, true, meet, work, steps));
            plain.push_back(runSide(self, false, meet, work, steps));
        } else {
            plain.push_back(runSide(self, false, meet, work, steps));
            ours.push_back(runSide(self, true, meet, work, steps));
        }
    }
    work.removeRecursively();
    bool same = true;
    for (int step = 0; step < steps; ++step) {
        Turns turns;
        std::vector<double> oursLock;
        std::vector<double> plainLock;
        std::vector<QStringList> oursRows;
        std::vector<QStringList> plainRows;
        for (int round = 0; round < rounds; ++round) {
            turns.add(ours[round].ms[step], plain[round].ms[step]);
            oursLock.push_back(ours[round].readLockMs[step]);
            plainLock.push_back(plain[round].readLockMs[step]);
            // A list's order is part of what it shows.
            oursRows.push_back(inOrder(ours[round].rows[step]));
            plainRows.push_back(inOrder(plain[round].rows[step]));
        }
        turns.print(qPrintable(stepNames[step]));
        std::printf("  read lock held (median)   ours %9.1f ms   plain %9.1f ms   rows %lld\n",
                    medianOf(oursLock), medianOf(plainLock), static_cast<long long>(oursRows.front().size()));
        if (const int differing = differingRows(oursRows, plainRows); differing > 0) {
            std::fprintf(stderr, "%s: %d rows differ between the two sides\n", qPrintable(stepNames[step]),
                         differing);
            same = false;
        }
    }
    return same;
}

// The benchmark's own process: builds the largest meet and compares both sides on copies of it
// step by step; exits non-zero when their rows differ.
inline int compareSidesOnLargeMeet(int argc, char** argv, const QStringList& stepNames)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString meet = dir.filePath(QStringLiteral("Swim.mdb"));
    buildLargeMeet(meet);
    std::printf(
        "each side a process of its own on a fresh copy; the first step is the first of its process\n");
    return compareSidesInTurns(QCoreApplication::applicationFilePath(), meet, stepNames) ? 0 : 1;
}

} // namespace bench
