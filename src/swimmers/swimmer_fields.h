#pragma once
// The checks of the swimmer fields as they are left, apart from the screen.

#include <QString>

namespace swimmers {

constexpr int kLastSwimmerNumber = 29999;

bool swimmerNumberInRange(int number);

// The highest grade of a school list index (1 小学 6, 2 中学 3, 3 高校 3, 4 大学 8); 0 for
// no school or a typed text.
int gradeUpperBound(int schoolIndex);

// The grade box when it is left: the text it then shows and the message to show first
// (empty for none). A grade below 1 becomes one blank; a grade without a school is kept
// with its message; a grade within the school's range is rewritten in plain digits, one
// outside it is kept as typed.
struct GradeVerdict {
    QString text;
    QString message;
};
GradeVerdict gradeOnLeave(int schoolIndex, const QString& text);

// An empty birth date passes; otherwise it must be a real date written "####/##/##".
bool birthDateAccepted(const QString& text);

} // namespace swimmers
