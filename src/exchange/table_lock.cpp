#include "exchange/table_lock.h"

#include "exchange/kdw_conversions.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"

#include <QThread>

#include <algorithm>

namespace exchange {

bool TableLocks::hold(const QString& table, const WaitAnswer& wait)
{
    const QString message = FNC_MsgFormat(QStringLiteral("%のロック獲得待ちが発生しました。"), {table});
    int lastError = 0;
    unsigned long pauseMs = 10;
    for (;;) {
        try {
            held_.push_back(db_.openRecordset(table, dao::RecordsetType::Table,
                                              dao::RecordsetOption::DenyRead | dao::RecordsetOption::DenyWrite));
            return true;
        } catch (const dao::DaoError& error) {
            const bool changed = error.number() != lastError;
            lastError = error.number();
            const QString status = FNC_MsgFormat(QStringLiteral("%(Err=%)"), {dao::messageText(error), signedText(error.number())});
            if (wait(message, status, changed))
                return false;
            // The other user keeps the table for a while: wait longer each time, up to a
            // quarter second, so the wait costs no processor time.
            QThread::msleep(pauseMs);
            pauseMs = std::min<unsigned long>(pauseMs * 2, 250);
        }
    }
}

} // namespace exchange
