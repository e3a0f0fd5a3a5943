// Choosing a meet on the start-up window: the meet's folder, its database and its settings
// row are checked, then the database is opened shared as the program's meet.
#include "certificate/crssel.h"

#include "certificate/crs_globals.h"
#include "certificate/meet_listing.h"
#include "certificate/program.h"
#include "certificate/selection_errors.h"
#include "common/conversion.h"
#include "common/db_error.h"
#include "common/swgene.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/database.h"
#include "platform/dao/workspace.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"

#include <QFileInfo>
#include <QLabel>

namespace crs {

namespace {

const QString kTitle = QStringLiteral("大会選択");

void refuse(const QString& text, ui::MsgIcon icon)
{
    ui::resetPointer();
    ui::msgBox(text, ui::MsgButtons::Ok, icon, kTitle);
}

// The folder number as "0#": at least two digits; an empty label (no row chosen) stays empty.
QString folderNumber(const QString& label)
{
    if (label.isEmpty())
        return {};
    return QStringLiteral("%1").arg(FNC_StrToInt(label), 2, 10, QLatin1Char('0'));
}

bool changedByAnotherTerminal(const dao::DaoError& error)
{
    return error.number() == dao::err::RecordDeleted || error.number() == dao::err::WriteConflict;
}

// Runs one step of the choice. When the main program's terminal changed the data under it,
// the operator is asked: Yes repeats the step, No lets the error end the choice.
template <typename Step>
auto repeatedOnChange(Step step)
{
    for (;;) {
        try {
            return step();
        } catch (const dao::DaoError& error) {
            if (!changedByAnotherTerminal(error))
                throw;
            ui::resetPointer();
            if (ui::msgBox(QStringLiteral("リザルト側の端末がデータを変更しました。\rこのデータを上書き保存しますか？"),
                           ui::MsgButtons::YesNo, ui::MsgIcon::Question, appTitle(), 2)
                != ui::MsgAnswer::Yes)
                throw;
        }
    }
}

} // namespace

bool CRSSEL::openChosenMeet()
{
    ui::WaitCursor wait;
    swgene::gDBNo = folderNumber(LBL1->text());
    const QString meetName = QStringLiteral("大会 [") + LBL2->text() + u']';
    if (!QFileInfo(dbFolder_ + swgene::gDBNo).isDir()) {
        refuse(meetName + QStringLiteral(" 格納フォルダが見つかりません。"), ui::MsgIcon::Information);
        return false;
    }
    swgene::gSwimMdbPath = meetDatabasePath(dbFolder_, swgene::gDBNo);
    // With no row chosen the path names the root's own SWIM.mdb, the template new meets are
    // made from, which is no meet: its file is not found as no meet's is.
    if (swgene::gDBNo.isEmpty() || !QFileInfo(swgene::gSwimMdbPath).isFile()) {
        refuse(meetName + QStringLiteral(" ファイルが見つかりません。"), ui::MsgIcon::Information);
        return false;
    }
    swgene::gTaikaiNo = FNC_StrToInt(LBL1->text());
    try {
        if (swgene::gDB)
            swgene::gDB->close();
        swgene::gDB = repeatedOnChange([this] { return openMeetDatabase(swgene::gSwimMdbPath); });
        if (repeatedOnChange([] { return settingsRowIncomplete(*swgene::gDB); })) {
            refuse(QStringLiteral("大会設定が不正のため使用できません。"), ui::MsgIcon::Exclamation);
            return false;
        }
        return true;
    } catch (const dao::DaoError& error) {
        ui::resetPointer();
        // The main program maintains the meet: told so, and the list stays for another choice.
        if (error.number() == dao::err::DbExclusive || error.number() == dao::err::FileInUse) {
            ui::msgBox(QStringLiteral("リザルト側がこの大会データを保守（初期化など）しています。") + u'\r'
                           + QStringLiteral("リザルト側の処理を終了して再試行してください。"),
                       ui::MsgButtons::Ok, ui::MsgIcon::Question, appTitle());
            return false;
        }
        if (error.number() == dao::err::Duplicate || error.number() == dao::err::LockedByOther)
            ui::msgBox(dberr::refusalText(), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, appTitle());
        else if (!changedByAnotherTerminal(error)) // else the question was answered No
            reportSelectionError(error, {}, {});
    } catch (const platform::Error& error) {
        reportSelectionError(error, {}, {});
    }
    quit();
    return false;
}

} // namespace crs
