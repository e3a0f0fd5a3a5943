/*
 * Turns columns of a result's source row into the column groups that the result sheets print,
 * following the options in the loaded heading gPrtHead, which must therefore be filled first. The
 * rules work on plain rows: they read a SourceRow and put values into a WorkRow. The recordset
 * forms wrap the current source record, run the same rule on an empty WorkRow and store the
 * outcome by position. A column that a rule does not mention keeps its value in the work record.
 * Places are worked out separately by comparing time texts as strings.
 */
#include "reports/row_fields.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/settings_getters.h"
#include "common/time_text.h"
#include "common/value_text.h"
#include "platform/dao/recordset.h"
#include "platform/sjis/width_conversion.h"
#include "reports/affiliation.h"
#include "reports/print_heading.h"

#include <algorithm>

namespace reports {

namespace {

// As text this sorts behind real times such as "01:02.34", so a result carrying it cannot push
// another one down in placesOf.
const QString kNoTime = QStringLiteral("99:99.99");

// The three 10-byte record marks of a 30-byte mark field, each trimmed.
void setMarks(const SourceRow& src, const QString& field, WorkRow& row, int col)
{
    // Starts are 1-based byte positions: 1, 11 and 21 go to col + 1, col + 2 and col + 3. The
    // column col itself belongs to the caller's time.
    const QString marks = src.text(field);
    for (int i = 0; i < 3; ++i)
        row[col + 1 + i] = FNC_ByteMid(marks, 1 + 10 * i, 10).trimmed();
}

QString rankTime(int status, const QString& goal)
{
    // Padding before the cut brings goals to one length, so that they compare character by
    // character. A status other than 0 takes the no-time text whatever goal is stored, and so ends
    // with place 0.
    return status != 0 ? kNoTime : FNC_FieldConv(goal, kFieldFixedText, 9).toString().left(8);
}

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

} // namespace

void clearFields(WorkRow& row, int count, int start)
{
    for (int i = 0; i < count; ++i)
        row[start + i] = QString();
}

void setDantai(const SourceRow& src, WorkRow& row, int col, const MemberBodyLookup& memberBody)
{
    // Option 3 blanks both columns, while an unknown option puts nothing in the row, so the work
    // record keeps what it had.
    switch (gPrtHead.DantaiMei) {
    case 1: {
        row[col] = QStringLiteral("加 盟");
        // Relay rows carry the body's name in a column of their own; other rows give just a number
        // to look up. The event text may spell relay in half-width or full-width kana, so both are
        // tested.
        const bool relay = gPrtHead.Kyogi.contains(QStringLiteral("ﾘﾚｰ")) ||
                           gPrtHead.Kyogi.contains(QStringLiteral("リレー"));
        if (relay) {
            row[col + 1] = src.fixed(QStringLiteral("加盟団体名称"), 6);
        } else {
            // The body number is the first two bytes of the code: a code starting "13" gives 13.
            const short number =
                FNC_StrToInt(FNC_ByteMid(src.fixed(QStringLiteral("日水連コード"), 12), 1, 2));
            row[col + 1] = memberBody ? memberBody(number) : FNC_KameiDantaiName(number);
        }
        break;
    }
    case 2:
        row[col] = QStringLiteral("団体名");
        row[col + 1] = src.fixed(QStringLiteral("団体名"), 12).trimmed();
        break;
    case 3:
        row[col] = QString();
        row[col + 1] = QString();
        break;
    default:
        break;
    }
}

QString swimmerName(const SourceRow& src)
{
    return byteLeftWithin(src.text(QStringLiteral("氏名")), 12, kSwimmerNameBytes);
}

void setShozoku(const SourceRow& src, WorkRow& row, int col)
{
    // Slot 0 means no affiliation is to be printed and leaves both columns out of the row. Another
    // value indexes the tables below as slot - 1, so it has to be 1 to 3.
    const int slot = chosenAffiliation(src.integer(QStringLiteral("主所属")), gPrtHead.SenshuShozoku);
    if (slot == 0)
        return;
    // Names made once: a fill reads them from every row.
    static const QString names[] = {QStringLiteral("所属名称1"), QStringLiteral("所属名称2"), QStringLiteral("所属名称3")};
    static const QString kanas[] = {QStringLiteral("所属名称1カナ"), QStringLiteral("所属名称2カナ"),
                                    QStringLiteral("所属名称3カナ")};
    row[col] = src.fixed(names[slot - 1], 14);
    row[col + 1] = src.fixed(kanas[slot - 1], 12);
}

void setGakunen(const SourceRow& src, WorkRow& row, int col)
{
    const int year = src.integer(QStringLiteral("学年"));
    const QString school = src.fixed(QStringLiteral("学校"), 4);
    // Year 0 counts as no year: option 1 then prints the school's first character alone and option
    // 2 an empty text. With year 3, option 2 prints "３年". An unknown option leaves the column as
    // it was.
    switch (gPrtHead.Gakko) {
    case 1:
        row[col] = year == 0 ? school.left(1)
                             : FNC_ByteLeft(school, 2) + u' ' + FNC_BytePadLeft(QString::number(year), 1);
        break;
    case 2:
        row[col] = year == 0 ? QString() : sjis::toFullWidth(QString::number(year)) + QStringLiteral("年");
        break;
    case 3:
        row[col] = QString();
        break;
    default:
        break;
    }
}

void setGoal(const SourceRow& src, WorkRow& row, int col)
{
    const int status = src.integer(QStringLiteral("事由入力ステータス"));
    // A time is printed for status 0 or 4 when no swimmer is named in 失格泳者. Other results get an
    // empty time and 棄権印刷マーク in the first mark column, with the other two blanked.
    if (src.integer(QStringLiteral("失格泳者")) == 0 && (status == 0 || status == 4)) {
        const QString goal = src.text(QStringLiteral("ゴール"));
        // Without a time the record marks are dropped too, so all four columns are written empty.
        if (goal == kNoTime) {
            clearFields(row, 4, col);
            return;
        }
        row[col] = FNC_TimeTextConv(3, goal);
        setMarks(src, QStringLiteral("新記録印刷マーク"), row, col);
        return;
    }
    row[col] = QString();
    row[col + 1] = src.text(QStringLiteral("棄権印刷マーク"));
    row[col + 2] = QString();
    row[col + 3] = QString();
}

void setSplit(const SourceRow& src, WorkRow& row, int col)
{
    const int status = src.integer(QStringLiteral("事由入力ステータス"));
    const int leg = src.integer(QStringLiteral("失格泳者"));
    const QString split = src.text(QStringLiteral("中間記録"));
    // For status 0 or 4 a split is hidden just when the leg is 1. For status 2 it needs a leg
    // above 1: leg 3 still shows the split, legs 0 and 1 blank it. Other statuses show none.
    const bool shown = ((status == 0 || status == 4) && leg != 1) || (status == 2 && leg > 1);
    if (!shown || split == kNoTime) {
        clearFields(row, 4, col);
        return;
    }
    // The second conversion works on the result of the first, so their order matters; the goal
    // gets the first one alone.
    row[col] = FNC_TimeTextConv(5, FNC_TimeTextConv(3, split));
    setMarks(src, QStringLiteral("中間新記録マーク"), row, col);
}

std::vector<int> placesOf(const std::vector<PlaceEntry>& entries)
{
    std::vector<QString> times;
    times.reserve(entries.size());
    for (const PlaceEntry& e : entries)
        times.push_back(rankTime(e.status, e.goal));
    // The times a place counts against: normal results with a time text (no time included,
    // as it still stands behind any time a place is given for).
    std::vector<QString> counted;
    // Status 4 is left out here although setGoal prints its time, so such a result neither gets a
    // place nor moves others down.
    counted.reserve(entries.size());
    for (size_t k = 0; k < entries.size(); ++k)
        if (entries[k].status == 0 && !isBlank(times[k]))
            counted.push_back(times[k]);
    std::sort(counted.begin(), counted.end());
    std::vector<int> places;
    places.reserve(entries.size());
    for (const QString& own : times) {
        // lower_bound gives the number of counted times smaller than this one. For 00:58.10,
        // 00:59.00, 00:59.00 and 01:01.00 that is 0, 1, 1 and 3, hence places 1, 2, 2 and 4.
        if (isBlank(own) || own == kNoTime)
            places.push_back(0);
        else
            places.push_back(1 + static_cast<int>(std::lower_bound(counted.begin(), counted.end(), own) - counted.begin()));
    }
    return places;
}

} // namespace reports

using namespace reports;

QString FNC_PrtHeadGet(short nItem)
{
    const TPrtHead& h = gPrtHead;
    switch (nItem) {
    case 1:
        return h.H1;
    case 2:
        return h.H2;
    case 3:
        return h.H3;
    case 4:
        return h.ClassName;
    case 5:
        return h.Kyogi;
    case 6:
        return h.Joudan;
    case 7:
        return h.Gedan;
    case 8:
        return gPrtTime;
    case 9:
    case 10:
    case 11:
    case 12:
        // Items 9 to 12 read Biko[1] to Biko[4]; index 0 is not reached from here.
        return h.Biko[static_cast<size_t>(nItem - 8)];
    case 13:
        return h.Shitsuon;
    case 14:
        return h.Suion;
    default:
        return {};
    }
}

namespace {

template <typename Rule>
void applyRule(const dao::Recordset& rsSrc, dao::Recordset& rsPrt, short nCol, Rule rule)
{
    // Starts empty so that writeByPosition stores just the columns the rule has put in.
    WorkRow row;
    rule(RecordsetRow(rsSrc), row, nCol);
    writeByPosition(rsPrt, row);
}

} // namespace

void SUB_PrtFieldClear(dao::Recordset& rsPrt, short nCount, short nStart)
{
    WorkRow row;
    clearFields(row, nCount, nStart);
    writeByPosition(rsPrt, row);
}

void SUB_PrtDantaiSet(const dao::Recordset& rsSrc, dao::Recordset& rsPrt, short nCol)
{
    // A lambda is needed because setDantai has a fourth, defaulted parameter, which a plain
    // function pointer would not supply. The lookup stays empty, so names come from
    // FNC_KameiDantaiName.
    applyRule(rsSrc, rsPrt, nCol, [](const SourceRow& src, WorkRow& row, int col) { setDantai(src, row, col); });
}
void SUB_PrtShozokuSet(const dao::Recordset& rsSrc, dao::Recordset& rsPrt, short nCol)
{
    applyRule(rsSrc, rsPrt, nCol, setShozoku);
}
void SUB_PrtGakunenSet(const dao::Recordset& rsSrc, dao::Recordset& rsPrt, short nCol)
{
    applyRule(rsSrc, rsPrt, nCol, setGakunen);
}
void SUB_PrtGoalSet(const dao::Recordset& rsSrc, dao::Recordset& rsPrt, short nCol)
{
    applyRule(rsSrc, rsPrt, nCol, setGoal);
}
void SUB_PrtSplitSet(const dao::Recordset& rsSrc, dao::Recordset& rsPrt, short nCol)
{
    applyRule(rsSrc, rsPrt, nCol, setSplit);
}

short FNC_PrtJuniGet(dao::Recordset& rs, short nCount)
{
    const dao::Bookmark mark = rs.bookmark();
    // Read before moveFirst, while the caller's row is still current; the bookmark brings the
    // recordset back to that row afterwards.
    const PlaceEntry own{
        FNC_FieldConv(rs.field(QStringLiteral("事由入力ステータス")), kFieldInteger, 0).toInt(),
        valueText(rs.field(QStringLiteral("ゴール")))};
    std::vector<PlaceEntry> entries{own};
    rs.moveFirst();
    // Stops at the end of the recordset when it holds fewer than nCount rows.
    for (int i = 0; i < nCount && !rs.eof(); ++i, rs.moveNext())
        entries.push_back(
            {FNC_FieldConv(rs.field(QStringLiteral("事由入力ステータス")), kFieldInteger, 0).toInt(),
             valueText(rs.field(QStringLiteral("ゴール")))});
    rs.setBookmark(mark);
    // The own entry stands first to be looked up; among the rows it meets itself again, and an
    // equal time adds nothing.
    return static_cast<short>(placesOf(entries).front());
}
