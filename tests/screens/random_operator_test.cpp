// A random operator over every window of both programs, seed by seed, each walk in a process of
// its own so that a crash, a sanitizer's report or a broken check names the seed and the steps
// that led to it. The same seed walks the same way again:
//
//   ZU_RANDOM_OPERATOR_SEEDS  the seeds, "1-200" or "3,17,40" (the fixed set below when unset)
//   ZU_RANDOM_OPERATOR_STEPS  steps in each walk (150 when unset)
//   ZU_RANDOM_OPERATOR_JOBS   walks at once (2 when unset)
#include "gui_app.h"
#include "random_operator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <memory>
#include <vector>

namespace {

const char* const kWalkVariable = "ZU_RANDOM_OPERATOR_WALK";
// The seeds CI walks: both programs (a seed of 3 modulo 4 walks the certificate program).
const char* const kFixedSeeds = "1-12";
constexpr int kFixedSteps = 150;
constexpr int kWalkSeconds = 300;

std::vector<unsigned> seedsOf(const QString& text)
{
    std::vector<unsigned> seeds;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList range = part.trimmed().split(QLatin1Char('-'));
        const unsigned first = range.front().toUInt();
        const unsigned last = range.size() > 1 ? range.back().toUInt() : first;
        for (unsigned seed = first; seed <= last; ++seed)
            seeds.push_back(seed);
    }
    return seeds;
}

int numberFrom(const char* variable, int otherwise)
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue(variable, &ok);
    return ok && n > 0 ? n : otherwise;
}

struct WalkRun {
    unsigned seed;
    // Where the walk's program writes beside itself and keeps its temporary files: the walk
    // ends with std::_Exit, which removes none of them; the folder goes with the run.
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<QProcess> process;
    QElapsedTimer started;
    QString output;
};

// What a walk's output says went wrong; empty when it walked clean.
QString faultOf(QProcess& process, const QString& output)
{
    if (process.error() == QProcess::FailedToStart)
        return QStringLiteral("did not start (") + process.errorString() + QLatin1Char(')');
    if (process.exitStatus() == QProcess::CrashExit)
        return QStringLiteral("crashed");
    if (process.exitCode() != 0)
        return QStringLiteral("exit code %1").arg(process.exitCode());
    // A check of the shared fixtures (a write outside a transaction) or an undefined behaviour
    // reported without ending the walk.
    static const QRegularExpression reported(QStringLiteral(": Failure$|runtime error:"),
                                             QRegularExpression::MultilineOption);
    if (reported.match(output).hasMatch())
        return QStringLiteral("a failure reported");
    if (!output.contains(QStringLiteral("every check held")))
        return QStringLiteral("ended without finishing");
    return {};
}

// The walk's output without the platform's notes on what it cannot do headless.
QString stepsOf(const QString& output)
{
    QStringList lines = output.split(QLatin1Char('\n'));
    lines.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("This plugin does not support")); });
    return lines.join(QLatin1Char('\n'));
}

std::unique_ptr<QProcess> startWalk(unsigned seed, int steps, const QTemporaryDir& folder)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kWalkVariable), QString::number(seed));
    env.insert(QStringLiteral("ZU_RANDOM_OPERATOR_STEPS"), QString::number(steps));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // An undefined behaviour ends the walk where it happens, as a read of a deleted screen does.
    env.insert(QStringLiteral("UBSAN_OPTIONS"), QStringLiteral("halt_on_error=1:print_stacktrace=1"));
    env.insert(QStringLiteral("TMPDIR"), folder.path());
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->setWorkingDirectory(folder.path());
    process->start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_filter=RandomOperator.*"), QStringLiteral("--gtest_shuffle=0")});
    return process;
}

TEST(RandomOperator, WalksEverySeedWithEveryCheckHolding)
{
    const int steps = numberFrom("ZU_RANDOM_OPERATOR_STEPS", kFixedSteps);
    if (qEnvironmentVariableIsSet(kWalkVariable))
        screentest::walkRandomOperator(qEnvironmentVariable(kWalkVariable).toUInt(), steps);

    guiApp();
    const QString seedText = qEnvironmentVariable("ZU_RANDOM_OPERATOR_SEEDS", QString::fromLatin1(kFixedSeeds));
    std::deque<unsigned> waiting;
    for (unsigned seed : seedsOf(seedText))
        waiting.push_back(seed);
    ASSERT_FALSE(waiting.empty()) << "no seed in " << seedText.toStdString();
    const int jobs = numberFrom("ZU_RANDOM_OPERATOR_JOBS", 2);
    std::vector<WalkRun> running;
    QStringList faults;
    int clean = 0;
    while (!waiting.empty() || !running.empty()) {
        while (!waiting.empty() && int(running.size()) < jobs) {
            auto folder = std::make_unique<QTemporaryDir>();
            auto process = startWalk(waiting.front(), steps, *folder);
            running.push_back({waiting.front(), std::move(folder), std::move(process), {}, {}});
            running.back().started.start();
            waiting.pop_front();
        }
        // Each walk's output read as it comes, so that none waits on a full pipe.
        for (auto walk = running.begin(); walk != running.end();) {
            walk->process->waitForFinished(20);
            walk->output += QString::fromUtf8(walk->process->readAll());
            const bool hung = walk->started.hasExpired(kWalkSeconds * 1000);
            if (walk->process->state() != QProcess::NotRunning && !hung) {
                ++walk;
                continue;
            }
            QString fault = QStringLiteral("hung");
            if (hung) {
                walk->process->kill();
                walk->process->waitForFinished();
            } else {
                fault = faultOf(*walk->process, walk->output);
            }
            if (fault.isEmpty())
                ++clean;
            else
                faults << QStringLiteral("seed %1 %2; again with ZU_RANDOM_OPERATOR_SEEDS=%1 ZU_RANDOM_OPERATOR_STEPS=%3:\n%4")
                              .arg(walk->seed)
                              .arg(fault)
                              .arg(steps)
                              .arg(stepsOf(walk->output));
            walk = running.erase(walk);
        }
    }
    std::printf("random operator: %d of %d walks of %d steps clean\n", clean, clean + int(faults.size()), steps);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("\n\n")).toStdString();
}

} // namespace
