// Times the partner import of the largest register the import takes (29,999 swimmers, three
// entries each while the entry file has room) into an empty meet, run alone and run beside
// another terminal's read: a process of its own (this program started again with --reader)
// that holds a read transaction on the meet from before the import begins until the import's
// commit asks the operator to wait for it in the wait box; the operator here lets it go at
// once. The import runs through the program's own code on a meet opened as the program opens
// it, in one transaction. Each round gives each side a fresh copy of the empty meet; the sides
// take turns. What the import itself controls is the run up to the last swimmer: its ratio
// beside the reader to alone is the one bounded. The commit is reported apart: beside the
// reader, the engine's own wait before the box shows (a second, whatever the meet's size) and
// the commit once the reader lets go; alone, the commit. The whole runs, their ratio and the
// engine's highest memory use are printed too. The benchmark fails when the run up to the last
// swimmer beside the reader takes more than kBound times as long as alone, when the rows the
// two leave differ, or when the box did not show at the commit beside the reader (and only
// there) or showed alone.
//   kdw_import_bench [SWIMMERS]   the benchmark (29,999 swimmers unless given)
//   kdw_import_bench --reader PATH   the other terminal's read, until its input closes

#include "common/meet_database.h"
#include "exchange/kdw_import.h"
#include "kdw_fixture.h"
#include "plain_sqlite.h"
#include "platform/dao/database.h"
#include "platform/dao/lock_wait.h"
#include "platform/dao/workspace.h"
#include "platform/sjis/cp932.h"
#include "rows_compared.h"
#include "turns.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kSwimmers = exchange::kMaxSwimmerNumber;
// The most the run up to the last swimmer may take beside the reader, as a multiple of alone.
constexpr double kBound = 1.5;
// A single run swings by half with the machine (1.2 s or 1.9 s for the same import on an idle
// machine, either side): the median of seven rounds is not at the mercy of one.
constexpr int kImportRounds = 7;

// Swcomp.txt and Swent.txt of `swimmers` swimmers numbered from 1, each passing every check,
// with a 100 m freestyle, a 100 m backstroke and a 200 m breaststroke entry while the entry file
// has room (32,767 records).
void writePartnerFiles(const QString& swcompPath, const QString& swentPath, int swimmers)
{
    QByteArray swcomp;
    QByteArray swent;
    for (int n = 1; n <= swimmers; ++n) {
        const QString number = QString::number(n).rightJustified(5);
        swcomp += kdwfixture::swimmer(number, {{10, QString::number(1 + n % 2)},
                                               {11, QStringLiteral("選手%1").arg(n).leftJustified(18)},
                                               {31, QStringLiteral("ｾﾝｼｭ %1").arg(n).leftJustified(30)},
                                               {61, QStringLiteral("%1").arg(1 + n % 300, 3)},
                                               {207, QStringLiteral("13%1%2").arg(n, 5, 10, QLatin1Char('0')).arg(QStringLiteral("05141"))},
                                               {222, QStringLiteral("%1").arg(n, 7, 10, QLatin1Char('0'))}});
        const std::pair<const char*, const char*> events[] = {{"1", "3"}, {"2", "3"}, {"3", "4"}};
        for (int e = 0; e < 3 && swent.size() < exchange::kMaxRecords * exchange::swent::kRecordLength; ++e)
            swent += kdwfixture::entry(number, QString::number(e + 1).rightJustified(2), QString::fromLatin1(events[e].first),
                                       QString::fromLatin1(events[e].second),
                                       QStringLiteral("01:%1.32").arg(5 + n % 50, 2, 10, QLatin1Char('0')));
    }
    for (const auto& [path, bytes] : {std::pair{swcompPath, swcomp}, std::pair{swentPath, swent}}) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            std::exit(1);
        }
    }
}

// The other terminal: a read transaction on the meet, held until the input closes.
int holdRead(const char* path)
{
    sqlite3* db = bench::openPlain(QString::fromLocal8Bit(path));
    bench::runPlain(db, "BEGIN; SELECT count(*) FROM プログラム");
    std::printf("reading\n");
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    bench::runPlain(db, "COMMIT");
    sqlite3_close(db);
    return 0;
}

// Notes where the import is; shows nothing.
class QuietView : public exchange::KdwImportView {
public:
    bool lockWait(const QString&, const QString&, bool) override { return true; }
    void tablesLocked() override {}
    bool progress(int position, int count, int, int, const exchange::FixedRecord&,
                  const std::vector<exchange::FixedRecord>&) override
    {
        position_ = position;
        count_ = count;
        if (position == count)
            lastSwimmer_ = clock_.nsecsElapsed();
        return false;
    }
    void status(int) override {}
    void reject(int, int, int, const QString& reason) override
    {
        if (rejected_++ == 0)
            firstRejection_ = reason;
    }
    void stopped(const QString&) override {}
    void failed(const QString& message) override { std::fprintf(stderr, "failed: %s\n", qPrintable(message)); }
    void swimmerError(const dao::DaoError& error) override { reject(0, 0, 0, error.text()); }

    // True once the last swimmer is written: the import is at its commit.
    bool atCommit() const { return count_ > 0 && position_ == count_; }
    // Starts the clock of the run.
    void start() { clock_.start(); }
    // Nanoseconds from the start to now.
    qint64 now() const { return clock_.nsecsElapsed(); }
    // Nanoseconds from the start to the last swimmer taken in hand.
    qint64 lastSwimmer() const { return lastSwimmer_; }
    int rejected() const { return rejected_; }
    const QString& firstRejection() const { return firstRejection_; }

private:
    int position_ = 0;
    int count_ = 0;
    int rejected_ = 0;
    QString firstRejection_;
    QElapsedTimer clock_;
    qint64 lastSwimmer_ = 0;
};

// The operator at the wait box: lets the reader go the first time the box shows, then waits
// on. Notes whether the box showed at the import's commit and nowhere else.
class ReleasingOperator : public dao::LockWaiter {
public:
    ReleasingOperator(const QuietView& view, QProcess* reader) : view_(view), reader_(reader) {}

    bool stillWaiting(const QString&) override
    {
        if (asks_++ == 0) {
            shownAtCommit_ = view_.atCommit();
            shown_ = view_.now();
            if (reader_ != nullptr)
                reader_->closeWriteChannel();
        }
        return true;
    }
    void finished() override {}

    int asks() const { return asks_; }
    bool shownAtCommit() const { return shownAtCommit_; }
    // When the box first showed, on the view's clock (0: never).
    qint64 shown() const { return shown_; }

private:
    const QuietView& view_;
    QProcess* reader_;
    int asks_ = 0;
    bool shownAtCommit_ = false;
    qint64 shown_ = 0;
};

struct Run {
    double ms = 0;
    double toCommitMs = 0;  // from the start to the last swimmer
    double boxMs = 0;       // from the last swimmer to the box (0 where it did not show)
    double commitMs = 0;    // from the box, or from the last swimmer where it did not show, to the end
    double memoryMb = 0;    // the engine's highest memory use
    bool rightBox = false;  // the box showed at the commit beside the reader, and only then; never alone
};

// One import into the meet at `path`, beside a reader when `besideReader`.
Run importInto(const QString& path, const QString& swcomp, const QString& swent, bool besideReader)
{
    QProcess reader;
    if (besideReader) {
        reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        reader.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--reader"), path});
        if (!reader.waitForReadyRead(30000) || !reader.readLine().startsWith("reading")) {
            std::fprintf(stderr, "the reader did not start reading\n");
            std::exit(1);
        }
    }
    QuietView view;
    ReleasingOperator waitBox(view, besideReader ? &reader : nullptr);
    dao::setLockWaiter(&waitBox);
    sqlite3_int64 current = 0;
    sqlite3_int64 highest = 0;
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &current, &highest, 1);
    Run run;
    {
        dao::Workspace ws;
        const auto db = common::openMeetDatabase(ws, path);
        view.start();
        const exchange::KdwImportEnd end = exchange::SUB_KdwDataImport(ws, *db, {swcomp, swent, false, 1, 2026}, view);
        const qint64 ended = view.now();
        const qint64 commitFrom = std::max(view.lastSwimmer(), waitBox.shown());
        const auto ms = [](qint64 ns) { return static_cast<double>(ns) / 1e6; };
        run.toCommitMs = ms(view.lastSwimmer());
        run.boxMs = ms(commitFrom - view.lastSwimmer());
        run.commitMs = ms(ended - commitFrom);
        run.ms = ms(ended);
        if (end != exchange::KdwImportEnd::Completed || view.rejected() != 0) {
            std::fprintf(stderr, "the import did not complete (%d rejected, the first: %s)\n", view.rejected(),
                         qPrintable(view.firstRejection()));
            std::exit(1);
        }
        db->close();
    }
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &current, &highest, 0);
    run.memoryMb = static_cast<double>(highest) / (1024.0 * 1024.0);
    dao::setLockWaiter(nullptr);
    run.rightBox = besideReader ? waitBox.asks() > 0 && waitBox.shownAtCommit() : waitBox.asks() == 0;
    if (besideReader && !reader.waitForFinished(30000)) {
        std::fprintf(stderr, "the reader did not end\n");
        std::exit(1);
    }
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--reader") == 0)
        return holdRead(argv[2]);
    QCoreApplication app(argc, argv);
    const int swimmers = argc == 2 ? std::clamp(std::atoi(argv[1]), 1, exchange::kMaxSwimmerNumber) : kSwimmers;
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("Swim.mdb"));
    QFile::copy(QStringLiteral(ZU_PROGRAM_DIR "/Database/Swim.mdb"), empty);
    const QString swcomp = dir.filePath(QStringLiteral("Swcomp.txt"));
    const QString swent = dir.filePath(QStringLiteral("Swent.txt"));
    writePartnerFiles(swcomp, swent, swimmers);

    std::map<int, QString> beside;
    std::map<int, QString> alone;
    std::vector<Run> besideRuns;
    std::vector<Run> aloneRuns;
    bench::Turns turns;
    turns.run(
        [&](int round) {
            besideRuns.push_back(importInto(beside[round] = bench::freshCopy(empty, "beside", round), swcomp, swent, true));
            return besideRuns.back().ms;
        },
        [&](int round) {
            aloneRuns.push_back(importInto(alone[round] = bench::freshCopy(empty, "alone", round), swcomp, swent, false));
            return aloneRuns.back().ms;
        },
        kImportRounds);

    std::vector<QStringList> besideRows;
    std::vector<QStringList> aloneRows;
    const auto rows = [](const QString& path) {
        return bench::rowsOf(path, {"SELECT * FROM 選手マスター ORDER BY 選手番号",
                                    "SELECT 選手番号, 種目, 距離, クラス番号, 性別, エントリータイム, 不参加 FROM エントリー "
                                    "ORDER BY 選手番号, 種目, 距離"});
    };
    for (const auto& [round, path] : beside) {
        besideRows.push_back(rows(path));
        aloneRows.push_back(rows(alone[round]));
    }
    const int differing = bench::differingRows(besideRows, aloneRows);

    const auto highest = [](const std::vector<Run>& runs, double Run::*figure) {
        double most = 0;
        for (const Run& run : runs)
            most = std::max(most, run.*figure);
        return most;
    };
    bench::Turns toCommit;
    for (size_t round = 0; round < besideRuns.size(); ++round)
        toCommit.add(besideRuns[round].toCommitMs, aloneRuns[round].toCommitMs);
    const auto median = [](const std::vector<Run>& runs, double Run::*figure) {
        std::vector<double> figures;
        for (const Run& run : runs)
            figures.push_back(run.*figure);
        return bench::medianOf(figures);
    };
    const bool boxesRight = std::all_of(besideRuns.begin(), besideRuns.end(), [](const Run& r) { return r.rightBox; })
                            && std::all_of(aloneRuns.begin(), aloneRuns.end(), [](const Run& r) { return r.rightBox; });
    std::printf("partner import of %d swimmers with 3 entries each (up to 32,767 entries) into an empty meet, in one "
                "transaction\n", swimmers);
    toCommit.print("up to the last swimmer, beside another terminal's read / alone (bounded)", "beside", "alone");
    std::printf("the commit (medians)\n"
                "  beside: the engine's wait before the box %9.1f ms, then once the reader lets go %9.1f ms\n"
                "  alone:  %9.1f ms\n",
                median(besideRuns, &Run::boxMs), median(besideRuns, &Run::commitMs), median(aloneRuns, &Run::commitMs));
    turns.print("the whole run beside the reader (let go once the commit's wait box shows) / alone", "beside", "alone");
    std::printf("  engine memory, highest                    beside %9.1f MB   alone %9.1f MB\n",
                highest(besideRuns, &Run::memoryMb), highest(aloneRuns, &Run::memoryMb));
    std::printf("  rows left differently over all rounds: %d; the wait box %s\n", differing,
                boxesRight ? "showed at each commit beside the reader and never alone" : "DID NOT show as it should");
    const bool withinBound = toCommit.ratio() <= kBound;
    if (!withinBound)
        std::fprintf(stderr, "up to the last swimmer, the import beside a reader took more than %.1f times as long as alone\n",
                     kBound);
    return differing == 0 && boxesRight && withinBound ? 0 : 1;
}
