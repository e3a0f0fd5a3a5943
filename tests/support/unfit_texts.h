#pragma once
// Stored texts that a one-line code page 932 field cannot carry, as older data or a file
// import may have left them: each class of control character and characters CP932 has no
// code for. Each is given as an SQL expression that stores it, with the text as it reads back
// and the character as a refusal names it.

#include <QString>

#include <vector>

namespace testsupport {

struct UnfitText {
    const char* what;
    QString sql;   // an SQL expression of the text
    QString text;  // the text itself
    QString named; // the character as a refusal names it
};

inline std::vector<UnfitText> unfitTexts()
{
    const auto between = [](const char* what, char32_t code, const QString& named) {
        const QString character = QString::fromUcs4(&code, 1);
        return UnfitText{what, QStringLiteral("'A' || char(%1) || 'B'").arg(uint(code)),
                         QStringLiteral("A") + character + QStringLiteral("B"), named};
    };
    return {
        between("vertical tab (a word processor's manual line break)", 0x0B, QStringLiteral("(U+000B)")),
        between("form feed", 0x0C, QStringLiteral("(U+000C)")),
        between("file separator", 0x1C, QStringLiteral("(U+001C)")),
        between("NUL", 0x00, QStringLiteral("(U+0000)")),
        between("DEL", 0x7F, QStringLiteral("(U+007F)")),
        between("C1 next line", 0x85, QStringLiteral("(U+0085)")),
        between("line separator", 0x2028, QStringLiteral("(U+2028)")),
        between("tab", 0x09, QStringLiteral("(U+0009)")),
        {"CR LF", QStringLiteral("'A' || char(13, 10) || 'B'"), QStringLiteral("A\r\nB"), QStringLiteral("(U+000D)")},
        {"outside the basic plane and CP932", QStringLiteral("char(134071) || '田'"), QStringLiteral("\U00020BB7田"),
         QStringLiteral("「\U00020BB7」(U+20BB7)")},
        between("Latin letter CP932 lacks", 0xE9, QStringLiteral("「é」(U+00E9)")),
    };
}

} // namespace testsupport
