/*
 * Splits name=value texts and lays them over a template's default values.
 */
#include "platform/report/formulas.h"

#include "platform/report/report_error.h"

namespace report {

std::optional<Formula> parseFormula(const QString& text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    // Only the first '=' splits, so a=b=c gives name a and value b=c. Without one, left(-1)
    // returns the whole text, so the name test alone would not reject it.
    const qsizetype at = text.indexOf(u'=');
    const QString name = text.left(at).trimmed();
    if (at < 0 || name.isEmpty()) {
        throw ReportError(ReportErrorNumber::FormulaSyntax,
                          QStringLiteral("数式は 名前=値 の形で指定します: %1").arg(text));
    }
    QString value = text.mid(at + 1).trimmed();
    // The length test keeps a lone quote from matching itself as both ends.
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == u'\'' || first == u'"') && value.back() == first)
            value = value.mid(1, value.size() - 2);
    }
    return Formula{name, value};
}

std::map<QString, QString> formulaValues(const ReportTemplate& t, const std::map<int, QString>& slotTexts)
{
    std::map<QString, QString> values;
    for (const FormulaDefault& f : t.formulas)
        values[f.name] = f.value;
    // The map runs in ascending slot order, so the highest slot wins when two name the same
    // formula.
    for (const auto& [slot, text] : slotTexts) {
        auto formula = parseFormula(text);
        if (formula && values.count(formula->name))
            values[formula->name] = formula->value;
    }
    return values;
}

} // namespace report
