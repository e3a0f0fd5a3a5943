#pragma once
// How each import door judges a file's bytes before anything is stored, run as the doors run
// it but without a screen: the CSV swimmer and team files (read through the same judgement),
// the partner swimmer and team files. A door reads a file, refuses it (or a line or record of
// it), or asks the operator first.

#include "exchange/csv_file_text.h"
#include "exchange/csv_swimmer_import.h"
#include "exchange/kdw_record_text.h"
#include "exchange/kdw_team.h"

#include <QByteArray>
#include <QString>

#include <span>
#include <vector>

namespace doorjudgement {

enum class Outcome {
    Read,    // every line (record) read as CP932
    Refused, // the file refused, or a line (record) of it left out
    Asked,   // the operator is asked before anything is read
};

// The questions the import screens ask before reading a file so judged.
inline long questionsFor(const exchange::FileJudgement& judged)
{
    return judged.whole.verdict == sjis::Verdict::Either ? 1 : static_cast<long>(judged.bothWays.size());
}

// A CSV file as CSVInp and CSVTeam read it; `read` gets its text when it is read.
inline Outcome csvOutcome(const QByteArray& bytes, long& questions, QString* read = nullptr)
{
    const long asked = questionsFor(exchange::judgeCsvFile(bytes));
    questions += asked;
    if (asked > 0)
        return Outcome::Asked;
    try {
        const QString text = exchange::csvFileText(bytes, QStringLiteral("IN.CSV"));
        if (read)
            *read = text;
        return Outcome::Read;
    } catch (const exchange::ImportFileError&) {
        return Outcome::Refused;
    }
}

// A file of partner records as Form200 (the swimmer fields) and KDWTeam (the team fields) read
// it; `read` gets the name field of each record read.
inline Outcome recordOutcome(const std::vector<exchange::FixedRecord>& records,
                             std::span<const exchange::NamedField> fields, long& questions,
                             exchange::swcomp::Field name = {}, QStringList* read = nullptr)
{
    const long asked = questionsFor(exchange::judgeRecordFile(records, fields));
    questions += asked;
    if (asked > 0)
        return Outcome::Asked;
    const sjis::EncodingJudge judged = exchange::judgeRecords(records, fields);
    if (exchange::recordFileRefusal(judged, records, fields, {}, QStringLiteral("FILE")))
        return Outcome::Refused;
    Outcome outcome = Outcome::Read;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (exchange::textRejection(records[i], fields, exchange::recordNamesOf(judged, {}, i)))
            outcome = Outcome::Refused;
        else if (read)
            *read << records[i].field(name).trimmed();
    }
    return outcome;
}

} // namespace doorjudgement
