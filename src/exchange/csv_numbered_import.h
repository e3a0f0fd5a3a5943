#pragma once
// The loop both CSV imports run: each record of the file checked, numbered (the file's own
// number, or the next from the start number; a record left out uses none) and written.

#include "exchange/csv_fields.h"
#include "exchange/csv_file_text.h"
#include "exchange/csv_reader.h"
#include "exchange/csv_swimmer_import.h"
#include "exchange/import_results.h"
#include "exchange/import_run.h"
#include "exchange/kdw_conversions.h"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace exchange {

struct NumberedImport {
    QString path;
    int itemCount = 0;
    bool useFileNumber = true;
    int startNumber = 1;
    int maxNumber = 0;
    ResultNumbers held; // numbers no record may take (with a start number)
    EncodingChoice encoding = {}; // the operator's choice for a file, or lines of it, read both ways
};

// The row of a record, none when the door leaves it out: a record holding a character no field
// may hold, or one `parse` refuses.
template <class Parse>
auto checkedRecord(const QStringList& items, const Parse& parse) -> decltype(parse(items))
{
    return holdsUnfitCharacter(items) ? decltype(parse(items)){} : parse(items);
}

// The door's check of its records as the encoding judgement runs it, the one the import runs.
template <class Parse>
CsvRecordCheck csvRecordCheck(int itemCount, Parse parse)
{
    return {itemCount, [parse](const QStringList& items) { return !checkedRecord(items, parse); }};
}

// Stops with -1 when the numbers run out. A record holding a character no field may hold,
// or refused by `parse`, is left out and its lines counted; a record whose number holds
// another entrant's results is passed over and its number stays used. `parse` gives an
// optional row with a fileNumber; `write` stores it under a number.
template <class Parse, class Write>
ImportOutcome importNumbered(const NumberedImport& run, Parse parse, Write write, const std::function<void(int)>& shownNumber)
{
    CsvItems items(readImportText(run.path, csvRecordCheck(run.itemCount, parse), run.encoding), true);
    std::int64_t running = std::int64_t{run.startNumber} - 1;
    ImportOutcome outcome;
    int lastLineLeftOut = 0; // a line two left-out records share counts once
    while (const auto record = items.next(run.itemCount)) {
        const auto row = checkedRecord(*record, parse);
        if (!row) {
            outcome.leftOut += items.lastLine() - std::max(items.firstLine(), lastLineLeftOut + 1) + 1;
            lastLineLeftOut = items.lastLine();
            continue;
        }
        const std::int64_t number = run.useFileNumber ? row->fileNumber : ++running;
        if (number > run.maxNumber) {
            outcome.stop = -1;
            return outcome;
        }
        if (run.held.holds(static_cast<int>(number))) {
            ++outcome.heldByResults;
            continue;
        }
        if (shownNumber)
            shownNumber(static_cast<int>(number));
        write(*row, static_cast<int>(number));
    }
    if (items.failed())
        throw ImportFileError(FNC_MsgFormat(QStringLiteral("ファイルが途中で終わっています。$[%]"), {run.path}));
    return outcome;
}

} // namespace exchange
