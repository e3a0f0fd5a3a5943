// Times the transfer copy (meet to a diskette set) and the restore (set back into a meet)
// of a 3,000-swimmer meet with results in every heat, against a plain file copy of the meet
// database, the least any way of moving a meet costs.

#include "large_meet.h"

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

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::ScriptedMessageBoxes answers; // every prompt answered with its default button
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source/Swim.mdb"));
    const QString target = dir.filePath(QStringLiteral("target/Swim.mdb"));
    QDir().mkpath(dir.filePath(QStringLiteral("source")));
    QDir().mkpath(dir.filePath(QStringLiteral("target")));
    synthetic::buildMeet(QStringLiteral(ZU_PROGRAM_DIR "/Database/Swim.mdb"), source, synthetic::MeetSize{});
    synthetic::buildMeet(QStringLiteral(ZU_PROGRAM_DIR "/Database/Swim.mdb"), target, synthetic::MeetSize{});
    addResults(source);
    const QDir set(dir.filePath(QStringLiteral("set")));
    auto temp = transfer::openWorkDatabase(dir.filePath(QStringLiteral("TEMP.MDB")));

    QElapsedTimer timer;
    timer.start();
    QFile::copy(source, dir.filePath(QStringLiteral("plain.mdb")));
    const double plain = double(timer.nsecsElapsed()) / 1e6;

    auto check = folderCheck();
    transfer::SetWriterHooks writerHooks;
    writerHooks.disketteFolder = [&set](transfer::VolumeKind kind, int volume) { return disketteOf(set, kind, volume); };
    timer.restart();
    {
        auto meet = dao::Database::open(source, true);
        transfer::SetWriter writer(*check, writerHooks, false);
        if (writer.write(*meet, *temp) != 0) {
            std::fprintf(stderr, "the copy stopped\n");
            return 1;
        }
    }
    const double copy = double(timer.nsecsElapsed()) / 1e6;

    swgene::gWs = std::make_shared<dao::Workspace>();
    swgene::gSwimMdbPath = target;
    swgene::gDB = swgene::gWs->openDatabase(target);
    transfer::SetReaderHooks readerHooks;
    readerHooks.disketteFolder = writerHooks.disketteFolder;
    transfer::SetReader reader(QString(), QStringLiteral("bench"), readerHooks);
    timer.restart();
    const auto end = transfer::runRestore(QStringLiteral("bench"), reader, *temp, {});
    const double restore = double(timer.nsecsElapsed()) / 1e6;
    if (end != transfer::RestoreEnd::Completed) {
        std::fprintf(stderr, "the restore did not complete\n");
        return 1;
    }
    std::printf("plain file copy of the meet database: %.1f ms\n", plain);
    std::printf("transfer copy (3,000 swimmers):       %.1f ms  ratio %.1f\n", copy, copy / plain);
    std::printf("transfer restore:                     %.1f ms  ratio %.1f\n", restore, restore / plain);
    return 0;
}
