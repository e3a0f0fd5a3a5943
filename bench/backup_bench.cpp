// Times the backup of a synthetic meet (the whole backup road after the window's checks:
// registration, compaction of the work databases, snapshot, archive, volumes) against a consistent copy of the same meet by
// SQLite's online backup plus a fast deflate (zlib level 1) of the copy's bytes into a file.
// The sides take turns round by round, each round into a fresh folder; the median of the
// rounds' ratios counts, and a backup that does not complete fails the benchmark. Arguments:
// numbers of swimmers (default 3,000 and 29,999).

#include "shell/backup.h"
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

// The baseline: a consistent copy through the online backup, then its bytes deflated fast.
void copyAndDeflate(const QString& live, const QString& copy, const QString& packed)
{
    QFile::remove(copy);
    sqlite3* from = nullptr;
    sqlite3* to = nullptr;
    sqlite3_open_v2(QFile::encodeName(live).constData(), &from, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_open(QFile::encodeName(copy).constData(), &to);
    sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
    sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    sqlite3_close(to);
    sqlite3_close(from);
    QFile in(copy);
    QFile out(packed);
    if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(qCompress(in.readAll(), 1));
    QFile::remove(copy);
}

// Whether every backup completed.
bool benchBackup(int swimmers)
{
    QTemporaryDir dir;
    const QDir top(dir.path());
    for (const char* sub : {"meets/01", "program", "media", "plain"})
        top.mkpath(QString::fromUtf8(sub));
    const shell::BackupPlaces places{top.filePath(QStringLiteral("meets")), top.filePath(QStringLiteral("program")),
                                     top.filePath(QStringLiteral("ProcMgr.mdb"))};
    QFile::copy(QStringLiteral(ZU_PROGRAM_DIR "/Database/ProcMgr.mdb"), places.registryPath);
    // The program's work databases, which the road compacts first.
    for (const QString& name : {QStringLiteral("PRINT.MDB"), QStringLiteral("TEMP.MDB")})
        QFile::copy(QStringLiteral(ZU_PROGRAM_DIR "/") + name, QDir(places.programDir).filePath(name));
    const QString live = top.filePath(QStringLiteral("meets/01/Swim.MDB"));
    synthetic::MeetSize size;
    size.swimmers = swimmers;
    size.entries = 2 * swimmers;
    synthetic::buildMeet(QStringLiteral(ZU_PROGRAM_DIR "/Database/Swim.mdb"), live, size);

    SilentWaitBox box;
    const auto plenty = [](const QString&) { return std::int64_t{1} << 40; };
    bool done = true;
    bench::Turns turns;
    turns.run(
        [&](int round) {
            const QString media = top.filePath(QStringLiteral("media%1").arg(round));
            QDir().mkpath(media);
            return msOf([&] {
                QString status;
                done = shell::runBackup(box, places, 1, QStringLiteral("bench"), media, status, plenty) == shell::kBackupDone
                    && done;
            });
        },
        [&](int round) {
            return msOf([&] {
                copyAndDeflate(live, top.filePath(QStringLiteral("plain/copy%1.db").arg(round)),
                               top.filePath(QStringLiteral("plain/copy%1.z").arg(round)));
            });
        });
    turns.print(qPrintable(QStringLiteral("backup of %1 swimmers, %2 bytes%3")
                               .arg(swimmers)
                               .arg(QFile(live).size())
                               .arg(done ? QString() : QStringLiteral(" (a backup failed)"))));
    std::fflush(stdout);
    return done;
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
