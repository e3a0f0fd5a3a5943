#pragma once
// The text of a CSV import file. The files are written in CP932; a file saved as UTF-8 would
// decode into wrong names without an error, so it is refused instead, and so is a CP932 file
// with a line saved as UTF-8. The encoding is judged for the lines after the heading as a
// whole and, in a CP932 file, for each of them on its own; a file or line that reads plausibly
// both ways is read only as the operator chose. The heading line is dropped unread by the
// imports, so it is never judged either.

#include "exchange/encoding_choice.h"
#include "platform/sjis/file_encoding.h"

#include <QByteArray>
#include <QString>


namespace exchange {

// The encoding of a CSV file, weighed over every item of every line, with the lines of a
// CP932 file that read both ways on their own; UTF-8 for a file that starts with the UTF-8
// mark, as csvFileText refuses it.
FileJudgement judgeCsvFile(QByteArrayView bytes);
// The same for the file at the path; CP932 when it cannot be read (the import reports that).
FileJudgement judgeCsvFileAt(const QString& path);

// The bytes as text. Throws ImportFileError naming the line when the bytes start with the
// UTF-8 mark, when the file is UTF-8 text or one line of a CP932 file plainly is or was taken
// for UTF-8, when a byte after the heading is no CP932, or when the file or a line reads both
// ways and no encoding was chosen for it.
QString csvFileText(const QByteArray& bytes, const QString& path, const EncodingChoice& chosen = {});

// The file's bytes; ImportFileError when it cannot be read.
QByteArray readImportBytes(const QString& path);
// The file's text as csvFileText gives it; ImportFileError when it cannot be read.
QString readImportText(const QString& path, const EncodingChoice& chosen = {});

} // namespace exchange
