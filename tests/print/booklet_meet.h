#pragma once
// A small meet for the booklet tests: an individual preliminary of two heats with seats
// that show the lane rules (gaps, a reserve, a lane beyond the round, a swimmer without a
// master row), a relay timed final, an individual final, and one record; and the booklet's
// drawing as text lines to compare.

#include "platform/printer/recording_surface.h"

#include <QString>
#include <QStringList>

namespace bookletmeet {

inline QString meetSql()
{
    return QStringLiteral(R"(
UPDATE 大会設定 SET 大会名1 = '春季大会', 使用水路予選 = 8, 使用水路タイム決勝 = 8, 使用水路決勝 = 8,
  印刷用競技番号 = 2, 学校 = 1, 新記録上段 = -1, 新記録下段 = 0, 選手使用所属 = 2;
INSERT INTO プログラム (競技番号, 印刷用番号, 性別, 種目, 距離, 予決, 組, クラス番号) VALUES
  (1, 101, 1, '自由形', '  50m', '予選', 2, 0),
  (2, 102, 2, 'リレー', ' 200m', 'タイム決勝', 1, 0),
  (3, 103, 1, '平泳ぎ', ' 100m', '決勝', 1, 0);
INSERT INTO 選手マスター (選手番号, 氏名, 主所属, 所属名称1, 所属名称2, 学校, 学年) VALUES
  (1, '山田　太郎', 1, '東京ＳＣ', '', '東京中学', 2),
  (2, '佐藤　次郎', 4, '大阪ＳＣ', '浪速クラブ', '', 0),
  (3, '鈴木　三郎', 1, '横浜ＳＣ', '', '横浜高校', 3),
  (4, '高橋　四郎', 1, '名古屋ＳＣ', '', '', 0),
  (5, '伊藤　五郎', 1, '千葉ＳＣ', '', '', 0);
INSERT INTO チームマスター (チーム番号, チーム名) VALUES (1, '東京ＳＣ　Ａ');
INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号) VALUES
  (1, 1, 2, 1), (1, 1, 4, 2), (1, 1, 7, 3), (1, 1, 50, 5), (1, 1, 9, 5),
  (1, 2, 4, 4), (1, 2, 5, 999),
  (2, 1, 3, 1), (2, 1, 5, 77),
  (3, 1, 4, 1);
INSERT INTO 新記録名称 (記録区分番号, 記録名称番号, 記録名称) VALUES (0, 1, '大会');
INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録, 日付, 記録保持者, 所属, 会場) VALUES
  (0, 1, 1, '自由形', '  50m', '25.00', '2019/08/10', '山田　一郎', '東京ＳＣ', '辰巳');
)");
}

// One line per drawing operation: page breaks, texts with face, size, bold and underline,
// lines and boxes in twips with their colour.
inline QStringList displayList(const std::vector<printer::DrawOp>& ops)
{
    using Kind = printer::DrawOp::Kind;
    QStringList lines;
    for (const printer::DrawOp& op : ops) {
        const QString at = QStringLiteral("%1 %2").arg(qRound(op.from.x())).arg(qRound(op.from.y()));
        const QString to = QStringLiteral("%1 %2").arg(qRound(op.to.x())).arg(qRound(op.to.y()));
        switch (op.kind) {
        case Kind::BeginDoc: lines << QStringLiteral("begin"); break;
        case Kind::NewPage: lines << QStringLiteral("page"); break;
        case Kind::EndDoc: lines << QStringLiteral("end"); break;
        case Kind::AbortDoc: lines << QStringLiteral("abort"); break;
        case Kind::Text:
            lines << QStringLiteral("text %1 %2 %3%4%5 |%6|")
                         .arg(at, op.font.name)
                         .arg(op.font.size)
                         .arg(op.font.bold ? QStringLiteral(" bold") : QString(),
                              op.font.underline ? QStringLiteral(" underline") : QString(), op.text);
            break;
        case Kind::Line: lines << QStringLiteral("line %1 %2 %3").arg(at, to, op.color.name()); break;
        case Kind::Box:
        case Kind::FilledBox: lines << QStringLiteral("box %1 %2 %3").arg(at, to, op.color.name()); break;
        }
    }
    return lines;
}

} // namespace bookletmeet
