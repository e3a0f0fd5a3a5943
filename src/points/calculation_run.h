#pragma once
// The events of one calculation run share one transaction of the meet database. Each event
// stays a unit of its own inside it (a nested level that is kept or undone whole), and the
// run's level is committed at the end of the run and before the calculation shows a message,
// so that no box holds the write lock open. A run then costs one commit instead of one per
// event. A run that ends without finish() (an exception) undoes what it has not committed.

#include "common/point_table.h"
#include "platform/dao/workspace.h"

#include <exception>
#include <map>
#include <optional>

namespace points {

class CalculationRun {
public:
    CalculationRun();
    ~CalculationRun();
    CalculationRun(const CalculationRun&) = delete;
    CalculationRun& operator=(const CalculationRun&) = delete;

    // Commits what the run has booked; false when the commit failed, which has then been
    // reported and the run's uncommitted events undone.
    bool finish();

private:
    friend void joinCalculationRun();
    friend void settleCalculationRun();
    friend bool runPointTexts(short system, PointTexts& texts);
    void commit();

    std::optional<dao::Transaction> transaction_; // the run's level while it is open
    int level_ = 0;           // the workspace's transaction level the run holds
    std::exception_ptr failed_; // a commit that failed before the end of the run
    std::map<short, std::optional<PointTexts>> systems_; // point systems read, none: not found
};

// Opens the current run's level, when there is a run and its level is not open; an event
// calls it before it reads or writes.
void joinCalculationRun();

// Commits the current run's level when it is open and no event level is left inside it.
void settleCalculationRun();

// FNC_PointGet, read once per run: the run's work is committed before the read, so that a
// message it shows holds no lock; outside a run a plain FNC_PointGet.
bool runPointTexts(short system, PointTexts& texts);

} // namespace points
