#pragma once
// The events of one calculation run read each point system once. The run holds no
// transaction of its own: each event is read and stored in one short transaction of its own
// (event_calculation.cpp), so that the event's points are stored whole from what the event
// read, and another terminal waits for the write lock at most one event's work, never the
// whole run's.

#include "common/point_table.h"

#include <map>
#include <optional>

namespace points {

class CalculationRun {
public:
    CalculationRun();
    ~CalculationRun();
    CalculationRun(const CalculationRun&) = delete;
    CalculationRun& operator=(const CalculationRun&) = delete;

private:
    friend bool runPointTexts(short system, PointTexts& texts);
    std::map<short, std::optional<PointTexts>> systems_; // point systems read, none: not found
};

// FNC_PointGet, read once per run; outside a run a plain FNC_PointGet.
bool runPointTexts(short system, PointTexts& texts);

} // namespace points
