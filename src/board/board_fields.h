#pragma once
// The scoreboard field composer: turns the current heat (gKyogiInfo, gSysd, the record
// names and the heat's lanes) into the numbered field texts of one board screen.
// Fields by ranking row 1-10: 1-10 time, 11-20 mark, 21-30 place, 31-40 name, 41-50 lane;
// 51-60 the event header; 61 "P" and 62 "L" with board mode 5.

#include <QString>

#include <array>

namespace board {

constexpr int kBoardLanes = 10;

struct BoardLane {
    bool hasEntry = false; // false for an empty lane
    short status = 0;      // 0 normal, then the event's reason codes (4 open swim, 7 in a relay)
    QString goal;          // the goal time in its first 8 characters
    QString mark;          // 2-character board mark: reason word, or record mark
    QString info;          // the swimmer or relay-team text (fixed byte positions)
    short reasonIndex = 0; // online screen: position shown in the lane's reason box
};

struct BoardHeat {
    short laneCount = 0;
    std::array<BoardLane, kBoardLanes + 1> lanes; // 1..10
    std::array<QString, 21> recordTime;           // the event's record time per slot 1..20
};

// The two screens' composed texts, fields 0..100; empty where nothing is composed.
using BoardFields = std::array<std::array<QString, 101>, 2>;

// What the online heat screen's composer does differently: layout "21" reads as "22", mode 1
// is the introduction page in lane order, and a finisher's mark shows only when its reason
// box shows an item.
struct ComposerOptions {
    bool online = false;
};

// Empties both screens, then composes the screen in mode 0 (clear), 1 (header; online: the
// introduction page) or 2 (results). Returns 1 when the screen's layout number is "13".
int composeBoardFields(BoardFields& fields, const BoardHeat& heat, int screen, int mode, short boardMode,
                       const ComposerOptions& options);

// The layout number (first two characters of the layout name) of a screen of gDenPtn(1).
QString boardLayoutNumber(int screen);

// The name field of a lane by layout number and board mode; null where the layout has none.
QString boardNameField(const QString& layoutNumber, short boardMode, bool relay, const QString& info);

// The event header fields 51 to 60 of a layout number.
void composeBoardHeader(std::array<QString, 101>& screenFields, const QString& layoutNumber, short boardMode,
                        const BoardHeat& heat);

} // namespace board
