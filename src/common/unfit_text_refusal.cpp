/*
 * Walks the caption and text pairs in the caller's order and stops at the first unfit one, so a
 * refusal names a single field.
 */
#include "common/unfit_text_refusal.h"

#include "platform/sjis/field_fit.h"

QString unfitTextRefusal(const QString& owner, const std::vector<std::pair<QString, QString>>& texts)
{
    for (const auto& [caption, text] : texts)
        if (const QString unfit = sjis::firstUnfitCharacter(text); !unfit.isEmpty())
            return QStringLiteral("%1の%2「%3」に%4は使用できません。")
                .arg(owner, caption, text, sjis::nameOfCharacter(unfit));
    return {};
}
