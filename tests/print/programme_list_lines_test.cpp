/*
 * Checks the text lines from which the programme list is chosen and the work table rows made for
 * the report, using plain values and no database. A line is a fixed-width record measured in
 * bytes, where a full-width character takes two. The event number is read back out of the line,
 * and sorting the lines as text yields the list order, so a field moved by one byte can break the
 * display, the choice and the order together.
 */
#include "print/programme_list_lines.h"
#include "print/programme_list_run.h"

#include "common/byte_text.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>

namespace print {
namespace {

// Takes the values in reading order and rearranges them into the member order of ProgrammeRow,
// where the heats come before the stroke and the sex after the distance. The last member is fixed
// at 1.
ProgrammeRow row(int no, QVariant printNo, QVariant sex, const char* stroke, const char* distance, const char* round,
                 QVariant heats, QVariant date, QVariant time)
{
    return {no, printNo, heats, QString::fromUtf8(stroke), QString::fromUtf8(distance), sex,
            QString::fromUtf8(round), date, time, 1};
}

// Two full-width characters make 4 bytes, and 16 blanks fill the class field up to its 20 bytes.
const QString kClass = QStringLiteral("一般") + QString(16, u' ');

// The text a line holds from a byte column on.
QString at(const QString& line, int column, int width) { return FNC_ByteMid(line, column, width); }

// A text with its 1-based byte column in each of the four layouts; column 0 means that the layout
// does not have it.
struct Field {
    const char* text;
    int column[4]; // number order, schedule order, number order with print numbers, schedule order with them
};
// The order must match Field::column, since one index serves both. The first flag is number order,
// the second is print numbers.
const ProgrammeLayout kLayouts[4] = {{true, false}, {false, false}, {true, true}, {false, true}};

TEST(ProgrammeListLines, EachLayoutPlacesEveryFieldAtItsColumns)
{
    const ProgrammeRow r = row(7, 21, 2, "背泳ぎ", " 100m", "予選", 3, QStringLiteral("2026/05/01"), QStringLiteral("09:30"));
    const Field fields[] = {
        {"  7", {1, 20, 1, 20}},           {" 21", {0, 0, 6, 25}},
        {"女子", {6, 25, 12, 31}},          {"背泳ぎ        ", {12, 31, 18, 37}},
        {" 100m", {28, 47, 34, 53}},        {"予選      ", {35, 54, 41, 60}},
        {" 3", {47, 66, 53, 72}},           {"一般                ", {51, 70, 57, 76}},
        {"2026/05/01", {73, 1, 79, 1}},     {"09:30", {85, 13, 91, 13}},
    };
    for (int l = 0; l < 4; ++l) {
        const QString line = programmeLine(r, kClass, kLayouts[l]);
        // The length is the end of the rightmost field. In number order that is the time, 85 + 5 -
        // 1 = 89; in schedule order it is the class, 70 + 20 - 1 = 89. Print numbers move both by
        // 6 bytes, to 95.
        QString expected(kLayouts[l].printNumbers ? 95 : 89, u' ');
        for (const Field& f : fields) {
            if (f.column[l] > 0)
                SUB_ByteMidSet(expected, f.column[l], QString::fromUtf8(f.text));
        }
        // Comparing the whole line also catches stray text in the gaps between the fields.
        EXPECT_EQ(line.toStdString(), expected.toStdString()) << "layout " << l;
        // The number must be found at column 1 in number order and at column 20 or so in schedule
        // order, with or without print numbers.
        EXPECT_EQ(programmeLineEvent(line, kLayouts[l].numberOrder), 7);
    }
}

TEST(ProgrammeListLines, BlankAndOversizedValuesGiveBlankFields)
{
    // 100 heats do not fit 2 bytes; sex 0 and null have no word; null date and time are blanks.
    for (const QVariant& sex : {QVariant(0), QVariant()}) {
        const QString line = programmeLine(row(12, QVariant(), sex, "自由形", "  50m", "決勝", 100, QVariant(), QVariant()),
                                           QString(20, u' '), {true, false});
        EXPECT_EQ(at(line, 6, 4), QStringLiteral("    "));
        EXPECT_EQ(at(line, 47, 2), QStringLiteral("  "));
        // The 17 bytes from column 73 to 89 span the date, the gap and the time.
        EXPECT_EQ(at(line, 73, 17).trimmed(), QString());
    }
}

TEST(ProgrammeListLines, HeadingsStandOverTheirColumns)
{
    // Some headings are set in from the left edge of their field: 距離 starts at 29 over a distance
    // at 28, and 開催日 at 75 over a date at 73.
    const Field headings[] = {
        {"No", {2, 21, 2, 21}},       {"印刷No", {0, 0, 5, 24}}, {"性別", {6, 25, 12, 31}},
        {"種目", {12, 31, 18, 37}},   {"距離", {29, 48, 35, 54}}, {"予決", {35, 54, 41, 60}},
        {"組", {47, 66, 53, 72}},     {"クラス", {51, 70, 57, 76}}, {"開催日", {75, 3, 81, 3}},
        {"時刻", {85, 13, 91, 13}},
    };
    for (int l = 0; l < 4; ++l) {
        const QString heading = programmeHeading(true, kLayouts[l]);
        QString expected(95, u' ');
        int end = 0;
        for (const Field& f : headings) {
            if (f.column[l] == 0)
                continue;
            const QString word = QString::fromUtf8(f.text);
            SUB_ByteMidSet(expected, f.column[l], word);
            // The heading ends with its rightmost word, without trailing blanks. The maximum is
            // needed because the last entry is not the rightmost in schedule order: there 時刻 ends
            // at 16 and クラス at 75.
            end = std::max(end, f.column[l] + FNC_ByteLen(word) - 1);
        }
        EXPECT_EQ(heading.toStdString(), FNC_ByteLeft(expected, end).toStdString()) << "layout " << l;
    }
    // Without classes three full-width blanks hold the class heading's place.
    EXPECT_EQ(at(programmeHeading(false, kLayouts[0]), 51, 6), QStringLiteral("　　　"));
}

TEST(ProgrammeListLines, SortedLinesFollowNumberOrScheduleOrder)
{
    const std::vector<ProgrammeRow> rows{
        row(10, 0, 1, "自由形", " 100m", "予選", 2, QStringLiteral("2026/05/01"), QStringLiteral("10:00")),
        row(2, 0, 1, "自由形", " 100m", "決勝", 1, QStringLiteral("2026/05/02"), QStringLiteral("09:00")),
        row(5, 0, 2, "平泳ぎ", " 200m", "予選", 1, QStringLiteral("2026/05/01"), QStringLiteral("10:00")),
        row(7, 0, 2, "平泳ぎ", " 200m", "予選", 1, QVariant(), QVariant()),
    };
    struct Case {
        bool numberOrder;
        // Number order works as text because the number is right-aligned, so "  2" sorts before "
        // 10". In schedule order the blank date of event 7 sorts first, events 5 and 10 share a
        // date and time and fall back to the number, and event 2 is a day later.
        std::vector<int> expected;
    } cases[] = {{true, {2, 5, 7, 10}}, {false, {7, 5, 10, 2}}};
    for (const auto& c : cases) {
        QStringList lines = programmeLines(rows, false, {c.numberOrder, false});
        std::sort(lines.begin(), lines.end());
        std::vector<int> order;
        for (const QString& line : lines)
            order.push_back(programmeLineEvent(line, c.numberOrder));
        EXPECT_EQ(order, c.expected) << c.numberOrder;
    }
}

TEST(ProgrammeListWorkRow, RoundsSpacedAndBlanksAsZeroOrEmpty)
{
    // Outer blanks are dropped and the two-character rounds get two blanks in the middle; the
    // longer names here stay as they are.
    struct Case {
        const char* round;
        const char* written;
    } cases[] = {{" 予選 ", "予  選"}, {"決勝", "決  勝"}, {"タイム決勝", "タイム決勝"},
                 {"Ｂ決勝", "Ｂ決勝"},  {"Ａ決勝", "Ａ決勝"}, {"スイムオフ", "スイムオフ"}};
    for (const auto& c : cases)
        EXPECT_EQ(spacedRound(QString::fromUtf8(c.round)).toStdString(), std::string(c.written));

    // Null print number and heats become 0, while null date and time become empty strings. The 2
    // passed in is the row's first value, and false selects the schedule order caption.
    const auto values = programmeWorkRow(row(4, QVariant(), 3, "リレー", " 400m", "予選", QVariant(), QVariant(), QVariant()),
                                         2, QString(), false, QStringLiteral("2026/05/01 09:30"));
    const std::vector<QVariant> expected{2, 4, 0, QStringLiteral("混合"), QStringLiteral("リレー"), QStringLiteral(" 400m"),
                                         QStringLiteral("予  選"), 0, QString(), QString(), QString(),
                                         QStringLiteral("（開催日順）"), QStringLiteral("2026/05/01 09:30")};
    EXPECT_EQ(values, expected);
}

} // namespace
} // namespace print
