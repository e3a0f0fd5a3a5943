#pragma once
// What a booklet print run reads of the meet, found by key: the programme, the swimmers
// with the affiliation the meet prints, the relay teams, the seats of each heat and the
// settings the pages need. Database errors are thrown (dao::DaoError) to the caller's
// handler.

#include "print/booklet_edition.h"
#include "print/booklet_texts.h"

#include <array>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace dao {
class Database;
}

namespace print::booklet {

// What result entry wrote for a seat, fields as stored.
struct SeatResult {
    QVariant status, goal, split, failedLeg; // `事由入力ステータス`, `ゴール`, `中間記録`, `失格泳者`
    QVariant goalMarks, splitMarks, statusWord; // `新記録印刷マーク`, `中間新記録マーク`, `棄権印刷マーク`
};

// The seats of a heat come in the order status, goal, lane: the order places are counted in.
struct Seat {
    int lane = 0;
    int entrant = 0; // swimmer number, or the relay team's number
    std::array<int, 4> legs{}; // a relay's swimmers by leg
    SeatResult result;
};

struct TeamRow {
    QVariant name, school;
};

struct MeetSettings {
    bool printNoUse = false;  // `印刷用競技番号` is 1
    short school = 1;         // `学校`
    std::array<int, 2> recordLines{}; // `新記録上段`, `新記録下段`
    short preliminaryLanes = 0, timedFinalLanes = 0, finalLanes = 0;
};

class BookletData {
public:
    explicit BookletData(std::shared_ptr<dao::Database> database);

    // Reads the programme and the settings (the registers are read on first use).
    void loadProgramme();

    const MeetSettings& settings() const { return settings_; }
    // The programme row of an event; null when the event is not in the programme.
    const EventRow* event(int number) const;
    // Lanes in use for the event's round; 0 for an event not in the programme.
    int eventLanes(int number) const;
    // The largest of the meet's three lane settings.
    int largestLanes() const;

    const SwimmerRow* swimmer(int number);
    const QVariant* teamName(int number);
    const TeamRow* team(int number);
    // Seats of one heat, read with the whole event on first use of the event.
    const std::vector<Seat>& seats(int event, int heat);

    // The event's two record lines (upper, lower setting), empty where no record applies.
    std::array<QString, 2> recordLines(const Edition& edition, const EventRow& event);

private:
    void loadSwimmers();
    void loadTeams();

    std::shared_ptr<dao::Database> db_;
    MeetSettings settings_;
    std::map<int, EventRow> events_;
    std::unique_ptr<std::unordered_map<int, SwimmerRow>> swimmers_;
    std::unique_ptr<std::unordered_map<int, TeamRow>> teams_;
    std::unordered_map<int, std::map<int, std::vector<Seat>>> seats_; // event -> heat -> seats
};

} // namespace print::booklet
