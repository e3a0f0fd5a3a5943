#pragma once
// Exports that write lines or fixed fields refuse a stored text that a one-line code page 932
// field cannot carry (typed or imported before the boxes and imports kept it out): a control
// character would split a line or a field in the reader at the other end, and a character
// CP932 has no code for would go out as another one.

#include <QString>

#include <utility>
#include <vector>

// The refusal naming the owner ("選手番号7"), the field, the text and the character of the
// first such text; empty when there is none.
QString unfitTextRefusal(const QString& owner, const std::vector<std::pair<QString, QString>>& texts);
