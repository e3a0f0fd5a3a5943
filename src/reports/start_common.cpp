/*
 * Gives the start lists their request, their seats by heat and lane, their time and lane texts,
 * and the heading formulas of the report. The round's facts come from gPrtHead, so the heading
 * must be loaded before these functions are called. The kind of round is read in two ways: the
 * time column and its title search the event line Kyogi, while the lane count compares Yoketsu.
 */
#include "reports/start_common.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/settings_values.h"
#include "common/swgene.h"
#include "common/time_text.h"
#include "platform/report/report_control.h"
#include "reports/print_heading.h"

namespace reports {

bool isFinalTypeRound()
{
    return !gPrtHead.Kyogi.contains(QStringLiteral("予選")) &&
           !gPrtHead.Kyogi.contains(QStringLiteral("タイム決勝"));
}

StartRequest startRequest(int event, int heat, int lanes)
{
    StartRequest r;
    r.event = event;
    // Heat 3 gives the range 3 to 3. Heat 0 with no heats in the heading gives 1 to 0, over which
    // a loop from first to last does nothing.
    r.firstHeat = heat == 0 ? 1 : heat;
    r.lastHeat = heat == 0 ? gPrtHead.Kumi : heat;
    r.lanes = lanes;
    r.finalType = isFinalTypeRound();
    r.seeding = swgene::gKesshoHangumiFlg;
    return r;
}

void setFormula(report::ReportControl& control, int slot, const QString& name, const QString& value)
{
    control.setFormulas(slot, name + QStringLiteral("='") + value + u'\'');
}

void clearStartFormulas(report::ReportControl& control)
{
    for (int slot = 0; slot <= 11; ++slot)
        control.setFormulas(slot, QString());
}

void setYosenFormula(report::ReportControl& control, short nYosenNo)
{
    // Number 0 leaves slot 11 untouched, so it is empty only if it was cleared before.
    if (nYosenNo != 0)
        setFormula(control, 11, QStringLiteral("Yosen"),
                   QStringLiteral("予選No.:") +
                       FNC_FieldConv(int(nYosenNo), kFieldRightAligned, 4).toString());
}

void setHeadingFormulas(report::ReportControl& control)
{
    const TPrtHead& h = gPrtHead;
    setFormula(control, 1, QStringLiteral("H1"), h.H1);
    setFormula(control, 2, QStringLiteral("H2"), h.H2);
    setFormula(control, 3, QStringLiteral("H3"), h.H3);
    setFormula(control, 4, QStringLiteral("競技"), h.Kyogi);
    setFormula(control, 5, QStringLiteral("クラス"), h.ClassName);
    setFormula(control, 6, QStringLiteral("上段"), h.Joudan);
    setFormula(control, 7, QStringLiteral("下段"), h.Gedan);
}

void setTimeFormula(report::ReportControl& control)
{
    control.setFormulas(0, QStringLiteral("Time=\"") + gPrtTime + u'"');
}

SeatRows groupSeats(std::vector<MapRow> rows)
{
    SeatRows seats;
    // The key is read before the row is emptied: std::move is just a cast here, and the contents
    // move inside push_back.
    for (MapRow& row : rows)
        seats[{row.integer(QStringLiteral("組")), row.integer(QStringLiteral("水路"))}].push_back(
            std::move(row));
    return seats;
}

const MapRow* onlyRow(const SeatRows& seats, int heat, int lane)
{
    const auto it = seats.find({heat, lane});
    // The pointer leads into the map, so it holds only as long as that seat's rows are neither
    // changed nor destroyed.
    return it != seats.end() && it->second.size() == 1 ? &it->second.front() : nullptr;
}

QString startTime(const SourceRow& src, const StartRequest& request)
{
    const QString base =
        src.text(request.finalType ? QStringLiteral("予選タイム") : QStringLiteral("エントリータイム"));
    const QString time = FNC_TimeTextConv(7, FNC_TimeTextConv(3, base));
    // The time is cut to 8 characters and the first two of 引継タイム1 are added. The seeding flag has
    // no effect on a preliminary or timed final.
    if (request.finalType && request.seeding)
        return time.left(8) + src.fixed(QStringLiteral("引継タイム1"), 6).left(2);
    return time;
}

QString laneText(int lane)
{
    return FNC_BytePadLeft(QString::number(lane), 2);
}

} // namespace reports

using namespace reports;

short FNC_StartSuiroGet()
{
    // These comparisons are exact, so another text, an empty one included, falls through to the
    // lanes of the final.
    if (gPrtHead.Yoketsu == QStringLiteral("予選"))
        return gPrtHead.SuiroYosen;
    if (gPrtHead.Yoketsu == QStringLiteral("タイム決勝"))
        return settings::timedFinalLanes(gPrtHead.SuiroYosen, gPrtHead.SuiroTimeKessho);
    return gPrtHead.SuiroKessho;
}

void SUB_StartFormulaSet(report::ReportControl& control)
{
    const TPrtHead& h = gPrtHead;
    setHeadingFormulas(control);
    setFormula(control, 8, QStringLiteral("団体"),
               h.DantaiMei == 1   ? QStringLiteral("加  盟")
               : h.DantaiMei == 2 ? QStringLiteral("団体名")
                                  : QStringLiteral(" "));
    // With other options slot 9 keeps its earlier text, as nothing is cleared here;
    // clearStartFormulas has to run first when the control is reused.
    if (h.Gakko == 1 || h.Gakko == 2)
        setFormula(control, 9, QStringLiteral("学年"), QStringLiteral("学年"));
    // Uses the same test as startRequest, so the title agrees with the time that startTime picks.
    setFormula(control, 10, QStringLiteral("タイム"),
               isFinalTypeRound() ? QStringLiteral("予選ﾀｲﾑ") : QStringLiteral("ｴﾝﾄﾘｰﾀｲﾑ"));
    setTimeFormula(control);
}
