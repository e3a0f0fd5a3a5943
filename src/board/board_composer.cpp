/*
 * Composes the numbered texts of one board screen from a heat. composeBoardFields empties both
 * screens, then lets the mode choose between blanks, ranked result rows and the online lane list,
 * and adds the event header last. Ranking works by sorting text keys that end in the lane number,
 * from which each row finds its lane again. The event, layout and width settings are read from the
 * swgene globals, so these must already describe the current event when a screen is composed.
 */
#include "board/board_fields.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/swgene.h"
#include "common/time_text.h"

#include <algorithm>
#include <vector>

namespace board {

namespace {

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}


// An event code of 6 or more in gKyogiInfo[4] counts as a relay; this also decides which status
// means open swim.
bool isRelay()
{
    return FNC_StrToInt(swgene::gKyogiInfo[4]) >= 6;
}

bool isOpenSwim(const BoardLane& lane)
{
    return lane.status == (isRelay() ? 7 : 4);
}

// A place or lane number: one character on boards of modes 1 to 5 (10 shows "0").
QString numberText(int number, short boardMode)
{
    // The two leading blanks keep a one-digit number at two characters: 7 becomes " 7", or "7" on
    // the one-character boards.
    const QString text = blanks(2) + QString::number(number);
    return text.right(boardMode >= 1 && boardMode <= 5 ? 1 : 2);
}

bool hasResult(const BoardLane& lane)
{
    if (!lane.hasEntry)
        return false;
    // A lane with status 0 and no time yet has no result and gets no row, while any other status
    // counts even without a time.
    return lane.status != 0 || FNC_StrToInt(lane.goal.left(8)) != 0;
}

// The ranking key of a lane with a result: status digit, time with "0" after it (a missing
// hundredths digit as "A", so that time ranks after the same time with any digit), lane.
QString rankingKey(const BoardLane& lane, int laneNo)
{
    // The "A" filling sorts after digits, so a lane without a time follows those with one under
    // the same status digit. A relay lane 3 with status 5 and no time gets "4AAAAAAAAA03".
    QString key(12, QLatin1Char('A'));
    short digit = lane.status % 10;
    // Relay statuses 3 to 5 share one digit, so they rank among themselves by time and then by
    // lane.
    if (isRelay() && lane.status >= 3 && lane.status <= 5)
        digit = 4;
    key[0] = QChar(u'0' + digit);
    const QString time = lane.goal.left(8);
    if (FNC_StrToInt(time) > 0) {
        key.replace(1, 9, (time + blanks(8)).left(8) + QLatin1Char('0'));
        if (key[8] == QLatin1Char(' '))
            key[8] = QLatin1Char('A');
    }
    // Two digits keep lane 3 before lane 10 when all else is equal, and composeResultRows reads
    // the lane back from here.
    key.replace(10, 2, QString::number(laneNo).rightJustified(2, QLatin1Char('0')));
    return key;
}

// The time column of a lane shown with its time.
QString timeText(const BoardLane& lane, short boardMode)
{
    QString time = lane.goal.left(8);
    if (FNC_StrToInt(time) > 0) {
        time = FNC_TimeTextConv(5, time);
        if (boardMode == 5 && time.endsWith(u'･'))
            time.back() = QLatin1Char(' ');
    }
    return time;
}

// The mark of a lane without a time (withdrawn, disqualified, retired), or of a lane shown
// with one whose mark is shown.
void setMark(std::array<QString, 101>& f, int row, const BoardLane& lane, short boardMode, const QString& time)
{
    if (boardMode == 2) {
        // A null time means that no time is shown; the mark then shrinks to its last character, as
        // it does for an open swim.
        f[10 + row] = isOpenSwim(lane) || time.isNull() ? lane.mark.right(1) : lane.mark;
        if (!time.isNull())
            f[row] = time;
    } else {
        f[10 + row] = lane.mark;
        f[row] = (time.isNull() ? blanks(8) : time) + QLatin1Char(' ') + lane.mark;
    }
}

// Fills one row per lane with a result, in key order: status digit 0 first by time, then the other
// statuses. With at most 10 lanes, the row offsets 0, 10, 20, 30 and 40 never run into each other.
void composeResultRows(std::array<QString, 101>& f, const BoardHeat& heat, const QString& layoutNumber,
                       short boardMode, const ComposerOptions& options)
{
    std::vector<QString> keys;
    const int laneCount = std::clamp<int>(heat.laneCount, 0, kBoardLanes);
    for (int lane = 1; lane <= laneCount; ++lane) {
        if (hasResult(heat.lanes[lane]))
            keys.push_back(rankingKey(heat.lanes[lane], lane));
    }
    std::sort(keys.begin(), keys.end());
    QString previousTime;
    int place = 0;
    for (int row = 1; row <= int(keys.size()); ++row) {
        const int laneNo = keys[row - 1].right(2).toInt();
        const BoardLane& lane = heat.lanes[laneNo];
        if (keys[row - 1].at(0) == QLatin1Char('0')) {
            QString time = (lane.goal.left(8) + blanks(8)).left(8);
            if (time[7] == QLatin1Char(' '))
                time[7] = QLatin1Char('0');
            // Equal times share the place of the first row that has them, and the next time takes
            // its own row number: a tie in rows 2 and 3 gives places 1, 2, 2, 4.
            if (place == 0 || time != previousTime)
                place = row;
            previousTime = time;
            f[20 + row] = numberText(place, boardMode);
        }
        f[30 + row] = boardNameField(layoutNumber, boardMode, isRelay(), lane.info);
        f[40 + row] = numberText(laneNo, boardMode);
        if (isOpenSwim(lane) || lane.status == 0) {
            const QString time = timeText(lane, boardMode);
            if (options.online && lane.reasonIndex <= 0)
                f[row] = time;
            else
                setMark(f, row, lane, boardMode, time);
        } else {
            // The null time makes setMark show the mark alone.
            setMark(f, row, lane, boardMode, QString());
        }
    }
}

// The online screen's introduction page: every lane of the round in lane order.
void composeIntroduction(std::array<QString, 101>& f, const BoardHeat& heat, const QString& layoutNumber,
                         short boardMode)
{
    const int laneCount = std::clamp<int>(heat.laneCount, 0, kBoardLanes);
    for (int lane = 1; lane <= laneCount; ++lane) {
        const BoardLane& l = heat.lanes[lane];
        // Lanes are not tested for an entry here, so an empty lane still shows its number.
        f[20 + lane] = numberText(lane, boardMode);
        f[30 + lane] = boardNameField(layoutNumber, boardMode, isRelay(), l.info);
        if (l.status == 1 || isOpenSwim(l))
            setMark(f, lane, l, boardMode, QString());
    }
}

} // namespace

QString boardLayoutNumber(int screen)
{
    // Each screen takes three characters of the pattern, the third being skipped: "13 21" gives
    // "13" for screen 0 and "21" for screen 1.
    return swgene::gDenPtn[1].mid(screen * 3, 2);
}

int composeBoardFields(BoardFields& fields, const BoardHeat& heat, int screen, int mode, short boardMode,
                       const ComposerOptions& options)
{
    // Both screens are emptied although one is composed, so texts of the other screen do not
    // survive the call.
    for (auto& screenFields : fields)
        screenFields.fill(QString());
    QString layoutNumber = boardLayoutNumber(screen);
    const int flag13 = layoutNumber == QLatin1String("13") ? 1 : 0;
    if (options.online && layoutNumber == QLatin1String("21"))
        layoutNumber = QStringLiteral("22");
    std::array<QString, 101>& f = fields[screen];
    if (mode == 0) {
        if (flag13 == 1) {
            // Clearing layout "13" needs blanks in each field's full width, where other layouts
            // leave the texts null. A negative width counts as 0.
            for (int i = 1; i <= 99; ++i)
                f[i] = blanks(std::max<int>(0, swgene::gDenWidth[screen][i]));
        }
        return flag13;
    }
    if (mode == 2)
        composeResultRows(f, heat, layoutNumber, boardMode, options);
    else if (options.online)
        composeIntroduction(f, heat, layoutNumber, boardMode);
    if (boardMode == 5 && (mode == 2 || options.online)) {
        f[61] = QStringLiteral("P");
        f[62] = QStringLiteral("L");
    }
    // Gets the replaced layout number, so an online "21" takes the Japanese header of "22".
    composeBoardHeader(f, layoutNumber, boardMode, heat);
    return flag13;
}

} // namespace board
