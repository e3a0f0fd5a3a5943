#include "results/entrant_lookup.h"
#include "results/entrant_records.h"

#include "common/byte_text.h"
#include "meet_fixture.h"
#include "platform/dao/workspace.h"

#include <gtest/gtest.h>

#include <map>

using namespace results;

namespace {

QString sp(int n)
{
    return QString(n, QLatin1Char(' '));
}

// The swimmer records of the register's rows, as a heat reads them.
class EntrantLookupTest : public testing::Test {
protected:
    std::map<int, QString> records(const QString& rows, const RecordSettings& settings, const QList<int>& numbers)
    {
        meet_.exec(rows);
        const auto db = ws_.openDatabase(meet_.path());
        const EntrantLookup lookup(*db, settings, numbers, {}, {});
        std::map<int, QString> out;
        for (int n : numbers)
            out[n] = lookup.swimmer(n);
        return out;
    }

    testsupport::MeetDatabase meet_;
    dao::Workspace ws_;
};

const char* const kColumns = "INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 所属名称1, 所属名称1カナ, 所属名称2, 所属名称2カナ,"
                             " 学校, 学年, 生年月日, 日水連コード, 新日水連コード, 主所属) VALUES ";

TEST_F(EntrantLookupTest, EachFieldIsCutOrPaddedToItsBytesWhateverTheColumnHolds)
{
    const struct {
        int number;
        const char* values; // after the number, in the order of kColumns
        QString record;
    } cases[] = {
        // Every field null, then every text blank: blanks throughout but the number.
        {301, "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL",
         sp(30) + sp(30) + sp(32) + sp(6) + sp(4) + sp(1) + sp(10) + sp(12) + sp(7) + QStringLiteral("  301")},
        {302, "NULL, '  ', '', ' ', ' ', NULL, NULL, '    ', NULL, ' ', ' ', ' ', 1",
         sp(30) + sp(30) + sp(32) + sp(6) + sp(4) + sp(1) + sp(10) + sp(12) + sp(7) + QStringLiteral("  302")},
        // A name cut inside a double-byte character, full-width kana made half-width, texts
        // cut at their width, the member body's name cut to 6 bytes.
        {303, "1, 'A長谷川左衛門之助藤原朝臣太郎兵衛', 'ヤマダ　タロウ', '東京スイミングクラブ', 'ﾄｳｷｮｳｽｲﾐﾝｸﾞｸﾗﾌﾞ', NULL, NULL,"
              " '中学校', 12, '2008/04/01', '130000123456', '12345678', 1",
         QStringLiteral("A長谷川左衛門之助藤原朝臣太郎 ") + QStringLiteral("ﾔﾏﾀﾞ ﾀﾛｳ") + sp(22)
             + QStringLiteral("東京スイミングク") + QStringLiteral("ﾄｳｷｮｳｽｲﾐﾝｸﾞｸﾗﾌﾞ ") + QStringLiteral("東京都")
             + QStringLiteral("中学2") + QStringLiteral("2008/04/01") + QStringLiteral("130000123456")
             + QStringLiteral("1234567") + QStringLiteral("  303")},
        // A decimal year rounds; 主所属 4 and above takes the affiliation for both; a code that
        // is not 12 wide names no body; a number wider than its 5 bytes is blanks.
        {123456, "NULL, 'ｻﾄｳ ﾊﾅｺ', NULL, 'x', NULL, 'ABC', NULL, 'ABCDEF', 3.5, NULL, '99', '', 5",
         QStringLiteral("ｻﾄｳ ﾊﾅｺ") + sp(23) + sp(30) + QStringLiteral("ABC") + sp(13) + sp(16) + sp(6)
             + QStringLiteral("ABCD4") + sp(10) + QStringLiteral("99") + sp(10) + sp(7) + sp(5)},
        // Integers past 16 bits count as 0; a character outside the basic plane is one byte.
        {-5, "NULL, '😀', NULL, NULL, NULL, NULL, NULL, NULL, 70000, NULL, NULL, NULL, 70000",
         QStringLiteral("😀") + sp(29) + sp(30) + sp(32) + sp(6) + sp(4) + sp(1) + sp(10) + sp(12) + sp(7)
             + QStringLiteral("   -5")},
        // A name of exactly 30 bytes; full-width letters made half-width; a text in a number
        // column counts as 0, a decimal 主所属 rounds.
        {306, "NULL, '長谷川左衛門之助藤原朝臣太郎兵', 'ＡＢＣ', NULL, NULL, '名古屋SC', 'ﾅｺﾞﾔ', NULL, 'x', NULL, NULL, NULL, 2.4",
         QStringLiteral("長谷川左衛門之助藤原朝臣太郎兵") + QStringLiteral("ABC") + sp(27) + QStringLiteral("名古屋SC") + sp(8)
             + QStringLiteral("ﾅｺﾞﾔ") + sp(12) + sp(6) + sp(4) + sp(1) + sp(10) + sp(12) + sp(7) + QStringLiteral("  306")},
    };
    QString rows = QStringLiteral("INSERT INTO 加盟団体 (加盟団体番号, 加盟団体名称) VALUES (13, '東京都水泳協会');");
    QList<int> numbers;
    for (const auto& c : cases) {
        rows += QString::fromUtf8(kColumns) + QStringLiteral("(%1, ").arg(c.number) + QString::fromUtf8(c.values) + QStringLiteral(");");
        numbers << c.number;
    }
    RecordSettings settings;
    settings.organisationKind = 1; // member bodies
    settings.affiliationForBoth = 2;
    const auto got = records(rows, settings, numbers);
    for (const auto& c : cases) {
        EXPECT_EQ(got.at(c.number).toStdString(), c.record.toStdString()) << c.number;
        EXPECT_EQ(FNC_ByteLen(got.at(c.number)), 137) << c.number;
    }
}

TEST_F(EntrantLookupTest, TheLiveTextTakesTheLastCharacterOfTheSexColumn)
{
    const struct {
        int number;
        const char* stored; // 性別
        QString sex;        // as the record holds it
    } cases[] = {
        {311, "2", QStringLiteral("2")},
        {312, "'男'", QStringLiteral("男")},
        {313, "12", QStringLiteral("2")},
        {314, "NULL", sp(1)},
    };
    QString rows;
    QList<int> numbers;
    for (const auto& c : cases) {
        rows += QString::fromUtf8(kColumns)
                + QStringLiteral("(%1, %2, NULL, NULL, 'ABC', 'ｱｲｳ', NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1);")
                      .arg(c.number)
                      .arg(QString::fromUtf8(c.stored));
        numbers << c.number;
    }
    RecordSettings settings;
    settings.liveText = true;
    settings.kokutaiFlg = 1;
    const auto got = records(rows, settings, numbers);
    for (const auto& c : cases) {
        const QString& record = got.at(c.number);
        EXPECT_EQ(FNC_ByteMid(record, 138, FNC_ByteLen(record) - 137), c.sex + QStringLiteral("ABC") + sp(13) + QStringLiteral("ｱｲｳ") + sp(13))
            << c.number;
    }
}

TEST(SwimmerLaneText, TakesTheYearDigitsByte)
{
    const QString head = QStringLiteral("山田太郎") + sp(90) + QStringLiteral("中学"); // bytes 1-102, the school last
    const struct {
        QString year; // from byte 103
        QString digit;
    } cases[] = {
        {QStringLiteral("2"), QStringLiteral("2")},
        {QStringLiteral("２"), sp(1)}, // a double-byte character cut in half
        {QStringLiteral("ｱ"), QStringLiteral("ｱ")},
        {sp(1), sp(1)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(swimmerLaneText(ByteRecord(head + c.year + sp(30))).right(2), QStringLiteral("中") + c.digit)
            << c.year.toStdString();
}

} // namespace
