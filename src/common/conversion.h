#pragma once
// Null-safe field conversion and forgiving text-to-number conversions. Numbers are read as
// plain decimal text (blanks around, a sign, digits, a decimal point), independent of the
// locale; a conversion to a whole number rounds half to even.

#include <QString>
#include <QVariant>

#include <cstdint>

// Kinds of FNC_FieldConv.
enum FieldConvKind : int {
    kFieldInteger = 1,      // integer, the third argument as default
    kFieldFixedText = 2,    // text cut or padded to exactly n bytes
    kFieldIsBlank = 3,      // true when blank
    kFieldRightAligned = 4, // text right-aligned in n bytes, n blanks when too wide
    kFieldNullableInt = 5,  // integer, null when blank or not a number
    kFieldValueOrEmpty = 6, // the value itself, the empty text when blank
};

// Converts a field value (null or blank included) by kind; never fails. A kind outside
// 1 to 6 gives an invalid QVariant.
QVariant FNC_FieldConv(const QVariant& value, int kind, int n);
// A whole number as stored, as the integer kind takes it: `n` when outside the field's 16-bit
// range.
int storedFieldInteger(qint64 stored, int n);
// FNC_FieldConv(value, kFieldInteger, 0).toInt(), without the value it makes: most fields read
// are whole numbers, taken as they are.
int fieldInteger(const QVariant& value);

// Text to number, 0 when it is not a number or out of range. The integer forms first drop
// everything from the first ":" and then from the first "." (a time gives its leading
// field, a decimal its whole part).
std::int16_t FNC_StrToInt(QStringView text);
std::int32_t FNC_StrToLng(QStringView text);
float FNC_StrToSng(const QString& text);
double FNC_StrToCur(const QString& text); // rounded to four decimals

// Numeric, without ".", and by mode: -1 any, 0 at least 0, 1 above 0 (16-bit range).
bool FNC_IntCheck(const QVariant& value, int mode);

// Every character a digit or one of allowed; an empty allowed becomes one NUL character.
bool FNC_NumCharCheck(const QString& text, QString& allowed);

// Trims text in place; true when empty or a number within [min, max]. A text that is not
// a number is out of range (false).
bool FNC_RangeCheck(QString& text, double min, double max);

// A valid calendar date written exactly "yyyy/mm/dd".
bool FNC_DateCheck(const QString& text);

// Two-digit year to four digits: this century unless that lies after the current year.
QString FNC_Year4Digit(const QString& yy);
QString FNC_Year4Digit(const QString& yy, int currentYear);

std::int16_t FNC_Max3(std::int16_t a, std::int16_t b, std::int16_t c);
void SUB_Swap(std::int32_t& a, std::int32_t& b);
