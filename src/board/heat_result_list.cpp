/*
 * Turns the stored results of one heat into fixed-width text lines for the board. The rows come
 * already sorted from loadEventResults, and the place numbers rely on that order. Widths are
 * counted in bytes, not characters, so that columns line up when full-width and half-width text
 * are mixed.
 */
#include "board/heat_result_list.h"

#include "board/ranking_lines.h"
#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/swgene.h"
#include "common/time_text.h"

namespace board {

namespace {

constexpr int kLineBytes = 66;

QString text(const QVariant& value, int bytes)
{
    return FNC_FieldConv(value, 2, bytes).toString();
}

QString rightTwo(int n)
{
    return (QStringLiteral("  ") + QString::number(n)).right(2);
}

} // namespace

QString heatResultLine(const QString& place, const QString& nameBlock, int lane, const QString& time,
                       const QString& mark)
{
    // With a 45-byte swimmer block the parts come to 64 bytes, with a 47-byte team block to
    // exactly 66.
    const QString line = FNC_ByteLeft(place, 2) + QLatin1Char(' ') + nameBlock + QLatin1Char(' ') + rightTwo(lane) +
                         QStringLiteral("  ") + FNC_ByteLeft(time, 8) + QLatin1Char(' ') + FNC_ByteLeft(mark, 2);
    return FNC_ByteLeft(line, kLineBytes);
}

QString swimmerNameBlock(const QString& name, const QString& kana, bool withAffiliation, const QString& affiliation,
                         const QString& affiliationKana)
{
    // 10 + 1 + 12 + 2 makes 25 bytes; the affiliation part adds 10 + 1 + 8 + 1.
    QString block = text(name, 10) + QLatin1Char('(') + text(kana, 12) + QStringLiteral(") ");
    if (withAffiliation)
        block += text(affiliation, 10) + QLatin1Char('(') + text(affiliationKana, 8) + QLatin1Char(')');
    return block;
}

QString teamNameBlock(const QString& team, const QString& reading)
{
    return text(team, 16) + QLatin1Char('(') + text(reading, 16) + QLatin1Char(')') + QString(13, QLatin1Char(' '));
}

QStringList heatResultLines(dao::Database& db, int event, int heat)
{
    EventResultQuery query;
    query.event = event;
    query.relay = FNC_StrToInt(swgene::gKyogiInfo[4]) >= 6;
    query.heat = heat;
    const int defaultAffiliation = swgene::gSysd[2].toInt();
    QStringList lines;
    int count = 0;
    QString previousKey;
    QString place;
    for (const EventResultRow& row : loadEventResults(db, query)) {
        const QString& goal = row.goal;
        if (FNC_StrToInt(FNC_TimeTextConv(4, goal).left(8)) <= 0)
            continue; // not swum yet
        // Rows of other statuses raise the count too, but they sort behind status 0 and so cannot
        // move a finisher's place.
        ++count;
        const QString key = FNC_TimeTextConv(4, FNC_ByteLeft(goal, 8));
        // Equal times keep the first one's place and the next time takes its own position: two
        // equal firsts are followed by place 3.
        if (key != previousKey) {
            place = rightTwo(count);
            previousKey = key;
        }
        const QString block = resultNameBlock(row, query.relay, defaultAffiliation);
        if (row.status == 0)
            lines << heatResultLine(place, block, row.lane, FNC_ByteLeft(FNC_TimeTextConv(3, goal), 8),
                                    FNC_ByteLeft(row.recordMark, 2));
        else
            lines << heatResultLine(QString(), block, row.lane, QString(), FNC_ByteLeft(row.reasonMark, 2));
    }
    return lines;
}

} // namespace board
