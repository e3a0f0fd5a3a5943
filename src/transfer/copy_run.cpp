/*
 * Carries one copy from opening the meet to the closing message. The work runs inside a
 * DbProcedure, which leaves its outcome in result and fileError; these are judged only after it
 * has ended, first for the message box and then for the CopyEnd returned. Between the two the meet
 * is opened shared again.
 */
#include "transfer/copy_run.h"

#include "transfer/meet_reopen.h"
#include "transfer/transfer_error.h"

#include "common/db_procedure.h"
#include "common/swgene.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"

#include <optional>

namespace transfer {

CopyEnd runCopy(DisketteCheck& check, const SetWriterHooks& hooks, bool ver20, dao::Database& temp)
{
    if (!swgene::gWs)
        swgene::gWs = std::make_shared<dao::Workspace>();
    const QString title = check.screenTitle;
    DbProcedure proc(title, DbProcedure::Kind::ExclusiveOpen);
    proc.setOtherErrorIcon(ui::MsgIcon::Exclamation);
    proc.setReopenShared([] {}); // every way out reopens it below
    // Stays -1 when the diskette check refuses, so that case ends as a stopped copy, like a
    // non-zero result from the writer.
    int result = -1;
    QString fileError;
    // Held in an optional so that the wait cursor can be ended before a message box waits for the
    // operator.
    std::optional<ui::WaitCursor> hourglass(std::in_place);
    const bool ran = proc.run([&] {
        reopenMeet(true);
        if (check.SUB_OutputDiskCheck(QString(), 0) != 0)
            return;
        try {
            SetWriter writer(check, hooks, ver20);
            result = writer.write(*swgene::gDB, temp);
        } catch (const TransferFileError& error) {
            // Kept as text and shown later, once the wait cursor is gone.
            fileError = error.text();
        }
    });
    hourglass.reset();
    if (!fileError.isEmpty())
        ui::msgBox(fileError, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, title);
    else if (ran && result == 0)
        ui::msgBox(QStringLiteral("処理を完了しました。"), ui::MsgButtons::Ok, ui::MsgIcon::Information, title);
    else if (ran)
        ui::msgBox(QStringLiteral("処理を中止しました。"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, title);
    DbProcedure(title).run([] { reopenMeet(false); });
    hooks.status1(QString());
    hooks.status2(QString());
    hooks.progress(0);
    if (!ran || !fileError.isEmpty())
        return CopyEnd::Failed;
    return result == 0 ? CopyEnd::Completed : CopyEnd::Stopped;
}

} // namespace transfer
