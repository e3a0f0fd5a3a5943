/*
 * Supplies results for the fixture meet as SQL and runs a report entry on a capturing control.
 * resultSql updates seats that meetSql inserted, so it has to come after that SQL, and it takes
 * the relay laps from lapFields. capturePrint collects the return code, template name and rows,
 * and withoutPrintTime masks print times so that dumps of different runs can be compared.
 */
#include "result_meet.h"

#include <QRegularExpression>

namespace reports::test {

QString lapFields(int step)
{
    QString laps;
    // Both forms are nine characters wide, so 60 cells make 540 and cut evenly into three fields
    // of 20. With step 31, k = 1 gives "   31.00 " and k = 2, 62 seconds, gives " 1:02.00 ". The
    // width holds up to step 99.
    for (int k = 1; k <= 60; ++k) {
        const int seconds = k * step;
        laps += (seconds < 60 ? QStringLiteral("   %1.00 ").arg(seconds, 2)
                              : QStringLiteral("%1:%2.00 ").arg(seconds / 60, 2).arg(seconds % 60, 2, 10, QLatin1Char('0')));
    }
    return QStringLiteral("'%1', '%2', '%3'").arg(laps.mid(0, 180), laps.mid(180, 180), laps.mid(360, 180));
}

Printed capturePrint(const std::function<short(report::ReportControl&)>& entry, bool refuse)
{
    CapturingControl capture(refuse);
    Printed p;
    p.code = entry(capture.control);
    p.templateName = capture.control.reportFileName().section(u'/', -1);
    p.tables = capture.printed;
    return p;
}

QString withoutPrintTime(QString dump)
{
    // A date without a time after it, such as a birth date, does not match and stays in the dump.
    static const QRegularExpression time(QStringLiteral("\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d"));
    return dump.replace(time, QStringLiteral("<print time>"));
}

QString resultSql()
{
    // The INSERT comes first because the updates for lanes 5 and 6 of heat 2 need those rows.
    // Event 1 has 58.10, then 58.20 in both heats, then 58.90, which makes places 1, 2, 2 and 4.
    // In relay lane 8 the eighth lap is 8 x 29 s = 3:52.00 but ゴール is 4:00.00, so a print shows
    // which of the two it used.
    return QStringLiteral(R"SQL(
UPDATE 大会設定 SET ラップ = 1, タッチ板 = 1;
INSERT INTO 記録マスター (競技番号, 組, 水路, 選手番号) VALUES (1, 2, 5, 201), (1, 2, 6, 202);
UPDATE 記録マスター SET 事由入力ステータス = 0, 失格泳者 = 0, ゴール = '   58.20', 中間記録 = '99:99.99',
  新記録印刷マーク = '大会ﾀｲ    ', ラップ1 = '   28.00    58.20 ' WHERE 競技番号 = 1 AND 組 = 1 AND 水路 = 1;
UPDATE 記録マスター SET 事由入力ステータス = 0, 失格泳者 = 0, ゴール = '   58.10', 中間記録 = '99:99.99',
  ラップ1 = '   27.90    58.10 ' WHERE 競技番号 = 1 AND 組 = 1 AND 水路 = 3;
UPDATE 記録マスター SET 事由入力ステータス = 2, 失格泳者 = 0, ゴール = '   59.00', 棄権印刷マーク = '失格'
  WHERE 競技番号 = 1 AND 組 = 1 AND 水路 = 5;
UPDATE 記録マスター SET 事由入力ステータス = 4, 失格泳者 = 0, ゴール = '   57.00', 中間記録 = '99:99.99',
  ラップ1 = '   27.00    57.00 ' WHERE 競技番号 = 1 AND 組 = 1 AND 水路 = 7;
UPDATE 記録マスター SET 事由入力ステータス = 0, 失格泳者 = 0, ゴール = '   58.20', 中間記録 = '99:99.99'
  WHERE 競技番号 = 1 AND 組 = 2 AND 水路 = 4;
UPDATE 記録マスター SET 事由入力ステータス = 0, 失格泳者 = 0, ゴール = '   58.90', 中間記録 = '99:99.99'
  WHERE 競技番号 = 1 AND 組 = 2 AND 水路 = 5;
UPDATE 記録マスター SET 事由入力ステータス = 0, 失格泳者 = 0, ゴール = '99:99.99', 中間記録 = '99:99.99'
  WHERE 競技番号 = 1 AND 組 = 2 AND 水路 = 6;
UPDATE 記録マスター SET 事由入力ステータス = 0, 失格泳者 = 0, ゴール = ' 4:00.00', 中間記録 = ' 1:00.00',
  (ラップ1, ラップ2, ラップ3) = (SELECT %1) WHERE 競技番号 = 3 AND 水路 = 1;
UPDATE 記録マスター SET 事由入力ステータス = 2, 失格泳者 = 1, ゴール = ' 4:10.00', 中間記録 = ' 1:02.00',
  棄権印刷マーク = '失格', (ラップ1, ラップ2, ラップ3) = (SELECT %2) WHERE 競技番号 = 3 AND 水路 = 2;
UPDATE 記録マスター SET 事由入力ステータス = 0, 失格泳者 = 0, ゴール = ' 4:00.00', 中間記録 = ' 1:01.00',
  (ラップ1, ラップ2, ラップ3) = (SELECT %3) WHERE 競技番号 = 3 AND 水路 = 8;
)SQL")
        .arg(lapFields(30), lapFields(31), lapFields(29));
}

} // namespace reports::test
