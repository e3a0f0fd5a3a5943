/*
 * Finds the ties that need a swim-off and writes each swim-off as a programme row plus the seats
 * of one heat. A SwimOffTie holds only indices, so writeSwimOffSeats needs the same ranking that
 * swimOffTies searched. For a new swim-off, createSwimOffEvent has to come before the seats, as it
 * refuses a number that already has rows in 記録マスター.
 */
#include "heats/swim_off.h"

#include "heats/seat_fill.h"
#include "platform/dao/database.h"

namespace heats {

namespace {

// Equal marks alone are not enough: without the leading asterisk, two lines with the same blank
// mark would count as tied.
bool tied(const RankingLine& line, const QString& mark)
{
    return line.tieMark.startsWith(QLatin1Char('*')) && line.tieMark == mark;
}

// The tie at the boundary line `p` (0-based), searched back to line `back` and forward to
// line `forward` (both 0-based, inclusive).
std::optional<SwimOffTie> tieAt(const std::vector<RankingLine>& ranking, int p, int back, int forward, bool bFinal)
{
    const int count = static_cast<int>(ranking.size());
    // Line p is the first one outside the final, so p >= count means that everybody ranked has a
    // place, and p < 1 that no line is inside.
    if (p < 1 || p >= count || !ranking[static_cast<size_t>(p)].tieMark.startsWith(QLatin1Char('*')))
        return std::nullopt;
    const QString mark = ranking[static_cast<size_t>(p)].tieMark;
    int first = -1;
    // Runs on past lines with another mark, so `first` ends as the lowest matching index.
    for (int i = p - 1; i >= std::max(back, 0); --i) {
        if (tied(ranking[static_cast<size_t>(i)], mark))
            first = i;
    }
    if (first < 0)
        return std::nullopt;
    int last = p;
    for (int i = p + 1; i <= std::min(forward, count - 1); ++i) {
        if (tied(ranking[static_cast<size_t>(i)], mark))
            last = i;
    }
    SwimOffTie tie{bFinal, {}};
    for (int i = first; i <= last && static_cast<int>(tie.lines.size()) < kMaxSwimOffLines; ++i)
        tie.lines.push_back(i);
    return tie;
}

} // namespace

std::vector<SwimOffTie> swimOffTies(const std::vector<RankingLine>& ranking, int usableLanes, bool bFinal)
{
    const int n = usableLanes;
    std::vector<SwimOffTie> ties;
    // With 8 usable lanes the A boundary is index 8, the ninth line; the forward search ends at
    // index 15 when a B final follows, else at 17. The B boundary is index 16, searched from 8 to
    // 25.
    if (auto a = tieAt(ranking, n, 0, bFinal ? 2 * n - 1 : n + 9, false))
        ties.push_back(std::move(*a));
    if (bFinal) {
        if (auto b = tieAt(ranking, 2 * n, n, 2 * n + 9, true))
            ties.push_back(std::move(*b));
    }
    return ties;
}

std::pair<int, int> freeEventNumbers(dao::Database& db, int count)
{
    // A number whose programme row was removed may still hold heats and their results.
    dao::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT 競技番号 FROM プログラム WHERE 競技番号 BETWEEN 1 AND 999 "
                       "UNION SELECT DISTINCT 競技番号 FROM 記録マスター WHERE 競技番号 BETWEEN 1 AND 999 ORDER BY 1"),
        dao::RecordsetType::Snapshot);
    std::vector<int> found;
    int candidate = 1;
    // Collects the gap below each used number, which relies on the query's ascending order. With
    // 1, 2 and 5 used and count 2, the call for 5 adds 3 and 4.
    const auto takeUpTo = [&](int used) {
        for (; candidate < used && static_cast<int>(found.size()) < count; ++candidate)
            found.push_back(candidate);
        candidate = std::max(candidate, used + 1);
    };
    for (; !rs.eof() && static_cast<int>(found.size()) < count; rs.moveNext())
        takeUpTo(rs.field(0).toInt());
    // 1000 acts as a used number past the end, so that the free numbers after the last used one,
    // up to 999, are offered too.
    takeUpTo(1000);
    found.resize(2, 0);
    return {found[0], found[1]};
}

bool createSwimOffEvent(dao::Database& db, const SwimOffEvent& event)
{
    dao::Recordset taken = db.openRecordset(QStringLiteral("SELECT 1 FROM プログラム WHERE 競技番号 = ?1 "
                                                           "UNION ALL SELECT 1 FROM 記録マスター WHERE 競技番号 = ?1"),
                                            dao::RecordsetType::Snapshot, 0, {event.number});
    if (!taken.eof())
        return false;
    db.execute(QStringLiteral("INSERT INTO プログラム (競技番号, 印刷用番号, 組, 種目, 距離, クラス番号, 性別, 予決, 日付, 時間) "
                              "VALUES (?, ?, 1, ?, ?, ?, ?, 'スイムオフ', ?, '     ')"),
               {event.number, event.printedNo, event.stroke, event.distance, event.classNo, event.sex, event.date});
    return true;
}

bool writeSwimOffSeats(dao::Database& db, int eventNo, const SwimOffTie& tie, const std::vector<RankingLine>& ranking,
                       const FinalLaneSettings& preliminaryLanes)
{
    const QString insert = newSeatSql(false);
    const QString seat = QStringLiteral("UPDATE 記録マスター SET 第1泳者 = ?, 第2泳者 = ?, 第3泳者 = ?, 第4泳者 = ?, "
                                        "予選タイム = ? WHERE 競技番号 = ? AND 組 = 1 AND 水路 = ?");
    const QString blank9(9, QLatin1Char(' '));
    size_t k = 0;
    bool written = false;
    for (int lane : centreLaneOrder(preliminaryLanes.lanes)) {
        if (!preliminaryLanes.usable(lane))
            continue;
        // k advances on usable lanes only: three tied lines take the first three usable lanes in
        // centre order, and the later ones get number 0.
        const RankingLine* line = k < tie.lines.size() ? &ranking[static_cast<size_t>(tie.lines[k])] : nullptr;
        ++k;
        // The swim-off's class is left unwritten, as its programme row carries it.
        db.execute(insert, QVariantList{eventNo, 1, lane, line ? line->number : 0, blank9, QVariant()} + fillValues());
        // The update finds its row by event, heat 1 and lane, so the insert must come first.
        if (line)
            db.execute(seat, {line->legs[0], line->legs[1], line->legs[2], line->legs[3], line->goal, eventNo, lane});
        written = true;
    }
    return written;
}

} // namespace heats
