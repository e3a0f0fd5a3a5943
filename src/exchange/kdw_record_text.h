#pragma once
// Whether the text of a partner record can be taken as it stands: the record in CP932, and
// every field it is read by holding only what a one-line field may.

#include "exchange/encoding_choice.h"
#include "exchange/kdw_records.h"
#include "platform/sjis/file_encoding.h"

#include <QString>

#include <optional>
#include <span>

namespace exchange {

struct NamedField {
    const char* caption; // UTF-8, as the progress window labels the field
    swcomp::Field field;
    const char* label = ""; // the progress window's value label that shows it
    // A name that may hold double-byte characters. Only there can UTF-8 be told: in a field
    // of half-width kana ﾄｳ (C4 B3) reads as UTF-8 "ĳ" as well.
    bool doubleByte = false;
};

// The fields of a swimmer record the import reads, in the progress window's order.
std::span<const NamedField> swimmerFields();

// The encoding of a file of records, weighed over the name fields of all of them.
sjis::EncodingJudge judgeRecords(const std::vector<FixedRecord>& records, std::span<const NamedField> fields);
// The same with the records of a CP932 file whose names read both ways on their own, once
// for each distinct text of names, for the encoding question; a record the door's checks
// leave out whichever way its names are read is not among them.
FileJudgement judgeRecordFile(const std::vector<FixedRecord>& records, std::span<const NamedField> fields,
                              const PartLeftOut& leftOut);

// Why a file of records, judged `judged` by judgeRecords, is not read, none when it is read
// as CP932: it is judged UTF-8, or the operator took it for UTF-8, or it reads both ways and
// nobody chose. The message names the first record whose names go beyond ASCII.
std::optional<QString> recordFileRefusal(const sjis::EncodingJudge& judged, const std::vector<FixedRecord>& records,
                                         std::span<const NamedField> fields, const EncodingChoice& chosen,
                                         const QString& path);

// How the name fields of one record are read. In a file read whole as CP932 whose every name
// UTF-8 reads too, as they stand. In a file that holds what only CP932 can, each record is
// judged on its own (one record an editor saved as UTF-8): one whose names plainly are UTF-8
// is refused, and one whose names read plausibly both ways is read as the operator chose for
// it, refused when that was UTF-8 or when nobody chose.
struct RecordNames {
    bool judgedAlone = true;
    std::optional<sjis::Encoding> chosen;
};
// The reading of the record at the index of a file judged `file` by judgeRecords: a record
// nobody was asked about, as the door's checks leave it out either way, is read as CP932.
RecordNames recordNamesOf(const sjis::EncodingJudge& file, const EncodingChoice& choice, std::size_t index,
                          const PartLeftOut& leftOut);

// Why the record's text cannot be taken, none when it can: its names are UTF-8 text, or a
// field holds bytes that are no CP932 or a control character, or its names read both ways
// unsettled (as `names` says; a field that leaves it out anyway is named first). Only the
// fields named are looked at.
std::optional<QString> textRejection(const FixedRecord& record, std::span<const NamedField> fields,
                                     const RecordNames& names = {});

// The same for a swimmer record of Swcomp.txt and an entry record of Swent.txt.
std::optional<QString> swimmerTextRejection(const FixedRecord& swimmer, const RecordNames& names = {});
std::optional<QString> entryTextRejection(const FixedRecord& entry);
// The same for one field of an entry record, checked before its number is read.
std::optional<QString> fieldTextRejection(const FixedRecord& entry, swcomp::Field field);

// A field's text for the log: a control character, which would go into Log.txt raw, is
// named by its code ("(U+0009)").
QString loggableText(const QString& text);

} // namespace exchange
