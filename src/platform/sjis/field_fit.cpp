#include "platform/sjis/field_fit.h"

#include "platform/sjis/byte_width.h"
#include "platform/sjis/cp932.h"

#include <QStringList>

namespace sjis {

bool isControlCharacter(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

QString firstUnfitCharacter(const QString& text)
{
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = charLength(text, i);
        const QString character = text.mid(i, len);
        const char32_t code = character.toUcs4().value(0);
        if (isControlCharacter(code) || !isCp932Encodable(character))
            return character;
        i += len;
    }
    return {};
}

QString nameOfCharacter(const QString& character)
{
    // Every code point of it: a base character may come with marks or a variation selector.
    QStringList codes;
    for (const char32_t code : character.toUcs4())
        codes << QStringLiteral("U+%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
    const QString hex = QLatin1Char('(') + codes.join(u' ') + QLatin1Char(')');
    return isControlCharacter(character.toUcs4().value(0)) ? hex : QStringLiteral("「%1」").arg(character) + hex;
}

} // namespace sjis
