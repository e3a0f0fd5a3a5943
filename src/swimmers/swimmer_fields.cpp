/*
 * Checks single swimmer fields without state or database access; gradeOnLeave relies on
 * gradeUpperBound for the range.
 */
#include "swimmers/swimmer_fields.h"

#include "common/conversion.h"

namespace swimmers {

bool swimmerNumberInRange(int number)
{
    return number >= 1 && number <= kLastSwimmerNumber;
}

int gradeUpperBound(int schoolIndex)
{
    switch (schoolIndex) {
    case 1: return 6;
    case 2:
    case 3: return 3;
    case 4: return 8;
    default: return 0;
    }
}

GradeVerdict gradeOnLeave(int schoolIndex, const QString& text)
{
    const int grade = FNC_StrToInt(text.trimmed());
    if (grade < 1)
        return {QStringLiteral(" "), {}};
    if (schoolIndex < 1)
        return {text, QString::fromUtf8("学校を選択するか学年を削除してください。")};
    // For index 2 the bound is 3: a 3 comes back in plain digits, a 4 falls through and stays as
    // typed without a message.
    if (grade <= gradeUpperBound(schoolIndex))
        return {QString::number(grade), {}};
    return {text, {}};
}

bool birthDateAccepted(const QString& text)
{
    return text.isEmpty() || FNC_DateCheck(text);
}

} // namespace swimmers
