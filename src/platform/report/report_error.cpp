/*
 * Passes the number, as a plain int, and text to the base.
 */
#include "platform/report/report_error.h"

namespace report {

ReportError::ReportError(ReportErrorNumber number, const QString& text)
    : platform::Error(static_cast<int>(number), text)
{
}

} // namespace report
