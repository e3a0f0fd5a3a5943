#include "board/heat_result_list.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/swgene.h"
#include "common/time_text.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"

namespace board {

namespace {

constexpr int kLineBytes = 66;

QString text(const QVariant& value, int bytes)
{
    return FNC_FieldConv(value, 2, bytes).toString();
}

int number(const QVariant& value)
{
    return FNC_FieldConv(value, 1, 0).toInt();
}

QString rightTwo(int n)
{
    return (QStringLiteral("  ") + QString::number(n)).right(2);
}

QString swimmerBlock(dao::Database& db, int swimmer)
{
    dao::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 選手マスター WHERE 選手番号 = ?"),
                                         dao::RecordsetType::Snapshot, 0, {swimmer});
    if (rs.eof())
        return swimmerNameBlock({}, {}, true, {}, {});
    int choice = FNC_FieldConv(rs.field(QStringLiteral("主所属")), 1, 4).toInt();
    if (choice == 4)
        choice = swgene::gSysd[2].toInt();
    const bool chosen = choice >= 1 && choice <= 3;
    const QString column = QStringLiteral("所属名称%1").arg(choice);
    return swimmerNameBlock(rs.field(QStringLiteral("氏名")).toString(), rs.field(QStringLiteral("カナ")).toString(),
                            chosen, chosen ? rs.field(column).toString() : QString(),
                            chosen ? rs.field(column + QStringLiteral("カナ")).toString() : QString());
}

QString teamBlock(dao::Database& db, int team)
{
    dao::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM チームマスター WHERE チーム番号 = ?"),
                                         dao::RecordsetType::Snapshot, 0, {team});
    if (rs.eof())
        return teamNameBlock({}, {});
    return teamNameBlock(rs.field(QStringLiteral("チーム名")).toString(), rs.field(QStringLiteral("ヨミガナ")).toString());
}

} // namespace

QString heatResultLine(const QString& place, const QString& nameBlock, int lane, const QString& time,
                       const QString& mark)
{
    const QString line = FNC_ByteLeft(place, 2) + QLatin1Char(' ') + nameBlock + QLatin1Char(' ') + rightTwo(lane) +
                         QStringLiteral("  ") + FNC_ByteLeft(time, 8) + QLatin1Char(' ') + FNC_ByteLeft(mark, 2);
    return FNC_ByteLeft(line, kLineBytes);
}

QString swimmerNameBlock(const QString& name, const QString& kana, bool withAffiliation, const QString& affiliation,
                         const QString& affiliationKana)
{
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
    const bool relay = FNC_StrToInt(swgene::gKyogiInfo[4]) >= 6;
    dao::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT * FROM 記録マスター WHERE 競技番号 = ? AND 組 = ? ORDER BY 事由入力ステータス,ゴール,組,水路"),
        dao::RecordsetType::Snapshot, 0, {event, heat});
    QStringList lines;
    int count = 0;
    QString previousKey;
    QString place;
    for (; !rs.eof(); rs.moveNext()) {
        const QString goal = text(rs.field(QStringLiteral("ゴール")), 9);
        if (FNC_StrToInt(FNC_TimeTextConv(4, goal).left(8)) <= 0)
            continue; // not swum yet
        ++count;
        const QString key = FNC_TimeTextConv(4, FNC_ByteLeft(goal, 8));
        if (key != previousKey) {
            place = rightTwo(count);
            previousKey = key;
        }
        const int entrant = number(rs.field(QStringLiteral("選手番号")));
        QString block = relay ? teamNameBlock({}, {}) : swimmerNameBlock({}, {}, true, {}, {});
        if (entrant > 0)
            block = relay ? teamBlock(db, entrant) : swimmerBlock(db, entrant);
        const int lane = number(rs.field(QStringLiteral("水路")));
        if (number(rs.field(QStringLiteral("事由入力ステータス"))) == 0) {
            lines << heatResultLine(place, block, lane, FNC_ByteLeft(FNC_TimeTextConv(3, goal), 8),
                                    FNC_ByteLeft(text(rs.field(QStringLiteral("新記録電光マーク")), 10), 2));
        } else {
            lines << heatResultLine(QString(), block, lane, QString(),
                                    FNC_ByteLeft(text(rs.field(QStringLiteral("棄権電光マーク")), 10), 2));
        }
    }
    return lines;
}

} // namespace board
