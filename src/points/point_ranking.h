#pragma once
// The ranking of one event's results for team points: which results take a place, the
// places with ties, and each placed result's points under the tie option.

#include <QString>
#include <QVariant>

#include <array>
#include <vector>

namespace points {

// Points of places 1 to 20 in tenths.
using PlaceTable = std::array<int, 20>;

// One seat of the heat sheet as the ranking reads it.
struct ResultSeat {
    int heat = 0;
    int lane = 0;
    QVariant status; // 事由入力ステータス; null or blank reads as 0
    QString goal;    // ゴール as stored
    int number = 0;  // 選手番号: the swimmer, or the team on relay rows
};

// A result that holds a booked place, in booking order.
struct PlacedResult {
    int number = 0;
    int place = 0;
    int tenths = 0;
};

// The goal key a seat is ranked by: the first 8 characters with "+"/"#" read as "0" and
// "-"/"&" as a blank; empty when the seat takes no place (status other than 0, a blank or
// unreadable goal, the no-time goal "99:99.99", a reserve lane above 10).
QString rankingKey(const ResultSeat& seat);

// The placed results of an event: counted seats ordered by goal key, heat and lane; equal
// keys tie at one place (standard competition ranking); groups opening after place 20 are
// left out, a group opening at 20 or earlier is booked whole. Tie option 2 shares the sum of
// the group's places truncated to a tenth, 3 rounded; any other value gives each member
// the points of the group's place.
std::vector<PlacedResult> placeResults(const std::vector<ResultSeat>& seats, const PlaceTable& table,
                                       short tieOption);

} // namespace points
