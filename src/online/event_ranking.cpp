/*
 * Builds the ranking of an event as fixed-width text lines from its stored results. One query
 * brings the rows sorted by status and then goal, and a single pass numbers them, so the places
 * depend on that order. Rows without a time are left out, and rows with a status show a mark or a
 * word instead of a place.
 */
#include "online/event_ranking.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/swgene.h"
#include "common/time_text.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"

namespace online {

namespace {

QString rightIn(int value, int width)
{
    return QString::number(value).rightJustified(width, QLatin1Char(' '));
}

// Both forms are 5 characters wide, which keeps the columns aligned: heat 3, lane 4 reads " 3/ 4",
// and in rounds 3 to 5 lane 4 alone reads "( 4) ".
QString whereSwum(const RankingEvent& ev, int heat, int lane)
{
    const bool final = ev.round >= 3 && ev.round <= 5;
    return final ? QLatin1Char('(') + rightIn(lane, 2) + QStringLiteral(") ") : rightIn(heat, 2) + QLatin1Char('/') + rightIn(lane, 2);
}

} // namespace

// Ties and missing times are judged on this form, which ignores the ninth character of the goal.
QString comparedTime(const QString& goal)
{
    return FNC_TimeTextConv(4, goal.left(8)).left(8);
}

RankingEvent currentRankingEvent()
{
    RankingEvent ev;
    ev.event = FNC_StrToInt(swgene::gKyogiInfo[1]);
    ev.stroke = FNC_StrToInt(swgene::gKyogiInfo[4]);
    ev.round = FNC_StrToInt(swgene::gKyogiInfo[5]);
    return ev;
}

QStringList eventRankingLines(dao::Database& db, const RankingEvent& ev)
{
    // One query names every row; the master row is joined only for a number above 0.
    const bool relay = ev.stroke > 5;
    // The number test sits in the join and not in WHERE, so a row with number 0 stays in the
    // ranking without a name. For a relay the same column holds a team number.
    const QString names = relay ? QStringLiteral("LEFT JOIN チームマスター n ON n.チーム番号 = k.選手番号 AND k.選手番号 > 0 ")
                                : QStringLiteral("LEFT JOIN 選手マスター n ON n.選手番号 = k.選手番号 AND k.選手番号 > 0 ");
    const QString nameColumn = relay ? QStringLiteral("n.チーム名") : QStringLiteral("n.氏名");
    // The fields are read by position below, so a change to the column order must be made there
    // too.
    auto rs = db.openRecordset(QStringLiteral("SELECT k.組, k.水路, k.事由入力ステータス, k.ゴール, k.棄権印刷マーク, %1 "
                                              "FROM 記録マスター k %2WHERE k.競技番号 = ? "
                                              "ORDER BY k.事由入力ステータス, k.ゴール, k.組, k.水路")
                                   .arg(nameColumn, names),
                               dao::RecordsetType::Snapshot, 0, {ev.event});
    QStringList lines;
    int counted = 0;
    QString place, lastTime;
    for (; !rs.eof(); rs.moveNext()) {
        const QString goal = FNC_FieldConv(rs.field(3), kFieldFixedText, 9).toString();
        if (FNC_StrToInt(comparedTime(goal)) < 1)
            continue;
        ++counted;
        // Equal times share a place and the next one skips: two rows at the best time are both 1,
        // and the third row is 3.
        if (comparedTime(goal) != lastTime) {
            place = rightIn(counted, 3);
            lastTime = comparedTime(goal);
        }
        const int status = FNC_FieldConv(rs.field(2), kFieldInteger, 0).toInt();
        const QString name = FNC_FieldConv(rs.field(5), kFieldFixedText, 16).toString();
        QString shownPlace = place;
        QString time = FNC_TimeTextConv(3, goal).left(8);
        // Status 4 keeps its time and shows OP as its place; other statuses but 0 blank the place
        // and put the stored word where the time goes.
        if (status == 4) {
            shownPlace = QStringLiteral(" OP");
        } else if (status != 0) {
            shownPlace = QString(3, QLatin1Char(' '));
            time = FNC_FieldConv(rs.field(4), kFieldFixedText, 8).toString(); // a missing word reads as blanks
        }
        const int heat = FNC_FieldConv(rs.field(0), kFieldInteger, 0).toInt();
        const int lane = FNC_FieldConv(rs.field(1), kFieldInteger, 0).toInt();
        // The columns add up to the limit: place 3, gap 2, heat and lane 5, blank 1, name 16,
        // blank 1, time 8, in all 36.
        lines << FNC_ByteLeft(shownPlace + QStringLiteral("  ") + whereSwum(ev, heat, lane) + QLatin1Char(' ') + name
                                  + QLatin1Char(' ') + time,
                              36);
    }
    return lines;
}

} // namespace online
