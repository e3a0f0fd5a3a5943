#pragma once
// The standard-time judgement: a standard as its codes, the second event judged against it
// (the 1500 m for an 800 m standard, the relays for a first leg), and whether one result
// reaches it.

#include <QString>

namespace records {

struct JudgeOptions {
    bool tenths = true;       // compare to tenths ("1/10秒"), else to hundredths
    bool split800 = true;     // the 800 m split of 1500 m freestyle
    bool freeFirstLeg = true; // the first leg of freestyle relays
    bool medleyFirstLeg = true;
};

// A standard time as the staging rows carry its codes.
struct Standard {
    QString sex;      // "1".."3"
    QString distance; // "1".."8"
    QString stroke;   // "1".."7"
    QString cls;      // class right-aligned in 2; " 1" without class division
    QString time;     // 記録 in 8 bytes; blank: the standard has no time
    // sex + distance + stroke + class, the key of the standard's own events.
    QString key() const { return sex + distance + stroke + cls; }
};

Standard standardOf(int category, int sex, const QString& stroke, const QString& distance, const QString& time,
                    bool classDivision);

// The key of the second events judged against the standard on their split; empty for none.
QString secondKey(const Standard& standard, const JudgeOptions& options);

// One seat of a result, as the judgement reads it.
struct Seat {
    int status = 0; // 事由入力ステータス
    int dqLeg = 0;  // 失格泳者
    QString time;   // the goal (first pass) or the split (second pass)
};

// Whether the seat of an event of `eventStroke` reaches the standard time; `splitPass` when
// the seat's split is judged. A relay disqualified on any leg never qualifies on its goal;
// on the first leg's split only a disqualified first swimmer counts against it.
bool reachesStandard(const Seat& seat, int eventStroke, bool splitPass, const QString& standardTime,
                     const JudgeOptions& options);

// The time as the staging row keeps it: marks "#"/"&" as "+"/"-", 8 characters.
QString stagedTime(const QString& time);

} // namespace records
