#pragma once
// One statement (line) of a template while it is parsed: hands out its keyword and values
// and reports, with the file name and line number, anything it does not understand.

#include "platform/report/report_template.h"
#include "platform/report/template_tokens.h"

#include <QString>

#include <optional>
#include <vector>

namespace report {

class Statement {
public:
    Statement(const QString& line, const QString& source, int lineNumber);

    int line() const { return line_; }
    const QString& keyword() const { return keyword_; }

    std::optional<QString> take(const QString& key);
    QString required(const QString& key);
    double number(const QString& key, const QString& text) const;
    double requiredNumber(const QString& key);
    double optionalNumber(const QString& key, double fallback);
    bool flag(const QString& word); // a bare word such as "bold" or "newpage"
    QString text();                 // the quoted text of a text item
    void readFont(FontSpec& font);  // font=, size= and bold, where given
    Align align();
    std::optional<Condition> condition();

    // Fails when a word of the line was not used.
    void finish();
    [[noreturn]] void fail(const QString& what) const;

private:
    std::vector<Token> tokens_;
    std::vector<bool> used_;
    QString keyword_;
    QString source_;
    int line_;
};

std::optional<Band::Kind> bandKind(const QString& word);
std::optional<Item::Kind> itemKindOf(const QString& word); // "field" gives Column

} // namespace report
