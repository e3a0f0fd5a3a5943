#pragma once
// The partner system's texts turned into the meet's values: whole numbers, birth dates,
// entry times, and the import's message templates.

#include <QString>
#include <QStringList>

#include <cstdint>

namespace exchange {

// The text without surrounding blanks as a whole number (a decimal point rounds half to
// even); blank, unconvertible or outside 32 bits gives 0. Never fails.
std::int32_t FNC_TrimLng(const QString& text);

// A number's signed text: a leading blank for 0 and above, a minus sign below.
QString signedText(std::int64_t value);

// YYMMDD to "yyyy/mm/dd": a two-digit year below this year's two digits is this century,
// otherwise (this year's included) the previous one.
QString FNC_KdwDateConv(const QString& yymmdd, int currentYear);
QString FNC_KdwDateConv(const QString& yymmdd);

// The partner's "mm:ss.th" to the stored nine-character entry time; relays (stroke 6
// and 7) and "no time" give "99:99.99 ".
QString FNC_KdwTimeConv(int strokeCode, const QString& time);

// Each "%" takes the next argument as it is (nothing after the last), each "$" is CR LF.
QString FNC_MsgFormat(const QString& templ, const QStringList& args);

} // namespace exchange
