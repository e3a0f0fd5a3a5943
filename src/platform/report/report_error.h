#pragma once
// The one error the report control raises. It carries a number on the platform layers'
// common error base, so that the error handler of the procedure that runs the print
// classifies it: report numbers lie outside the database family and are therefore shown
// with their own text.

#include "platform/platform_error.h"

#include <QString>

namespace report {

enum class ReportErrorNumber : int {
    TemplateUnreadable = 20500, // the template file is missing or cannot be read
    TemplateSyntax = 20501,     // the template text breaks the format
    UnknownColumn = 20502,      // the template names a column the work table lacks
    DataUnreadable = 20503,     // the data file or its work table cannot be read
    FormulaSyntax = 20504,      // a formula slot holds no "name=value" text
    PrinterUnavailable = 20505, // no printer to print on
    OutputFailed = 20506,       // the PDF file or the printer job could not be written
};

class ReportError : public platform::Error {
public:
    ReportError(ReportErrorNumber number, const QString& text);

    ReportErrorNumber kind() const { return static_cast<ReportErrorNumber>(number()); }
};

} // namespace report
