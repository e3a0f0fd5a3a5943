#include "platform/report/report_control.h"
#include "platform/report/report_error.h"

namespace report {

// Until the database layer reads work tables, a print needs an installed row source.
RowSourceFactory defaultRowSourceFactory()
{
    return [](const QString& dataFile) -> std::unique_ptr<RowSource> {
        throw ReportError(ReportErrorNumber::DataUnreadable,
                          QStringLiteral("データファイルを読めません: %1").arg(dataFile));
    };
}

} // namespace report
