#pragma once
// Texts of blanks, shared: fixed-width fields are blank more often than not, as read from the
// meet and as made for it.

#include <QString>
#include <QStringView>

namespace dao {

// n blanks (none for n below 1). Texts of the common widths are made once a thread and
// shared.
QString blankText(int n);

// True when every character is a blank (and for the empty text). Compared many characters at
// a time: fixed-width fields run to hundreds of blanks.
bool isAllBlanks(QStringView text);

// The number of blanks the text starts with. Looked at four characters at a time: numbers and
// times are read from right-aligned fields.
qsizetype leadingBlankCount(QStringView text);

} // namespace dao
