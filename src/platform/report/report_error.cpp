#include "platform/report/report_error.h"

namespace report {

ReportError::ReportError(ReportErrorNumber number, const QString& text)
    : dao::DaoError(OwnText{}, static_cast<int>(number), text)
{
}

} // namespace report
