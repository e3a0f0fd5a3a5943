// The database side of the shell's meet handling: reading a meet's name, opening a meet,
// deleting a meet database, the workspace and the report work database.
#include "shell/meet_session.h"
#include "shell/meet_store.h"

#include "common/db_error.h"
#include "common/meet_database.h"
#include "common/swgene.h"

#include "platform/dao/dao_error.h"
#include "platform/dao/workspace.h"
#include "platform/sjis/width_conversion.h"
#include "platform/ui/message_box.h"

#include <QFile>

namespace shell {
namespace {

bool heldExclusively(int number)
{
    return number == dao::err::DbExclusive || number == dao::err::FileInUse;
}

// Another terminal's lock on the file or the settings table, the wait for it given up: the
// meet is whole, and opening it waits for the lock again.
bool lockedByOther(int number)
{
    return number == dao::err::ReadLocked || number == dao::err::LockedByOther || number == dao::err::TableExclusive;
}

MeetStatus statusOfUnread(int number)
{
    if (heldExclusively(number))
        return MeetStatus::Maintenance;
    return lockedByOther(number) ? MeetStatus::Locked : MeetStatus::Damaged;
}

dao::Workspace& workspace()
{
    if (!swgene::gWs)
        swgene::gWs = std::make_shared<dao::Workspace>();
    return *swgene::gWs;
}

// The load's error report under the selection window's title.
void showLoadError(int number)
{
    const QString title = QStringLiteral("大会選択");
    if (FNC_DBErrCheck(number, swgene::gErrMsg) != 0) {
        ui::msgBox(swgene::gErrMsg, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, title);
        return;
    }
    const QString text = number == dao::err::FileNotFound
        ? QStringLiteral("zuＤＢ（Swim.mdb）、または、印刷用ＤＢ（Print.mdb）が見つかりません｡ ")
        : dao::errorText(number) + QLatin1Char('(') + sjis::toFullWidth(QString::number(number)) + QLatin1Char(')');
    ui::msgBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Critical, title);
}

} // namespace

MeetRecord readMeetName(const QString& databasePath)
{
    try {
        auto database = workspace().openDatabase(databasePath);
        dao::Recordset rs = database->openRecordset(QStringLiteral("大会設定"), dao::RecordsetType::Snapshot);
        MeetRecord meet;
        meet.status = MeetStatus::Unregistered;
        if (!rs.eof()) {
            const QString name = rs.field(QStringLiteral("大会名1")).toString();
            if (!name.trimmed().isEmpty()) {
                meet.status = MeetStatus::Named;
                meet.name = name;
            }
        }
        rs.close();
        database->close();
        return meet;
    } catch (const dao::DaoError& error) {
        // One unreadable meet must not stop the list of the others.
        return {QString(), statusOfUnread(error.number()), QString()};
    }
}

MeetOpenResult openMeetShared(const QString& path)
{
    try {
        swgene::gDB = common::openMeetDatabase(workspace(), path);
        return {MeetOpenOutcome::Opened, 0};
    } catch (const dao::DaoError& error) {
        return {heldExclusively(error.number()) ? MeetOpenOutcome::HeldExclusively : MeetOpenOutcome::Failed,
                error.number()};
    }
}

DeleteResult deleteMeetDatabase(const QString& meetFolder)
{
    const QString path = meetDatabaseIn(meetFolder);
    if (path.isEmpty())
        return {DeleteOutcome::NotFound, 0, QString()};
    try {
        // The exclusive hold lasts until the file is gone, so no terminal opens it between.
        auto held = workspace().openDatabase(path, true);
        QFile file(path);
        if (!file.remove()) {
            held->close();
            return {DeleteOutcome::Failed, 0, file.errorString()};
        }
        held->close();
        return {DeleteOutcome::Deleted, 0, QString()};
    } catch (const dao::DaoError& error) {
        return {error.number() == dao::err::DbOpenedByOthers ? DeleteOutcome::InUse : DeleteOutcome::Failed,
                error.number(), dao::messageText(error)};
    }
}

bool openWorkspaceAndPrintDatabase(const QString& programFolder)
{
    workspace();
    const QString path = programFolder + QStringLiteral("/PRINT.MDB");
    try {
        swgene::gPrintDB = workspace().openDatabase(path);
        swgene::gPrintMdbPath = path;
        return true;
    } catch (const dao::DaoError& error) {
        showLoadError(error.number());
        return false;
    }
}

void closeWorkspace()
{
    for (auto* db : {&swgene::gDB, &swgene::gPrintDB, &swgene::gTempDB}) {
        if (*db)
            (*db)->close();
        db->reset();
    }
    swgene::gWs.reset();
}

} // namespace shell
