#pragma once
// The text of a CSV import file. The files are written in CP932; a file a spreadsheet saved
// as UTF-8 would decode into wrong names without an error, so it is refused instead.

#include <QByteArray>
#include <QString>

namespace exchange {

// The bytes as text. Throws ImportFileError naming the line when the bytes start with the
// UTF-8 mark, when a line is UTF-8 text (the whole file or one line among CP932 ones), or
// when a byte is no CP932.
QString csvFileText(const QByteArray& bytes, const QString& path);

// The file's text as csvFileText gives it; ImportFileError when it cannot be read.
QString readImportText(const QString& path);

} // namespace exchange
