// Times preliminary seeding of every event of the synthetic meet (150 events, 6,000
// entries): the entries read in seeding order, the seats laid out and every seat of each
// event written in one transaction per event, against plain SQLite calls that read the
// same entries and write the same rows the same way.
//   seeding_bench [FOLDER]
// FOLDER (default: a temporary folder) holds the two meet copies; each commit waits for the
// disk there, so a memory-backed folder shows the program's own cost.

#include "common/vocabulary.h"
#include "heats/seeding_plan.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "synthetic_meet/synthetic_meet.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

struct Event {
    heats::SeedEvent seed;
    QString stroke, distance;
};

double ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

std::vector<Event> eventsOf(dao::Database& db)
{
    dao::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT 競技番号, 性別, 種目, 距離, クラス番号 FROM プログラム "
                       "WHERE 予決 LIKE '予選*' OR 予決 LIKE 'タイム決勝*' ORDER BY 競技番号"),
        dao::RecordsetType::Snapshot);
    std::vector<Event> events;
    for (; !rs.eof(); rs.moveNext()) {
        const QString stroke = rs.field(2).toString();
        const QString distance = rs.field(3).toString();
        events.push_back({{rs.field(0).toInt(), rs.field(1).toInt(), FNC_TextCode(4, distance), FNC_TextCode(2, stroke),
                           rs.field(4).toInt()},
                          stroke, distance});
    }
    return events;
}

const heats::LaneSettings kLanes{8, QStringLiteral("1111111111"), 3, true};

// The layer's path: what the seeding run does for each event, without its questions.
int seedThroughLayer(const QString& path, const std::vector<Event>& events)
{
    dao::Workspace ws;
    auto db = ws.openDatabase(path);
    int seated = 0;
    QElapsedTimer reading;
    qint64 readNs = 0;
    for (const Event& e : events) {
        std::vector<int> beyond;
        reading.start();
        const auto entries = heats::readSeedEntries(*db, e.seed, {}, true, false, 990, beyond);
        readNs += reading.nsecsElapsed();
        if (entries.empty())
            continue;
        const heats::SeedingPlan plan = heats::planSeats(entries, e.seed, kLanes, {}, {});
        dao::Transaction transaction(ws);
        heats::writePlan(*db, e.seed.number, kLanes.lanes, plan);
        transaction.commit();
        seated += static_cast<int>(entries.size() - plan.notSeated.size());
    }
    std::printf("  (reading the entries %.1f ms)\n", static_cast<double>(readNs) / 1e6);
    return seated;
}

// Plain SQLite: one prepared read, one prepared insert, one transaction per event.
int seedPlain(const QString& path, const std::vector<Event>& events)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // The text columns name the layer's collation; byte order serves the baseline's reads.
    sqlite3_create_collation(db, "JETTEXT", SQLITE_UTF8, nullptr, [](void*, int n1, const void* a, int n2, const void* b) {
        const int c = std::memcmp(a, b, static_cast<size_t>(std::min(n1, n2)));
        return c != 0 ? c : n1 - n2;
    });
    sqlite3_stmt* reads[2] = {nullptr, nullptr};
    sqlite3_prepare_v2(db, "SELECT 選手番号, クラス番号, エントリータイム FROM エントリー WHERE 性別 = ? AND 種目 LIKE ? "
                           "AND 距離 LIKE ? AND クラス番号 = ? AND 不参加 = 0 AND 選手番号 > 0 "
                           "ORDER BY エントリータイム COLLATE BINARY, 選手番号", -1, &reads[0], nullptr);
    sqlite3_prepare_v2(db, "SELECT チーム番号, クラス番号, エントリータイム FROM チームマスター WHERE 性別 = ? AND 種目 LIKE ? "
                           "AND 距離 LIKE ? AND クラス番号 = ? AND チーム番号 > 0 "
                           "ORDER BY エントリータイム COLLATE BINARY, チーム番号", -1, &reads[1], nullptr);
    sqlite3_stmt* heatCount = nullptr;
    sqlite3_prepare_v2(db, "UPDATE プログラム SET 組 = ? WHERE 競技番号 = ?", -1, &heatCount, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO 記録マスター VALUES (?, ?, ?, 0, '         ', '         ', ?, 0, 0, 0, 0, "
                           "?, ?, '          ', '          ', ?, ?, '         ', 0, ?, ?, ?, '      ', '      ', '      ', ?)",
                       -1, &insert, nullptr);
    const QByteArray b30(30, ' '), b180(180, ' ');
    int seated = 0;
    for (const Event& e : events) {
        sqlite3_stmt* read = reads[e.seed.relay() ? 1 : 0];
        const QByteArray stroke = e.stroke.trimmed().toUtf8() + '%', distance = '%' + e.distance.toUtf8() + '%';
        sqlite3_bind_int(read, 1, e.seed.sex);
        sqlite3_bind_text(read, 2, stroke.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(read, 3, distance.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(read, 4, e.seed.classNo);
        std::vector<heats::SeedEntry> entries;
        while (sqlite3_step(read) == SQLITE_ROW)
            entries.push_back({sqlite3_column_int(read, 0), sqlite3_column_int(read, 1),
                               QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(read, 2)))});
        sqlite3_reset(read);
        if (entries.empty())
            continue;
        const heats::SeedingPlan plan = heats::planSeats(entries, e.seed, kLanes, {}, {});
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_bind_int(heatCount, 1, plan.heats);
        sqlite3_bind_int(heatCount, 2, e.seed.number);
        sqlite3_step(heatCount);
        sqlite3_reset(heatCount);
        for (const heats::Seat& s : plan.seats) {
            const QByteArray time = s.entryTime.toUtf8();
            int k = 1;
            for (int v : {e.seed.number, s.heat, s.lane, s.entrant})
                sqlite3_bind_int(insert, k++, v);
            sqlite3_bind_text(insert, k++, b30.constData(), 30, SQLITE_STATIC);
            sqlite3_bind_text(insert, k++, b30.constData(), 30, SQLITE_STATIC);
            sqlite3_bind_text(insert, k++, b30.constData(), 30, SQLITE_STATIC);
            sqlite3_bind_text(insert, k++, time.constData(), -1, SQLITE_TRANSIENT);
            for (int i = 0; i < 3; ++i)
                sqlite3_bind_text(insert, k++, b180.constData(), 180, SQLITE_STATIC);
            sqlite3_bind_int(insert, k, s.classNo);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        seated += static_cast<int>(entries.size() - plan.notSeated.size());
    }
    for (sqlite3_stmt* read : reads)
        sqlite3_finalize(read);
    sqlite3_finalize(heatCount);
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return seated;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) + QStringLiteral("/seeding_bench-XXXXXX")
                               : QString());
    const QString layerPath = dir.filePath(QStringLiteral("layer.mdb"));
    const QString plainPath = dir.filePath(QStringLiteral("plain.mdb"));
    synthetic::buildMeet(QStringLiteral(ZU_TEMPLATE_DATABASE), layerPath, {});
    QFile::copy(layerPath, plainPath);
    std::vector<Event> events;
    {
        dao::Workspace ws;
        events = eventsOf(*ws.openDatabase(layerPath));
    }

    QElapsedTimer t;
    t.start();
    const int plainSeated = seedPlain(plainPath, events);
    const double plain = ms(t);
    t.restart();
    const int layerSeated = seedThroughLayer(layerPath, events);
    const double layer = ms(t);

    std::printf("preliminary seeding of %zu events\n", events.size());
    std::printf("  plain SQLite   %8.1f ms  (%d entries seated)\n", plain, plainSeated);
    std::printf("  seeding run    %8.1f ms  (%d entries seated)  ratio %.2f\n", layer, layerSeated, layer / plain);
    return layerSeated == plainSeated ? 0 : 1;
}
