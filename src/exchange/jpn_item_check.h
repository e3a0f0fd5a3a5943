#pragma once
// The federation files are comma-separated lines of code page 932: an item holding a comma or
// a control character would split a line or an item, and a character CP932 cannot hold would
// be written as another one, so such a text is refused before anything is written.

#include <QString>

namespace exchange {

// What in the text cannot stand in an item, as the refusal names it ("カンマ(,)", or the
// character by its code: "「𠮷」(U+20BB7)", "(U+0009)"); empty when the text can be written.
QString forbiddenInItem(const QString& text);

} // namespace exchange
