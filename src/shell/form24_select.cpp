// The select road of the meet selection window: register, create, open and hand over.
#include "shell/form24.h"

#include "platform/ui/desktop.h"

#include "common/db_error.h"
#include "common/db_procedure.h"
#include "common/swgene.h"
#include "shell/meet_list.h"
#include "shell/meet_session.h"
#include "shell/meet_store.h"
#include "shell/registry_hooks.h"
#include "shell/shell_windows.h"

#include "platform/dao/database.h"
#include "platform/dao/dao_error.h"
#include "platform/dao/recordset.h"
#include "platform/ui/message_box.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>

namespace shell {
namespace {

const QString kTitle = QStringLiteral("大会選択");

// A failed open as the road's handler reports it: a known database condition with its
// text, any other error with the engine's text and the stop icon.
void showOpenFailure(int number)
{
    if (FNC_DBErrCheck(number, swgene::gErrMsg) != 0)
        ui::msgBox(swgene::gErrMsg, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, kTitle);
    else
        ui::msgBox(dao::errorText(number), ui::MsgButtons::Ok, ui::MsgIcon::Critical, kTitle);
}

// Gives a new meet its first name line, or finds a null field in an existing meet's
// settings row. False when the road stops (the handler has said why).
bool checkSettingsRow(bool newMeet, const QString& newName, bool& incomplete)
{
    DbProcedure proc(kTitle, DbProcedure::Kind::Editor);
    proc.setWording(dberr::Wording::B);
    return proc.run([&] {
        dao::Recordset rs = swgene::gDB->openRecordset(QStringLiteral("大会設定"), dao::RecordsetType::Table);
        rs.setLockEdits(false);
        if (newMeet) {
            proc.beginTrans();
            proc.step(
                [&] {
                    rs.edit();
                    rs.setField(QStringLiteral("大会名1"), newName);
                    rs.update();
                },
                &rs);
            proc.commitTrans();
        } else {
            for (int i = 0; i < rs.fieldCount(); ++i)
                incomplete = incomplete || rs.field(i).isNull();
        }
        rs.close();
    });
}

} // namespace

void Form24::stopSelect()
{
    ui::resetPointer(); // its message comes with the arrow
    List1->setEnabled(true);
}

void Form24::selectMeet()
{
    // F1 while the number box has the focus: the number typed is taken as leaving the box takes
    // it, so that a new meet gets its own name, not the name of the meet selected before.
    if (focusWidget() == Text1 && !numberBoxLeft())
        return;
    swgene::gTrapErrNo.fill(0);
    List1->setEnabled(false);
    if (!FNC_TaikaiNoCheck()) {
        Text1->setFocus();
        List1->setEnabled(true);
        return;
    }
    const int number = *meetNumberOfBox(Text1->text());
    const int line = lineOfNumber(numberTable_, number);
    currentNumber_ = number;
    if (line < 0) {
        if (Text2->text().trimmed().isEmpty())
            Text2->setText(newMeetName(number));
    } else {
        List1->setCurrentRow(line);
        listClicked();
    }
    if (Text2->text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("大会名を入力してください。"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Exclamation, kTitle);
        Text2->setFocus();
        List1->setEnabled(true);
        return;
    }
    const QString folderName = meetFolderName(number);
    releaseMeetRegistration(this);
    swgene::gDBNo.clear();
    if (registerForMeet(this, static_cast<short>(number), kProcResultSystem) != 0) {
        List1->setEnabled(true);
        return;
    }
    swgene::gDBNo = folderName;

    const QString folder = meetRoot_ + folderName;
    if (!ensureMeetFolder(folder))
        return;
    ui::WaitCursor hourglass;
    swgene::gSwimMdbPath = folder + QStringLiteral("/swim.mdb");
    const QString existing = meetDatabaseIn(folder);
    const bool newMeet = existing.isEmpty();
    if (newMeet) {
        const QString error = copyTemplate(templatePath_, swgene::gSwimMdbPath);
        if (!error.isEmpty()) {
            stopSelect();
            ui::msgBox(error, ui::MsgButtons::Ok, ui::MsgIcon::Critical, kTitle);
            return;
        }
    } else {
        swgene::gSwimMdbPath = existing;
    }
    swgene::gShokikaFlg = newMeet ? 1 : 0;
    swgene::gTaikaiNo = static_cast<short>(number);
    if (!openChosenMeet(newMeet))
        return;
    swgene::gVerErrFlg = false;
    loadMeetSettings(1);
    showMainMenu(QStringLiteral("1"));
    swgene::gTrapErrNo[1] = 0;
    swgene::gTrapErrFlg = 0;
    close();
    if (swgene::gShokikaFlg == 1)
        showInitialDataCreation();
}

bool Form24::ensureMeetFolder(const QString& folder)
{
    if (QFileInfo(folder).isDir())
        return true;
    const ui::MsgAnswer answer =
        ui::msgBox(QStringLiteral("' ") + Text2->text() + QStringLiteral(" 'を新規作成します。"),
                   ui::MsgButtons::OkCancel, ui::MsgIcon::Information, QStringLiteral("zu"));
    if (answer != ui::MsgAnswer::Ok) {
        Text1->setFocus();
        List1->setEnabled(true);
        return false;
    }
    if (!QDir().mkpath(folder)) {
        stopSelect();
        ui::msgBox(QStringLiteral("フォルダを作成できません。(%1)").arg(folder), ui::MsgButtons::Ok,
                   ui::MsgIcon::Critical, kTitle);
        return false;
    }
    return true;
}

bool Form24::openChosenMeet(bool newMeet)
{
    const MeetOpenResult result = openMeetShared(swgene::gSwimMdbPath);
    switch (result.outcome) {
    case MeetOpenOutcome::Opened: break;
    case MeetOpenOutcome::HeldExclusively:
        // Another terminal is maintaining the meet: say so and keep the window open rather
        // than ending the program.
        stopSelect();
        ui::msgBox(QStringLiteral("ある端末がこの大会データを保守（初期化など）しています。\r"
                                  "該当端末の処理を終了して再試行してください。"),
                   ui::MsgButtons::Ok, ui::MsgIcon::Question, QStringLiteral("zu"));
        return false;
    case MeetOpenOutcome::Failed:
        stopSelect();
        showOpenFailure(result.error);
        return false;
    }
    bool incomplete = false;
    if (!checkSettingsRow(newMeet, Text2->text(), incomplete)) {
        closeMeetDatabase();
        stopSelect();
        return false;
    }
    if (incomplete) {
        swgene::gShokikaFlg = 1;
        ui::msgBox(QStringLiteral("大会設定が不正のため、初期化を行います。"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Exclamation, kTitle);
    }
    return true;
}

} // namespace shell
