#include "exchange/jpn_item_check.h"

#include "platform/sjis/text_input.h"

namespace exchange {

QString forbiddenInItem(const QString& text)
{
    if (text.contains(u','))
        return QStringLiteral("カンマ(,)");
    if (sjis::holdsLineBreakOrTab(text))
        return QStringLiteral("改行・タブ");
    return {};
}

} // namespace exchange
