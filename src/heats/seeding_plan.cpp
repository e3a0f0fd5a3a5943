/*
 * Carries an event from the entry tables to its stored heats and seats. readSeedEntries returns
 * the entries in seeding order, and planSeats relies on that order: it passes just their count to
 * the distribution, gets back a table of 1-based positions and turns each position into an entrant
 * with time and class. writePlan then stores the heat count and the seats. Entries past the limit
 * and entries without a seat are handed back as numbers for the caller to report.
 */
#include "heats/seeding_plan.h"

#include "common/settings_values.h"
#include "common/vocabulary.h"
#include "platform/dao/database.h"

#include <QStringList>

#include <algorithm>

namespace heats {

namespace {

QString placeholders(size_t count)
{
    QStringList marks;
    for (size_t i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

// The stroke name without its blank padding, half-width or full-width ("自由形").
QString strokeName(int strokeCode)
{
    // Padding left in would become part of the LIKE pattern and keep a stored name without it from
    // matching.
    QString name = FNC_CodeText(2, static_cast<short>(strokeCode));
    while (!name.isEmpty() && name.back().isSpace())
        name.chop(1);
    while (!name.isEmpty() && name.front().isSpace())
        name.remove(0, 1);
    return name;
}

} // namespace

std::vector<SeedEntry> readSeedEntries(dao::Database& db, const SeedEvent& event, const ClassChoice& classes,
                                       bool classDivision, bool byNumber, int limit, std::vector<int>& beyond)
{
    const QString numberColumn = event.relay() ? QStringLiteral("チーム番号") : QStringLiteral("選手番号");
    QString sql = QStringLiteral("SELECT %1, クラス番号, エントリータイム, %2 FROM %3 "
                                 "WHERE 性別 = ? AND 種目 LIKE ? AND 距離 LIKE ? ")
                      .arg(numberColumn, event.relay() ? QStringLiteral("0") : QStringLiteral("不参加"),
                           event.relay() ? QStringLiteral("チームマスター") : QStringLiteral("エントリー"));
    QVariantList params{event.sex, strokeName(event.strokeCode) + QLatin1Char('*'),
                        QLatin1Char('*') + FNC_CodeText(4, static_cast<short>(event.distanceCode)) + QLatin1Char('*')};
    QString order;
    // Values bind by position and ORDER BY follows WHERE, so these are collected apart and
    // appended after the others.
    QVariantList orderParams;
    const bool several = classes.multiClass && classDivision && !classes.classes.empty();
    if (several) {
        sql += QStringLiteral("AND クラス番号 IN (%1) ").arg(placeholders(classes.classes.size()));
        for (int c : classes.classes)
            params << c;
        if (classes.byPriority) {
            order = QStringLiteral("CASE クラス番号");
            // Classes chosen as 5, 3 sort as 0 and 1, so class 5 is seeded entirely before class
            // 3; time or number decides within a class.
            for (size_t i = 0; i < classes.classes.size(); ++i)
            {
                order += QStringLiteral(" WHEN ? THEN ?");
                orderParams << classes.classes[i] << static_cast<int>(i);
            }
            order += QStringLiteral(" END, ");
        }
    } else if (classDivision) {
        // Also taken when several classes are allowed but none is chosen. Without class division
        // no class filter applies at all.
        sql += QStringLiteral("AND クラス番号 = ? ");
        params << event.classNo;
    }
    // The conditional spans the whole sum: by number, no time enters the order; by time, the
    // number settles equal times and keeps the order repeatable.
    order += byNumber ? numberColumn : QStringLiteral("エントリータイム, ") + numberColumn;
    dao::Recordset rs = db.openRecordset(sql + QStringLiteral("ORDER BY ") + order, dao::RecordsetType::Snapshot, 0,
                                         params + orderParams);
    std::vector<SeedEntry> entries;
    for (; !rs.eof(); rs.moveNext()) {
        const int number = rs.field(0).toInt();
        // Skipped before the limit is checked, so a row with the flag set uses up no place.
        if (number < 1 || rs.field(3).toInt() != 0)
            continue;
        if (static_cast<int>(entries.size()) >= limit)
            beyond.push_back(number);
        else
            entries.push_back({number, rs.field(1).toInt(), rs.field(2)});
    }
    return entries;
}

DistributionInput distributionInput(const LaneSettings& lanes, const SeedingChoices& choices, int entries)
{
    DistributionInput in;
    // Clamped because the lane number indexes `unusable`, which ends at 10.
    in.lanes = std::clamp(lanes.lanes, 1, kMaxLanes);
    // The first character belongs to lane 1. A text shorter than the lane count leaves the
    // remaining lanes usable.
    for (int lane = 1; lane <= in.lanes; ++lane)
        in.unusable[static_cast<size_t>(lane)] = lanes.seedingUse.mid(lane - 1, 1) == QStringLiteral("2");
    const int usable = usableLaneCount(in.lanes, in.unusable);
    in.entries = entries;
    in.heats = heatCountFor(entries, usable);
    in.heatMin = effectiveHeatMin(usable, lanes.minPerHeat);
    in.method = choices.method;
    in.equalise = choices.equalise;
    in.laneOrder = choices.laneOrder;
    in.lastHeatFirst = choices.lastHeatFirst;
    return in;
}

SeedingPlan planSeats(const std::vector<SeedEntry>& entries, const SeedEvent& event, const LaneSettings& lanes,
                      const SeedingChoices& choices, const ClassChoice& classes)
{
    const DistributionInput in = distributionInput(lanes, choices, static_cast<int>(entries.size()));
    SeedingPlan plan;
    plan.usableLanes = usableLaneCount(in.lanes, in.unusable);
    plan.heats = in.heats;
    const SeatTable table = distributeSeats(in);
    std::vector<bool> seated(entries.size() + 1);
    // Each lane yields a seat in heat, then lane order; an empty one carries entrant 0, nine
    // blanks and class 0.
    for (int heat = 1; heat <= in.heats; ++heat)
        for (int lane = 1; lane <= in.lanes; ++lane) {
            const int p = table[static_cast<size_t>(heat)][static_cast<size_t>(lane)];
            Seat seat{heat, lane, 0, QString(9, QLatin1Char(' ')), 0};
            if (p > 0) {
                const SeedEntry& entry = entries[static_cast<size_t>(p - 1)];
                seated[static_cast<size_t>(p)] = true;
                seat.entrant = entry.number;
                seat.entryTime = seatEntryTime(entry.entryTime);
                // Class 0 without class division, the entry's own class when several are seeded
                // together, otherwise the event's.
                seat.classNo = !lanes.classDivision ? 0 : classes.multiClass ? entry.classNo : event.classNo;
            }
            plan.seats.push_back(seat);
        }
    // With 800 entries on 8 usable lanes, 99 heats hold 792, and the numbers of the last 8 end up
    // here.
    for (size_t p = 1; p <= entries.size(); ++p)
        if (!seated[p])
            plan.notSeated.push_back(entries[p - 1].number);
    return plan;
}

int sheetLanes(const SeedEvent& event, const LaneSettings& lanes)
{
    return event.timedFinal() ? settings::timedFinalLanes(static_cast<short>(lanes.lanes), static_cast<short>(lanes.timedFinalLanes))
                            : lanes.lanes;
}

void writeHeatCount(dao::Database& db, int eventNo, int heats)
{
    db.execute(QStringLiteral("UPDATE プログラム SET 組 = ? WHERE 競技番号 = ?"), {heats, eventNo});
}

bool writePlan(dao::Database& db, int eventNo, int lanes, const SeedingPlan& plan)
{
    // The returned value speaks for the seats alone. No transaction is opened here, so the caller
    // must hold one if both writes are to stand or fall together.
    writeHeatCount(db, eventNo, plan.heats);
    return writeEventSeats(db, eventNo, plan.heats, lanes, plan.seats, {});
}

} // namespace heats
