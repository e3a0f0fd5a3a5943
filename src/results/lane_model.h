#pragma once
// The lane model of the result entry screen: the heat's counters, every lane's split cells,
// goal, reason and marks, and the record tables the goals are judged against. Lanes and
// cells are indexed as the operator counts them (lane 1 to 10, cell 1 to 60); index 0 of a
// lane's cells is its in-use flag ("1" in use, "0" empty).
#include "common/record_marks.h"
#include "results/entrant_records.h"

#include <QString>

#include <array>
#include <map>

namespace results {

constexpr int kLanes = 10;
constexpr int kCells = 60;
constexpr int kColumns = 8; // split cells shown on one page

// A time box without a time, and the same as stored in a cell (a ninth blank).
inline const QString kEmptyBoxText = QStringLiteral("     .  ");
inline const QString kEmptyCellText = QStringLiteral("     .   ");
inline const QString kBlank9 = QString(9, QLatin1Char(' '));

// Reason code of a relay lane stored as disqualified without a recorded leg: it keeps its
// status through load and save until the operator picks a reason. No list position.
constexpr short kJiyuDisqualifiedLegUnknown = -2;

// The event and heat being entered, read from the current-event record and the settings.
struct HeatEvent {
    short event = 0;
    short heat = 0;
    short sex = 0;
    short stroke = 0;       // 1-5 individual, 6-7 relay
    short distanceCode = 0; // 7 is 1500 m
    short classNo = 0;
    short lapCount = 1;
    short laneCount = 3;
    short touchPad = 0; // タッチ板
    bool classesInUse = false;
    bool relay() const { return stroke > 5; }
    short openCode() const { return relay() ? 7 : 4; }
    short highestReason() const { return relay() ? 7 : 4; }
    bool operator==(const HeatEvent&) const = default;
};

// swgene::gKyogiInfo and gSysd as the entry screen reads them.
HeatEvent currentHeatEvent();

// Metres per lap by the touch-pad setting: 1 and 4 give 50, 2 gives 100, 3 gives 25, else 0.
short lapLengthOf(short touchPad);

struct LaneModel {
    HeatEvent ev;
    short mLaneCount = 3;
    short mLapLength = 0;
    short mLapCount = 1;
    short mSplitCount = 0;
    short mPageCount = 1;
    short mPage = 0;

    std::array<std::array<QString, kCells + 1>, kLanes + 1> mLapCell;
    std::array<QString, kLanes + 1> mGoal;
    std::array<QString, kLanes + 1> mChukan;
    std::array<short, kLanes + 1> mJiyu{};
    std::array<QString, kLanes + 1> mGoalMark;
    std::array<std::array<QString, 2>, kLanes + 1> mPrintMark;
    std::array<QString, kLanes + 1> mBoardMark;
    std::array<QString, kLanes + 1> mLaneText;
    std::array<QString, kLanes + 1> mSchool;
    std::array<EntrantRecord, kLanes + 1> mEntrant;

    // Record times of the event's own class, and of every class swimming in the heat
    // (loaded[c] once class c is cached), held only for the classes that have them.
    RecordTimeTable mRecord;
    std::map<short, RecordTimeTable> mClassRecord;
    std::array<bool, 100> mClassRecordLoaded{};

    bool inUse(int lane) const { return mLapCell[lane][0].startsWith(QLatin1Char('1')); }
    void setInUse(int lane, bool used) { mLapCell[lane][0] = used ? QStringLiteral("1") : QStringLiteral("0"); }
    bool isOpenLane(int lane) const { return mJiyu[lane] == ev.openCode(); }
    // The lane's class number: the last two characters of its lane text.
    short laneClass(int lane) const;
    // The records a lane's times are judged against: its own class's when classes are in
    // use and it differs from the event's class, otherwise the event's.
    const RecordTimeTable& recordsFor(int lane) const;
    bool operator==(const LaneModel&) const = default;
};

// What the operator changes in one lane, as the operator sees it: its in-use flag, the time of
// each split cell and of the goal (empty where a cell holds none, blank or the empty box text
// alike) and its reason. The finish cell and the cells past it are left out: every save writes
// the goal into the one and blanks into the others.
struct LaneEntries {
    std::array<QString, kCells + 1> cells;
    QString goal;
    short jiyu = 0;
    bool operator==(const LaneEntries&) const = default;
};

LaneEntries laneEntries(const LaneModel& model, int lane);
// The same into `entries`, whose texts are reused.
void setLaneEntries(LaneEntries& entries, const LaneModel& model, int lane);
// Whether laneEntries(model, lane) == entries, found without making them.
bool holdsEntries(const LaneModel& model, int lane, const LaneEntries& entries);

// Lane `lane` of `to` takes every lane field of `from` (the counters and record tables stay).
void takeLane(LaneModel& to, const LaneModel& from, int lane);

// A model with every text blank and the counters of the event set.
LaneModel emptyLaneModel(const HeatEvent& ev);
// The model made as emptyLaneModel makes it, in place: a screen keeps its model from heat to
// heat rather than building the large structure again.
void resetLaneModel(LaneModel& model, const HeatEvent& ev);

// Blanks the cells of a lane from `first` on. A cell already blank is left alone: a lane's
// 60 cells are blanked at every load, and most of them are blank already.
void blankCells(std::array<QString, kCells + 1>& cells, int first);

// The time a time text shows the operator, trimmed; empty when it holds none.
QString timeSeen(const QString& timeText);

// True when the time text's leading number (minutes, or seconds under a minute) is 1 or more.
bool holdsTime(const QString& timeText);

} // namespace results
