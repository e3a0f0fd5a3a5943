// The booklet's texts byte for byte: event headings, page marks, heat headings, lane
// cells by the meet's school setting and record lines.

#include "print/booklet_texts.h"

#include "common/byte_text.h"

#include <gtest/gtest.h>

#include <ostream>

// Texts shown as text when a comparison fails.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

using namespace print::booklet;

namespace {

// Calls the text builders directly with rows and heat keys made by hand, without a database, and
// compares whole lines including their blanks. Widths are counted in bytes, a full-width character
// taking two and a half-width one taking one, so the blanks after a text depend on its byte
// length. The editions and block kinds passed in decide the field widths, and the tests cover
// headings first, then lane cells, then record lines.
QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// The event number is always 1, so a heading showing 7, 45 or 123 must have taken it from the
// print number in the HeatKey. Fields not set here keep their defaults.
EventRow event(int sex, const char* distance, const char* stroke, const char* round)
{
    EventRow row;
    row.event = 1;
    row.sex = sex;
    row.distance = QString::fromUtf8(distance);
    row.stroke = QString::fromUtf8(stroke);
    row.round = QString::fromUtf8(round);
    return row;
}

// An individual heading is 51 bytes: 10 for the number, 4 for the sex, 2 blanks, 5 for the
// distance, 2 blanks, 16 for the stroke and 12 for the round. A relay heading is 62, since its
// number takes 16 and its full-width distance 10. Sex 0 leaves its four bytes blank, so the later
// fields do not move.
TEST(BookletTexts, EventHeadingsByNumberWidthRelayFormAndSex)
{
    struct Case {
        int printNo;
        bool relay;
        EventRow row;
        QString expected;
    };
    const EventRow freestyle = event(1, "  50m", "自由形", "予選");
    const QString individualTail = QStringLiteral("男子    50m  自由形") + blanks(10) + QStringLiteral("予選") + blanks(8);
    const Case cases[] = {
        {7, false, freestyle, QStringLiteral("  No.7    ") + individualTail},
        {45, false, freestyle, QStringLiteral("  No.45   ") + individualTail},
        {123, false, freestyle, QStringLiteral("  No.123  ") + individualTail},
        {45, false, event(0, "100m", "背泳ぎ", "決勝"),
         QStringLiteral("  No.45   ") + blanks(6) + QStringLiteral(" 100m  背泳ぎ") + blanks(10) + QStringLiteral("決勝") + blanks(8)},
        {7, true, event(2, "200m", "メドレーリレー", "決勝"),
         QStringLiteral(" Ｎｏ．７") + blanks(7) + QStringLiteral("女子  　２００ｍ  メドレーリレー  決勝") + blanks(8)},
        {123, true, event(3, "400m", "リレー", "タイム決勝"),
         QStringLiteral(" Ｎｏ．１２３   混合  　４００ｍ  リレー") + blanks(10) + QStringLiteral("タイム決勝  ")},
    };
    for (const Case& c : cases) {
        const QString line = eventHeadingLine(c.row, HeatKey{1, c.printNo, 1, false, c.relay});
        EXPECT_EQ(line, c.expected) << c.printNo << (c.relay ? " relay" : "");
        EXPECT_EQ(FNC_ByteLen(line), c.relay ? 62 : 51);
    }
}

// Pages 1 to 20 take circled numbers. The eight and twelve heat editions go on with Roman numerals
// from 21, so 25 gives Ⅴ, and page 26 has only the blank; the ten heat edition already runs out at
// 21. A final gets no mark and not even the blank.
TEST(BookletTexts, PageMarksNumberTheHeatRoundPagesOfAnEvent)
{
    struct Case {
        const Edition& edition;
        int page;
        bool final;
        QString ending;
    };
    const Case cases[] = {
        {eightHeatEdition(), 1, false, QStringLiteral(" ①")}, {eightHeatEdition(), 3, false, QStringLiteral(" ③")},
        {eightHeatEdition(), 21, false, QStringLiteral(" Ⅰ")}, {twelveHeatEdition(), 25, false, QStringLiteral(" Ⅴ")},
        {eightHeatEdition(), 26, false, QStringLiteral(" ")},  {tenHeatEdition(), 20, false, QStringLiteral(" ⑳")},
        {tenHeatEdition(), 21, false, QStringLiteral(" ")},    {eightHeatEdition(), 1, true, QString()},
    };
    const EventRow row = event(1, "  50m", "自由形", "予選");
    // The band uses the full-width form with the 16-byte number even though this event is not a
    // relay.
    const QString band = QStringLiteral(" Ｎｏ．７") + blanks(7) + QStringLiteral("男子  　　５０ｍ  自由形") + blanks(10)
                         + QStringLiteral("予選") + blanks(8);
    for (const Case& c : cases)
        EXPECT_EQ(bandHeadingLine(c.edition, row, HeatKey{1, 7, 1, c.final, false}, c.page), band + c.ending)
            << c.edition.formName.toStdString() << " page " << c.page;
}

TEST(BookletTexts, HeatHeadingsAndEmptyLanesByKindAndEdition)
{
    const HeatHeading plain = heatHeading(eightHeatEdition(), BlockKind::Plain, HeatKey{1, 1, 12, false, false});
    EXPECT_EQ(plain.line, QStringLiteral("１２組") + blanks(26) + QStringLiteral("着順   時間"));
    EXPECT_EQ(plain.emptyLane, QStringLiteral(".") + blanks(12) + QStringLiteral("(") + blanks(12) + QStringLiteral(")   "));
    const HeatHeading relayTen = heatHeading(tenHeatEdition(), BlockKind::Relay, HeatKey{1, 1, 3, false, true});
    EXPECT_EQ(relayTen.line, QStringLiteral("　３組") + blanks(76) + QStringLiteral("第一泳者      着順   時間"));
    EXPECT_EQ(relayTen.emptyLane, QStringLiteral(".") + blanks(19) + QStringLiteral("(") + blanks(12) + QStringLiteral("･")
                                      + blanks(12) + QStringLiteral("･") + blanks(12) + QStringLiteral("･") + blanks(12)
                                      + QStringLiteral(")") + blanks(5));
    const HeatHeading finalHead = heatHeading(eightHeatEdition(), BlockKind::OneEventFinal, HeatKey{1, 1, 1, true, false});
    EXPECT_EQ(finalHead.line, blanks(65) + QStringLiteral("着  順       時    間"));
    // The 6 blanks stand where the heat label would be, so 第一泳者 keeps its column in a final.
    const HeatHeading relayFinal = heatHeading(eightHeatEdition(), BlockKind::Relay, HeatKey{1, 1, 1, true, true});
    EXPECT_TRUE(relayFinal.line.startsWith(blanks(6 + 63) + QStringLiteral("第一泳者"))) << "a final has no heat label";
    // The colon and the full stop of a final's result field stand where the empty lane has them.
    const QString filled = resultField(BlockKind::OneEventFinal);
    // Each mark takes two bytes, so a shift of even one byte would cut it in half and fail the
    // comparison.
    EXPECT_EQ(FNC_ByteLen(filled), 40);
    EXPECT_EQ(FNC_ByteMid(filled, 17, 2), QStringLiteral("："));
    EXPECT_EQ(FNC_ByteMid(finalHead.emptyResult, 17, 2), QStringLiteral("："));
    EXPECT_EQ(FNC_ByteMid(filled, 23, 2), QStringLiteral("．"));
    EXPECT_EQ(FNC_ByteMid(finalHead.emptyResult, 23, 2), QStringLiteral("．"));
}

TEST(BookletTexts, SwimmerCellsBySchoolSettingAndBlockKind)
{
    // The club carries eight trailing blanks, 16 bytes in all, and must be cut to the 12 bytes of
    // a plain cell.
    SwimmerRow swimmer{QStringLiteral("山田　太郎"), QStringLiteral("東京ＳＣ") + blanks(8), QStringLiteral("東京中学"), 2};
    SwimmerRow noGrade = swimmer;
    noGrade.year = 0;
    const QString plainName = QStringLiteral(" 3.山田　太郎  (東京ＳＣ    )");
    const QString finalName = QStringLiteral(" 3. 山田　太郎") + blanks(12) + QStringLiteral("(東京ＳＣ") + blanks(14)
                              + QStringLiteral(")   ");
    struct Case {
        short setting;
        BlockKind kind;
        const SwimmerRow* row;
        QString expected;
    };
    // Setting 1 shows school and grade, 2 the grade alone, and 3 leaves the place blank. A plain
    // cell has three bytes for this, so the school shrinks to its first character; a final has
    // eight and shows 東京２年. Year 0 counts as no grade: under setting 1 the school remains, under
    // setting 2 nothing does. A lane without a swimmer keeps its number and brackets but has no
    // school part at all.
    const Case cases[] = {
        {1, BlockKind::Plain, &swimmer, plainName + QStringLiteral("東2")},
        {2, BlockKind::Plain, &swimmer, plainName + QStringLiteral("2年")},
        {3, BlockKind::Plain, &swimmer, plainName + blanks(3)},
        {1, BlockKind::Plain, &noGrade, plainName + QStringLiteral("東 ")},
        {2, BlockKind::Plain, &noGrade, plainName + blanks(3)},
        {1, BlockKind::OneEventFinal, &swimmer, finalName + QStringLiteral("東京２年")},
        {2, BlockKind::OneEventFinal, &swimmer, finalName + QStringLiteral("２年    ")},
        {1, BlockKind::Plain, nullptr, QStringLiteral(" 3.") + blanks(12) + QStringLiteral("(") + blanks(12) + QStringLiteral(")")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(swimmerCell(eightHeatEdition(), c.kind, 3, c.row, c.setting).text(), c.expected)
            << "setting " << c.setting << (c.kind == BlockKind::Plain ? " plain" : " final");
    SwimmerRow longName = swimmer;
    // The half-width A puts the rest on odd byte positions: A, 長谷川, the full-width blank and 美
    // take 1 + 6 + 2 + 2 = 11 bytes, so 都 would need bytes 12 and 13 of a 12-byte field.
    longName.name = QStringLiteral("A長谷川　美都子");
    EXPECT_TRUE(swimmerCell(eightHeatEdition(), BlockKind::Plain, 3, &longName, 3).text().startsWith(QStringLiteral(" 3.A長谷川　美 (")))
        << "a character crossing the width becomes a blank";
}

TEST(BookletTexts, TeamCellsByEdition)
{
    const QVariant team = QStringLiteral("東京ＳＣ");
    const QString legs10 = QStringLiteral("(") + blanks(10) + QStringLiteral("･") + blanks(10) + QStringLiteral("･")
                           + blanks(10) + QStringLiteral("･") + blanks(10) + QStringLiteral(")");
    // The name takes 15 bytes after the lane number, a leading blank included, which is why a lane
    // without a team has 15 blanks there. The four leg fields are blank in both cases.
    EXPECT_EQ(teamCell(eightHeatEdition(), 2, &team).text(), QStringLiteral(" 2. 東京ＳＣ      ") + legs10 + blanks(4));
    EXPECT_EQ(teamCell(eightHeatEdition(), 2, nullptr).text(), QStringLiteral(" 2.") + blanks(15) + legs10 + blanks(4));
    EXPECT_TRUE(teamCell(tenHeatEdition(), 10, nullptr).text().startsWith(QStringLiteral("10.") + blanks(19) + QStringLiteral("(") + blanks(12) + QStringLiteral("･")));
}

TEST(BookletTexts, RecordLinesKeepTheirFieldsInPlace)
{
    // The holder is 16 full-width characters, 32 bytes, for a field of 31: fifteen fit and the
    // last byte becomes a blank. The whole line is 32 bytes up to the holder, then 31, 17 for the
    // club and 22 for the place, 102 in all.
    const RecordRow record{QStringLiteral("大会"), QStringLiteral("1:02.34"), QStringLiteral("2019/08/10"),
                           QStringLiteral("あいうえおかきくけこさしすせそ＿"), QStringLiteral("東京ＳＣ"), QStringLiteral("辰巳")};
    const QString line = recordLine(eightHeatEdition(), record);
    EXPECT_EQ(line.toStdString(), (QStringLiteral("大会記録  1:02.34   2019/08/10  あいうえおかきくけこさしすせそ 東京ＳＣ") // the holder cut at byte 31
                        + blanks(9) + QStringLiteral("辰巳") + blanks(18)).toStdString());
    EXPECT_EQ(FNC_ByteLen(line), 102);
    EXPECT_EQ(FNC_ByteLen(recordLine(tenHeatEdition(), record)), 110);
    // The compact line joins the first 18 bytes of both record lines, name and time without the
    // date, with 4 blanks between them. An empty second line still takes its 18 bytes.
    EXPECT_EQ(compactRecordLine({line, QString()}),
              blanks(10) + QStringLiteral("大会記録  1:02.34 ") + blanks(4) + blanks(18));
}

} // namespace
