/*
 * Wraps an import routine in a change of the global meet connection from shared to exclusive and
 * back. Inside a DbProcedure the meet is reopened, a transaction begun, the routine called and the
 * result committed; after that the outcome is reported and the shared connection restored.
 */
#include "exchange/import_run.h"

#include "common/db_procedure.h"
#include "common/meet_database.h"
#include "common/swgene.h"
#include "exchange/csv_swimmer_import.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"

#include <optional>

namespace exchange {

namespace {

// The program's meet database closed and opened again, exclusively or shared.
void reopenMeet(bool exclusive)
{
    // The old connection is closed and dropped before the new one is requested. If the opening
    // throws, gDB stays null.
    if (swgene::gDB)
        swgene::gDB->close();
    swgene::gDB.reset();
    swgene::gDB = common::openMeetDatabase(*swgene::gWs, swgene::gSwimMdbPath, exclusive);
}

// The completion message, with the counts of records left out when there are any.
QString completionText(const ImportOutcome& outcome)
{
    // With leftOut 3 and heldByResults 0 the message gains one extra line, the one for the 3
    // refused rows.
    QString text = QStringLiteral("処理を完了しました。");
    if (outcome.leftOut > 0)
        text += QStringLiteral("\r\n項目の誤りで取り込まなかった行：%1行").arg(outcome.leftOut);
    if (outcome.heldByResults > 0)
        text += QStringLiteral("\r\n記録データのある番号のため取り込まなかった行：%1行").arg(outcome.heldByResults);
    return text;
}

} // namespace

ImportRunEnd runImport(const QString& title, const std::function<ImportOutcome(dao::Database&)>& routine)
{
    if (!swgene::gWs)
        swgene::gWs = std::make_shared<dao::Workspace>();
    DbProcedure proc(title, DbProcedure::Kind::ExclusiveOpen);
    proc.setOtherErrorIcon(ui::MsgIcon::Exclamation);
    proc.setReopenShared([] {}); // every way out reopens it below
    ImportOutcome outcome;
    QString fileError;
    // Held in an optional so that the wait cursor can be ended before a message box asks for the
    // operator.
    std::optional<ui::WaitCursor> hourglass(std::in_place);
    const bool done = proc.run([&] {
        reopenMeet(true);
        proc.beginTrans();
        try {
            outcome = routine(*swgene::gDB);
        } catch (const ImportFileError& error) {
            // Caught here, the error leaves the lambda by a plain return that skips commitTrans.
            // Its text is kept and tested before done below, so a file failure is not announced as
            // a completion.
            fileError = error.text();
            return; // the procedure rolls the run back
        }
        proc.commitTrans();
    });
    hourglass.reset();
    if (!fileError.isEmpty())
        ui::msgBox(fileError + QStringLiteral("\r\n取り込みを取り消しました。"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Exclamation, title);
    else if (done && outcome.stop == -1)
        ui::msgBox(QStringLiteral("処理を中止しました。"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, title);
    else if (done)
        ui::msgBox(completionText(outcome), ui::MsgButtons::Ok, ui::MsgIcon::Information, title);
    // Reopening has a procedure of its own, and its result does not change what runImport returns.
    DbProcedure(title).run([] { reopenMeet(false); });
    if (!done || !fileError.isEmpty())
        return ImportRunEnd::Failed;
    return outcome.stop == -1 ? ImportRunEnd::Stopped : ImportRunEnd::Completed;
}

} // namespace exchange
