#pragma once
// The federation files are comma-separated lines: an item holding a comma, a line break or a
// tab would split a line or an item, so such a text is refused before anything is written.

#include <QString>

namespace exchange {

// What in the text cannot stand in an item, as the refusal names it ("カンマ(,)" or
// "改行・タブ"); empty when the text can be written.
QString forbiddenInItem(const QString& text);

} // namespace exchange
