#include "platform/sjis/field_fit.h"

#include "platform/sjis/byte_width.h"
#include "platform/sjis/cp932.h"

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
    const char32_t code = character.toUcs4().value(0);
    const QString hex = QStringLiteral("(U+%1)").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
    return isControlCharacter(code) ? hex : QStringLiteral("「%1」").arg(character) + hex;
}

} // namespace sjis
