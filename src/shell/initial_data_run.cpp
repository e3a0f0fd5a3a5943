#include "shell/initial_data_run.h"

#include "common/swgene.h"

#include "platform/dao/dao_error.h"
#include "platform/dao/workspace.h"
#include "platform/ui/message_box.h"

#include <QApplication>

namespace shell {
namespace {

InitialRowWriter& rowWriter()
{
    static InitialRowWriter writer;
    return writer;
}

// The meet database open shared again, as every way out of the run leaves it.
void reopenShared()
{
    try {
        if (swgene::gDB)
            swgene::gDB->close();
        swgene::gDB = swgene::gWs->openDatabase(swgene::gSwimMdbPath);
    } catch (const dao::DaoError& error) {
        swgene::gDB.reset();
        ui::msgBox(error.text(), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, QStringLiteral("zu"));
    }
}

QString refusalText(int number)
{
    if (number == dao::err::DbExclusive || number == dao::err::FileInUse)
        return QStringLiteral("ある端末がこの大会データを保守(初期化など)中です。");
    if (number == dao::err::DbOpenedByOthers)
        return QStringLiteral("他の端末で通常使用中ですので初期化できません。");
    return {};
}

} // namespace

void setInitialRowWriter(InitialRowWriter writer)
{
    rowWriter() = std::move(writer);
}

bool runInitialData(const InitialDataChoice& choice, const QString& meetName, const QString& title)
{
    if (!swgene::gWs)
        swgene::gWs = std::make_shared<dao::Workspace>();
    dao::Workspace& ws = *swgene::gWs;
    if (swgene::gDB)
        swgene::gDB->close();
    try {
        swgene::gDB = ws.openDatabase(swgene::gSwimMdbPath, true);
    } catch (const dao::DaoError& error) {
        const QString refusal = refusalText(error.number());
        ui::msgBox(refusal.isEmpty() ? error.text() : refusal, ui::MsgButtons::Ok,
                   ui::MsgIcon::Exclamation, title);
        reopenShared();
        return false;
    }
    const InitialDataPlan plan = initialDataPlan(choice);
    bool done = false;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        dao::Transaction transaction(ws);
        try {
            for (const QString& statement : plan.statements)
                swgene::gDB->execute(statement);
            const InitialRowWriter& writer = rowWriter();
            done = writer && writer(choice.classDivision, meetName, plan.writeRecordNames);
            if (done)
                transaction.commit();
        } catch (const dao::DaoError& error) {
            QApplication::restoreOverrideCursor();
            ui::msgBox(error.text(), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, title);
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
        QApplication::restoreOverrideCursor();
    } // a run that did not commit is rolled back here
    if (!done && !rowWriter())
        ui::msgBox(QStringLiteral("初期データを作成できません。"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Exclamation, title);
    reopenShared();
    return done;
}

} // namespace shell
