#pragma once
// Seeds for the point result tables: organisations 10 to 50 with names, target codes as the
// calculation stores them, and rows of SWPTOT and SWRSTN written directly.

#include <QString>
#include <QStringList>

#include <initializer_list>

namespace pointstest {

// UTF-8 texts as a list.
inline QStringList texts(std::initializer_list<const char*> items)
{
    QStringList list;
    for (const char* item : items)
        list << QString::fromUtf8(item);
    return list;
}

// The stored target code of organisation `number`: right-aligned in 3, padded to 20.
inline QString orgCode(int number) { return QString::number(number).rightJustified(3).leftJustified(20); }

inline QString orgNamesSql()
{
    return QStringLiteral("INSERT INTO 団体 (団体番号, 団体名) VALUES (10, '東水会'), (20, '西水会'), (30, '南水会'),"
                          " (40, '北水会');"
                          "UPDATE 大会設定 SET 大会名1 = '第１回県民大会';"
                          "INSERT INTO クラス (番号, クラス名称) VALUES (1, '一般'), (2, 'マスターズ');");
}

// One SWPTOT row under settings code 31.
inline QString totalSql(int org, char sex, int classNo, const QString& total, int correction = 0)
{
    return QStringLiteral("INSERT INTO SWPTOT (FLDA, FLDB, FLDC, FLDD, FLDE, FLDF) VALUES ('31', '%1', '%2', %3, '%4', %5);")
        .arg(orgCode(org))
        .arg(QChar::fromLatin1(sex))
        .arg(classNo)
        .arg(total)
        .arg(correction);
}

// One SWRSTN row under settings code 31.
inline QString subtotalSql(int event, int org, int classNo, const QString& points)
{
    return QStringLiteral("INSERT INTO SWRSTN (FLDA, FLDB, FLDC, FLDD, FLDE) VALUES (%1, '31', '%2', %3, '%4');")
        .arg(event)
        .arg(orgCode(org))
        .arg(classNo)
        .arg(points);
}

// Events: 1 men's and 2 women's 50m 自由形 (kind 12), 3 men's 100m 背泳ぎ (23), 4 mixed 200m
// メドレーリレー (74), 5 women's 100m 平泳ぎ (33), 6 a men's event of no known stroke; event 7
// is not in the programme.
inline QString eventSeedSql()
{
    return orgNamesSql() +
           QStringLiteral("INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, クラス番号) VALUES"
                          " (1, 1, '自由形', '  50m', '決勝', 0), (2, 2, '自由形', '  50m', '決勝', 0),"
                          " (3, 1, '背泳ぎ', ' 100m', '決勝', 0), (4, 3, 'メドレーリレー', ' 200m', '決勝', 0),"
                          " (5, 2, '平泳ぎ', ' 100m', '決勝', 1), (6, 1, '水球', ' 100m', '決勝', 0);") +
           subtotalSql(1, 10, 0, QStringLiteral("  10.0")) + subtotalSql(1, 20, 0, QStringLiteral("   8.0")) +
           subtotalSql(1, 30, 0, QString()) + subtotalSql(2, 10, 0, QStringLiteral("   7.0")) +
           subtotalSql(2, 30, 0, QStringLiteral("   5.5")) + subtotalSql(3, 20, 0, QStringLiteral("  10.0")) +
           subtotalSql(3, 20, 0, QStringLiteral("   2.0")) + subtotalSql(4, 30, 0, QStringLiteral("   6.5")) +
           subtotalSql(5, 40, 1, QStringLiteral("  12.0")) + subtotalSql(6, 10, 0, QStringLiteral("   9.0")) +
           subtotalSql(7, 40, 0, QStringLiteral("   4.0"));
}

// Men's events 1 to `count` (at most 32), each of its own kind: 自由形 to バタフライ at 25m to 1500m.
inline QString menEventsOfKindsSql(int count)
{
    const char* strokes[] = {"自由形", "背泳ぎ", "平泳ぎ", "バタフライ"};
    const char* distances[] = {"25m", "50m", "100m", "200m", "300m", "400m", "800m", "1500m"};
    QString sql = QStringLiteral("INSERT INTO プログラム (競技番号, 性別, 種目, 距離) VALUES ");
    for (int e = 0; e < count; ++e)
        sql += QStringLiteral("(%1, 1, '%2', '%3')%4")
                   .arg(e + 1)
                   .arg(QString::fromUtf8(strokes[e / 8]), QString::fromUtf8(distances[e % 8]))
                   .arg(e == count - 1 ? QLatin1Char(';') : QLatin1Char(','));
    return sql;
}

} // namespace pointstest
