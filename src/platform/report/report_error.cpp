#include "platform/report/report_error.h"

namespace report {

ReportError::ReportError(ReportErrorNumber number, const QString& text)
    : std::runtime_error(text.toStdString()), number_(number), text_(text)
{
}

} // namespace report
