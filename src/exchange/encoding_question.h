#pragma once
// The encoding an import reads its file in: the judged one, or, for a file or a line (record)
// that reads plausibly both as CP932 and as UTF-8, the one the operator picks after seeing
// both readings. Asked before the import opens its transaction.

#include "exchange/encoding_choice.h"

#include <QString>

#include <optional>

namespace exchange {

// Asks about the file when it reads both ways whole, else once about each distinct text of the
// lines (records) that do, in file order, the answer standing for every line of that text; a
// line taken for UTF-8 refuses the file, so nothing after it is asked. Each question shows both
// readings and offers first the reading the judgement offers (sjis::EncodingJudgement::offered:
// UTF-8 unless CP932 is plainly the likelier). None when the operator cancelled: nothing is to be
// read or stored.
std::optional<EncodingChoice> chooseFileEncoding(const FileJudgement& judgement, const QString& title);

} // namespace exchange
