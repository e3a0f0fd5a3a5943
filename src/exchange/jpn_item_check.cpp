/*
 * Names the first obstacle to writing a text as an item, testing for a comma before looking for
 * unfit characters.
 */
#include "exchange/jpn_item_check.h"

#include "platform/sjis/field_fit.h"

namespace exchange {

QString forbiddenInItem(const QString& text)
{
    if (text.contains(u','))
        return QStringLiteral("カンマ(,)");
    if (const QString unfit = sjis::firstUnfitCharacter(text); !unfit.isEmpty())
        return sjis::nameOfCharacter(unfit);
    return {};
}

} // namespace exchange
