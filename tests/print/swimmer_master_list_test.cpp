// The swimmer master list's cells for values stored other than as the register writes them
// (numbers kept as text or as decimals, texts of blanks, codes with blanks or wide characters):
// each cell must be the one the general conversions give.

#include "print/swimmer_master_list.h"

#include "common/swgene.h"
#include "master_list_meet.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"

#include <gtest/gtest.h>

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// Rows 1 and 5 carry numbers as texts and decimals, and the others mix blank, NULL, half-width and
// full-width values. 学年 2.6 comes out as 3年 and 団体番号 2.4 as 2, while 40000, 70000 and -1 leave
// their cells without a number. The last swimmer's number has six digits, and its second cell is
// expected to keep the last five, 23456.
const char* const kOddSwimmers = R"SQL(
INSERT INTO 加盟団体 VALUES (13, '東京'), (14, '神奈川県');
INSERT INTO 団体 (団体番号, 団体名) VALUES (1, '辰巳ｽｲﾐﾝｸﾞｸﾗﾌﾞ');
INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 所属名称1, 所属名称1カナ, 学校, 学年, 生年月日, 団体番号,
  日水連コード, 主所属) VALUES
 (1, 1, 123, '   ', '辰巳SC', ' ', '中学', '3', '2012/05/01', '1', ' 130000000001 ', 1),
 (2, '2', '川口', NULL, 'ﾀﾂﾐｽｲﾐﾝｸﾞｸﾗﾌﾞｽｸｰﾙ東', 'ﾀﾂﾐ', '小学', 2.6, '　', 40000, '1a0000000001', '1'),
 (3, 1, '鈴木', NULL, NULL, NULL, NULL, NULL, '2020/01/01', 0, '１３0000000001', 1),
 (4, 2, '伊藤', NULL, NULL, NULL, '高校', 70000, NULL, NULL, '14ｱ000000000', 1),
 (123456, 1, '佐藤', NULL, NULL, NULL, '大学', -1, NULL, 2.4, 13, 1);
)SQL";

// The birth date 2012/05/01 gives 14 on 2026/05/01, the very birthday. The code ' 130000000001 '
// still finds 東京 although its own cell keeps the blanks; a full-width １３ or a bare 13 finds no
// prefecture. Group 2 has no row in 団体, so its brackets hold six blanks.
const char* const kExpected =
    R"("1"|"    1"|"123"|""|"男  子（東京  ）"|"辰巳SC                            "|"                                  "|"                                  "|"中学 3年"|"2012/05/01"|"14"|"1（辰巳ｽｲ）"|" 130000000001 "|""|"2026/05/01 09:00"|"")" "\n"
    R"("2"|"    2"|"川口"|""|"女  子"|"ﾀﾂﾐｽｲﾐﾝｸﾞｸﾗﾌﾞｽｸｰﾙ東 ﾀﾂﾐ              "|"                                  "|"                                  "|"小学 3年"|"　"|""|""|"1a0000000001"|""|"2026/05/01 09:00"|"")" "\n"
    R"("3"|"    3"|"鈴木"|""|"男  子"|"                                  "|"                                  "|"                                  "|"      "|"2020/01/01"|"6"|""|"１３0000000001"|""|"2026/05/01 09:00"|"")" "\n"
    R"("4"|"    4"|"伊藤"|""|"女  子（神奈川）"|"                                  "|"                                  "|"                                  "|"高校  "|""|""|""|"14ｱ000000000"|""|"2026/05/01 09:00"|"")" "\n"
    R"("5"|"23456"|"佐藤"|""|"男  子"|"                                  "|"                                  "|"                                  "|"大学  "|""|""|"2（      ）"|"13"|""|"2026/05/01 09:00"|"")" "\n";

// The work rows, columns 1..16, in the order written.
QString workRows()
{
    QStringList lines;
    // The order is by rowid because the test compares the rows as one text, where a changed order
    // would count as a difference.
    dao::Recordset rs = swgene::gPrintDB->openRecordset(u8("SELECT * FROM 選手マスター一覧 ORDER BY rowid"),
                                                        dao::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        QStringList cells;
        for (int c = 0; c < 16; ++c)
            cells << u8("\"") + rs.field(c).toString() + u8("\"");
        lines << cells.join(u8("|")) + u8("\n");
    }
    return lines.join(QString());
}

TEST(SwimmerMasterList, CellsOfValuesStoredOtherwise)
{
    printtest::PrintMeet meet(u8(kOddSwimmers));
    // A wrong count stops the test here, so the long text comparison below runs just when all five
    // swimmers were written.
    ASSERT_EQ(print::fillSwimmerList(1, 200000, u8("2026/05/01"), u8("2026/05/01 09:00")), 5);
    EXPECT_EQ(workRows().toStdString(), kExpected);
}

} // namespace
