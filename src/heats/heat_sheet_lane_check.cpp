/*
 * Decides what typing in the lane boxes leads to and keeps the list of reserve lines, with no
 * access to widgets or the register. On leaving a box the caller aligns the text with
 * laneNumberText, asks laneLeave, and after a look-up passes the facts to judgeSwimmer and
 * laneRefusalText. The same alignment in 5 characters identifies a reserve line, so numbers have
 * to pass through it before they are compared.
 */
#include "heats/heat_sheet_lane_check.h"

namespace heats {

int boxAfterEnter(int box, int laneCount, bool reserveShown)
{
    // The reserve box is tested first; otherwise the last line would send it back to itself
    // whenever it is shown.
    if (box == kReserveBox)
        return 1;
    if (box < laneCount)
        return box + 1;
    return reserveShown ? kReserveBox : 1;
}

std::optional<int> boxAfterDown(int box, int laneCount)
{
    if (box != kReserveBox && box < laneCount)
        return box + 1;
    return std::nullopt;
}

std::optional<int> boxAfterUp(int box, int laneCount)
{
    if (box <= 1)
        return std::nullopt;
    // The limit matters when coming from the reserve box: with 8 lanes, box 11 gives min(10, 8),
    // the last lane in use.
    return std::min(box - 1, laneCount);
}

// Pressing Esc twice on a filled box therefore empties it and then brings back the old number.
QString boxTextAfterEsc(const QString& text, const QString& oldText)
{
    return text.trimmed().isEmpty() ? oldText.trimmed() : QString();
}

QString laneNumberText(const QString& text)
{
    return text.trimmed().rightJustified(5, QLatin1Char(' '));
}

LaneLeave laneLeave(const QString& alignedText, const QString& oldText)
{
    if (alignedText.trimmed().isEmpty())
        return LaneLeave::OldNumberBack;
    // The comparison is exact, so both texts need the same alignment: "104" against "  104" would
    // count as a change.
    return alignedText == oldText ? LaneLeave::Unchanged : LaneLeave::LookUp;
}

SwimmerLookUp judgeSwimmer(bool registered, int swimmerSex, int eventSex)
{
    if (!registered)
        return SwimmerLookUp::NotRegistered;
    // Sex is judged after registration, since an unregistered number has no swimmer whose sex
    // could be compared.
    if (eventSex != 3 && swimmerSex != eventSex)
        return SwimmerLookUp::OtherSex;
    return SwimmerLookUp::Found;
}

QString laneRefusalText(SwimmerLookUp found, const QString& alignedText)
{
    switch (found) {
    case SwimmerLookUp::NotRegistered:
        return alignedText + QStringLiteral("：指定の選手は登録されていません。");
    case SwimmerLookUp::OtherSex:
        return alignedText + QStringLiteral("：指定の選手の性別が違います。");
    case SwimmerLookUp::Found:
        break;
    }
    return {};
}

QString entryFindingText(EntryFinding finding)
{
    switch (finding) {
    case EntryFinding::OtherClass:
        return QStringLiteral("エントリーされたクラスが違います。");
    case EntryFinding::NotInPreliminary:
        return QStringLiteral("該当選手は予選競技に参加していません。");
    case EntryFinding::None:
        break;
    }
    return {};
}

QString reserveLine(const QString& numberText, const QString& seatLine)
{
    return laneNumberText(numberText) + QStringLiteral("  ") + seatLine;
}

namespace {

// Comparing all 5 aligned characters keeps short numbers apart from longer ones: 4 is sought as
// four blanks and "4", which does not match the line of 14.
qsizetype reserveLineOf(const QStringList& lines, const QString& numberText)
{
    const QString start = laneNumberText(numberText);
    for (qsizetype k = 0; k < lines.size(); ++k)
        if (lines[k].startsWith(start))
            return k;
    return -1;
}

} // namespace

void putReserveLine(QStringList& lines, const QString& line)
{
    // The number is taken from the line itself, so the line must start with the 5 characters that
    // reserveLine writes.
    const qsizetype at = reserveLineOf(lines, line.left(5));
    if (at < 0)
        lines.append(line);
    else
        lines[at] = line;
}

bool removeReserveLine(QStringList& lines, const QString& numberText)
{
    const qsizetype at = reserveLineOf(lines, numberText);
    if (at < 0)
        return false;
    lines.removeAt(at);
    return true;
}

} // namespace heats
