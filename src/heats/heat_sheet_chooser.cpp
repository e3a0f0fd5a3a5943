/*
 * Turns programme rows into plain entries and answers questions about them without touching a
 * screen or the database connection. programmeEntry comes first: the other functions expect its
 * converted fields, whose texts have fixed byte widths. Rounds and strokes are therefore compared
 * after trimming, while the caption uses the untrimmed texts so that its columns keep their
 * places. No state is kept between calls.
 */
#include "heats/heat_sheet_chooser.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/settings_getters.h"
#include "common/text_trim.h"
#include "common/vocabulary.h"
#include "platform/sjis/width_conversion.h"

#include <algorithm>

namespace heats {

namespace {

QString fixed(const QVariant& value, int bytes)
{
    return FNC_FieldConv(value, kFieldFixedText, bytes).toString();
}

QString trimmed(const QString& text)
{
    return trimHalfWidthBlanks(text);
}

// Class numbers count only with class division; without it, entries that differ just in class
// belong together.
bool sameKind(const ProgrammeEntry& a, const ProgrammeEntry& b, bool classDivision)
{
    return a.sex == b.sex && trimmed(a.stroke) == trimmed(b.stroke) && trimmed(a.distance) == trimmed(b.distance)
           && (!classDivision || a.classNo == b.classNo);
}

} // namespace

ProgrammeEntry programmeEntry(const ProgramRow& row)
{
    ProgrammeEntry entry;
    entry.number = FNC_FieldConv(row.eventNo, kFieldInteger, 0).toInt();
    entry.sex = FNC_FieldConv(row.sex, kFieldInteger, 0).toInt();
    entry.stroke = fixed(row.stroke, 14);
    entry.distance = fixed(row.distance, 5);
    entry.round = fixed(row.round, 10);
    entry.classNo = FNC_FieldConv(row.classNo, kFieldInteger, 0).toInt();
    entry.heats = FNC_FieldConv(row.heats, kFieldInteger, 1).toInt();
    return entry;
}

bool isFinalTypeRound(const QString& round)
{
    const QString r = trimmed(round);
    return r == QStringLiteral("決勝") || r == QStringLiteral("Ｂ決勝") || r == QStringLiteral("Ａ決勝")
           || r == QStringLiteral("スイムオフ");
}

bool isRelayStroke(const QString& stroke)
{
    const QString s = trimmed(stroke);
    return s == QStringLiteral("リレー") || s == QStringLiteral("メドレーリレー");
}

// Kinds 2, 3 and 4 together are exactly the rounds isFinalTypeRound accepts. タイム決勝 shares kind 1
// with 予選, so its heat is still typed and shown in the caption. A round added to one function has
// to be considered in the other.
int roundKind(const QString& round)
{
    const QString r = trimmed(round);
    if (r == QStringLiteral("予選") || r == QStringLiteral("タイム決勝"))
        return 1;
    if (r == QStringLiteral("Ｂ決勝"))
        return 2;
    if (r == QStringLiteral("決勝") || r == QStringLiteral("Ａ決勝"))
        return 3;
    if (r == QStringLiteral("スイムオフ"))
        return 4;
    return 0;
}

int heatSheetLanes(const QString& round)
{
    return 使用水路数取得(1, round);
}

// With a B final present, kind 3 gives false and kind 2 gives true, so the two finals of one event
// do not both hold reserves.
bool reservesInUse(int kind, bool bFinal)
{
    return kind == 2 || (kind == 3 && !bFinal);
}

FinalLinks finalLinks(const std::vector<ProgrammeEntry>& programme, const ProgrammeEntry& event, bool classDivision)
{
    FinalLinks links;
    const QString round = trimmed(event.round);
    const bool asksForB = round == QStringLiteral("決勝") || round == QStringLiteral("Ａ決勝");
    for (const ProgrammeEntry& other : programme) {
        if (!sameKind(other, event, classDivision))
            continue;
        const QString otherRound = trimmed(other.round);
        // The test for 0 keeps the first match in programme order; later preliminaries of the same
        // kind do not replace it.
        if (links.preliminaryNo == 0 && otherRound == QStringLiteral("予選"))
            links.preliminaryNo = other.number;
        if (asksForB && otherRound == QStringLiteral("Ｂ決勝"))
            links.bFinal = true;
    }
    return links;
}

QString sheetCaption(const ProgrammeEntry& event, int heat, const QString& className)
{
    const QString two = QStringLiteral("  ");
    // Numbers are padded before they are widened, so event 7 becomes two blanks and a digit, then
    // full-width. rightJustified does not cut, so a number of four digits makes the caption longer
    // instead of losing a digit.
    QString caption = QStringLiteral("競技No.") + sjis::toFullWidth(QString::number(event.number).rightJustified(3))
                      + two + FNC_SeibetsuText(static_cast<short>(event.sex)) + two + event.distance + two
                      + event.stroke + two + event.round + two + trimmed(className);
    if (!isFinalTypeRound(event.round))
        caption += QStringLiteral("    ") + sjis::toFullWidth(QString::number(heat).rightJustified(2))
                   + QStringLiteral("組");
    return caption;
}

Proposal proposalAfter(const std::vector<ProgrammeEntry>& programme, int eventNo, int heat)
{
    const auto event = std::find_if(programme.begin(), programme.end(),
                                    [eventNo](const ProgrammeEntry& e) { return e.number == eventNo; });
    // An event number that is not in the programme counts as having one heat, so after heat 1 the
    // proposal moves on to the next higher number.
    const int heats = event == programme.end() ? 1 : event->heats;
    if (heat + 1 <= heats)
        return {eventNo, heat + 1};
    // The programme need not be sorted: the scan keeps the smallest number above eventNo. After
    // event 5, a programme listing 9, 7, 3 sets next to 9 and then to 7; 3 is skipped. A next of 0
    // means nothing higher was found.
    int next = 0;
    for (const ProgrammeEntry& e : programme)
        if (e.number > eventNo && (next == 0 || e.number < next))
            next = e.number;
    return {next == 0 ? eventNo : next, std::nullopt};
}

} // namespace heats
