// Times the transfer copy (meet to a diskette set) and the restore (set back into a meet)
// of a 3,000-swimmer meet with results in every heat, against a plain file copy of the meet
// database, the least any way of moving a meet costs. Each round writes a fresh set and
// restores it into a fresh copy of the empty meet; the sides take turns round by round, and
// the individual results the restore leaves are compared with those of the plain copy every
// round (the benchmark fails when they differ).

#include "large_meet.h"
#include "rows_compared.h"
#include "turns.h"

#include "transfer/diskette_check.h"
#include "transfer/diskette_medium.h"
#include "transfer/restore_run.h"
#include "transfer/set_reader.h"
#include "transfer/set_writer.h"
#include "transfer/staging.h"

#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/ui/message_box.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// A seat in every lane of every heat, the swimmers taken round in turn.
void addResults(const QString& path)
{
    sqlite3* db = bench::openPlain(path);
    bench::runPlain(db, "WITH RECURSIVE heat(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM heat WHERE n < 20), "
                        "lane(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM lane WHERE n < 8) "
                        "INSERT INTO 記録マスター (競技番号, 組, 水路, 事由入力ステータス, ゴール, 選手番号, ラップ1, ラップ2, ラップ3) "
                        "SELECT p.競技番号, heat.n, lane.n, 0, ' 1:05.3# ', 1 + (p.競技番号 * 160 + heat.n * 8 + lane.n) % 3000, "
                        "'   31.2#  1:05.3# ', '', '' FROM プログラム p, heat, lane WHERE heat.n <= p.組 AND p.組 > 0");
    sqlite3_close(db);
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

// What a moved meet must bring: in every seat of an individual event the same swimmer (by
// name: the transfer numbers the swimmers again) with the same status and time (the mark in
// its eighth place aside, which the transfer writes in its own form).
QStringList movedRows(const QString& path)
{
    return bench::rowsOf(path, {"SELECT r.競技番号, r.組, r.水路, r.事由入力ステータス, substr(r.ゴール, 1, 7), RTRIM(s.氏名) "
                                "FROM 記録マスター r JOIN プログラム p ON p.競技番号 = r.競技番号 "
                                "LEFT JOIN 選手マスター s ON s.選手番号 = r.選手番号 "
                                "WHERE p.種目 NOT LIKE '%リレー%' ORDER BY r.競技番号, r.組, r.水路"});
}

double msSince(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::ScriptedMessageBoxes answers; // every prompt answered with its default button
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source/Swim.mdb"));
    const QString empty = dir.filePath(QStringLiteral("target/Swim.mdb"));
    QDir().mkpath(dir.filePath(QStringLiteral("source")));
    QDir().mkpath(dir.filePath(QStringLiteral("target")));
    synthetic::buildMeet(QStringLiteral(ZU_PROGRAM_DIR "/Database/Swim.mdb"), source, synthetic::MeetSize{});
    synthetic::buildMeet(QStringLiteral(ZU_PROGRAM_DIR "/Database/Swim.mdb"), empty, synthetic::MeetSize{});
    addResults(source);

    bench::Turns copies, restores;
    std::vector<QStringList> oursRows, plainRows;
    for (int round = 0; round < bench::Turns::kRounds; ++round) {
        const auto ours = [&] {
            const QDir set(dir.filePath(QStringLiteral("set%1").arg(round)));
            auto temp = transfer::openWorkDatabase(dir.filePath(QStringLiteral("TEMP%1.MDB").arg(round)));
            auto check = folderCheck();
            transfer::SetWriterHooks writerHooks;
            writerHooks.disketteFolder = [&set](transfer::VolumeKind kind, int volume) { return disketteOf(set, kind, volume); };
            QElapsedTimer timer;
            timer.start();
            {
                auto meet = dao::Database::open(source, true);
                transfer::SetWriter writer(*check, writerHooks, false);
                if (writer.write(*meet, *temp) != 0) {
                    std::fprintf(stderr, "the copy stopped\n");
                    std::exit(1);
                }
            }
            const double copy = msSince(timer);
            const QString target = bench::freshCopy(empty, "ours", round);
            swgene::gWs = std::make_shared<dao::Workspace>();
            swgene::gSwimMdbPath = target;
            swgene::gDB = swgene::gWs->openDatabase(target);
            transfer::SetReaderHooks readerHooks;
            readerHooks.disketteFolder = writerHooks.disketteFolder;
            transfer::SetReader reader(QString(), QStringLiteral("bench"), readerHooks);
            timer.restart();
            const auto end = transfer::runRestore(QStringLiteral("bench"), reader, *temp, {});
            const double restore = msSince(timer);
            swgene::gDB->close();
            if (end != transfer::RestoreEnd::Completed) {
                std::fprintf(stderr, "the restore did not complete\n");
                std::exit(1);
            }
            oursRows.push_back(movedRows(target));
            return std::pair{copy, restore};
        };
        const auto plain = [&] {
            const QString copy = dir.filePath(QStringLiteral("plain%1.mdb").arg(round));
            QElapsedTimer timer;
            timer.start();
            QFile::copy(source, copy);
            const double elapsed = msSince(timer);
            plainRows.push_back(movedRows(copy));
            return elapsed;
        };
        std::pair<double, double> o;
        double p = 0;
        if (round % 2 == 0) {
            o = ours();
            p = plain();
        } else {
            p = plain();
            o = ours();
        }
        copies.add(o.first, p);
        restores.add(o.second, p);
    }
    const int differing = bench::differingRows(oursRows, plainRows);
    std::printf("a 3,000-swimmer meet moved; rows of the restored meet differing from the plain copy's over all rounds: %d\n",
                differing);
    copies.print("transfer copy against a plain file copy of the meet database");
    restores.print("transfer restore against a plain file copy of the meet database");
    return differing == 0 ? 0 : 1;
}
