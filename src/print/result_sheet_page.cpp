/*
 * Fills the booklet's lane lines with names and results, and prints the footer. printResultSheets
 * gives printBooklet a factory that makes a ResultSheetDrawer, whose two overrides replace the
 * lane and footer drawing of PageDrawer.
 */
#include "print/result_sheet_page.h"

#include "common/conversion.h"
#include "common/printer_helpers.h"
#include "common/value_text.h"
#include "platform/printer/printer.h"
#include "print/result_sheet_parts.h"

namespace print::booklet {

namespace {

constexpr int kFooterColumn = 70;
constexpr short kSchoolNotPrinted = 3;

// The relay team's school after the legs: 4 bytes, blank when the meet prints no school.
QString teamSchool(const TeamRow* team, short schoolSetting)
{
    const QString school = FNC_FieldConv(team ? team->school : QVariant(), kFieldFixedText, 4).toString();
    if (schoolSetting == kSchoolNotPrinted || trimBlanks(school).isEmpty())
        return QStringLiteral("    ");
    return school;
}

} // namespace

void ResultSheetDrawer::fillLanes(const Block& block, const std::vector<Seat>& seats, std::vector<FieldLine>& cells,
                                  std::vector<QString>& results)
{
    // A fresh HeatPlaces for each call starts the places at 1 again. It ranks by the order of the
    // calls, so seats must come sorted by goal time.
    HeatPlaces places;
    const short school = data_.settings().school;
    for (const Seat& seat : seats) {
        if (seat.lane < 1 || seat.lane > block.lanes)
            continue; // a lane the round does not use is neither printed nor counted
        // The lane is the index into cells and results, so both need at least block.lanes + 1
        // entries; index 0 is not written here.
        const auto lane = static_cast<size_t>(seat.lane);
        if (block.kind == BlockKind::Relay) {
            // A leg whose swimmer is not found keeps an empty QVariant, and the other legs stay in
            // their positions.
            std::array<QVariant, 4> legs;
            for (size_t leg = 0; leg < legs.size(); ++leg)
                if (const SwimmerRow* swimmer = data_.swimmer(seat.legs[leg]))
                    legs[leg] = swimmer->name;
            const TeamRow* team = data_.team(seat.entrant);
            cells[lane] = teamCell(edition_, seat.lane, team ? &team->name : nullptr, legs, teamSchool(team, school));
        } else {
            cells[lane] = swimmerCell(edition_, block.kind, seat.lane, data_.swimmer(seat.entrant), school);
        }
        results[lane] = places.resultPart(block.kind, seat.result);
    }
}

void ResultSheetDrawer::drawFooter(const PlannedPage&)
{
    // Character units must be set first, since kFooterColumn and footerLine count columns and
    // lines. Bold is switched off again afterwards so that it does not carry over to later text.
    target_.setScaleMode(printer::ScaleMode::Characters);
    target_.setFontName(QStringLiteral("ＭＳ ゴシック"));
    target_.setFontBold(true);
    SUB_PrtText(target_, kFooterColumn, edition_.footerLine, edition_.fontSize,
                QStringLiteral("Computer Data by ＴＡＶＥＬ"));
    target_.setFontBold(false);
}

DrawerFactory resultSheetDrawer()
{
    // Captures nothing, so the factory can outlive this call; the edition's caption goes to the
    // drawer as its last argument.
    return [](printer::Printer& target, const Edition& edition, const DrawOptions& options, BookletData& data) {
        return std::make_unique<ResultSheetDrawer>(target, edition, options, data, edition.caption);
    };
}

RunOutcome printResultSheets(const Edition& edition, const RunChoice& choice, printer::Printer& target)
{
    return printBooklet(edition, choice, target, resultSheetDrawer());
}

} // namespace print::booklet
