/*
 * Draws one planned booklet page on the printer: frame and footer first, then the heat blocks,
 * left column before right. Each block reads its seats, prints an event heading where one is due,
 * then the heat heading and a line per lane. The printer's font face, size, bold, underline and
 * scale mode are state shared by these steps, so a step that changes one for its own text sets it
 * back or sets it anew before the next text. Failures end in drawPage, which turns them into an
 * outcome; the heading band can also handle its own.
 */
#include "print/booklet_page.h"

#include "common/conversion.h"
#include "common/db_procedure.h"
#include "common/printer_helpers.h"
#include "common/settings_getters.h"
#include "platform/printer/printer.h"

namespace print::booklet {

namespace {

// Distance between the two block columns: with a left margin of 3, blocks start at 4 and 49.
constexpr int kColumnWidth = 45;
// Long enough to run under both columns: from 4 it ends at 92, short of the frame's right edge at
// 94.
constexpr int kRelayRule = 88;

short classNumber(const EventRow& row) { return static_cast<short>(FNC_FieldConv(row.classNo, kFieldInteger, 0).toInt()); }

} // namespace

PageDrawer::PageDrawer(printer::Printer& target, const Edition& edition, const DrawOptions& options, BookletData& data,
                       QString caption)
    : target_(target), edition_(edition), options_(options), data_(data), caption_(std::move(caption))
{
}

// The procedure reports a failure and returns false instead of letting it through, so the kind of
// failure is lost to the caller. The inner catch notes a failed print job in a flag before
// rethrowing, which is what separates JobAbandoned from Failed.
PageDrawer::PageOutcome PageDrawer::drawPage(const PlannedPage& page)
{
    DbProcedure proc(caption_);
    proc.setDataLine(dberr::dataLine(QStringLiteral("記録データ")));
    bool abandoned = false;
    const bool drawn = proc.run([&] {
        try {
            drawBody(page);
        } catch (const printer::PrintJobFailed&) {
            abandoned = true;
            throw; // reported by the procedure like any other failure
        }
    });
    if (drawn)
        return PageOutcome::Drawn;
    return abandoned ? PageOutcome::JobAbandoned : PageOutcome::Failed;
}

void PageDrawer::drawBody(const PlannedPage& page)
{
    target_.setFontSize(edition_.fontSize);
    drawFrame();
    drawFooter(page);
    // Every page starts in the swimmer-name face, also one whose first block has no heading.
    useFace(options_.gothicSwimmers);
    // The lane count is looked up again only when the event changes from one filled cell to the
    // next.
    int lastEvent = 0;
    int lanes = 0;
    for (int column = 0; column < 2; ++column) {
        for (size_t row = 0; row < page.layout.rows.size(); ++row) {
            const Slot& cell = page.layout.rows[row][static_cast<size_t>(column)];
            if (!cell)
                continue;
            if (cell->event != lastEvent) {
                lastEvent = cell->event;
                lanes = data_.eventLanes(lastEvent);
            }
            // Row and column are stored counted from 1, while the position uses the indexes from
            // 0. y0 is the line of the heat heading, with the event heading's lines left free
            // above it: for heatLines 13, topOffset 0 and extraLines 5 the third row gives 2 * 13
            // + 0 + 5 = 31.
            Block block{*cell, blockKind(*cell, options_.mode), static_cast<int>(row) + 1, column + 1,
                        column * kColumnWidth + edition_.left + 1,
                        static_cast<double>(row) * page.geometry.heatLines + page.geometry.topOffset
                            + page.geometry.extraLines,
                        lanes};
            drawBlock(page, block);
        }
    }
}

void PageDrawer::drawFrame()
{
    const double top = options_.mode == Mode::ContinuousRecords ? edition_.frameTopWithRecords : edition_.frameTop;
    // The call is made with the frame option off as well; only its last argument changes.
    SUB_PrtLine(target_, edition_.left, top, edition_.frameRight, edition_.frameBottom, options_.frame ? 1 : 5);
    target_.setScaleMode(printer::ScaleMode::Characters);
}

void PageDrawer::drawBlock(const PlannedPage& page, const Block& block)
{
    // The heat's seats are read first: a heat that cannot be read ends the page before its heading.
    const std::vector<Seat>& seats = data_.seats(block.key.event, block.key.heat);
    // In one-event mode a further page of the same event starts with a later heat, so the band is
    // repeated for the page's first block even though its heat is not 1.
    const bool opensPage = options_.mode == Mode::OneEvent && block.row == 1 && block.column == 1;
    if (block.key.heat == 1 || opensPage)
        drawEventHeading(block, page.pageNo);
    const HeatHeading heading = heatHeading(edition_, block.kind, block.key);
    target_.setScaleMode(printer::ScaleMode::Characters);
    printBold(block.x0, block.y0, heading.line);
    drawLanes(block, heading, seats);
}

void PageDrawer::drawLanes(const Block& block, const HeatHeading& heading, const std::vector<Seat>& seats)
{
    // Index 0 stays unused so that a lane number is its own index. With 0 lanes the loops do not
    // run and only the headings are printed.
    std::vector<FieldLine> cells(static_cast<size_t>(block.lanes) + 1);
    std::vector<QString> results(cells.size(), heading.emptyResult);
    for (int lane = 1; lane <= block.lanes; ++lane)
        cells[static_cast<size_t>(lane)] = FieldLine(laneNumber(lane) + heading.emptyLane);
    // Must follow the blank defaults: it replaces the entries of occupied lanes, and the others
    // keep their empty text.
    fillLanes(block, seats, cells, results);
    const int offset = block.kind == BlockKind::Relay           ? edition_.relayResultOffset
                       : block.kind == BlockKind::OneEventFinal ? edition_.finalResultOffset
                                                                : edition_.plainResultOffset;
    for (int lane = 1; lane <= block.lanes; ++lane) {
        SUB_PrtFieldLine(target_, block.x0, block.y0 + lane, edition_.fontSize, cells[static_cast<size_t>(lane)]);
        // The result field is underlined, blanks included: a line to write on.
        target_.setFontUnderline(true);
        SUB_PrtText(target_, block.x0 + offset, block.y0 + lane, edition_.fontSize, results[static_cast<size_t>(lane)]);
        target_.setFontUnderline(false);
    }
}

// Both vectors need block.lanes + 1 entries. If two seats name the same lane, the later one in the
// heat's order stays. The result field depends on the block kind alone; the stored seat result is
// not read here.
void PageDrawer::fillLanes(const Block& block, const std::vector<Seat>& seats, std::vector<FieldLine>& cells,
                           std::vector<QString>& results)
{
    for (const Seat& seat : seats) {
        if (seat.lane < 1 || seat.lane > block.lanes)
            continue; // reserves and lanes the round does not use
        const auto lane = static_cast<size_t>(seat.lane);
        cells[lane] = block.kind == BlockKind::Relay
                          ? teamCell(edition_, seat.lane, data_.teamName(seat.entrant))
                          : swimmerCell(edition_, block.kind, seat.lane, data_.swimmer(seat.entrant),
                                        data_.settings().school);
        results[lane] = resultField(block.kind);
    }
}

void PageDrawer::useFace(bool gothic)
{
    const QString& face = gothic ? options_.gothicFont : options_.minchoFont;
    if (!face.isEmpty()) // a printer without the face keeps the face it has
        target_.setFontName(face);
    target_.setFontSize(edition_.fontSize);
}

void PageDrawer::printBold(double x, double y, const QString& text)
{
    target_.setFontBold(true);
    SUB_PrtText(target_, x, y, edition_.fontSize, text);
    target_.setFontBold(false);
}

// An event missing from the programme gets no heading, and its lane count is 0, so just the heat
// heading is left of its block. The event face is used for the heading alone; the swimmer face is
// put back before the heat heading and lanes are printed.
void PageDrawer::drawEventHeading(const Block& block, int pageNo)
{
    const EventRow* row = data_.event(block.key.event);
    if (!row)
        return;
    useFace(options_.gothicEvents);
    if (options_.mode == Mode::OneEvent)
        drawBand(block, *row, pageNo);
    else
        drawContinuousHeading(block, *row);
    useFace(options_.gothicSwimmers);
}

void PageDrawer::drawContinuousHeading(const Block& block, const EventRow& row)
{
    const bool records = options_.mode == Mode::ContinuousRecords;
    const double above = records ? edition_.ruleAboveWithRecords : edition_.ruleAbove;
    const double below = records ? edition_.ruleBelowWithRecords : edition_.ruleBelow;
    const int heading = records ? edition_.headingAboveWithRecords : edition_.headingAbove;
    const double width = block.key.relay ? kRelayRule : edition_.individualRule;
    SUB_PrtLine(target_, block.x0, block.y0 - above, block.x0 + width, block.y0 - above, 3);
    SUB_PrtLine(target_, block.x0, block.y0 - below, block.x0 + width, block.y0 - below, 3);
    target_.setScaleMode(printer::ScaleMode::Characters);
    printBold(block.x0, block.y0 - heading, eventHeadingLine(row, block.key));
    const QString className = クラス名取得(classNumber(row));
    if (block.key.relay)
        printBold(block.x0 + edition_.relayClassColumn, block.y0 - heading + 1, className);
    else
        printBold(block.x0, block.y0 - heading + 1, QString(10, QLatin1Char(' ')) + className);
    if (records)
        printBold(block.x0, block.y0 - 2, compactRecordLine(data_.recordLines(edition_, row)));
}

void PageDrawer::drawBand(const Block& block, const EventRow& row, int pageNo)
{
    // Unless a page failure ends the run, the band reports its own failure and the page goes
    // on without the rest of the band.
    const auto draw = [&] {
        const double x = (block.column - 1) * kColumnWidth + edition_.left + 1;
        const double y = edition_.bandLine;
        SUB_PrtLine(target_, x, y - 0.2, x + kRelayRule, y - 0.2, 3);
        SUB_PrtLine(target_, x, y + 2.2, x + kRelayRule, y + 2.2, 3);
        target_.setScaleMode(printer::ScaleMode::Characters);
        printBold(x, y, bandHeadingLine(edition_, row, block.key, pageNo));
        printBold(x + edition_.bandClassColumn, y + 1, クラス名取得(classNumber(row)));
        const std::array<QString, 2> lines = data_.recordLines(edition_, row);
        for (size_t i = 0; i < lines.size(); ++i)
            if (!lines[i].isEmpty())
                SUB_PrtText(target_, x + edition_.bandRecordColumn, y + 3 + static_cast<double>(i), edition_.fontSize,
                            lines[i]);
    };
    // Called directly, a failure passes up to the procedure in drawPage and ends the page.
    // Otherwise the inner procedure stops it here, so drawEventHeading goes on to restore the
    // swimmer face and the blocks are still printed.
    if (edition_.pageErrorEndsRun)
        return draw();
    DbProcedure proc(caption_);
    proc.setDataLine(dberr::dataLine(QStringLiteral("新記録データ")));
    proc.run(draw);
}

} // namespace print::booklet
