#include "board/ranking_pages.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/time_text.h"
#include "common/vocabulary.h"
#include "online/event_ranking.h"
#include "platform/sjis/width_conversion.h"

namespace board {

namespace {

QString swimmerText(const EventResultRow& row, const PageLineSettings& settings)
{
    QString text = FNC_ByteLeft(row.name, 30) + FNC_ByteLeft(sjis::toHalfWidth(row.kana), 30);
    const int main = shownAffiliation(row, settings.defaultAffiliation);
    const bool mainShown = main >= 1 && main <= 3;
    const auto m = static_cast<size_t>(mainShown ? main : 1);
    text += FNC_ByteLeft(mainShown ? row.affiliation[m] : QString(), 16)
        + FNC_ByteLeft(mainShown ? row.affiliationKana[m] : QString(), 16);
    text += QString(138 - 92, QLatin1Char(' ')); // organisation, school, birth and codes: not on this board
    const bool kokutai = settings.kokutaiFlg >= 1 && settings.kokutaiFlg <= 3;
    const auto k = static_cast<size_t>(kokutai ? settings.kokutaiFlg : 1);
    text += FNC_ByteLeft(kokutai ? row.affiliation[k] : QString(), 16)
        + FNC_ByteLeft(kokutai ? row.affiliationKana[k] : QString(), 16);
    return FNC_ByteLeft(text, 255);
}

QString teamText(const EventResultRow& row)
{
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
        return row.failedLeg + 1;
    case 3:
        return 6;
    case 4:
        return 7;
    default:
        return row.status;
    }
}

std::vector<PageLine> boardPageLines(const std::vector<EventResultRow>& rows, const PageLineSettings& settings,
                                     int rowLimit)
{
    std::vector<PageLine> lines;
    for (const auto& row : rows) {
        if (static_cast<int>(lines.size()) >= rowLimit)
            break;
        const bool hasTime = FNC_StrToInt(online::comparedTime(row.goal)) >= 1;
        if (row.entrant < 1 || (!hasTime && row.status == 0))
            continue;
        PageLine line;
        line.statusCode = boardStatusCode(row, settings.relay);
        line.goal = FNC_ByteLeft(FNC_TimeTextConv(1, row.goal), 9);
        line.mark = line.statusCode == 0 ? FNC_ByteLeft(row.recordMark, 2)
                                         : FNC_CodeTextEng(1, static_cast<short>(line.statusCode));
        line.nameText = !row.found ? QString(255, QLatin1Char(' '))
                                   : (settings.relay ? teamText(row) : swimmerText(row, settings));
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::vector<PageLine>> splitPages(const std::vector<PageLine>& lines, int linesPerPage)
{
    std::vector<std::vector<PageLine>> pages;
    const size_t per = static_cast<size_t>(std::max(1, linesPerPage));
    for (size_t i = 0; i < lines.size(); i += per)
        pages.emplace_back(lines.begin() + static_cast<std::ptrdiff_t>(i),
                           lines.begin() + static_cast<std::ptrdiff_t>(std::min(lines.size(), i + per)));
    return pages;
}

} // namespace board
