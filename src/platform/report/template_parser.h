#pragma once
// Reads report templates written in our band format (data/templates/FORMAT.md).

#include "platform/report/report_template.h"

#include <QString>

namespace report {

// Parses template text. `source` names the file in messages.
// Throws ReportError (TemplateSyntax) naming the line and what is wrong with it.
ReportTemplate parseTemplate(const QString& text, const QString& source);

// Reads and parses a template file (UTF-8). Throws ReportError: TemplateUnreadable when the
// file is missing or cannot be read, TemplateSyntax when its text breaks the format.
ReportTemplate loadTemplate(const QString& path);

} // namespace report
