/*
 * Prints the covers of a day range by reading and drawing one day after another into a single
 * printer document. Failed reads are reported on the spot and the loop goes on, whereas an
 * exception that reaches printCovers ends the whole run.
 */
#include "print/cover_run.h"

#include "common/db_procedure.h"
#include "platform/printer/printer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"

#include <exception>

namespace print {

namespace {

// Runs a read under the screen's convention; false after it was reported.
template <class Read> bool readReported(const QString& title, const QString& data, Read read)
{
    DbProcedure proc(title);
    proc.setDataLine(dberr::dataLine(data));
    // The wait cursor of printCovers is still active during a read, so the pointer is put back
    // when an error occurs.
    proc.setOnError([] { ui::resetPointer(); });
    return proc.run(read);
}

} // namespace

bool printCovers(printer::Printer& prt, const CoverRun& run, CoverRange range)
{
    ui::WaitCursor hourglass;
    try {
        prt.setFontUnderline(false);
        for (int day = range.first; day <= range.last; ++day) {
            // Day numbers start at 1, so day 1 is the first date of the period itself.
            const QDate date = run.period.first.addDays(day - 1);
            std::vector<CoverEvent> events;
            if (readReported(run.title, QStringLiteral("大会プログラムデータ"),
                             [&] { events = readCoverEvents(date, run.classUse); })) {
                // Stays empty if the read throws, since the assignment is then never reached;
                // drawCoverDay takes that as readings that could not be read. The result of this
                // second read is therefore not needed.
                std::optional<std::vector<PoolReading>> readings;
                readReported(run.title, QStringLiteral("プールコンディションデータ"),
                             [&] { readings = readPoolReadings(date); });
                drawCoverDay(prt, run.meet, day, date, events, readings, run.classUse);
            }
            prt.newPage();
        }
        prt.endDoc();
        return true;
    } catch (const std::exception&) {
        // The document is cancelled before the message appears, so none of it is left open while
        // the operator reads.
        prt.killDoc();
        ui::resetPointer();
        ui::msgBox(QStringLiteral("印刷できませんでした。"), ui::MsgButtons::Ok, ui::MsgIcon::Critical, dberr::appTitle());
        return false;
    }
}

} // namespace print
