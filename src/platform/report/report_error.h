#pragma once
// The one error the report control raises. It carries a number, like the database layer's
// errors, so that a screen's error handler can classify it: report numbers lie outside the
// database family and are therefore shown with their own text.

#include <QString>

#include <stdexcept>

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

class ReportError : public std::runtime_error {
public:
    ReportError(ReportErrorNumber number, const QString& text);

    int number() const { return static_cast<int>(number_); }
    ReportErrorNumber kind() const { return number_; }
    const QString& text() const { return text_; }

private:
    ReportErrorNumber number_;
    QString text_;
};

} // namespace report
