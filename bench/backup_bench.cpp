// Times the backup of a synthetic meet (the whole backup road after the window's checks:
// registration, compaction of the work databases, snapshot, archive, volumes) against plain
// SQLite doing the same steps: the registry row counted up in one transaction, PRINT.MDB and
// TEMP.MDB compacted by VACUUM, a consistent snapshot of the meet by VACUUM INTO, packed by the
// program's own -lh5- encoder (the archive's format is not the database's work, and another
// packer would time another algorithm) straight onto the medium beside a small information
// file, and the registry row counted down. The sides take
// turns round by round, each round on fresh copies of the meet, the work databases and the
// registry; the median of the rounds' ratios counts. Each side's set is restored (ours
// through the archive's reader, the plain one by inflating it) and every row of every table,
// the schema's included, compared as typed multisets, ours with the meet's and the plain
// side's with ours: a backup that does not complete or does not give the meet back fails the
// benchmark. Arguments: numbers of swimmers (default 3,000 and
// 29,999).

#include "platform/archive/lzh_archive.h"
#include "rows_compared.h"
#include "shell/backup.h"
#include "shell/backup_set.h"
#include "synthetic_meet/synthetic_meet.h"
#include "turns.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

class SilentWaitBox : public shell::WaitBox {
public:
    void open(const QString&, short) override {}
    bool update(short, const QString&, const QString&) override { return false; }
    void close() override {}
};

double msOf(const std::function<void()>& work)
{
    QElapsedTimer t;
    t.start();
    work();
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// One side's places for one round: fresh copies of the meet (number 1), the program's work
// databases and the registry, and an empty medium.
struct Round {
    Round(const QDir& top, const QString& side, int round, const QString& meet)
        : folder(top.filePath(QStringLiteral("%1%2").arg(side).arg(round))),
          places{QDir(folder).filePath(QStringLiteral("meets")),
                 QDir(folder).filePath(QStringLiteral("program")),
                 QDir(folder).filePath(QStringLiteral("ProcMgr.mdb"))},
          live(QDir(folder).filePath(QStringLiteral("meets/01/Swim.MDB"))),
          medium(QDir(folder).filePath(QStringLiteral("media"))),
          restored(QDir(folder).filePath(QStringLiteral("restored.mdb")))
    {
        for (const QString& sub :
             {QStringLiteral("meets/01"), QStringLiteral("program"), QStringLiteral("media")})
            QDir(folder).mkpath(sub);
        QFile::copy(QStringLiteral(ZU_PROGRAM_DIR "/Database/ProcMgr.mdb"), places.registryPath);
        for (const QString& name : {QStringLiteral("PRINT.MDB"), QStringLiteral("TEMP.MDB")})
            QFile::copy(QStringLiteral(ZU_PROGRAM_DIR "/") + name, QDir(places.programDir).filePath(name));
        QFile::copy(meet, live);
    }

    QString folder;
    shell::BackupPlaces places;
    QString live;
    QString medium;
    QString restored;
};

void plainRun(const QString& path, const char* sql)
{
    sqlite3* db = bench::openPlain(path);
    bench::runPlain(db, sql);
    sqlite3_close(db);
}

// The registry row of meet 1 counted up as a backup, or counted down, in one transaction.
void plainRegister(const QString& registry, bool up)
{
    plainRun(registry,
             up ? "BEGIN IMMEDIATE;"
                  "INSERT INTO ProcMgr (DBNO, PTYPE, PCOUNT, RSV) VALUES (1, 2, 0, 0) ON CONFLICT DO NOTHING;"
                  "UPDATE ProcMgr SET PTYPE = 2, PCOUNT = PCOUNT + 1 WHERE DBNO = 1;"
                  "COMMIT"
                : "UPDATE ProcMgr SET PCOUNT = max(PCOUNT - 1, 0), PTYPE = CASE WHEN PCOUNT > 1 THEN "
                  "PTYPE ELSE 0 END WHERE DBNO = 1");
}

// The plain side's backup of the round's meet onto its medium.
void plainBackup(const Round& round)
{
    plainRegister(round.places.registryPath, true);
    for (const QString& name : {QStringLiteral("PRINT.MDB"), QStringLiteral("TEMP.MDB")})
        plainRun(QDir(round.places.programDir).filePath(name), "VACUUM");
    const QString snapshot = QDir(round.folder).filePath(QStringLiteral("snapshot.mdb"));
    plainRun(round.live, QStringLiteral("VACUUM INTO '%1'").arg(snapshot).toUtf8().constData());
    const QString packed = QDir(round.medium).filePath(QStringLiteral("BupSwim.lzh"));
    QFile info(QDir(round.medium).filePath(QStringLiteral("BupSwim.txt")));
    if (archive::createArchive(packed, snapshot, archive::kBackupMemberName) && info.open(QIODevice::WriteOnly))
        info.write(QByteArray("bench\r\n1\r\n") + QByteArray::number(QFile(packed).size()) + "\r\n");
    QFile::remove(snapshot);
    plainRegister(round.places.registryPath, false);
}

// Ours restored from its medium: the volumes joined into the archive, its member extracted.
bool restoreOurs(const Round& round)
{
    const QString joined = QDir(round.folder).filePath(QStringLiteral("joined.lzh"));
    QFile archiveFile(joined);
    if (!archiveFile.open(QIODevice::WriteOnly))
        return false;
    for (int volume = 1; QFile::exists(archive::volumePath(round.medium, volume)); ++volume) {
        QFile part(archive::volumePath(round.medium, volume));
        if (!part.open(QIODevice::ReadOnly))
            return false;
        archiveFile.write(part.readAll());
    }
    archiveFile.close();
    return static_cast<bool>(archive::extractMember(joined, archive::kBackupMemberName, round.restored));
}

// The plain set restored from its archive.
bool restorePlain(const Round& round)
{
    return static_cast<bool>(archive::extractMember(QDir(round.medium).filePath(QStringLiteral("BupSwim.lzh")),
                                                    archive::kBackupMemberName, round.restored));
}

// Whether every backup completed and gave the meet back.
bool benchBackup(int swimmers)
{
    QTemporaryDir dir;
    const QDir top(dir.path());
    const QString meet = top.filePath(QStringLiteral("Swim.MDB"));
    synthetic::MeetSize size;
    size.swimmers = swimmers;
    size.entries = 2 * swimmers;
    synthetic::buildMeet(QStringLiteral(ZU_PROGRAM_DIR "/Database/Swim.mdb"), meet, size);

    SilentWaitBox box;
    const auto plenty = [](const QString&) { return std::int64_t{1} << 40; };
    bool done = true;
    std::vector<QStringList> oursRows, plainRows;
    bench::Turns turns;
    turns.run(
        [&](int round) {
            const Round side(top, QStringLiteral("ours"), round, meet);
            const double ms = msOf([&] {
                QString status;
                done = shell::runBackup(box, side.places, 1, QStringLiteral("bench"), side.medium, status,
                                        plenty) == shell::kBackupDone &&
                       done;
            });
            done = restoreOurs(side) && done;
            oursRows.push_back(bench::everyRowOf(side.restored));
            QDir(side.folder).removeRecursively();
            return ms;
        },
        [&](int round) {
            const Round side(top, QStringLiteral("plain"), round, meet);
            const double ms = msOf([&] { plainBackup(side); });
            done = restorePlain(side) && done;
            plainRows.push_back(bench::everyRowOf(side.restored));
            QDir(side.folder).removeRecursively();
            return ms;
        });
    // Ours against the meet itself, and the plain side against ours.
    const std::vector<QStringList> meetRows(oursRows.size(), bench::everyRowOf(meet));
    const int differing =
        bench::differingRows(oursRows, meetRows) + bench::differingRows(oursRows, plainRows);
    turns.print(qPrintable(
        QStringLiteral("backup of %1 swimmers, %2 bytes%3; rows of the restored sets that differ from "
                       "the meet's or each other's over all rounds: %4")
            .arg(swimmers)
            .arg(QFile(meet).size())
            .arg(done ? QString() : QStringLiteral(" (a backup or a restore failed)"))
            .arg(differing)));
    std::fflush(stdout);
    return done && differing == 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {3000, 29999};
    bool done = true;
    for (const int n : sizes)
        done = benchBackup(n) && done;
    return done ? 0 : 1;
}
