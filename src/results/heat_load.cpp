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
    return FNC_FieldConv(rs.field(name), kFieldInteger, 0).toInt();
}

QString textField(const dao::Recordset& rs, const QString& name, int bytes)
{
    return FNC_FieldConv(rs.field(name), kFieldFixedText, bytes).toString();
}

// The stored status as the lane's reason code; a relay's disqualification names its leg.
short reasonOfRow(int status, const QVariant& leg, bool relay)
{
    if (!relay)
        return static_cast<short>(status);
    switch (status) {
    case 2: {
        const int l = FNC_FieldConv(leg, kFieldInteger, 0).toInt();
        return l >= 1 && l <= 4 ? static_cast<short>(l + 1) : kJiyuDisqualifiedLegUnknown;
    }
    case 3:
        return 6;
    case 4:
        return 7;
    default:
        return static_cast<short>(status);
    }
}

} // namespace

void readLaneTimes(LaneModel& m, int lane, const std::array<QString, 3>& lapFields, int entrantNo)
{
    auto& cells = m.mLapCell[lane];
    if (!holdsTime(m.mGoal[lane]) && !holdsTime(m.mChukan[lane]) && entrantNo < 1) {
        blankCells(cells, 1);
        return;
    }
    // Cell k is the kth 9 characters of the three fields; the cells past the finish are blank.
    blankCells(cells, m.mLapCount + 1);
    for (int k = 1; k <= m.mLapCount; ++k) {
        const int f = (k - 1) / 20;
        const int j = (k - 1) % 20;
        cells[k] = lapFields[static_cast<size_t>(f)].mid(j * 9, 8).leftJustified(8, QLatin1Char(' '), true) + QLatin1Char(' ');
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

// Fills the lanes of m from the heat's rows in rs and the entrants they name.
void readHeatRows(LaneModel& m, dao::Recordset& rs, dao::Database& db, EntrantScreen screen)
{
    const HeatEvent& ev = m.ev;

    // Which rows serve lanes 1 to the lane count, and whom they name.
    std::array<std::optional<dao::Bookmark>, kLanes + 1> rowOf;
    QList<int> swimmers, teams, legs;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const int lane = intField(rs, QStringLiteral("水路"));
        if (lane < 1 || lane > m.mLaneCount || rowOf[lane])
            continue;
        rowOf[lane] = rs.bookmark();
        const int n = intField(rs, QStringLiteral("選手番号"));
        (ev.relay() ? teams : swimmers) << n;
        if (ev.relay() && n > 0)
            for (int leg = 1; leg <= 4; ++leg)
                legs << intField(rs, QStringLiteral("第%1泳者").arg(leg));
    }
    const EntrantLookup lookup(db, recordSettingsFor(screen), swimmers, teams, legs);

    for (int lane = 1; lane <= m.mLaneCount; ++lane) {
        setLaneEmpty(m, lane);
        if (!rowOf[lane])
            continue;
        rs.setBookmark(*rowOf[lane]);
        const int n = intField(rs, QStringLiteral("選手番号"));
        const int status = intField(rs, QStringLiteral("事由入力ステータス"));
        m.mGoal[lane] = FNC_TimeTextConv(1, textField(rs, QStringLiteral("ゴール"), 9)).left(8) + QLatin1Char(' ');
        m.mChukan[lane] = FNC_TimeTextConv(1, textField(rs, QStringLiteral("中間記録"), 9));
        const QString goalMarks = textField(rs, QStringLiteral("新記録印刷マーク"), 30);
        m.mGoalMark[lane] = FNC_ByteLeft(goalMarks, 8);
        m.mPrintMark[lane][0] = goalMarks.left(24);
        m.mPrintMark[lane][1] = FNC_ByteLeft(textField(rs, QStringLiteral("中間新記録マーク"), 30), 8);
        m.setInUse(lane, holdsTime(m.mGoal[lane]) || status != 0 || n != 0);
        // A relay's status is read as a relay reason whether or not the lane has a team: read
        // as an individual code, a retirement would come back as a disqualification.
        m.mJiyu[lane] = reasonOfRow(status, rs.field(QStringLiteral("失格泳者")), ev.relay());
        m.mBoardMark[lane] = m.mJiyu[lane] == 0 ? FNC_ByteLeft(textField(rs, QStringLiteral("新記録電光マーク"), 10), 2)
                                                : reasonBoardCode(m.mJiyu[lane]);
        const QString classNo = FNC_FieldConv(rs.field(QStringLiteral("クラス番号")), kFieldValueOrEmpty, 0).toString();
        if (n > 0 && ev.relay()) {
            std::array<int, 5> legNos{};
            for (size_t leg = 1; leg <= 4; ++leg)
                legNos[leg] = intField(rs, QStringLiteral("第%1泳者").arg(leg));
            const QString record = lookup.team(n, legNos);
            const ByteRecord text(record.isEmpty() ? missingEntrantRecord(n, true) : record);
            m.mEntrant[lane] = EntrantRecord(text, true);
            m.mLaneText[lane] = screen == EntrantScreen::Online
                                    ? QString(onlineLaneText(text, true) % QString(5, QLatin1Char(' ')) % classNo)
                                    : QString(teamLaneText(text) % QString(3, QLatin1Char(' ')) % classNo);
            m.mSchool[lane] = teamSchoolPair(text);
        } else if (n > 0) {
            const QString record = lookup.swimmer(n);
            const ByteRecord text(record.isEmpty() ? missingEntrantRecord(n, false) : record);
            m.mEntrant[lane] = EntrantRecord(text, false);
            m.mLaneText[lane] = screen == EntrantScreen::Online
                                    ? QString(onlineLaneText(text, false) % QString(5, QLatin1Char(' ')) % classNo)
                                    : QString(swimmerLaneText(text) % QString(18, QLatin1Char(' ')) % classNo);
            m.mSchool[lane] = swimmerSchoolPair(text);
        }
        readLaneTimes(m, lane,
                      {textField(rs, QStringLiteral("ラップ1"), 180), textField(rs, QStringLiteral("ラップ2"), 180),
                       textField(rs, QStringLiteral("ラップ3"), 180)},
                      n);
    }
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
    readHeatRows(session.model, rows, *db, screen);
    setHeatBaseline(session.baseline, session.model, rows);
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
    if (session.mRsKiroku.recordCount() == 0) { // every row deleted elsewhere
        for (int lane = 1; lane <= stored.mLaneCount; ++lane)
            setLaneEmpty(stored, lane);
        return stored;
    }
    readHeatRows(stored, session.mRsKiroku, *session.db, session.screen);
    return stored;
}

} // namespace results
