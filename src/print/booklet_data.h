#pragma once
// What a booklet print run reads of the meet, found by key: the programme, the swimmers
// with the affiliation the meet prints, the relay teams, the seats of each heat and the
// settings the pages need. Database errors are thrown (dao::DaoError) to the caller's
// handler.

#include "print/booklet_edition.h"
#include "print/booklet_texts.h"

#include <QVariantList>

#include <array>
#include <functional>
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

// The rows a booklet reads, each handed over with its columns in the order the read names them.
// The meet is read through the database layer (meetReads); another reader of the same rows in
// the same transactions can stand in for it, to compare the two.
class BookletReads {
public:
    using Row = std::function<void(const QVariantList&)>;
    virtual ~BookletReads() = default;
    // 競技番号, 印刷用番号, 性別, 種目, 距離, 予決, 組, クラス番号 of every event.
    virtual void programme(const Row& row) = 0;
    // 印刷用競技番号, 学校, 新記録上段, 新記録下段, 使用水路予選, 使用水路タイム決勝, 使用水路決勝,
    // 選手使用所属 of the settings row; empty when the meet has none.
    virtual QVariantList settings() = 0;
    // 選手番号, 氏名, 主所属, 所属名称1, 所属名称2, 所属名称3, 学校, 学年 of every swimmer, a
    // batch of them a read.
    virtual void swimmers(const Row& row) = 0;
    // チーム番号, チーム名, 学校 of every relay team.
    virtual void teams(const Row& row) = 0;
    // 組, 水路, 選手番号, 第1泳者 to 第4泳者, 事由入力ステータス, ゴール, 中間記録, 失格泳者,
    // 新記録印刷マーク, 中間新記録マーク, 棄権印刷マーク of the event's seats, in the order of
    // heat, status, goal and lane.
    virtual void seats(int event, const Row& row) = 0;
    // 記録名称番号, 記録区分番号, 性別, 種目, 距離, 記録名称, 記録, 日付, 記録保持者, 所属, 会場 of
    // the records of the sex, category and name number whose stroke and distance match the
    // patterns (the engine's wildcards).
    virtual void records(int sex, const QString& strokePattern, const QString& distancePattern, int category,
                         int nameNo, const Row& row) = 0;
};

std::shared_ptr<BookletReads> meetReads(std::shared_ptr<dao::Database> database);

class BookletData {
public:
    explicit BookletData(std::shared_ptr<dao::Database> database);
    explicit BookletData(std::shared_ptr<BookletReads> reads);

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

    std::shared_ptr<BookletReads> reads_;
    MeetSettings settings_;
    std::map<int, EventRow> events_;
    std::unique_ptr<std::unordered_map<int, SwimmerRow>> swimmers_;
    std::unique_ptr<std::unordered_map<int, TeamRow>> teams_;
    std::unordered_map<int, std::map<int, std::vector<Seat>>> seats_; // event -> heat -> seats
};

} // namespace print::booklet
