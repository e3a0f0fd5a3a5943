/*
 * Splits a line in one pass from left to right. The helpers share pos, and each leaves it on the
 * first character it did not consume, where the next step resumes. A bare word that stops at an
 * equals sign becomes the key of the value after it.
 */
#include "platform/report/template_tokens.h"

namespace report {
namespace {

// Reads a quoted text starting at line[pos] == '"'; advances pos past the closing quote.
std::optional<QString> readQuoted(const QString& line, qsizetype& pos)
{
    QString out;
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line[pos];
        // A backslash makes the next character literal, so \" does not close the text and \n gives
        // the letter n.
        if (c == u'\\' && pos + 1 < line.size()) {
            out += line[++pos];
        } else if (c == u'"') {
            ++pos;
            return out;
        } else {
            out += c;
        }
    }
    return std::nullopt;
}

QString readBare(const QString& line, qsizetype& pos)
{
    const qsizetype start = pos;
    while (pos < line.size() && !line[pos].isSpace() && line[pos] != u'=')
        ++pos;
    return line.mid(start, pos - start);
}

} // namespace

std::optional<std::vector<Token>> tokenizeLine(const QString& line, QString& error)
{
    std::vector<Token> tokens;
    qsizetype pos = 0;
    while (true) {
        while (pos < line.size() && line[pos].isSpace())
            ++pos;
        if (pos >= line.size())
            break;
        Token token;
        const auto readValue = [&] {
            if (line[pos] != u'"') {
                const qsizetype start = pos;
                // An unquoted value ends only at whitespace, so it may hold further equals signs:
                // if=kind=1 gives key "if" and value "kind=1".
                while (pos < line.size() && !line[pos].isSpace())
                    ++pos;
                token.value = line.mid(start, pos - start);
                return true;
            }
            auto text = readQuoted(line, pos);
            token.value = text.value_or(QString());
            token.quoted = true;
            return text.has_value();
        };
        bool complete = true;
        if (line[pos] == u'"') {
            complete = readValue();
        } else {
            token.value = readBare(line, pos);
            if (pos < line.size() && line[pos] == u'=') {
                token.key = token.value;
                ++pos;
                token.value.clear();
                // readValue looks at line[pos] at once, so it must not run at the end of the line;
                // "size=" there keeps an empty value. In "size= 9" the value is empty too, and 9
                // becomes a token of its own.
                if (pos < line.size())
                    complete = readValue();
            }
        }
        if (!complete) {
            error = QStringLiteral("引用符が閉じていません");
            return std::nullopt;
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

} // namespace report
