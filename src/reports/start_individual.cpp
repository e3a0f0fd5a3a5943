/*
 * Builds the rows of an individual start list from the seats stored for an event. The fill reads
 * all requested heats with one query, groups the result by heat and lane, then walks the whole
 * grid, so a lane without a swimmer still gets its row. individualColumns supplies the swimmer's
 * own columns, and the caller adds those that place the row on the list. The global gPrtHead, read
 * but not set here, decides which optional columns are filled and in what form.
 */
#include "reports/start_individual.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/db_procedure.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "common/value_text.h"
#include "platform/dao/database.h"
#include "reports/affiliation.h"
#include "reports/print_heading.h"
#include "reports/start_list.h"
#include "reports/work_table.h"

namespace reports {

namespace {

// Ends in the event condition, so further conditions must begin with AND and the event number must
// be the first parameter. The left joins keep a swimmer whose 加盟団体 or 団体 number matches nothing;
// the joined name is then null.
const QString kSeatSelect = QStringLiteral(
    "SELECT 選手マスター.選手番号,氏名,選手マスター.カナ,所属名称1,所属名称2,所属名称3,"
    "所属名称1カナ,所属名称2カナ,所属名称3カナ,主所属,学校,学年,日水連コード,"
    "組,水路,エントリータイム,予選タイム,引継タイム1,加盟団体名称,団体名,記録マスター.クラス番号"
    " FROM ((選手マスター INNER JOIN 記録マスター ON 選手マスター.選手番号 = 記録マスター.選手番号)"
    " LEFT JOIN 加盟団体 ON 選手マスター.加盟団体番号 = 加盟団体.加盟団体番号)"
    " LEFT JOIN 団体 ON 選手マスター.団体番号 = 団体.団体番号"
    " WHERE 競技番号 = ?");

std::vector<MapRow> select(const QString& conditions, const QVariantList& params)
{
    return readMeetRows(kSeatSelect + conditions, params);
}

// A 学年 of 0 counts as no year: mode 1 then gives the first character of 学校 alone, the other mode
// an empty text. With a year, mode 1 puts that character before the padded number and the other
// mode puts 年 after it.
QString schoolYear(const SourceRow& src)
{
    const int year = src.integer(QStringLiteral("学年"));
    if (gPrtHead.Gakko == 1) {
        const QString first = src.fixed(QStringLiteral("学校"), 4).left(1);
        return year == 0 ? first : first + FNC_BytePadLeft(QString::number(year), 2);
    }
    return year == 0 ? QString() : FNC_BytePadLeft(QString::number(year), 2) + QStringLiteral("年");
}

} // namespace

QString MemberBodyNames::name(short number)
{
    const auto it = names_.constFind(number);
    if (it != names_.constEnd())
        return *it;
    // Whatever comes back is stored, an empty name included, so a number without a name is not
    // looked up again either.
    const QString found = FNC_KameiDantaiName(number);
    names_.insert(number, found);
    return found;
}

WorkRow individualColumns(const SourceRow& src, const StartRequest& request, MemberBodyNames& bodies,
                          RowStyle style)
{
    WorkRow row;
    switch (gPrtHead.DantaiMei) {
    case 1:
        // The member-body number is the two-byte piece of 日水連コード starting at position 1, so the
        // name follows the code and not the joined 加盟団体名称.
        row[4] = bodies.name(FNC_StrToInt(FNC_ByteMid(src.fixed(QStringLiteral("日水連コード"), 12), 1, 2)));
        break;
    case 2: {
        const QString name = src.fixed(QStringLiteral("団体名"), 12);
        row[4] = style == RowStyle::ClassGrouped ? name.trimmed() : name;
        break;
    }
    case 3:
        // Mode 3 writes a blank, while a mode outside 1 to 3 leaves column 4 out of the row
        // altogether.
        row[4] = QStringLiteral(" ");
        break;
    default:
        break;
    }
    row[5] = src.rightAligned(QStringLiteral("選手番号"), 5);
    row[6] = src.text(QStringLiteral("氏名"));
    row[7] = src.text(QStringLiteral("カナ"));
    const int slot = chosenAffiliation(src.integer(QStringLiteral("主所属")), gPrtHead.SenshuShozoku);
    // Slot 0 means no affiliation is shown, and columns 8 and 19 stay out of the row. Slot 2, for
    // example, reads 所属名称2 and, grouped by class, also 所属名称2カナ.
    if (slot != 0) {
        const QString field = QStringLiteral("所属名称%1").arg(slot);
        row[8] = style == RowStyle::ClassGrouped ? src.fixed(field, 14) : src.text(field);
        if (style == RowStyle::ClassGrouped)
            row[19] = src.text(field + QStringLiteral("カナ"));
    }
    if (gPrtHead.Gakko == 1 || gPrtHead.Gakko == 2)
        row[9] = schoolYear(src);
    else if (gPrtHead.Gakko == 3)
        row[9] = QStringLiteral(" ");
    row[10] = startTime(src, request);
    return row;
}

std::vector<MapRow> individualSeats(const StartRequest& request)
{
    // The lane range keeps out the reserves, which are stored in heat 1 at lanes from 50 up.
    return select(QStringLiteral(" AND 組 BETWEEN ? AND ? AND 水路 BETWEEN 1 AND 10 ORDER BY 組, 水路"),
                  {request.event, request.firstHeat, request.lastHeat});
}

std::vector<MapRow> individualReserves(int event)
{
    return select(QStringLiteral(" AND 組 = 1 AND 水路 >= 50 ORDER BY 水路"), {event});
}

} // namespace reports

using namespace reports;

bool FNC_StartKojinFill(const QVariant& vEvent, const QVariant& vHeat, short nLanes)
{
    return runStartFill(QStringLiteral("選手データおよび記録データ"), vEvent, vHeat, nLanes,
                        [&](const StartRequest& request, WorkTable& work) {
                            // Set before the queries, so an error from here on belongs to step 2
                            // of the handler in runStartFill.
                            swgene::gTaishoNo = 2;
                            const SeatRows seats = groupSeats(individualSeats(request));
                            MemberBodyNames bodies;
                            for (int heat = request.firstHeat; heat <= request.lastHeat; ++heat) {
                                // Ten rows are written whatever number of lanes is in use. With 8
                                // lanes, an empty lane 8 still shows its lane text in column 3,
                                // while lanes 9 and 10 hold columns 1 and 2 only.
                                for (int lane = 1; lane <= 10; ++lane) {
                                    WorkRow row;
                                    if (lane <= request.lanes) {
                                        if (const MapRow* seat = onlyRow(seats, heat, lane))
                                            row = individualColumns(*seat, request, bodies);
                                        row[3] = laneText(lane);
                                    }
                                    // The seats of a final go under group 100 in place of the heat
                                    // number, and its reserves below under 101, which keeps the
                                    // two apart.
                                    row[1] = request.finalType ? 100 : heat;
                                    row[2] = lane;
                                    work.add(row);
                                }
                            }
                            if (request.finalType) {
                                int position = 0;
                                for (const MapRow& reserve : individualReserves(request.event)) {
                                    WorkRow row = individualColumns(reserve, request, bodies);
                                    row[1] = 101;
                                    // Reserves are renumbered from 1 in lane order: lanes 50, 51
                                    // and 53 become 1, 2 and 3.
                                    row[2] = ++position;
                                    work.add(row);
                                }
                            }
                        });
}
