/*
 * Turns one template line into tokens and hands them out on request. The constructor claims the
 * leading keyword, then each reader marks the tokens it takes in used_. Once the caller has asked
 * for everything the line may hold, finish() rejects the first token left unclaimed, so it has to
 * come last. Errors go through fail(), which throws with the source name and line number. The
 * lookups at the end map words to band and item kinds, and return nullopt for an unknown word so
 * the caller decides how to report it.
 */
#include "platform/report/template_statement.h"

#include "platform/report/report_error.h"

#include <cmath>

namespace report {

Statement::Statement(const QString& line, const QString& source, int lineNumber)
    : source_(source), line_(lineNumber)
{
    QString error;
    auto tokens = tokenizeLine(line, error);
    if (!tokens)
        fail(error);
    tokens_ = std::move(*tokens);
    used_.assign(tokens_.size(), false);
    // A line without tokens fails here too, so a blank line cannot become a Statement.
    if (tokens_.empty() || !tokens_[0].key.isEmpty() || tokens_[0].quoted)
        fail(QStringLiteral("行は種類の語で始めます"));
    keyword_ = tokens_[0].value;
    used_[0] = true;
}

std::optional<QString> Statement::take(const QString& key)
{
    std::optional<QString> found;
    // The scan goes on after a match so that a repeated key is caught instead of one value
    // silently winning.
    for (size_t i = 0; i < tokens_.size(); ++i) {
        if (tokens_[i].key != key)
            continue;
        if (found)
            fail(QStringLiteral("%1 が二度書かれています").arg(key));
        found = tokens_[i].value;
        used_[i] = true;
    }
    return found;
}

QString Statement::required(const QString& key)
{
    auto value = take(key);
    // A key written with nothing after its equals sign counts as missing here, while take()
    // returns it as an empty string.
    if (!value || value->isEmpty())
        fail(QStringLiteral("%1= がありません").arg(key));
    return *value;
}

double Statement::number(const QString& key, const QString& text) const
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0)
        fail(QStringLiteral("%1 の値「%2」は 0 以上の数ではありません").arg(key, text));
    return value;
}

double Statement::requiredNumber(const QString& key)
{
    return number(key, required(key));
}

double Statement::optionalNumber(const QString& key, double fallback)
{
    auto value = take(key);
    // The fallback covers only an absent key; a present but empty or malformed value still fails
    // in number().
    return value ? number(key, *value) : fallback;
}

bool Statement::flag(const QString& word)
{
    for (size_t i = 0; i < tokens_.size(); ++i) {
        // Quoted words are left for text(), so "bold" in quotes is never a flag. One call claims
        // one token, and a repeated word stays for finish() to reject.
        if (!used_[i] && tokens_[i].key.isEmpty() && !tokens_[i].quoted && tokens_[i].value == word) {
            used_[i] = true;
            return true;
        }
    }
    return false;
}

QString Statement::text()
{
    for (size_t i = 0; i < tokens_.size(); ++i) {
        if (!used_[i] && tokens_[i].key.isEmpty() && tokens_[i].quoted) {
            used_[i] = true;
            return tokens_[i].value;
        }
    }
    fail(QStringLiteral("text には \"…\" で囲んだ文字列が要ります"));
}

void Statement::readFont(FontSpec& font)
{
    if (auto family = take(QStringLiteral("font")))
        font.family = *family;
    // The size already in font is the fallback, so a line changes only what it names. number()
    // lets 0 through, hence the separate check.
    font.size = optionalNumber(QStringLiteral("size"), font.size);
    if (font.size <= 0)
        fail(QStringLiteral("size は 0 より大きくします"));
    if (flag(QStringLiteral("bold")))
        font.bold = true;
    if (flag(QStringLiteral("regular")))
        font.bold = false;
}

Align Statement::align()
{
    const auto value = take(QStringLiteral("align"));
    if (!value || *value == QLatin1String("left"))
        return Align::Left;
    if (*value == QLatin1String("center"))
        return Align::Center;
    if (*value == QLatin1String("right"))
        return Align::Right;
    fail(QStringLiteral("align は left, center, right のどれかです"));
}

std::optional<Condition> Statement::condition()
{
    const auto value = take(QStringLiteral("if"));
    if (!value)
        return std::nullopt;
    Condition c;
    // "!=" is looked for first because its "=" would also match the plain search. For "kind!=1",
    // at is 4 and the value starts at 6; for "kind=1" it starts at 5.
    qsizetype at = value->indexOf(QStringLiteral("!="));
    c.equal = at < 0;
    if (at < 0)
        at = value->indexOf(u'=');
    // Rejects both a missing operator (-1) and an empty column name (0).
    if (at <= 0)
        fail(QStringLiteral("if は \"列=値\" か \"列!=値\" と書きます"));
    c.column = value->left(at).trimmed();
    // Unlike the column, the value keeps its spaces, and it may be empty.
    c.value = value->mid(at + (c.equal ? 1 : 2));
    return c;
}

void Statement::finish()
{
    for (size_t i = 0; i < tokens_.size(); ++i) {
        if (used_[i])
            continue;
        const Token& t = tokens_[i];
        fail(t.key.isEmpty() ? QStringLiteral("「%1」はこの行では使えません").arg(t.value)
                             : QStringLiteral("%1= はこの行では使えません").arg(t.key));
    }
}

void Statement::fail(const QString& what) const
{
    throw ReportError(ReportErrorNumber::TemplateSyntax,
                      QStringLiteral("テンプレート「%1」の %2 行目: %3").arg(source_).arg(line_).arg(what));
}

std::optional<Band::Kind> bandKind(const QString& word)
{
    if (word == QLatin1String("pageheader"))
        return Band::Kind::PageHeader;
    if (word == QLatin1String("groupheader"))
        return Band::Kind::GroupHeader;
    if (word == QLatin1String("detail"))
        return Band::Kind::Detail;
    if (word == QLatin1String("groupfooter"))
        return Band::Kind::GroupFooter;
    if (word == QLatin1String("pagefooter"))
        return Band::Kind::PageFooter;
    return std::nullopt;
}

std::optional<Item::Kind> itemKindOf(const QString& word)
{
    if (word == QLatin1String("text"))
        return Item::Kind::Text;
    if (word == QLatin1String("field"))
        return Item::Kind::Column;
    if (word == QLatin1String("line"))
        return Item::Kind::Line;
    if (word == QLatin1String("box"))
        return Item::Kind::Box;
    return std::nullopt;
}

} // namespace report
