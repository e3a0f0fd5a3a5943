#pragma once
// Formula slotTexts as the screens set them: texts of the form name=value, where the value is a
// text in apostrophes ('…') or double quotes ("…"), or a bare word or number.

#include "platform/report/report_template.h"

#include <QString>

#include <map>
#include <optional>

namespace report {

struct Formula {
    QString name;
    QString value;
};

// Reads one slot. An empty or blank slot gives no formula (std::nullopt);
// a slot without '=' or without a name throws ReportError (FormulaSyntax).
std::optional<Formula> parseFormula(const QString& text);

// The values a print uses: the template's defaults, overridden by the slotTexts in slot order.
// Slots naming a formula the template does not declare are ignored, so one control can hold
// a formula for one template while printing another.
std::map<QString, QString> formulaValues(const ReportTemplate& t, const std::map<int, QString>& slotTexts);

} // namespace report
