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
#include <QStringList>

#include <functional>


namespace exchange {

// A door's checks of the records of its CSV file: the items a record takes, and whether the
// door leaves a record of those items out.
struct CsvRecordCheck {
    int itemCount = 0;
    std::function<bool(const QStringList& items)> leftOut;
};

// The encoding of a CSV file, weighed over every item of every line, with the lines of a
// CP932 file that read both ways on their own, but for those whose records the door's check
// leaves out either way; UTF-8 for a file that starts with the UTF-8 mark, as csvFileText
// refuses it.
FileJudgement judgeCsvFile(QByteArrayView bytes, const CsvRecordCheck& check);
// The same for the file at the path; CP932 when it cannot be read (the import reports that).
FileJudgement judgeCsvFileAt(const QString& path, const CsvRecordCheck& check);

// The bytes as text. Throws ImportFileError naming the line when the bytes start with the
// UTF-8 mark, when the file is UTF-8 text or one line of a CP932 file plainly is or was taken
// for UTF-8, when a byte after the heading is no CP932, or when the file or a line reads both
// ways and no encoding was chosen for it. A line the check leaves out either way is read as
// CP932, for the check to leave it out.
QString csvFileText(const QByteArray& bytes, const QString& path, const CsvRecordCheck& check,
                    const EncodingChoice& chosen = {});

// The file's bytes; ImportFileError when it cannot be read.
QByteArray readImportBytes(const QString& path);
// The file's text as csvFileText gives it; ImportFileError when it cannot be read.
QString readImportText(const QString& path, const CsvRecordCheck& check, const EncodingChoice& chosen = {});

} // namespace exchange
