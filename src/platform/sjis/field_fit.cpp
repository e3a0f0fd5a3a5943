#include "platform/sjis/field_fit.h"

#include "platform/sjis/byte_width.h"
#include "platform/sjis/cp932.h"

#include <QStringList>

#include <array>
#include <atomic>

namespace sjis {

namespace {

// Whether one character of the basic plane (not a surrogate) fits, asked of the encoder once
// and kept (0 = not known yet, 1 fits, 2 does not): a file of thousands of lines checks every
// character, and an encoder call per character would dominate the import.
bool basicCharacterFits(char16_t code)
{
    if (code < 0x80)
        return !isControlCharacter(code);
    static std::array<std::atomic<unsigned char>, 0x10000> known{};
    unsigned char answer = known[code].load(std::memory_order_relaxed);
    if (answer == 0) {
        answer = isControlCharacter(code) || !isCp932Encodable(QString(QChar(code))) ? 2 : 1;
        known[code].store(answer, std::memory_order_relaxed);
    }
    return answer == 1;
}

} // namespace

bool isControlCharacter(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

QString firstUnfitCharacter(const QString& text)
{
    for (qsizetype i = 0; i < text.size();) {
        if (!text[i].isSurrogate() && basicCharacterFits(text[i].unicode())) {
            ++i;
            continue;
        }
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
