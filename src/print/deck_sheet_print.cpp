/*
 * Takes one sheet from the database to the printer inside a DbProcedure and then tells the
 * operator if there was nothing to draw. The procedure's body reads the lines, finds the lane
 * count, draws and ends the document. It passes its outcome out through the captured result, which
 * starts as Failed and changes only where the body reaches another outcome.
 */
#include "print/deck_sheet_print.h"

#include "common/db_procedure.h"
#include "common/settings_getters.h"
#include "common/swgene.h"
#include "platform/platform_error.h"
#include "platform/printer/system_printer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"

namespace print {

DeckResult printDeckSheet(const DeckRequest& request)
{
    const bool relay = isRelayStroke(request.event.stroke);
    printer::Printer& prt = printer::systemPrinter();
    bool drawing = false;
    DeckResult result = DeckResult::Failed;
    DbProcedure proc(request.title);
    proc.setDataLine(1, dberr::dataLine(relay ? QStringLiteral("チームデータ") : QStringLiteral("エントリーデータ")));
    proc.setDataLine(2, dberr::dataLine(QStringLiteral("大会設定データ")));
    proc.setOnError([&] {
        ui::resetPointer();
        // Half a sheet is no sheet: what went to the printer is taken back.
        if (drawing)
            prt.killDoc();
    });
    ui::WaitCursor hourglass;
    proc.run([&] {
        const std::vector<DeckLine> lines = readDeckLines(request.event);
        if (lines.empty()) {
            result = DeckResult::NoEntries;
            return;
        }
        const short lanes = request.programmeRowKnown ? 使用水路数取得(1, request.heading.round) : 使用水路数取得(2, QString());
        if (lanes <= 0) {
            result = DeckResult::NoLanes;
            return;
        }
        // Set before the first drawing call, so that an error part way through makes the handler
        // above cancel the document.
        drawing = true;
        try {
            drawDeckSheet(prt, request.heading, relay, lines, lanes);
            prt.endDoc();
        } catch (const std::exception& error) {
            const auto* failure = dynamic_cast<const platform::Error*>(&error);
            // An exception that is no platform::Error is handled as a printer failure too; only a
            // platform::Error with another number goes on to the procedure.
            if (failure && failure->number() != printer::PrintJobFailed::kNumber)
                throw; // the data failed: the procedure reports it
            // The printer failed, not the data: half a sheet is taken back and said so.
            prt.killDoc();
            ui::resetPointer();
            ui::msgBox(QStringLiteral("印刷できませんでした。(Err Code=%1)\r\n%2").arg(printer::PrintJobFailed::kNumber)
                           .arg(printer::PrintJobFailed::errorText()),
                       ui::MsgButtons::Ok, ui::MsgIcon::Critical, request.title);
            // The exception ends here, so the document and the pointer had to be dealt with above;
            // result is still Failed.
            return;
        }
        result = DeckResult::Printed;
    });
    // Failed gets no message here, since the error was already reported inside the run.
    if (result == DeckResult::NoEntries)
        ui::msgBox(QStringLiteral("該当種目はエントリーされていません。"), ui::MsgButtons::Ok, ui::MsgIcon::Information,
                   dberr::appTitle());
    else if (result == DeckResult::NoLanes)
        ui::msgBox(QStringLiteral("使用水路数が０のため、デッキシーディングを印刷できません。"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Exclamation, request.title);
    return result;
}

} // namespace print
