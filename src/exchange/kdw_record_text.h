#pragma once
// Whether the text of a partner record can be taken as it stands: the record in CP932, and
// every field it is read by holding only what a one-line field may.

#include "exchange/kdw_records.h"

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

// Why the record's text cannot be taken, none when it can: a name field is UTF-8 text, or a
// field holds bytes that are no CP932 or a control character. Only the fields named are
// looked at.
std::optional<QString> textRejection(const FixedRecord& record, std::span<const NamedField> fields);

// The same for a swimmer record of Swcomp.txt and an entry record of Swent.txt.
std::optional<QString> swimmerTextRejection(const FixedRecord& swimmer);
std::optional<QString> entryTextRejection(const FixedRecord& entry);
// The same for one field of an entry record, checked before its number is read.
std::optional<QString> fieldTextRejection(const FixedRecord& entry, swcomp::Field field);

// A field's text for the log: a control character, which would go into Log.txt raw, is
// named by its code ("(U+0009)").
QString loggableText(const QString& text);

} // namespace exchange
