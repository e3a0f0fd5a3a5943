#pragma once
// Seats the synthetic meet the way preliminary seeding leaves it, for the benchmarks that
// print heats: every timed-final event's entries (or teams) in heats of eight lanes by entry
// time, and each event's number of heats.

#include "large_meet.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

namespace bench {

inline void seatMeet(const QString& path)
{
    sqlite3* db = openPlain(path);
    char* error = nullptr;
    if (sqlite3_exec(db, R"SQL(
BEGIN;
INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, エントリータイム, クラス番号)
 SELECT 競技番号, (n - 1) / 8 + 1, (n - 1) % 8 + 1, 選手番号, エントリータイム, クラス番号 FROM (
  SELECT p.競技番号, e.選手番号, e.エントリータイム, e.クラス番号,
         ROW_NUMBER() OVER (PARTITION BY p.競技番号 ORDER BY e.エントリータイム, e.選手番号) AS n
  FROM プログラム p JOIN エントリー e ON e.性別 = p.性別 AND RTRIM(e.種目) = RTRIM(p.種目) AND e.距離 = p.距離 AND e.クラス番号 = p.クラス番号);
INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, エントリータイム, クラス番号, 第1泳者, 第2泳者, 第3泳者, 第4泳者)
 SELECT 競技番号, (n - 1) / 8 + 1, (n - 1) % 8 + 1, チーム番号, エントリータイム, クラス番号, 第1泳者, 第2泳者, 第3泳者, 第4泳者 FROM (
  SELECT p.競技番号, t.チーム番号, t.エントリータイム, t.クラス番号, t.第1泳者, t.第2泳者, t.第3泳者, t.第4泳者,
         ROW_NUMBER() OVER (PARTITION BY p.競技番号 ORDER BY t.エントリータイム, t.チーム番号) AS n
  FROM プログラム p JOIN チームマスター t ON t.性別 = p.性別 AND RTRIM(t.種目) = RTRIM(p.種目) AND t.距離 = p.距離 AND t.クラス番号 = p.クラス番号);
UPDATE プログラム SET 組 = (SELECT COALESCE(MAX(組), 0) FROM 記録マスター r WHERE r.競技番号 = プログラム.競技番号);
COMMIT;
)SQL", nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", error);
        std::exit(1);
    }
    sqlite3_close(db);
}

// Builds the synthetic meet at meetPath (its folder made), its size from the command line
// (EVENTS SWIMMERS ENTRIES RELAY_TEAMS, or a factor such as "4x" that multiplies the
// swimmers, entries and relay teams of the synthetic meet over the same programme, so each
// event holds that many times the rows), and seats it.
inline synthetic::MeetCounts buildSeatedMeet(int argc, char** argv, const QString& meetPath)
{
    synthetic::MeetSize size;
    int* fields[] = {&size.events, &size.swimmers, &size.entries, &size.relayTeams};
    const QString first = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (first.endsWith(QLatin1Char('x'))) {
        const int factor = first.chopped(1).toInt();
        for (int* field : {&size.swimmers, &size.entries, &size.relayTeams})
            *field *= factor;
    } else {
        for (int k = 0; k < 4 && k + 1 < argc; ++k)
            *fields[k] = std::atoi(argv[k + 1]);
    }
    QDir().mkpath(QFileInfo(meetPath).path());
    const auto counts = synthetic::buildMeet(QStringLiteral(ZU_PROGRAM_DIR "/Database/Swim.mdb"), meetPath, size);
    seatMeet(meetPath);
    return counts;
}

} // namespace bench
