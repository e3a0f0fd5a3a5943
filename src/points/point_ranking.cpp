/*
 * Turns the seats of one event into placed results with points in tenths. placeResults drops the
 * seats for which rankingKey gives no key, sorts the rest, and walks through them one group of
 * equal keys at a time, with groupTenths setting what each member gets. Nothing is kept between
 * calls.
 */
#include "points/point_ranking.h"

#include "common/time_text.h"

#include <algorithm>
#include <cmath>

namespace points {

namespace {

const QString kNoTime = QStringLiteral("99:99.99");

struct CountedSeat {
    QString key;
    int heat;
    int lane;
    int number;
};

// Example for tie option 2 or 3: two swimmers tie at place 2, and places 2 and 3 are worth 70 and
// 55 tenths. The sum 125 halved is 62.5, so option 2 gives each 62 and option 3 gives 63. A
// swimmer alone at a place gets its full points under any option.
int groupTenths(const PlaceTable& table, int place, int members, short tieOption)
{
    // Places past 20 count as 0, so a group running over the end of the table still divides by all
    // its members.
    auto pointsOf = [&](int p) { return p >= 1 && p <= 20 ? table[size_t(p - 1)] : 0; };
    if (members == 1 || (tieOption != 2 && tieOption != 3))
        return pointsOf(place);
    int sum = 0;
    for (int p = place; p < place + members; ++p)
        sum += pointsOf(p);
    const double share = static_cast<double>(sum) / members;
    return static_cast<int>(std::floor(tieOption == 2 ? share : share + 0.5));
}

} // namespace

QString rankingKey(const ResultSeat& seat)
{
    const int status = seat.status.toString().trimmed().isEmpty() ? 0 : seat.status.toInt();
    if (status != 0 || seat.lane > 10 || seat.goal.trimmed().isEmpty())
        return {};
    const QString key = FNC_TimeTextConv(1, seat.goal.left(8)).left(8);
    if (key.trimmed().isEmpty() || key == kNoTime)
        return {};
    return key;
}

std::vector<PlacedResult> placeResults(const std::vector<ResultSeat>& seats, const PlaceTable& table,
                                       short tieOption)
{
    std::vector<CountedSeat> counted;
    counted.reserve(seats.size());
    for (const ResultSeat& seat : seats) {
        QString key = rankingKey(seat);
        if (!key.isEmpty())
            counted.push_back({std::move(key), seat.heat, seat.lane, seat.number});
    }
    // Keys are compared as text, which follows time order while they keep the layout of
    // "99:99.99"; a leading blank sorts before any digit. Heat and lane only settle the booking
    // order within a tie, not the place.
    std::sort(counted.begin(), counted.end(), [](const CountedSeat& a, const CountedSeat& b) {
        if (a.key != b.key)
            return a.key < b.key;
        return a.heat != b.heat ? a.heat < b.heat : a.lane < b.lane;
    });

    std::vector<PlacedResult> placed;
    size_t first = 0;
    while (first < counted.size()) {
        // The place comes from the position in the sorted list, so a tie uses up the places behind
        // it: after two at place 2 the next group opens at 4.
        const int place = static_cast<int>(first) + 1;
        if (place > 20)
            break;
        size_t end = first + 1;
        while (end < counted.size() && counted[end].key == counted[first].key)
            ++end;
        const int members = static_cast<int>(end - first);
        const int tenths = groupTenths(table, place, members, tieOption);
        for (size_t i = first; i < end; ++i)
            placed.push_back({counted[i].number, place, tenths});
        first = end;
    }
    return placed;
}

} // namespace points
