#pragma once
// The text of a CSV import file. The files are written in CP932; a file saved as UTF-8 would
// decode into wrong names without an error, so it is refused instead. The encoding is judged
// once for the whole file; a file that reads plausibly both ways is read only as the
// operator chose.

#include "platform/sjis/file_encoding.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace exchange {

// The encoding of a CSV file, weighed over every item of every line.
sjis::EncodingJudge judgeCsvFile(QByteArrayView bytes);
// The same for the file at the path; CP932 when it cannot be read (the import reports that).
sjis::EncodingJudgement judgeCsvFileAt(const QString& path);

// The bytes as text. Throws ImportFileError naming the line when the bytes start with the
// UTF-8 mark, when the file is UTF-8 text or one line of a CP932 file plainly is, when a byte
// is no CP932, or when the file reads both ways and no encoding was chosen.
QString csvFileText(const QByteArray& bytes, const QString& path, std::optional<sjis::Encoding> chosen = {});

// The file's bytes; ImportFileError when it cannot be read.
QByteArray readImportBytes(const QString& path);
// The file's text as csvFileText gives it; ImportFileError when it cannot be read.
QString readImportText(const QString& path, std::optional<sjis::Encoding> chosen = {});

} // namespace exchange
