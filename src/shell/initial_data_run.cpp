#include "shell/initial_data_run.h"

#include "common/db_procedure.h"
#include "common/initial_rows_writer.h"
#include "common/meet_database.h"
#include "common/swgene.h"

#include "platform/dao/dao_error.h"
#include "platform/dao/workspace.h"
#include "platform/ui/message_box.h"

#include "platform/ui/desktop.h"

#include <optional>

namespace shell {
namespace {

// The starting rows in their order; the first that fails stops the others.
bool writeStartingRows(bool classDivision, const QString& meetName, RecordNames recordNames)
{
    return 大会設定初期値投入(classDivision, meetName) && レーンボックス初期値投入()
        && (recordNames == RecordNames::None
            || 新記録名称初期値投入(classDivision, recordNames == RecordNames::GeneralOnly))
        && ポイントシステム設定初期値投入();
}

InitialRowWriter& rowWriter()
{
    static InitialRowWriter writer = writeStartingRows;
    return writer;
}

// The meet database open shared again, as every way out of the run leaves it.
void reopenShared(const QString& title)
{
    try {
        if (swgene::gDB)
            swgene::gDB->close();
        swgene::gDB.reset();
        swgene::gDB = common::openMeetDatabase(*swgene::gWs, swgene::gSwimMdbPath);
    } catch (const dao::DaoError& error) {
        QString text;
        if (FNC_DBErrCheck(error.number(), text) == 0)
            text = dao::errorText(error.number());
        ui::msgBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, title);
    }
}

} // namespace

void setInitialRowWriter(InitialRowWriter writer)
{
    rowWriter() = writer ? std::move(writer) : InitialRowWriter(writeStartingRows);
}

bool runInitialData(const InitialDataChoice& choice, const QString& meetName, const QString& title)
{
    if (!swgene::gWs)
        swgene::gWs = std::make_shared<dao::Workspace>();
    const InitialDataPlan plan = initialDataPlan(choice);
    DbProcedure proc(title, DbProcedure::Kind::ExclusiveOpen);
    proc.setOtherErrorIcon(ui::MsgIcon::Exclamation);
    proc.setReopenShared([] {}); // every way out reopens it below
    bool writersDone = false;
    std::optional<ui::WaitCursor> hourglass(std::in_place);
    // A writer that refused returns with the run's transaction open: the procedure rolls it
    // back, so nothing of the run stays.
    const bool done = proc.run([&] {
        if (swgene::gDB)
            swgene::gDB->close();
        swgene::gDB.reset();
        swgene::gDB = common::openMeetDatabase(*swgene::gWs, swgene::gSwimMdbPath, true);
        proc.beginTrans();
        for (const QString& statement : plan.statements)
            swgene::gDB->execute(statement);
        writersDone = rowWriter()(choice.classDivision, meetName, plan.recordNames);
        if (!writersDone)
            return; // the writer has said why
        proc.commitTrans();
    });
    hourglass.reset();
    reopenShared(title);
    return done && writersDone;
}

} // namespace shell
