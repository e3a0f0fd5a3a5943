// The meet selection window's list file (F5), deletion (F7) and leaving the program (F10).
#include "shell/form24.h"

#include "common/swgene.h"
#include "shell/meet_list.h"
#include "shell/meet_session.h"
#include "shell/meet_store.h"
#include "shell/registry_hooks.h"
#include "shell/text_viewer.h"

#include "platform/ui/message_box.h"

#include <QLineEdit>
#include <QListWidget>
#include <QSaveFile>

namespace shell {

// Writes the lines as they stand in the list, without scanning the folders again, then shows the
// written file.
void Form24::writeMeetList()
{
    if (List1->count() == 0) {
        ui::msgBox(QStringLiteral("大会はセットされていません。"), ui::MsgButtons::Ok,
                   ui::MsgIcon::None, QStringLiteral("zu"));
        return;
    }
    QStringList lines;
    for (int i = 0; i < List1->count(); ++i)
        lines << List1->item(i)->text();
    const QString path = programFolder_ + QStringLiteral("/TaikaiName.txt");
    QSaveFile file(path);
    // The three steps run in order and stop at the first failure. QSaveFile replaces the target
    // only in commit(), so a failed write leaves an earlier list file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(meetListFileContent(lines)) < 0
        || !file.commit()) {
        ui::msgBox(QStringLiteral("大会名一覧を出力できません。(%1)").arg(path), ui::MsgButtons::Ok,
                   ui::MsgIcon::Critical, QStringLiteral("zu"));
        return;
    }
    // Made at the first use and kept in viewer_, so later calls show the file in the same viewer.
    if (viewer_ == nullptr)
        viewer_ = new TextViewer(this);
    viewer_->showFile(path);
}

void Form24::deleteMeet()
{
    const QString question =
        QStringLiteral("大会No.") + Text1->text() + QStringLiteral("[") + Text2->text().trimmed()
        + QStringLiteral("]\r\n\r\nこの大会を削除します。この処理をおこなうとこの大会データはすべてなくなります。"
                         "\r\nバックアップを取ってから実行してください。\r\n\r\nよろしいですか？");
    if (ui::msgBox(question, ui::MsgButtons::YesNo, ui::MsgIcon::Exclamation, QStringLiteral("zu"), 2)
        != ui::MsgAnswer::Yes)
        return;
    if (ui::msgBox(QStringLiteral("削除します。本当によろしいですね？"), ui::MsgButtons::YesNo,
                   ui::MsgIcon::Exclamation, QStringLiteral("zu"), 2)
        != ui::MsgAnswer::Yes)
        return;
    // Only a two-digit meet number names a meet folder; anything else touches no file.
    const std::optional<QString> folder = deletionFolderOfBox(Text1->text());
    if (!folder)
        return;
    // Root and folder name are joined with nothing between them, as in selectMeet(), so the
    // separator has to come with one of the two.
    const DeleteResult result = deleteMeetDatabase(meetRoot_ + *folder);
    switch (result.outcome) {
    // Nothing was there to delete, so the window stays as it is, without a message.
    case DeleteOutcome::NotFound: return;
    case DeleteOutcome::InUse:
        ui::msgBox(QStringLiteral("他の端末で処理をおこなっています。削除できませんでした。"),
                   ui::MsgButtons::Ok, ui::MsgIcon::Critical, QStringLiteral("zu"));
        return;
    case DeleteOutcome::Failed:
        ui::msgBox(QStringLiteral("%1[%2]").arg(result.error).arg(result.text), ui::MsgButtons::Ok,
                   ui::MsgIcon::None, QStringLiteral("zu"));
        return;
    case DeleteOutcome::Deleted: break;
    }
    ui::msgBox(QStringLiteral("削除完了"), ui::MsgButtons::Ok, ui::MsgIcon::Information,
               QStringLiteral("zu"));
    List1->clear();
    // A full load, not just a new scan: settings and work database are opened again too. If it
    // fails, load() has already released the registration, leaving only the window to close and
    // the program to end.
    if (!load()) {
        close();
        endProgram();
    }
}

// The registration is released while the workspace is still open, and both are done before the
// event loop is told to stop.
void Form24::leaveProgram()
{
    releaseMeetRegistration(this);
    closeWorkspace();
    close();
    endProgram();
}

} // namespace shell
