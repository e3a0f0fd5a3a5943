#pragma once
// A meet with a few swimmers and relay teams, and the current event set as the chooser
// sets it, for the result entry tests.
#include "meet_fixture.h"
#include "results/lane_model.h"

#include <QString>

namespace resultstest {

struct EventSpec {
    int event = 5;
    int heat = 1;
    int stroke = 1;       // 1-5 individual, 6-7 relay
    int distanceCode = 3; // 100 m
    int lapCount = 2;
    int laneCount = 8;
    int classNo = 0;
    int touchPad = 1;
    bool classesInUse = false;
};

// Fills swgene::gKyogiInfo and the settings the entry screen reads.
void setCurrentEvent(const EventSpec& spec);

// Swimmers 101 (山田太郎, 中学校 2年) and 102, relay team 7 (legs 101, 102, 0, 0).
QString registerSql();

// One row of 記録マスター for the current test event.
QString heatRowSql(const EventSpec& spec, int lane, int entrant, const QString& extraColumns = {},
                   const QString& extraValues = {});

// Clears the program-wide state the tests set (the record names too).
void clearCurrentEvent();

// The record names of slots: 1 日本 (NR), 2 大会 (GR), 11 ク01 (C1); every other slot empty.
void setRecordNames();

} // namespace resultstest
