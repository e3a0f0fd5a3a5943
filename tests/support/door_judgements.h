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

// The questions asked about files, and how many of them offer CP932 as the default answer.
struct Questions {
    long asked = 0;
    long cp932Default = 0;

    long utf8Default() const { return asked - cp932Default; }
};

// The questions the import screens ask before reading a file so judged, added to `questions`;
// how many.
inline long askAbout(const exchange::FileJudgement& judged, Questions& questions)
{
    const long before = questions.asked;
    const auto ask = [&](sjis::Encoding offered) {
        ++questions.asked;
        questions.cp932Default += offered == sjis::Encoding::Cp932;
    };
    if (judged.whole.verdict == sjis::Verdict::Either)
        ask(judged.whole.offered);
    else
        for (const exchange::BothWaysPart& part : judged.bothWays)
            ask(part.offered);
    return questions.asked - before;
}

// The texts judged alone: a door whose other checks keep every line, so that no line is left
// out whichever way it reads.
inline const exchange::CsvRecordCheck kEveryLineKept{1, [](const QStringList&) { return false; }};

// A CSV file as CSVInp and CSVTeam read it, `check` the door's checks of its records; `read`
// gets its text when it is read.
inline Outcome csvOutcome(const QByteArray& bytes, Questions& questions, QString* read = nullptr,
                          const exchange::CsvRecordCheck& check = kEveryLineKept)
{
    if (askAbout(exchange::judgeCsvFile(bytes, check), questions) > 0)
        return Outcome::Asked;
    try {
        const QString text = exchange::csvFileText(bytes, QStringLiteral("IN.CSV"), check);
        if (read)
            *read = text;
        return Outcome::Read;
    } catch (const exchange::ImportFileError&) {
        return Outcome::Refused;
    }
}

// A file of partner records as Form200 (the swimmer fields) and KDWTeam (the team fields) read
// it, judged by the records' text alone: a record whose text the door refuses whichever way
// its names read is not asked about; `read` gets the name field of each record read.
inline Outcome recordOutcome(const std::vector<exchange::FixedRecord>& records,
                             std::span<const exchange::NamedField> fields, Questions& questions,
                             exchange::swcomp::Field name = {}, QStringList* read = nullptr)
{
    const exchange::PartLeftOut textLeftOut = [&](qsizetype i, sjis::Encoding reading) {
        return exchange::textRejection(records[std::size_t(i)], fields, exchange::RecordNames{true, reading}).has_value();
    };
    if (askAbout(exchange::judgeRecordFile(records, fields, textLeftOut), questions) > 0)
        return Outcome::Asked;
    const sjis::EncodingJudge judged = exchange::judgeRecords(records, fields);
    if (exchange::recordFileRefusal(judged, records, fields, {}, QStringLiteral("FILE")))
        return Outcome::Refused;
    Outcome outcome = Outcome::Read;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (exchange::textRejection(records[i], fields, exchange::recordNamesOf(judged, {}, i, textLeftOut)))
            outcome = Outcome::Refused;
        else if (read)
            *read << records[i].field(name).trimmed();
    }
    return outcome;
}

} // namespace doorjudgement
