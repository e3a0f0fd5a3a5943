#pragma once
// A seat of the heat sheets (a row of `記録マスター`) that keeps a number registered, and
// how a refused delete names such seats.

#include <QString>

#include <vector>

// Reserve place n of a heat is lane kFirstReserveLane + n - 1.
constexpr int kFirstReserveLane = 50;

struct HeldSeat {
    int event = 0;
    int heat = 0;
    int lane = 0;
    int leg = 0; // 1..4 where the number swims a relay leg of the lane; 0 for its own seat
    bool operator==(const HeldSeat&) const = default;
};

// "競技No.1 1組 6水路、競技No.2 1組 3水路（第2泳者）、競技No.3 補欠1".
QString seatsNamed(const std::vector<HeldSeat>& seats);
