// The select road of the meet selection window: register, create, open and hand over.
#include "shell/form24.h"

#include "common/swgene.h"
#include "shell/meet_list.h"
#include "shell/meet_session.h"
#include "shell/meet_store.h"
#include "shell/registry_hooks.h"
#include "shell/shell_windows.h"

#include "platform/ui/message_box.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>

namespace shell {
namespace {

void showOpenFailure(const MeetOpenResult& result)
{
    ui::msgBox(result.text, ui::MsgButtons::Ok,
               result.error == 3045 ? ui::MsgIcon::Question : ui::MsgIcon::Exclamation,
               result.error == 3045 ? QStringLiteral("zu") : QStringLiteral("大会選択"));
}

} // namespace

void Form24::stopSelect()
{
    QApplication::restoreOverrideCursor();
    List1->setEnabled(true);
}

void Form24::selectMeet()
{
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
                   ui::MsgIcon::Exclamation, QStringLiteral("大会選択"));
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
    swgene::gSwimMdbPath = folder + QStringLiteral("/swim.mdb");
    const QString existing = meetDatabaseIn(folder);
    const bool newMeet = existing.isEmpty();
    if (newMeet) {
        const QString error = copyTemplate(templatePath_, swgene::gSwimMdbPath);
        if (!error.isEmpty()) {
            stopSelect();
            ui::msgBox(error, ui::MsgButtons::Ok, ui::MsgIcon::Critical, QStringLiteral("大会選択"));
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
    QApplication::restoreOverrideCursor();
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
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!QDir().mkpath(folder)) {
        stopSelect();
        ui::msgBox(QStringLiteral("フォルダを作成できません。(%1)").arg(folder), ui::MsgButtons::Ok,
                   ui::MsgIcon::Critical, QStringLiteral("大会選択"));
        return false;
    }
    return true;
}

bool Form24::openChosenMeet(bool newMeet)
{
    const MeetOpenResult result = openMeetShared(swgene::gSwimMdbPath, newMeet, Text2->text());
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
        showOpenFailure(result);
        return false;
    }
    if (result.settingsIncomplete) {
        swgene::gShokikaFlg = 1;
        ui::msgBox(QStringLiteral("大会設定が不正のため、初期化を行います。"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Exclamation, QStringLiteral("大会選択"));
    }
    return true;
}

} // namespace shell
