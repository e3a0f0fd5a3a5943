/*
 * Turns an event's stored goal times into the ranking that finals are seeded from. Rows are read
 * in order of stored goal, then the withdrawn are dropped, ties marked and the list cut to length.
 * Nothing sorts again after the query, so callers must hand the results on in the order they were
 * read.
 */
#include "heats/preliminary_ranking.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/time_text.h"
#include "platform/dao/database.h"

#include <algorithm>

namespace heats {

namespace {

const QString kNoTime = QStringLiteral("99:99.99");

// The stored goal cut or padded to 9 characters; 9 blanks when empty.
QString storedGoal(const QVariant& goal)
{
    return FNC_FieldConv(goal, 2, 9).toString();
}

bool hasRankableTime(const QString& goal)
{
    return FNC_StrToInt(goal) != 0 && goal.left(8) != kNoTime;
}

QString nameOf(const QVariant& name)
{
    return FNC_ByteLeft(name.toString(), 12);
}

// Compares neighbours only, so the lines must already be in ranking order. The letter moves on
// when a tied run ends: keys A A B C C give *a *a, no mark, *b *b.
void markTies(std::vector<RankingLine>& lines)
{
    int letter = 0;
    bool open = false;
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].tieKey == lines[i - 1].tieKey) {
            const QString mark = QStringLiteral("*") + QChar(u'a' + letter);
            lines[i - 1].tieMark = mark;
            lines[i].tieMark = mark;
            open = true;
        } else if (open) {
            ++letter;
            open = false;
        }
    }
}

} // namespace

std::vector<PreliminaryResult> readPreliminaryResults(dao::Database& db, const PreliminaryQuery& query)
{
    // A subquery rather than a join keeps a result whose number is not registered; its name is
    // then null.
    const QString names = query.relay
        ? QStringLiteral("(SELECT チーム名 FROM チームマスター t WHERE t.チーム番号 = k.選手番号 LIMIT 1)")
        : QStringLiteral("(SELECT 氏名 FROM 選手マスター s WHERE s.選手番号 = k.選手番号 LIMIT 1)");
    QString sql = QStringLiteral("SELECT 組, 水路, 選手番号, 第1泳者, 第2泳者, 第3泳者, 第4泳者, ゴール, クラス番号, %1 "
                                 "FROM 記録マスター k WHERE 競技番号 = ? AND IFNULL(事由入力ステータス, 0) = 0 "
                                 "AND 選手番号 >= 1 ")
                      .arg(names);
    QVariantList params{query.eventNo};
    // This condition also drops rows with a null class, so the fallback to preliminaryClassNo
    // below takes effect only without a class filter.
    if (query.classNo) {
        sql += QStringLiteral("AND クラス番号 = ? ");
        params << *query.classNo;
    }
    sql += QStringLiteral("ORDER BY ゴール, 組, 水路");
    // Read as it steps: the results are taken once, in order, so no recordset is kept.
    dao::RowReader rs = db.readRows(sql, params);
    std::vector<PreliminaryResult> results;
    while (rs.next()) {
        const QString stored = storedGoal(rs.value(7));
        const QString goal = FNC_TimeTextConv(1, stored);
        if (!hasRankableTime(goal))
            continue;
        PreliminaryResult r;
        r.event = query.eventNo;
        r.heat = rs.value(0).toInt();
        r.lane = rs.value(1).toInt();
        r.number = rs.value(2).toInt();
        for (int leg = 0; leg < 4; ++leg)
            r.legs[leg] = rs.value(3 + leg).toInt();
        r.goal = goal;
        r.tieKey = FNC_TimeTextConv(6, stored);
        const QVariant classNo = rs.value(8);
        r.classNo = classNo.isNull() ? query.preliminaryClassNo : classNo.toInt();
        r.name = nameOf(rs.value(9));
        results.push_back(std::move(r));
    }
    return results;
}

int rankingLinesWanted(int usableFinalLanes, bool bFinal)
{
    // With 8 usable lanes this gives 19 lines with a B final and 10 without.
    return bFinal ? 2 * usableFinalLanes + 3 : usableFinalLanes + 2;
}

std::vector<RankingLine> rankForFinals(const std::vector<PreliminaryResult>& results, int maxLines,
                                       const std::vector<int>& withdrawn)
{
    std::vector<RankingLine> lines;
    for (const PreliminaryResult& r : results) {
        if (std::find(withdrawn.begin(), withdrawn.end(), r.number) == withdrawn.end())
            lines.push_back(RankingLine{r});
    }
    markTies(lines);
    // A negative maxLines counts as 0 here, before the conversion to an unsigned size could make
    // it huge.
    size_t kept = std::min(lines.size(), static_cast<size_t>(std::max(maxLines, 0)));
    // Extends the cut through a tie: with maxLines 10 and places 10 to 12 tied, 12 lines stay if
    // kMaxRankingLines allows. That limit holds even in the middle of a tie.
    while (kept > 0 && kept < lines.size() && kept < static_cast<size_t>(kMaxRankingLines)
           && lines[kept].tieKey == lines[kept - 1].tieKey)
        ++kept;
    lines.resize(std::min(kept, static_cast<size_t>(kMaxRankingLines)));
    return lines;
}

QStringList withdrawalCandidates(const std::vector<PreliminaryResult>& results)
{
    QStringList items;
    for (const PreliminaryResult& r : results) {
        // The list keeps the order of the results, so the limit cuts off those ranked last.
        if (items.size() >= kMaxWithdrawalCandidates)
            break;
        items << FNC_BytePadLeft(QString::number(r.number), 5) + QLatin1Char(' ') + r.name + QLatin1Char(' ') + r.goal;
    }
    return items;
}

// The pointer leads into the caller's vector and is valid only until that vector changes or goes
// away.
const RankingLine* findRanked(const std::vector<RankingLine>& ranking, int number)
{
    if (number < 1)
        return nullptr;
    const auto found = std::find_if(ranking.begin(), ranking.end(),
                                    [number](const RankingLine& line) { return line.number == number; });
    return found == ranking.end() ? nullptr : &*found;
}

} // namespace heats
