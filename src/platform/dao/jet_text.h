#pragma once
// Text and value comparison as the engine does it: texts compare case-insensitively,
// trailing blanks do not count, and Japanese texts order by their code page 932 bytes.
// The same rules serve the JETTEXT collation, Seek, FindFirst and LIKE.

#include <QString>
#include <QVariant>

#include <string_view>

namespace dao::jet {

// <0, 0, >0 like strcmp. Case-insensitive for Latin letters, trailing blanks ignored,
// otherwise CP932 byte order.
int compareText(const QString& a, const QString& b);
int compareUtf8(std::string_view a, std::string_view b);

// Orders any two field values as SQLite orders them (null, numbers, texts, blobs),
// texts by compareText.
int compareValues(const QVariant& a, const QVariant& b);

// Exact equality of two field values (same kind and same value), used to tell whether
// a row changed.
bool sameValue(const QVariant& a, const QVariant& b);

// The engine's LIKE: * any run, ? one character, # one digit, [abc], [a-z], [!abc];
// case-insensitive.
bool like(const QString& value, const QString& pattern);
// The same over UTF-8 as SQLite hands a function its texts: decoded without a QString.
bool likeUtf8(std::string_view value, std::string_view pattern);

// A field name in the form used to find it: full-width letters and digits made
// half-width, case folded, brackets removed.
QString fieldKey(const QString& name);

} // namespace dao::jet
