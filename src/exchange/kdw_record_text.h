#pragma once
// Whether the text of a partner record can be taken as it stands: the record in CP932, and
// every field it is read by holding only what a one-line field may.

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

// Why a file of records, judged `judged` by judgeRecords, is not read, none when it is read
// as CP932: it is judged UTF-8, or the operator took it for UTF-8, or it reads both ways and
// nobody chose. The message names the first record whose names go beyond ASCII.
std::optional<QString> recordFileRefusal(const sjis::EncodingJudge& judged, const std::vector<FixedRecord>& records,
                                         std::span<const NamedField> fields, std::optional<sjis::Encoding> chosen,
                                         const QString& path);

// Whether a name field that plainly is UTF-8 refuses its record: in a file that holds
// what only CP932 can (one record an editor saved as UTF-8), not in one read whole as CP932.
enum class Utf8Fields { Refused, Read };
Utf8Fields utf8FieldsOf(const sjis::EncodingJudge& file);

// Why the record's text cannot be taken, none when it can: a name field is plainly UTF-8
// text (when such fields are refused), or a field holds bytes that are no CP932 or a control
// character. Only the fields named are looked at.
std::optional<QString> textRejection(const FixedRecord& record, std::span<const NamedField> fields,
                                     Utf8Fields utf8Fields = Utf8Fields::Refused);

// The same for a swimmer record of Swcomp.txt and an entry record of Swent.txt.
std::optional<QString> swimmerTextRejection(const FixedRecord& swimmer, Utf8Fields utf8Fields = Utf8Fields::Refused);
std::optional<QString> entryTextRejection(const FixedRecord& entry);
// The same for one field of an entry record, checked before its number is read.
std::optional<QString> fieldTextRejection(const FixedRecord& entry, swcomp::Field field);

// A field's text for the log: a control character, which would go into Log.txt raw, is
// named by its code ("(U+0009)").
QString loggableText(const QString& text);

} // namespace exchange
