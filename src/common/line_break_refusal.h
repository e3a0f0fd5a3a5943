#pragma once
// Exports that write lines or fixed fields refuse a stored text holding a line break or a
// tab (typed or imported before the boxes kept them out): it would split a line or a field
// in the reader at the other end.

#include <QString>

#include <utility>
#include <vector>

// The refusal naming the owner ("選手番号7"), the field and the text of the first such text;
// empty when there is none.
QString lineBreakRefusal(const QString& owner, const std::vector<std::pair<QString, QString>>& texts);
