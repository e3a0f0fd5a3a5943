#pragma once
// The large synthetic meet the benchmarks time (29,999 swimmers, 60,000 entries) and a plain
// SQLite connection to it for their baselines.
#include "plain_sqlite.h"
#include "synthetic_meet/synthetic_meet.h"

#include <QString>

#include <sqlite3.h>

#include <algorithm>

namespace bench {

// Builds the meet at path from the template database: `scale` times the ordinary synthetic
// meet (3,000 swimmers, 6,000 entries), 10 being the largest (29,999 swimmers, 60,000
// entries). Returns the number of swimmers.
inline int buildLargeMeet(const QString& path, int scale = 10)
{
    synthetic::MeetSize size;
    scale = std::clamp(scale, 1, 10);
    size.swimmers = std::min(size.swimmers * scale, 29999);
    size.entries = size.entries * scale;
    synthetic::buildMeet(QStringLiteral(ZU_PROGRAM_DIR "/Database/Swim.mdb"), path, size);
    return size.swimmers;
}

// A men's 100 m freestyle preliminary `event` of `heats` heats of `lanes` lanes, swimmer
// (heat - 1) * lanes + lane in each lane.
inline void seedHeats(sqlite3* db, int event, int heats, int lanes)
{
    runPlain(db, "BEGIN");
    runPlain(db, QStringLiteral("INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, 組, クラス番号) "
                                "VALUES (%1, 1, '自由形', ' 100m', '予選', %2, 0)")
                     .arg(event)
                     .arg(heats)
                     .toUtf8()
                     .constData());
    for (int heat = 1; heat <= heats; ++heat)
        for (int lane = 1; lane <= lanes; ++lane)
            runPlain(db, QStringLiteral("INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号) VALUES (%1, %2, %3, %4)")
                             .arg(event)
                             .arg(heat)
                             .arg(lane)
                             .arg((heat - 1) * lanes + lane)
                             .toUtf8()
                             .constData());
    runPlain(db, "COMMIT");
}

} // namespace bench
