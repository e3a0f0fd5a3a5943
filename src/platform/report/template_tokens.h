#pragma once
// Splits one line of a template into its words: bare words, key=value pairs and quoted texts.

#include <QString>

#include <optional>
#include <vector>

namespace report {

struct Token {
    QString key;   // empty for a bare word or a bare quoted text
    QString value; // the word, or the value after '='
    bool quoted = false;
};

// Tokens of one line; std::nullopt with `error` set when a quote is left open.
std::optional<std::vector<Token>> tokenizeLine(const QString& line, QString& error);

} // namespace report
