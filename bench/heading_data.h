#pragma once
// What a list's heading shows beside the programme row, for a benchmark that times and
// compares headings: the synthetic meet chooses no record lines, has no remarks, no pool
// readings and no start times, so the heading's record, remarks and temperature reads would
// find nothing to read and leave their lines blank on both sides.

#include "plain_sqlite.h"

#include <QString>

namespace bench {

// Fills the meet at `path`: the upper record line shows the general record and the lower the
// class record; a general record for every event but the women's butterfly, a class record
// for the two older classes' events alone, some records timed to tenths; four remark lines,
// one of them cut at 50 bytes; room and water readings through each day of the meet and a
// start time for each event, the first ones of each day before the first reading.
inline void fillHeadingData(const QString& path)
{
    // With the program's collation: the records' key orders its texts as the program orders them.
    sqlite3* db = openPlainWithJetFunctions(path);
    runPlain(db, R"SQL(
BEGIN;
INSERT OR REPLACE INTO 新記録名称 (記録区分番号, 記録名称番号, 記録名称, カナ, 対象)
 SELECT 0, 1, '大会', 'ﾀｲｶｲ', '' UNION ALL
 SELECT 番号, 1, 'ジュニア', 'ｼﾞｭﾆｱ', '' FROM クラス WHERE 番号 IN (3, 4);
CREATE TEMP VIEW record_times AS
 SELECT DISTINCT 性別, 種目, 距離, クラス番号,
   CAST(距離 AS INTEGER) * 55 + 性別 * 310 + length(種目) * 45 AS general,
   CAST(距離 AS INTEGER) * 60 + 性別 * 330 + クラス番号 * 120 AS class
 FROM プログラム;
CREATE TEMP VIEW stored_times AS
 SELECT *, CASE WHEN h >= 6000 THEN printf('%2d:%02d.%02d', h / 6000, h / 100 % 60, h % 100)
                ELSE printf('   %2d.%02d', h / 100, h % 100) END AS shown,
   (h / 100 + 性別) % 4 = 0 AS tenths
 FROM (SELECT 0 AS category, 性別, 種目, 距離, general AS h FROM record_times WHERE NOT (種目 = 'バタフライ' AND 性別 = 2)
       UNION SELECT クラス番号, 性別, 種目, 距離, class FROM record_times WHERE クラス番号 IN (3, 4));
INSERT OR REPLACE INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録)
 SELECT category, 1, 性別, 種目, 距離, CASE WHEN tenths THEN substr(shown, 1, 7) || ' ' ELSE shown END
 FROM stored_times;
UPDATE 大会設定 SET 新記録上段 = -1, 新記録下段 = 1, 備考欄 = 1, プールコンディション = 1,
 備考 = '招集は各組の競技開始二十分前までです。' || char(13, 10) ||
        '棄権する選手は所属の責任者が招集所へ届け出てください。届出のない欠場は記録されます。' || char(13, 10) ||
        'ﾌﾟｰﾙ 50m 8ｺｰｽ';
UPDATE プログラム SET 時間 = (SELECT printf('%02d:%02d', m / 60, m % 60) FROM
 (SELECT 510 + 6 * (プログラム.競技番号 - MIN(p.競技番号)) AS m FROM プログラム p WHERE p.日付 = プログラム.日付));
INSERT OR REPLACE INTO プールコンディション (日付, 時刻, 天気, 室温, 水温, 湿度)
 SELECT DISTINCT 日付, reading.時刻, '晴れ', reading.室温, reading.水温, 60.0 FROM プログラム,
  (SELECT '09:00' AS 時刻, 27.5 AS 室温, 26.0 AS 水温 UNION ALL SELECT '11:00', 28.5, 26.5
   UNION ALL SELECT '13:00', 30.0, 27.0 UNION ALL SELECT '15:00', 29.5, 27.5) AS reading;
COMMIT;
)SQL");
    sqlite3_close(db);
}

} // namespace bench
