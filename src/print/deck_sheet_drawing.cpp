/*
 * Draws the deck sheet: on each page the seeded entries stand on the left and blank heat forms for
 * writing on the right. deckPages decides how entries and forms are spread over the pages, and
 * SheetPainter draws one such page in the order heading, entries, forms. The forms come last
 * because heatForms also ends the page. Positions are in characters, and the relay layout differs
 * from the individual one in its columns. Ending the document is left to the caller.
 */
#include "print/deck_sheet_drawing.h"

#include "common/byte_text.h"
#include "common/conversion.h"
#include "common/printer_helpers.h"
#include "print/deck_sheet_pages.h"

namespace print {

namespace {

constexpr int kFontSize = 11;

QString blanks(int n) { return QString(n, u' '); }
QString padded(int value, int width) { return FNC_BytePadLeft(QString::number(value), width); }

// The fixed tails of a heat form's heading and lane lines, so that the headings stand over
// the blanks where the place and the time are written.
QString heatHeadTail(bool relay)
{
    // With the 6 characters heatForms puts in front, the heading is 56 bytes wide for a relay and
    // 42 otherwise, the same as a lane line with its 2-character number.
    return relay ? QStringLiteral("組") + blanks(26) + QStringLiteral("第一泳者") + blanks(2) + QStringLiteral("着順") + blanks(2)
                       + QStringLiteral("時間") + blanks(2)
                 : QStringLiteral("組") + blanks(20) + QStringLiteral("着順") + blanks(4) + QStringLiteral("時間") + blanks(2);
}

QString laneLineTail(bool relay)
{
    // The first colon of a relay lane falls under 第一泳者 and the second under 時間, so the first leg's
    // time and the team's time each have a place. Changing a blank count here needs the same shift
    // in heatHeadTail.
    return relay ? QStringLiteral(".") + blanks(9) + QStringLiteral("(    ･    ･    ･    )") + blanks(3) + QStringLiteral(":  .")
                       + blanks(10) + QStringLiteral(":  .") + blanks(2)
                 : QStringLiteral(".") + blanks(13) + QStringLiteral("(") + blanks(8) + QStringLiteral(")") + blanks(10)
                       + QStringLiteral(":") + blanks(2) + QStringLiteral(".") + blanks(2);
}

class SheetPainter {
public:
    // Holds references to the printer and the heading, so both must outlive the painter.
    // Individual sheets start one character further right than relay sheets.
    SheetPainter(printer::Printer& prt, const DeckHeading& heading, bool relay, int lanes)
        : prt_(prt), heading_(heading), relay_(relay), lanes_(lanes), left_(relay ? 0 : 1)
    {
    }

    void pageHeading()
    {
        const int l = left_;
        SUB_PrtLine(prt_, l, 0, 93, 67, 1);
        SUB_PrtLine(prt_, l + 2, 2, 91, 2, 3);
        SUB_PrtLine(prt_, l + 2, 4, 91, 4, 3);
        SUB_PrtLine(prt_, l, 6, 93, 6, 3);
        prt_.setFontBold(true);
        // An event number that converts to 0 counts as not yet given and prints as 未定.
        const bool numbered = FNC_StrToInt(heading_.eventNo) != 0;
        text(l + 4, 3, QStringLiteral("競技No：") + (numbered ? heading_.eventNo : QStringLiteral("未定")));
        text(l + 18, 3, heading_.sex.trimmed());
        text(l + 24, 3, FNC_BytePadLeft(heading_.distance, 5));
        text(l + 31, 3, heading_.stroke);
        text(l + 47, 3, heading_.round);
        text(l + 59, 3, heading_.className);
        // Bold is switched off here so that it covers only the event line; column titles, entries
        // and heat forms are drawn in normal weight.
        prt_.setFontBold(false);
        text(l + 84, 1, QStringLiteral("Page") + padded(prt_.page(), 3));
        text(l + 6, 5, QStringLiteral("登録No"));
        if (relay_) {
            text(l + 14, 5, QStringLiteral("チーム名"));
            text(l + 34, 5, QStringLiteral("学年"));
        } else {
            text(l + 14, 5, QStringLiteral("氏名"));
            text(l + 30, 5, QStringLiteral("所属名"));
            text(l + 46, 5, QStringLiteral("学年"));
        }
    }

    void entry(int runningNo, int lineOnPage, const DeckLine& line)
    {
        const int l = left_;
        // lineOnPage counts from 1, so the first entry stands on row 8, under the titles on row 5
        // and the rule on row 6.
        const int y = 7 + lineOnPage;
        // The column has three digits, so the count wraps: entry 1000 prints as 0 and 1001 as 1.
        text(l + 2, y, padded(runningNo % 1000, 3));
        text(l + 7, y, line.number);
        // The name goes straight to SUB_PrtFieldLine and not through text(), so the scale mode
        // must be set here.
        prt_.setScaleMode(printer::ScaleMode::Characters);
        // The field width equals the distance to the next column: 34 - 14 = 20 for a team and 30 -
        // 14 = 16 for a swimmer.
        SUB_PrtFieldLine(prt_, l + 14, y, kFontSize, FieldLine().appendField(line.name, relay_ ? 20 : 16));
        if (relay_) {
            text(l + 34, y, line.school);
        } else {
            text(l + 30, y, line.affiliation);
            text(l + 46, y, line.school);
        }
    }

    void heatForms(int firstHeat, int forms)
    {
        const int x = left_ + (relay_ ? 39 : 52);
        for (int i = 0; i < forms; ++i) {
            // A form takes one heading row, a row for each lane and one free row. With 8 lanes the
            // forms start on rows 7, 17, 27 and so on.
            const int y = 7 + i * (lanes_ + 2);
            text(x, y, blanks(3) + padded(firstHeat + i, 3) + heatHeadTail(relay_));
            // The underline makes the writing lines of the lanes; it is removed after each form so
            // the next heading is printed without it.
            prt_.setFontUnderline(true);
            for (int lane = 1; lane <= lanes_; ++lane)
                text(x, y + lane, padded(lane, 2) + laneLineTail(relay_));
            prt_.setFontUnderline(false);
        }
        // Runs even when forms is 0, so a page that holds entries only is finished too.
        prt_.newPage();
    }

private:
    void text(int x, int y, const QString& s)
    {
        // Set before each text, so the position does not depend on the mode an earlier call left
        // behind.
        prt_.setScaleMode(printer::ScaleMode::Characters);
        SUB_PrtText(prt_, x, y, kFontSize, s);
    }

    printer::Printer& prt_;
    const DeckHeading& heading_;
    bool relay_;
    int lanes_;
    int left_;
};

} // namespace

void drawDeckSheet(printer::Printer& prt, const DeckHeading& heading, bool relay, const std::vector<DeckLine>& lines,
                   int lanes)
{
    // Font name, bold and underline remain set on the printer between jobs of the same document,
    // so all three are given a known state first.
    prt.setFontName(QStringLiteral("ＭＳ 明朝"));
    prt.setFontBold(false);
    prt.setFontUnderline(false);
    SheetPainter painter(prt, heading, relay, lanes);
    for (const DeckPage& page : deckPages(static_cast<int>(lines.size()), lanes)) {
        painter.pageHeading();
        for (int i = 0; i < page.entries; ++i)
            painter.entry(page.firstEntry + i, i + 1, lines[static_cast<size_t>(page.firstEntry - 1 + i)]);
        painter.heatForms(page.firstHeat, page.heatForms);
    }
}

} // namespace print
