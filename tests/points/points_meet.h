#pragma once
// A small meet for the point calculation: swimmers of organisations 10 to 50, relay teams,
// the point systems 1 (10.0, 8.0, 7.0, 5.0, then 1.0 to place 18, 2.0 at 19, 0.6 at 20) and
// 2 (every place 0.0), opened as the program's meet with the point options given.

#include "common/settings_cache.h"
#include "meet_fixture.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace pointstest {

inline QString baseSql()
{
    QString sql = QStringLiteral(
        "INSERT INTO 所属 (所属番号, 所属名) VALUES (57, 'A'), (8, 'B');"
        "INSERT INTO 選手マスター (選手番号, 団体番号, 日水連コード, 主所属, 所属1, 所属2, 所属3, 検索コード) VALUES"
        " (1, 10, '131234567890', 1, 57, 0, 0, 'S1'), (2, 20, '05', 2, 0, 57, 0, 'S2'),"
        " (3, 30, '', 4, 0, 0, 57, 'S3'), (4, 10, '13', 5, 57, 57, 57, ''), (5, 20, '20', 1, 99, 0, 0, 'S5'),"
        " (6, 30, '30', 1, 8, 0, 0, 'S6'), (7, 30, '30', 1, 8, 0, 0, 'S7'), (8, 40, '40', 1, 8, 0, 0, 'S8'),"
        " (9, 40, '40', 1, 8, 0, 0, 'S9'), (10, 40, '40', 1, 8, 0, 0, 'S10'), (11, 50, '50', 1, 8, 0, 0, 'S11'),"
        " (13, 50, '50', 1, 8, 0, 0, 'S13'), (14, NULL, NULL, NULL, 57, 8, 8, NULL);"
        "INSERT INTO チームマスター (チーム番号, 加盟団体番号, 所属番号) VALUES (1, 5, 57), (2, 13, 8), (3, NULL, 99);"
        "UPDATE 大会設定 SET 選手使用所属 = 3;");
    sql += QStringLiteral("INSERT INTO SWPNT (FLDA, FLDV, FLDB, FLDC, FLDD, FLDE");
    for (char f = 'F'; f <= 'U'; ++f)
        sql += QStringLiteral(", FLD") + QLatin1Char(f);
    sql += QStringLiteral(") VALUES (1, '標準', '10.0', ' 8.0', ' 7.0', ' 5.0'");
    for (int place = 5; place <= 20; ++place)
        sql += place == 19 ? QStringLiteral(", ' 2.0'") : place == 20 ? QStringLiteral(", ' 0.6'") : QStringLiteral(", ' 1.0'");
    sql += QStringLiteral("), (2, 'ゼロ'");
    for (int place = 1; place <= 20; ++place)
        sql += QStringLiteral(", ' 0.0'");
    sql += QStringLiteral(");");
    return sql;
}

// Events 1 (men's timed final, system 1), 2 (women's relay final, system 1), 3 (mixed medley
// relay heats, no assignment) and 5 (men's A final, system 0).
inline QString programmeSql()
{
    return QStringLiteral(
    "INSERT INTO プログラム (競技番号, 性別, 種目, 距離, 予決, クラス番号) VALUES"
    " (1, 1, '自由形', ' 100m', 'タイム決勝', 0), (2, 2, 'リレー', ' 200m', '決勝', 0),"
    " (3, 3, 'メドレーリレー', ' 200m', '予選', 0), (5, 1, '背泳ぎ', '  50m', 'Ａ決勝', 0);"
    "INSERT INTO SWPSET (FLDA, FLDB) VALUES (1, 1), (2, 1), (5, 0);"
    "INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, ゴール, 事由入力ステータス) VALUES"
    " (1, 1, 1, 1, ' 1:00.00', 0), (2, 1, 1, 2, ' 4:00.00', 0), (5, 1, 1, 4, '   30.00', 0);");
}

// Point options FLDB-FLDF (unit, grouping, target events, ties, precision) and class division.
struct Options {
    int unit = 3;
    int grouping = 1;
    int events = 1;
    int ties = 1;
    bool classes = false;
};

class PointsMeet {
public:
    explicit PointsMeet(const QString& extraSql = {}, Options options = {})
        : db_(baseSql() + extraSql), opened_(db_.path())
    {
        apply(options);
    }

    void apply(Options options)
    {
        db_.exec(QStringLiteral("UPDATE SWPSYS SET FLDB = %1, FLDC = %2, FLDD = %3, FLDE = %4;"
                                "UPDATE 大会設定 SET クラス分け = %5;")
                     .arg(options.unit)
                     .arg(options.grouping)
                     .arg(options.events)
                     .arg(options.ties)
                     .arg(options.classes ? -1 : 0));
        Ｓｙｓｄ取得(1);
    }

    const testsupport::MeetDatabase& db() const { return db_; }
    bool exec(const QString& sql) const { return db_.exec(sql); }

    // Rows of a query joined by "|" per field, one line per row; blanks kept inside brackets.
    QStringList dump(const QString& sql) const;

    // "event code [target] class [points]" per SWRSTN row, ordered.
    QStringList subtotals() const;
    // "code [target] sex class [points] correction" per SWPTOT row, ordered.
    QStringList totals() const;
    // "event system marks..." per SWPSET row.
    QStringList marks() const;

private:
    testsupport::MeetDatabase db_;
    testsupport::OpenedMeet opened_;
};

} // namespace pointstest
