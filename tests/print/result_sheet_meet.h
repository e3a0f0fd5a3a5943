#pragma once
// A small meet for the result sheets: an individual final with a tie, a goal of
// "99:99.99", an open swim, a disqualification, a reserve and a lane beyond the round; a
// relay timed final with its legs, a team's school and relays disqualified on legs 1 and 3.

#include <QString>

namespace resultsheetmeet {

inline QString meetSql()
{
    return QStringLiteral(R"(
UPDATE 大会設定 SET 大会名1 = '秋季大会', 使用水路予選 = 8, 使用水路タイム決勝 = 6, 使用水路決勝 = 6,
  印刷用競技番号 = 0, 学校 = 1, 新記録上段 = -1, 新記録下段 = 0, 選手使用所属 = 1;
INSERT INTO プログラム (競技番号, 印刷用番号, 性別, 種目, 距離, 予決, 組, クラス番号) VALUES
  (1, 0, 1, '自由形', ' 100m', '決勝', 1, 0),
  (2, 0, 2, 'リレー', ' 200m', 'タイム決勝', 1, 0);
INSERT INTO 選手マスター (選手番号, 氏名, 主所属, 所属名称1, 学校, 学年) VALUES
  (1, '山田　太郎', 1, '東京ＳＣ', '東京中学', 2),
  (2, '佐藤　次郎', 1, '大阪ＳＣ', '', 0),
  (3, '鈴木　三郎', 1, '横浜ＳＣ', '横浜高校', 3),
  (4, '高橋　四郎', 1, '名古屋ＳＣ', '', 0),
  (5, '伊藤　五郎', 1, '千葉ＳＣ', '', 0),
  (6, '渡辺　六郎', 1, '埼玉ＳＣ', '', 0),
  (11, '中村　花子', 1, '東京ＳＣ', '', 0),
  (12, '小林　桜', 1, '東京ＳＣ', '', 0),
  (13, '加藤　桃', 1, '東京ＳＣ', '', 0),
  (14, '吉田　梅', 1, '東京ＳＣ', '', 0);
INSERT INTO チームマスター (チーム番号, チーム名, 学校) VALUES (1, '東京ＳＣ　Ａ', '東中'), (2, '大阪ＳＣ', ''), (3, '横浜ＳＣ', '');
INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号, 事由入力ステータス, ゴール, 中間記録, 失格泳者,
    新記録印刷マーク, 中間新記録マーク, 棄権印刷マーク, 第1泳者, 第2泳者, 第3泳者, 第4泳者) VALUES
  (1, 1, 1, 1, 0, '   58.20 ', NULL, NULL, '大会新', NULL, NULL, NULL, NULL, NULL, NULL),
  (1, 1, 2, 2, 0, '   58.20 ', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (1, 1, 3, 3, 0, ' 1:00.00 ', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (1, 1, 4, 4, 0, '99:99.99 ', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (1, 1, 5, 5, 4, ' 1:01.00 ', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (1, 1, 6, 6, 2, ' 1:02.00 ', NULL, NULL, NULL, NULL, '失格', NULL, NULL, NULL, NULL),
  (1, 1, 7, 1, 0, '   50.00 ', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (1, 1, 50, 2, 0, '   50.00 ', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (2, 1, 2, 1, 0, ' 2:00.00 ', '   29.50 ', NULL, NULL, 'NR', NULL, 11, 12, 0, 14),
  (2, 1, 3, 2, 2, ' 2:05.00 ', '   30.00 ', 3, NULL, NULL, '失格', 11, 12, 13, 14),
  (2, 1, 4, 3, 2, ' 2:06.00 ', '   30.50 ', 1, NULL, NULL, '失格', 11, 12, 13, 14);
INSERT INTO 新記録名称 (記録区分番号, 記録名称番号, 記録名称) VALUES (0, 1, '大会');
INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録, 日付, 記録保持者, 所属, 会場) VALUES
  (0, 1, 1, '自由形', ' 100m', '   57.00', '2019/08/10', '山田　一郎', '東京ＳＣ', '辰巳');
)");
}

} // namespace resultsheetmeet
