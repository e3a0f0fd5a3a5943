#include "setup/meet_names.h"

#include "platform/sjis/text_input.h"
#include "setup/shared_text.h"

#include <QDate>

namespace setup {

bool periodValid(const QString& first, const QString& last)
{
    return FNC_DateCheck(first) && FNC_DateCheck(last) && first <= last;
}

QString meetNameShown(const QVariant& stored, int fieldIndex)
{
    const QString text = FNC_FieldConv(stored, 6, 0).toString();
    if (fieldIndex != 3 && fieldIndex != 4)
        return sjis::withoutPadding(text);
    if (text.isEmpty())
        return text;
    // A day stored in another form, such as 2004/8/1, is shown as 2004/08/01.
    const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("yyyy/M/d"));
    return date.isValid() ? date.toString(QStringLiteral("yyyy/MM/dd")) : text;
}

bool meetNamesChanged(const MeetNameTexts& boxes, const std::array<QVariant, 6>& stored)
{
    for (size_t i = 0; i < boxes.size(); ++i) {
        // Padding blanks are no change: the boxes show the texts without them.
        if (stored[i].isNull() || sjis::withoutPadding(boxes[i]) != sjis::withoutPadding(stored[i].toString()))
            return true;
    }
    return false;
}

} // namespace setup
