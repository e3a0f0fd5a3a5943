// Times the backup of a synthetic meet (the whole backup road after the window's checks:
// registration, compaction of the work databases, snapshot, archive, volumes) against a consistent copy of the same meet by
// SQLite's online backup plus a fast deflate (zlib level 1) of the copy's bytes into a file.
// Best of five runs of each side in turns. Arguments: numbers of swimmers (default 3,000
// and 29,999).

#include "shell/backup.h"
#include "synthetic_meet/synthetic_meet.h"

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

void benchBackup(int swimmers)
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
    double layer = 0;
    double plain = 0;
    short result = shell::kBackupDone;
    for (int run = 0; run < 5; ++run) {
        const double ms = msOf([&] {
            QString status;
            result = std::max(result, shell::runBackup(box, places, 1, QStringLiteral("bench"),
                                                       top.filePath(QStringLiteral("media")), status, plenty));
        });
        const double baseline = msOf([&] {
            copyAndDeflate(live, top.filePath(QStringLiteral("plain/copy.db")),
                           top.filePath(QStringLiteral("plain/copy.z")));
        });
        layer = run == 0 ? ms : std::min(layer, ms);
        plain = run == 0 ? baseline : std::min(plain, baseline);
    }
    std::printf("backup, %6d swimmers, %9lld bytes  layer %9.2f ms  copy+deflate %9.2f ms  ratio %6.2f%s\n", swimmers,
                static_cast<long long>(QFile(live).size()), layer, plain, plain > 0 ? layer / plain : 0.0,
                result == shell::kBackupDone ? "" : "  (backup failed)");
    std::fflush(stdout);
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
    for (const int n : sizes)
        benchBackup(n);
    return 0;
}
