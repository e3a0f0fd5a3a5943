// Times the transfer copy (meet to a diskette set) and the restore (set back into a meet)
// of a 3,000-swimmer meet seated in heats of eight lanes (6,000 entries, 300 relay teams),
// with a result in every seat, against plain SQLite running the very statements the program
// ran (taken from a run of its own beforehand, outside the time) in the same order and the
// same transactions, with what the transfer does besides done by the program's own functions:
// the plain copy lays out and writes the set with the program's writer, from the data the
// program's run read; the plain restore reads the set's files, reads the staged records back
// and judges every result seat. Each round writes a fresh set and restores it into a fresh copy
// of the empty meet, with a fresh work database; the sides take turns round by round. Every
// set written is compared byte for byte with the first; every row of every table each side's
// restore leaves, every round, with the other side's, and the results (individual and relay)
// with the meet's own (the benchmark fails when they differ, or when there are none).

#include "rows_compared.h"
#include "seated_meet.h"
#include "statement_replay.h"
#include "turns.h"

#include "transfer/copy_data.h"
#include "transfer/diskette_check.h"
#include "transfer/diskette_medium.h"
#include "common/settings_cache.h"
#include "transfer/restore_run.h"
#include "transfer/restore_steps.h"
#include "transfer/set_reader.h"
#include "transfer/set_writer.h"
#include "transfer/staged_set.h"
#include "transfer/staging.h"
#include "transfer/transfer_record.h"

#include "common/swgene.h"
#include "common/time_text.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/ui/message_box.h"
#include "results/record_tables.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <map>

namespace {

// A time of `hundredths` as the meet stores it: "MM:SS.ss" with its mark and a blank after it.
QString storedTime(int hundredths)
{
    const int minutes = hundredths / 6000;
    const int rest = hundredths % 6000;
    const QString time = minutes > 0 ? QStringLiteral("%1:%2").arg(minutes, 2).arg(rest / 100, 2, 10, QLatin1Char('0'))
                                     : QStringLiteral("   %1").arg(rest / 100, 2);
    return FNC_TimeTextConv(2, time + QStringLiteral(".%1").arg(rest % 100, 2, 10, QLatin1Char('0'))) + QLatin1Char(' ');
}

// A result in every seat of the seated meet: a split every 50 m (the meet's lap) in the lap
// columns, nine places each, the last split the goal; one seat in 25 disqualified.
void addResults(const QString& path)
{
    sqlite3* db = bench::openPlain(path);
    bench::runPlain(db, "BEGIN");
    sqlite3_stmt* seats = bench::prepare(db, "SELECT r.rowid, CAST(TRIM(REPLACE(p.距離, 'm', '')) AS INTEGER) "
                                             "FROM 記録マスター r JOIN プログラム p ON p.競技番号 = r.競技番号");
    sqlite3_stmt* result = bench::prepare(db, "UPDATE 記録マスター SET 事由入力ステータス = ?2, ゴール = ?3, "
                                              "ラップ1 = ?4, ラップ2 = ?5, ラップ3 = ?6 WHERE rowid = ?1");
    int seated = 0;
    while (sqlite3_step(seats) == SQLITE_ROW) {
        const sqlite3_int64 seat = sqlite3_column_int64(seats, 0);
        const int per50 = 2700 + static_cast<int>(seat % 97) * 11; // hundredths
        QString laps;
        QString goal;
        for (int split = 1; split <= sqlite3_column_int(seats, 1) / 50; ++split)
            laps += goal = storedTime(split * per50 + static_cast<int>(seat % 7) * split);
        laps = laps.leftJustified(540, QLatin1Char(' '));
        sqlite3_bind_int64(result, 1, seat);
        sqlite3_bind_int(result, 2, seat % 25 == 0 ? 2 : 0);
        const QByteArray texts[] = {goal.toUtf8(), laps.mid(0, 180).toUtf8(), laps.mid(180, 180).toUtf8(),
                                    laps.mid(360, 180).toUtf8()};
        for (int k = 0; k < 4; ++k)
            sqlite3_bind_text(result, k + 3, texts[k].constData(), static_cast<int>(texts[k].size()), SQLITE_TRANSIENT);
        if (sqlite3_step(result) != SQLITE_DONE) {
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
            std::exit(1);
        }
        sqlite3_reset(result);
        ++seated;
    }
    sqlite3_finalize(seats);
    sqlite3_finalize(result);
    bench::runPlain(db, "COMMIT");
    sqlite3_close(db);
    if (seated == 0) {
        std::fprintf(stderr, "the meet has no seat to give a result\n");
        std::exit(1);
    }
}

std::unique_ptr<transfer::DisketteCheck> folderCheck()
{
    auto check = std::make_unique<transfer::DisketteCheck>(transfer::DisketteVariant::Transfer, QStringLiteral("bench"));
    check->nFormatOk = 1;
    check->mediumOf = [](const QString& folder) {
        transfer::MediumAnswers answers;
        answers.driveTypeText = [] { return QStringLiteral("DRIVE_REMOVABLE"); };
        answers.totalBytes = [] { return transfer::kDiskette144Bytes; };
        answers.freeBytes = [folder] {
            return transfer::kDiskette144Bytes - transfer::clusterBytesUsed(folder);
        };
        return answers;
    };
    return check;
}

QString disketteOf(const QDir& root, transfer::VolumeKind kind, int volume)
{
    const QString path = root.filePath((kind == transfer::VolumeKind::Taikai ? QStringLiteral("T") : QStringLiteral("K"))
                                       + QString::number(volume));
    QDir().mkpath(path);
    return path;
}

// The program's own reads and staging, with what they gave kept for the plain side.
class KeptCopyData final : public transfer::CopyData {
public:
    KeptCopyData(dao::Database& meet, dao::Database& temp) : layer_(meet, temp) {}
    transfer::MeetSource meetSource() override { return source = layer_.meetSource(); }
    std::map<int, transfer::EventSeats> resultRows() override { return results = layer_.resultRows(); }
    void clearStaged() override { layer_.clearStaged(); }
    void stage(const std::vector<transfer::StagedText>& rows) override { layer_.stage(rows); }
    std::vector<transfer::StagedText> staged(const QString& prefix) override { return stagedRows[prefix] = layer_.staged(prefix); }

    transfer::MeetSource source;
    std::map<int, transfer::EventSeats> results;
    std::map<QString, std::vector<transfer::StagedText>> stagedRows; // by prefix

private:
    transfer::LayerCopyData layer_;
};

// The plain side's copy: the program's statements run through plain SQLite, each row's columns
// made Qt values, the set laid out from what they read (kept from the program's run: the rows
// are the same) by the program's own writer.
class ReplayedCopyData final : public transfer::CopyData {
public:
    ReplayedCopyData(bench::StatementReplay& replay, const std::vector<bench::LoggedRun>& log, const KeptCopyData& kept)
        : replay_(replay), log_(log), kept_(kept)
    {
    }
    transfer::MeetSource meetSource() override
    {
        replay_.run(log_, bench::StatementLog::instance().texts());
        return kept_.source;
    }
    std::map<int, transfer::EventSeats> resultRows() override { return kept_.results; }
    void clearStaged() override {}
    void stage(const std::vector<transfer::StagedText>&) override {}
    std::vector<transfer::StagedText> staged(const QString& prefix) override { return kept_.stagedRows.at(prefix); }

private:
    bench::StatementReplay& replay_;
    const std::vector<bench::LoggedRun>& log_;
    const KeptCopyData& kept_;
};

// What the program's restore read back from the work database and the restored meet, for the
// plain side to judge the same seats by.
struct KeptRestore {
    transfer::StagedSet set;
    std::map<int, transfer::EventFacts> events;
    transfer::SchoolKeys schools;
    std::map<int, RecordTimeTable> records; // by event
};

KeptRestore keptRestore(dao::Database& temp, dao::Database& meet)
{
    KeptRestore kept{transfer::loadStagedSet(temp), transfer::readEventFacts(meet), transfer::readSchoolKeys(meet), {}};
    for (const auto& [number, event] : kept.events)
        results::SUB_ShinkirokuLoad(meet, short(event.sex), short(event.stroke), short(event.distanceCode),
                                    short(event.classNumber), kept.records[number]);
    return kept;
}

// The plain side's reading of the set, besides its statements: each file read into its records,
// the staged records read back and each result seat judged, by the program's own functions.
qint64 readBack(const std::map<QString, QByteArray>& files, const QString& set, const KeptRestore& kept)
{
    qint64 records = 0;
    for (const auto& [path, bytes] : files)
        records += static_cast<qint64>(transfer::readRecordFile(QDir(set).filePath(path), 1 << 20).size());
    const transfer::RestoredSet read =
        transfer::readBackSet(kept.set, false, transfer::settingsBeforeRestore(), QDate::currentDate());
    const int lap = transfer::lapLength(read.settings.touchPads);
    for (const transfer::StagedResult& staged : kept.set.results) {
        const auto event = kept.events.find(staged.event);
        if (staged.record.text(1, 1) == QLatin1String("*") && event != kept.events.end())
            records += transfer::restoredSeat(staged, event->second, kept.schools, kept.records.at(staged.event), lap).isEmpty() ? 0 : 1;
    }
    return records;
}

// Every file of a set, by its path within the set.
std::map<QString, QByteArray> setFiles(const QString& set)
{
    std::map<QString, QByteArray> files;
    for (QDirIterator it(set, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            files[QDir(set).relativeFilePath(path)] = file.readAll();
    }
    return files;
}

// What a moved meet must bring: in every seat the same status and time (the mark in its
// eighth place aside, which the transfer writes in its own form) of the same swimmer, or of
// the same team with the same swimmers in its legs (by name: the transfer numbers swimmers
// and teams again).
QStringList movedRows(const QString& path)
{
    return bench::rowsOf(path, {"SELECT r.競技番号, r.組, r.水路, r.事由入力ステータス, substr(r.ゴール, 1, 7), RTRIM(s.氏名) "
                                "FROM 記録マスター r JOIN プログラム p ON p.競技番号 = r.競技番号 "
                                "LEFT JOIN 選手マスター s ON s.選手番号 = r.選手番号 "
                                "WHERE p.種目 NOT LIKE '%リレー%'",
                                "SELECT r.競技番号, r.組, r.水路, r.事由入力ステータス, substr(r.ゴール, 1, 7), RTRIM(t.チーム名), "
                                "RTRIM(l1.氏名), RTRIM(l2.氏名), RTRIM(l3.氏名), RTRIM(l4.氏名) "
                                "FROM 記録マスター r JOIN プログラム p ON p.競技番号 = r.競技番号 "
                                "LEFT JOIN チームマスター t ON t.チーム番号 = r.選手番号 "
                                "LEFT JOIN 選手マスター l1 ON l1.選手番号 = r.第1泳者 LEFT JOIN 選手マスター l2 ON l2.選手番号 = r.第2泳者 "
                                "LEFT JOIN 選手マスター l3 ON l3.選手番号 = r.第3泳者 LEFT JOIN 選手マスター l4 ON l4.選手番号 = r.第4泳者 "
                                "WHERE p.種目 LIKE '%リレー%'"});
}

// Every row of every table a restore leaves, with the schema.
QStringList restoredRows(const QString& path)
{
    QStringList queries{QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_schema")};
    sqlite3* db = bench::openPlain(path);
    sqlite3_stmt* tables =
        bench::prepare(db, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name");
    while (sqlite3_step(tables) == SQLITE_ROW)
        queries << QStringLiteral("SELECT * FROM \"%1\"").arg(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(tables, 0))));
    sqlite3_finalize(tables);
    sqlite3_close(db);
    return bench::rowsOf(path, queries);
}

transfer::SetWriterHooks setHooks(const QString& set)
{
    transfer::SetWriterHooks hooks;
    hooks.disketteFolder = [set](transfer::VolumeKind kind, int volume) { return disketteOf(QDir(set), kind, volume); };
    return hooks;
}

void writeSet(transfer::DisketteCheck& check, const QString& set, transfer::CopyData& data)
{
    if (transfer::SetWriter(check, setHooks(set), false).write(data) != 0) {
        std::fprintf(stderr, "the copy stopped\n");
        std::exit(1);
    }
}

double msSince(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::runOnTheFastestCore(); // before the meet is built: the rounds start on a warm core
    ui::ScriptedMessageBoxes answers; // every prompt answered with its default button
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source/Swim.mdb"));
    const QString empty = dir.filePath(QStringLiteral("target/Swim.mdb"));
    QDir().mkpath(dir.filePath(QStringLiteral("source")));
    QDir().mkpath(dir.filePath(QStringLiteral("target")));
    const synthetic::MeetCounts counts =
        synthetic::buildMeet(QStringLiteral(ZU_PROGRAM_DIR "/Database/Swim.mdb"), source, synthetic::MeetSize{});
    synthetic::buildMeet(QStringLiteral(ZU_PROGRAM_DIR "/Database/Swim.mdb"), empty, synthetic::MeetSize{});
    bench::seatMeet(source);
    addResults(source);

    // One side's run: the copy into a set, then its restore into a fresh copy of the empty meet.
    struct Run {
        double copyMs = 0;
        double restoreMs = 0;
        QString set, temp, target;
    };
    bench::StatementLog& log = bench::StatementLog::instance();
    std::vector<bench::LoggedRun> copyLog, restoreLog;
    std::unique_ptr<KeptCopyData> kept; // what the logged run's copy read
    KeptRestore keptReads;              // and its restore
    const auto runOurs = [&](const QString& name, bool logged) {
        Run run;
        run.set = dir.filePath(QStringLiteral("set-") + name);
        run.temp = dir.filePath(QStringLiteral("TEMP-%1.MDB").arg(name));
        if (logged)
            log.start();
        auto temp = transfer::openWorkDatabase(run.temp);
        auto check = folderCheck();
        QElapsedTimer timer;
        timer.start();
        {
            auto meet = dao::Database::open(source, true);
            if (logged) {
                kept = std::make_unique<KeptCopyData>(*meet, *temp);
                writeSet(*check, run.set, *kept);
            } else {
                transfer::LayerCopyData data(*meet, *temp);
                writeSet(*check, run.set, data);
            }
        }
        run.copyMs = msSince(timer);
        if (logged) {
            copyLog = log.stop();
            log.start();
        }
        run.target = bench::freshCopy(empty, qPrintable(name), 0);
        swgene::gWs = std::make_shared<dao::Workspace>();
        swgene::gSwimMdbPath = run.target;
        swgene::gDB = swgene::gWs->openDatabase(run.target);
        // The settings cache as opening the meet loads it: the restore writes the new meet's
        // starting rows from it, so every run starts from the empty meet's, not from the last
        // restore's.
        Ｓｙｓｄ取得(1);
        transfer::SetReaderHooks readerHooks;
        readerHooks.disketteFolder = setHooks(run.set).disketteFolder;
        transfer::SetReader reader(QString(), QStringLiteral("bench"), readerHooks);
        timer.restart();
        const auto end = transfer::runRestore(QStringLiteral("bench"), reader, *temp, {});
        run.restoreMs = msSince(timer);
        if (logged) {
            restoreLog = log.stop();
            keptReads = keptRestore(*temp, *swgene::gDB);
        }
        swgene::gDB->close();
        if (end != transfer::RestoreEnd::Completed) {
            std::fprintf(stderr, "the restore did not complete\n");
            std::exit(1);
        }
        return run;
    };
    // The run whose statements and set the plain side repeats.
    const Run logged = runOurs(QStringLiteral("logged"), true);
    const std::map<QString, QByteArray> loggedSet = setFiles(logged.set);
    int differingFiles = 0; // of each round's sets, against the logged run's
    const auto compareSet = [&](const QString& set) {
        const std::map<QString, QByteArray> files = setFiles(set);
        for (const auto& [path, bytes] : loggedSet)
            differingFiles += files.count(path) == 0 || files.at(path) != bytes ? 1 : 0;
        for (const auto& [path, bytes] : files)
            differingFiles += loggedSet.count(path) == 0 ? 1 : 0;
    };
    const QStringList meetRows = movedRows(source);

    bench::Turns copies, restores;
    std::vector<QStringList> oursRows, plainRows, sourceRows;
    // Every row of every table each side's restore left, compared once both sides of a round
    // have run: read while the other side runs, they cost its timed run the memory they take.
    QString oursTarget, plainTarget;
    int differingRestored = 0;
    qsizetype restoredRowCount = 0;
    // Round -1 warms up, untimed: the first run after the logged one pays for the process's
    // first use of its memory (20 to 40 ms, whichever side it is), not for its own work.
    for (int round = -1; round < bench::Turns::kRounds; ++round) {
        const auto ours = [&] {
            const Run run = runOurs(QStringLiteral("ours%1").arg(round), false);
            oursRows.push_back(movedRows(run.target));
            oursTarget = run.target;
            compareSet(run.set);
            sourceRows.push_back(meetRows);
            return std::pair{run.copyMs, run.restoreMs};
        };
        const auto plain = [&] {
            const QString name = QStringLiteral("plain%1").arg(round);
            const QString temp = dir.filePath(QStringLiteral("TEMP-%1.MDB").arg(name));
            transfer::openWorkDatabase(temp).reset();
            const QString target = bench::freshCopy(empty, qPrintable(name), 0);
            const QString set = dir.filePath(QStringLiteral("set-") + name);
            bench::StatementReplay replay([&](const QString& file) {
                return file == logged.temp ? temp : file == logged.target ? target : file;
            });
            replay.open(copyLog);
            replay.open(restoreLog);
            auto check = folderCheck();
            QElapsedTimer timer;
            timer.start();
            ReplayedCopyData data(replay, copyLog, *kept);
            writeSet(*check, set, data);
            const double copy = msSince(timer);
            timer.restart();
            replay.run(restoreLog, log.texts());
            const qint64 read = readBack(loggedSet, set, keptReads);
            const double restore = msSince(timer);
            if (read == 0) {
                std::fprintf(stderr, "the plain side read no set\n");
                std::exit(1);
            }
            plainRows.push_back(movedRows(target));
            plainTarget = target;
            compareSet(set);
            return std::pair{copy, restore};
        };
        std::pair<double, double> o, p;
        if (round % 2 != 0) {
            o = ours();
            p = plain();
        } else {
            p = plain();
            o = ours();
        }
        {
            const QStringList oursRestored = restoredRows(oursTarget);
            restoredRowCount = oursRestored.size();
            differingRestored += bench::differingRows(oursRestored, restoredRows(plainTarget), size_t(std::max(round, 0)));
        }
        if (round < 0)
            continue;
        copies.add(o.first, p.first);
        restores.add(o.second, p.second);
    }
    const int differing = bench::differingRows(oursRows, plainRows) + bench::differingRows(oursRows, sourceRows)
                          + differingRestored;
    std::printf("a %d-swimmer meet with %d entries and %d relay teams moved, %lld results each round, %zu and %zu "
                "statements replayed; rows of the restored meets (%lld a side) differing from each other's, or their "
                "results from the meet's, over all rounds: %d; files of the sets differing from the first set's: %d\n",
                counts.swimmers, counts.entries, counts.relayTeams, static_cast<long long>(oursRows.front().size()),
                copyLog.size(), restoreLog.size(), static_cast<long long>(restoredRowCount), differing,
                differingFiles);
    copies.print("transfer copy against its statements and files through plain SQLite");
    restores.print("transfer restore against its statements and files through plain SQLite");
    return differing == 0 && differingFiles == 0 && !oursRows.front().isEmpty() ? 0 : 1;
}
