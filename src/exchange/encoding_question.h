#pragma once
// The encoding an import reads its file in: the judged one, or, for a file that reads
// plausibly both as CP932 and as UTF-8, the one the operator picks after seeing both
// readings. Asked before the import opens its transaction.

#include "platform/sjis/file_encoding.h"

#include <QString>

#include <optional>

namespace exchange {

// None when the operator cancelled: nothing is to be read or stored.
std::optional<sjis::Encoding> chooseFileEncoding(const sjis::EncodingJudgement& judgement, const QString& title);

} // namespace exchange
