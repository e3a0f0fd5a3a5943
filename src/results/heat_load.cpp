#include "results/heat_load.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/swgene.h"
#include "common/time_text.h"
#include "common/vocabulary.h"
#include "results/entrant_lookup.h"
#include "results/entrant_records.h"
#include "results/reasons.h"
#include "results/record_tables.h"
#include "platform/dao/database.h"

#include <QStringBuilder>

#include <optional>

namespace results {

namespace {

int intField(const dao::Recordset& rs, const QString& name)
{
    return fieldInteger(rs.fieldRef(name));
}

// The first `bytes` bytes of a field as stored. For every value of a column not declared
// boolean (null, text, a number, a blob) this is the fixed text FNC_FieldConv makes of the
// value: the load reads each field once, for the baseline and the lanes alike.
QString fixedText(const ComparedText& stored, int bytes)
{
    return FNC_ByteLeft(stored.text(), bytes);
}

// The stored status as the lane's reason code; a relay's disqualification names its leg.
short reasonOfRow(int status, int leg, bool relay)
{
    if (!relay)
        return static_cast<short>(status);
    switch (status) {
    case 2:
        return leg >= 1 && leg <= 4 ? static_cast<short>(leg + 1) : kJiyuDisqualifiedLegUnknown;
    case 3:
        return 6;
    case 4:
        return 7;
    default:
        return static_cast<short>(status);
    }
}

// Split cell `k` (from 1) of a lane: the kth 9 characters of its split fields, the first 20 in
// the first field, cut to their 180 bytes; the time's 8 characters, blank-padded, and a blank.
QString lapCell(const std::array<QString, 3>& cutFields, int k)
{
    const QStringView time = QStringView(cutFields[static_cast<size_t>((k - 1) / 20)]).mid(((k - 1) % 20) * 9, 8);
    QString cell;
    cell.reserve(9);
    cell.append(time);
    cell.resize(9, QLatin1Char(' '));
    return cell;
}

} // namespace

void readLaneTimes(LaneModel& m, int lane, const std::array<ComparedText, 3>& storedLaps, int entrantNo)
{
    auto& cells = m.mLapCell[lane];
    if (!holdsTime(m.mGoal[lane]) && !holdsTime(m.mChukan[lane]) && entrantNo < 1) {
        blankCells(cells, 1);
        return;
    }
    // Only the fields that hold the lane's cells are cut: most events fill the first alone.
    std::array<QString, 3> cutFields;
    for (int f = 0; f * 20 < m.mLapCount; ++f)
        cutFields[static_cast<size_t>(f)] = fixedText(storedLaps[static_cast<size_t>(f)], 180);
    // The cells past the finish are blank.
    blankCells(cells, m.mLapCount + 1);
    for (int k = 1; k <= m.mLapCount; ++k) {
        cells[k] = lapCell(cutFields, k);
        if (!holdsTime(cells[k]) && m.inUse(lane))
            cells[k] = kEmptyCellText;
    }
    if (m.mGoal[lane].startsWith(QStringLiteral("99:99.99")))
        m.mGoal[lane] = cells[m.mLapCount];
    if (m.inUse(lane) && !holdsTime(m.mGoal[lane]))
        m.mGoal[lane] = kEmptyCellText;
}

namespace {

// A lane without a row: no entrant, not in use.
void setLaneEmpty(LaneModel& m, int lane)
{
    static const QString noLaneText(60, QLatin1Char(' '));
    m.mEntrant[lane] = EntrantRecord::blank();
    m.mLaneText[lane] = noLaneText;
    m.setInUse(lane, false);
}

// What the load reads of a lane's row: the fields the save compares, and those the lane
// shows besides.
struct LaneRow {
    StoredLane stored;
    std::array<int, 5> legs{}; // 第1泳者 to 第4泳者 of a relay team
    QString classNo;           // クラス番号, empty when blank
};

// The fields only the load reads, each found among the columns once.
class ShownFields {
public:
    explicit ShownFields(const dao::Recordset& rs) : rs_(rs), classNo_(rs.fieldIndex(QStringLiteral("クラス番号")))
    {
        for (size_t leg = 1; leg <= 4; ++leg)
            legs_[leg] = rs.fieldIndex(QStringLiteral("第%1泳者").arg(leg));
    }
    int leg(size_t leg) const { return fieldInteger(rs_.fieldRef(legs_[leg])); }
    QString classNo() const { return FNC_FieldConv(rs_.fieldRef(classNo_), kFieldValueOrEmpty, 0).toString(); }

private:
    const dao::Recordset& rs_;
    std::array<int, 5> legs_{};
    int classNo_ = -1;
};

// The lane's entrant and its texts from the entrant's record, when the row names one.
void readEntrant(LaneModel& m, int lane, const LaneRow& row, const EntrantLookup& lookup, EntrantScreen screen)
{
    const int n = row.stored.entrant;
    if (n <= 0)
        return;
    const bool relay = m.ev.relay();
    const QString record = relay ? lookup.team(n, row.legs) : lookup.swimmer(n);
    const ByteRecord text(record.isEmpty() ? missingEntrantRecord(n, relay) : record);
    m.mEntrant[lane] = EntrantRecord(text, relay);
    if (screen == EntrantScreen::Online)
        m.mLaneText[lane] = onlineLaneText(text, relay) % QString(5, QLatin1Char(' ')) % row.classNo;
    else if (relay)
        m.mLaneText[lane] = teamLaneText(text) % QString(3, QLatin1Char(' ')) % row.classNo;
    else
        m.mLaneText[lane] = swimmerLaneText(text) % QString(18, QLatin1Char(' ')) % row.classNo;
    m.mSchool[lane] = relay ? teamSchoolPair(text) : swimmerSchoolPair(text);
}

// The lane's times, reason and marks as its row stores them.
void readResult(LaneModel& m, int lane, const StoredLane& s)
{
    m.mGoal[lane] = FNC_TimeTextConv(1, fixedText(s.goal, 9)).left(8) + QLatin1Char(' ');
    m.mChukan[lane] = FNC_TimeTextConv(1, fixedText(s.chukan, 9));
    // The first bytes of a field's fixed text of more bytes are the field's first bytes: the
    // marks shown are cut from the fields as stored.
    m.mGoalMark[lane] = fixedText(s.recordMarks[1], 8); // 新記録印刷マーク
    m.mPrintMark[lane][0] = fixedText(s.recordMarks[1], 30).left(24);
    m.mPrintMark[lane][1] = fixedText(s.recordMarks[2], 8); // 中間新記録マーク
    m.setInUse(lane, holdsTime(m.mGoal[lane]) || s.status != 0 || s.entrant != 0);
    // A relay's status is read as a relay reason whether or not the lane has a team: read
    // as an individual code, a retirement would come back as a disqualification.
    m.mJiyu[lane] = reasonOfRow(s.status, s.leg, m.ev.relay());
    m.mBoardMark[lane] = m.mJiyu[lane] == 0 ? fixedText(s.recordMarks[0], 2) // 新記録電光マーク
                                            : reasonBoardCode(m.mJiyu[lane]);
}

// Fills the lanes of m from the heat's rows in rs and the entrants they name, in one pass over
// the rows; returns the compared fields of the rows read.
StoredHeat readHeatRows(LaneModel& m, dao::Recordset& rs, dao::Database& db, EntrantScreen screen)
{
    const bool relay = m.ev.relay();
    const StoredLaneReader compared(rs);
    const ShownFields shown(rs);

    // The first row of each lane 1 to the lane count, and whom the rows name.
    std::array<LaneRow, kLanes + 1> rows;
    QList<int> swimmers, teams, legs;
    forFirstRowOfEachLane(rs, compared, m.mLaneCount, [&](int lane) {
        LaneRow& row = rows[static_cast<size_t>(lane)];
        compared.read(row.stored, relay);
        row.classNo = shown.classNo();
        const int n = row.stored.entrant;
        (relay ? teams : swimmers) << n;
        if (relay && n > 0)
            for (size_t leg = 1; leg <= 4; ++leg)
                legs << (row.legs[leg] = shown.leg(leg));
    });
    const EntrantLookup lookup(db, recordSettingsFor(screen), swimmers, teams, legs);

    StoredHeat stored;
    for (int lane = 1; lane <= m.mLaneCount; ++lane) {
        setLaneEmpty(m, lane);
        LaneRow& row = rows[static_cast<size_t>(lane)];
        if (!row.stored.row)
            continue;
        readResult(m, lane, row.stored);
        readEntrant(m, lane, row, lookup, screen);
        readLaneTimes(m, lane, row.stored.laps, row.stored.entrant);
        stored[static_cast<size_t>(lane)] = std::move(row.stored);
    }
    return stored;
}

} // namespace

void loadHeat(HeatSession& session, const std::shared_ptr<dao::Database>& db, const HeatEvent& ev, EntrantScreen screen)
{
    session.db = db;
    resetLaneModel(session.model, ev);
    session.screen = screen;
    swgene::gTaishoNo = 1;
    // The session saves through its rows only once they were read whole with their baseline:
    // a refused load leaves nothing to save over.
    session.mRsKiroku = dao::Recordset();
    // The rows, their entrants and the records as of one moment, under one shared lock.
    const dao::ReadTogether oneMoment(*db);
    // The fields the lanes show and the save compares, and no others: a heat is read at every
    // load and again in every save.
    dao::Recordset rows = db->openRecordset(QStringLiteral("SELECT 水路, 選手番号, 第1泳者, 第2泳者, 第3泳者, 第4泳者, 事由入力ステータス, "
                                                           "失格泳者, ゴール, 中間記録, 新記録印刷マーク, 新記録電光マーク, "
                                                           "中間新記録マーク, 棄権印刷マーク, 棄権電光マーク, クラス番号, "
                                                           "ラップ1, ラップ2, ラップ3 "
                                                           "FROM 記録マスター WHERE 競技番号 = ? AND 組 = ? ORDER BY 水路"),
                                            dao::RecordsetType::Dynaset, 0, {ev.event, ev.heat});
    rows.setLockEdits(false);
    setHeatBaseline(session.baseline, session.model, readHeatRows(session.model, rows, *db, screen));
    session.mRsKiroku = std::move(rows);
    loadRecordTables(*db, session.model);
}

bool programmeHoldsHeat(dao::Database& db, const HeatEvent& ev)
{
    auto rs = db.openRecordset(QStringLiteral("SELECT 組 FROM プログラム WHERE 競技番号 = ?"), dao::RecordsetType::Snapshot,
                               0, {ev.event});
    return !rs.eof() && intField(rs, QStringLiteral("組")) >= ev.heat;
}

LaneModel storedModel(HeatSession& session)
{
    LaneModel stored = emptyLaneModel(session.model.ev);
    readHeatRows(stored, session.mRsKiroku, *session.db, session.screen);
    return stored;
}

} // namespace results
