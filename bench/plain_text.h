#pragma once
// Plain string code for the plain sides of the benchmarks that build the program's fixed-width
// texts: byte widths of code page 932, cuts and pads to a byte width, and the time texts as the
// lists print them.

#include <QString>

#include <sqlite3.h>

namespace bench {

// Bytes a character takes in the files and lists: ASCII and half-width kana one, the rest two.
inline int byteWidth(QChar c)
{
    return c.unicode() < 0x80 || (c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F) ? 1 : 2;
}

inline int byteLength(const QString& text)
{
    int n = 0;
    for (const QChar c : text)
        n += byteWidth(c);
    return n;
}

// The text cut or padded to n bytes; a double-byte character the cut would halve becomes a blank.
inline QString bytesOf(const QString& text, int n)
{
    QString out;
    int used = 0;
    for (const QChar c : text) {
        const int w = byteWidth(c);
        if (used + w > n)
            break;
        out += c;
        used += w;
    }
    return out + QString(n - used, QLatin1Char(' '));
}

// The text right-aligned in n bytes (left as it is when longer).
inline QString padLeft(const QString& text, int n)
{
    const int length = byteLength(text);
    return length >= n ? text : QString(n - length, QLatin1Char(' ')) + text;
}

inline QString columnText(sqlite3_stmt* s, int c)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)),
                             sqlite3_column_bytes(s, c));
}

// A column as the lists write a text: the empty text when null or blank.
inline QString textOrEmpty(sqlite3_stmt* s, int c)
{
    const QString text = columnText(s, c);
    return text.trimmed().isEmpty() ? QString() : text;
}

// The whole seconds part of a time text ("MM:SS.ss" or "SS.ss"); 0 for blanks.
inline int leadingNumber(const QString& time)
{
    return time.section(QLatin1Char(':'), 0, 0).section(QLatin1Char('.'), 0, 0).trimmed().toInt();
}

// A stored time as the start lists print it: the eighth place's mark made printable ("+" and
// "#" a zero, "-" and "&" a middle dot), no time ("99:99.99") or no whole part as 8 blanks,
// what follows the eighth place kept.
inline QString printedTime(const QString& stored)
{
    QString head = stored.left(8).leftJustified(8, QLatin1Char(' '));
    const QChar last = head.at(7);
    if (last == QLatin1Char('+') || last == QLatin1Char('#'))
        head[7] = QLatin1Char('0');
    else if (last == QLatin1Char('-') || last == QLatin1Char('&'))
        head[7] = QChar(0xFF65);
    if (head == QStringLiteral("99:99.99") || leadingNumber(head.left(7)) < 1)
        head = QString(8, QLatin1Char(' '));
    return head + stored.mid(8);
}

} // namespace bench
