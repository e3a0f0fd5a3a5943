/*
 * Rewrites a statement in a single pass from left to right, appending each piece to the result as
 * it is consumed. Quoted and bracketed runs are taken whole before any other test, so an & or a
 * True inside a text is never rewritten. The one piece of context carried along is the last bare
 * word, which tells the star of a DELETE from a multiplication or a SELECT's star. Nothing is
 * parsed or refused: what no branch knows is copied as it stands.
 */
#include "platform/dao/jet_sql.h"

namespace dao::jet {
namespace {

// Letters and digits are judged by Unicode, so 所属名称１ is read as one word.
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Field names are stored with half-width digits; the programs also write them full-width
// (所属名称１ for 所属名称1).
QString halfWidthDigits(QString name)
{
    for (QChar& c : name)
        if (c.unicode() >= u'０' && c.unicode() <= u'９')
            c = QChar(static_cast<char16_t>(c.unicode() - u'０' + u'0'));
    return name;
}

// Copies a quoted run starting at i (the opening quote) and returns the index after it.
qsizetype copyQuoted(const QString& sql, qsizetype i, QChar close, QString& out, bool asText)
{
    // A run that is never closed extends to the end of the statement. As text, "it's ""x"""
    // becomes 'it''s "x"'; otherwise the source is copied with its own delimiters and doublings.
    const qsizetype start = i++;
    QString body;
    while (i < sql.size()) {
        if (sql.at(i) == close) {
            // A doubled quote stands for one quote inside the text. Brackets have no such
            // doubling: the first ] ends the name.
            if (i + 1 < sql.size() && sql.at(i + 1) == close && close != QLatin1Char(']')) {
                body.append(close);
                i += 2;
                continue;
            }
            ++i;
            break;
        }
        body.append(sql.at(i++));
    }
    if (asText) {
        body.replace(QLatin1Char('\''), QStringLiteral("''"));
        out += QLatin1Char('\'') + body + QLatin1Char('\'');
    } else {
        out += sql.mid(start, i - start);
    }
    return i;
}

// A #date# literal at i: returns its end, or -1 when the # is not one.
qsizetype dateLiteralEnd(const QString& sql, qsizetype i)
{
    // For #12/31/2020# at 0 the scan stops at the closing # at 11 and gives 12. An empty ## gives
    // -1, and so does a run holding any other character.
    qsizetype j = i + 1;
    while (j < sql.size() && (sql.at(j).isDigit() || QStringLiteral("/-: ").contains(sql.at(j))))
        ++j;
    return (j < sql.size() && sql.at(j) == QLatin1Char('#') && j > i + 1) ? j + 1 : -1;
}

} // namespace

QString translateSql(const QString& sql)
{
    QString out;
    out.reserve(sql.size() + 16);
    QString lastWord;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'')) {
            i = copyQuoted(sql, i, QLatin1Char('\''), out, false);
        } else if (c == QLatin1Char('"')) {
            i = copyQuoted(sql, i, QLatin1Char('"'), out, true);
        } else if (c == QLatin1Char('[')) {
            QString bracketed;
            i = copyQuoted(sql, i, QLatin1Char(']'), bracketed, false);
            out += halfWidthDigits(bracketed);
            // A bracketed name is not a keyword: after [DELETE] a star is still a multiplication.
            lastWord.clear();
        } else if (c == QLatin1Char('&')) {
            out += QStringLiteral("||");
            ++i;
        } else if (c == QLatin1Char('#') && dateLiteralEnd(sql, i) > 0) {
            const qsizetype end = dateLiteralEnd(sql, i);
            // The characters between the marks are kept in the order written; year, month and day
            // are not rearranged.
            out += QLatin1Char('\'') + sql.mid(i + 1, end - i - 2) + QLatin1Char('\'');
            i = end;
        } else if (c == QLatin1Char('*') && lastWord.compare(QStringLiteral("DELETE"), Qt::CaseInsensitive) == 0) {
            ++i; // DELETE * FROM t
        } else if (isWordChar(c)) {
            qsizetype j = i;
            while (j < sql.size() && isWordChar(sql.at(j)))
                ++j;
            const QString word = sql.mid(i, j - i);
            // After a dot the word is a column name, so t.True stays a name and does not become
            // -1.
            const bool qualified = i > 0 && sql.at(i - 1) == QLatin1Char('.');
            if (!qualified && word.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
                out += QStringLiteral("-1");
            else if (!qualified && word.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
                out += QStringLiteral("0");
            else if (word.compare(QStringLiteral("DISTINCTROW"), Qt::CaseInsensitive) != 0)
                out += halfWidthDigits(word);
            lastWord = word;
            i = j;
        } else {
            // Blanks leave the last word standing, so DELETE and its star may be any number of
            // spaces apart; the parenthesis in COUNT(*) clears it.
            if (!c.isSpace())
                lastWord.clear();
            out += c;
            ++i;
        }
    }
    return out;
}

} // namespace dao::jet
