/*
 * Checks caption and text pairs in the order given and stops at the first offender, so one refusal
 * names one field.
 */
#include "common/line_break_refusal.h"

#include "platform/sjis/text_input.h"

QString lineBreakRefusal(const QString& owner, const std::vector<std::pair<QString, QString>>& texts)
{
    for (const auto& [caption, text] : texts)
        if (sjis::holdsLineBreakOrTab(text))
            return QStringLiteral("%1の%2「%3」に改行・タブは使用できません。").arg(owner, caption, text);
    return {};
}
