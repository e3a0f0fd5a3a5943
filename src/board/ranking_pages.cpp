/*
 * Prepares the event board's pages from loaded result rows. The row limit comes from the display
 * option and the ranking list's place limit, and the swimmer texts are looked up beforehand in one
 * go. boardPageLines combines both with the rows, and splitPages cuts the result into pages.
 */
#include "board/ranking_pages.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/time_text.h"
#include "common/vocabulary.h"
#include "online/event_ranking.h"
#include "results/entrant_lookup.h"

namespace board {

namespace {

QString teamText(const EventResultRow& row)
{
    // Name and reading take 44 bytes, and the rest of the 255 is padding.
    return FNC_ByteLeft(FNC_ByteLeft(row.name, 30) + FNC_ByteLeft(row.kana, 14), 255);
}

} // namespace

int boardRowLimit(int option, int placeLimitLines, const QString& firstLinesText)
{
    if (option == kShowPlacesUpTo)
        return placeLimitLines < 1 ? 990 : placeLimitLines;
    return displayLimit(option, firstLinesText);
}

int boardStatusCode(const EventResultRow& row, bool relay)
{
    if (!relay)
        return row.status;
    switch (row.status) {
    case 2:
        // A relay disqualified on leg 3 gets code 4.
        return row.failedLeg + 1;
    case 3:
        return 6;
    case 4:
        return 7;
    default:
        return row.status;
    }
}

QHash<int, QString> boardSwimmerTexts(dao::Database& db, const std::vector<EventResultRow>& rows)
{
    QList<int> numbers;
    for (const auto& row : rows)
        if (row.entrant > 0)
            numbers << row.entrant;
    const results::EntrantLookup lookup(db, results::recordSettingsFor(results::EntrantScreen::Board), numbers, {}, {},
                                        results::LookupSteps{3, 4, 5, 6});
    QHash<int, QString> texts;
    // Empty texts are left out, so boardPageLines falls back to its blank text for these swimmers.
    for (int n : numbers)
        if (const QString text = lookup.swimmer(n); !text.isEmpty())
            texts.insert(n, text);
    return texts;
}

std::vector<PageLine> boardPageLines(const std::vector<EventResultRow>& rows, bool relay,
                                     const QHash<int, QString>& swimmerTexts, int rowLimit)
{
    std::vector<PageLine> lines;
    for (const auto& row : rows) {
        // Compares the lines made so far, so skipped rows do not use up the limit.
        if (static_cast<int>(lines.size()) >= rowLimit)
            break;
        const bool hasTime = FNC_StrToInt(online::comparedTime(row.goal)) >= 1;
        // Unlike the ranking list, this keeps a row without a time when its status is not 0, so a
        // withdrawal still appears.
        if (row.entrant < 1 || (!hasTime && row.status == 0))
            continue;
        PageLine line;
        line.statusCode = boardStatusCode(row, relay);
        line.goal = FNC_ByteLeft(FNC_TimeTextConv(1, row.goal), 9);
        // The reason word is chosen by the rewritten code, so a relay's word can depend on the
        // leg.
        line.mark = line.statusCode == 0 ? FNC_ByteLeft(row.recordMark, 2)
                                         : FNC_CodeTextEng(1, static_cast<short>(line.statusCode));
        const QString blank(255, QLatin1Char(' '));
        line.nameText = relay ? (row.found ? teamText(row) : blank) : swimmerTexts.value(row.entrant, blank);
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::vector<PageLine>> splitPages(const std::vector<PageLine>& lines, int linesPerPage)
{
    std::vector<std::vector<PageLine>> pages;
    // At least 1, or the loop would not advance. 23 lines at 10 a page give pages of 10, 10 and 3.
    const size_t per = static_cast<size_t>(std::max(1, linesPerPage));
    for (size_t i = 0; i < lines.size(); i += per)
        pages.emplace_back(lines.begin() + static_cast<std::ptrdiff_t>(i),
                           lines.begin() + static_cast<std::ptrdiff_t>(std::min(lines.size(), i + per)));
    return pages;
}

} // namespace board
