/*
 * Backs up a chosen meet database to a folder. act goes through a chain of checks, namely the
 * meet, the target folder, the kind of drive and a last confirmation, and a refused or declined
 * one returns before runBackup is called. runBackup then does the work and hands back a result and
 * a status line for act to show. The dialog and its lists come from MediaDialog, with texts and
 * sizes from backupLayout.
 */
#include "shell/form226.h"

#include "common/profile.h"
#include "platform/fs/drive_kind.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "shell/abort_wait_box.h"
#include "shell/backup_media.h"
#include "shell/folder_list.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>

namespace shell {
namespace {

MediaDialogLayout backupLayout()
{
    return {QStringLiteral("データベースバックアップ （ KDW版 ）"),
            9060,
            5070,
            120,
            5640,
            270,
            2880,
            QStringLiteral("バックアップ元データベース"),
            QStringLiteral("バックアップ先ドライブ"),
            QStringLiteral("バックアップ先フォルダ"),
            QStringLiteral("バックアップ"),
            QStringLiteral("バックアップ元データベースを選択してください。"),
            QStringLiteral("バックアップ先ドライブを選択してください。"),
            QStringLiteral("バックアップ先フォルダを選択してください。"),
            QStringLiteral("バックアップを開始します。"),
            QStringLiteral("バックアップを終了します。"),
            false,
            true};
}

// Returns true whatever happens, so that it can stand last in an && condition: the message appears
// just when the test before it holds, and the caller then leaves.
bool refused(const QString& text, ui::MsgIcon icon)
{
    QApplication::beep();
    ui::msgBox(text, ui::MsgButtons::Ok, icon, QStringLiteral("zu"));
    return true;
}

// The confirmation names what the backup deletes in the target folder: only the files of an
// earlier backup set, and no other file there.
QString backupQuestion(const QString& what, const QString& target)
{
    // With BupSwim.INI and BupSwim.001 in the folder, the question gives the folder, the count 2
    // and both names; with no such files, the sentence about deletion is left out.
    const QStringList doomed = backupSetFilesIn(target);
    if (doomed.isEmpty())
        return FNC_FormatMsg3(QStringLiteral("%$$よろしいですか？"), what);
    const QString deleted = FNC_FormatMsg3(QStringLiteral("% にある前回のバックアップファイル % 個（%）は削除されます。"),
                                           target, QString::number(doomed.size()), doomed.join(QStringLiteral("、")));
    return FNC_FormatMsg3(QStringLiteral("%$%$$よろしいですか？"), what, deleted);
}

} // namespace

Form226::Form226(BackupPlaces places) : MediaDialog(backupLayout(), std::move(places)) {}

void Form226::act()
{
    const short meet = chosenMeet();
    if (meet == 0 && refused(QStringLiteral("バックアップデータベースを選択してください。"), ui::MsgIcon::Exclamation))
        return;
    // The entry is "NN  name", so the name starts after four characters: "07  Spring" gives
    // "Spring".
    const QString name = Combo1->currentText().mid(4);
    const QString target = Dir1->selectedFolder();
    if (!backupTargetRefusal(target, places_.meetRoot, places_.programDir).isEmpty() &&
        refused(QStringLiteral("バックアップ先を確認してください。リザルトシステム内にはバックアップできません。"),
                ui::MsgIcon::Critical))
        return;
    // Another kind of drive is a warning the operator can accept, unlike the refusal above.
    if (fs::driveKind(target) != fs::DriveKind::Removable) {
        QApplication::beep();
        if (ui::msgBox(QStringLiteral("バックアップ先がフロッピードライブではありません。\r\nよろしいですか？"),
                       ui::MsgButtons::OkCancel, ui::MsgIcon::Exclamation, QStringLiteral("zu")) != ui::MsgAnswer::Ok)
            return;
    }
    const QString what = FNC_FormatMsg3(QStringLiteral("%  % を$% にバックアップします。"),
                                        QStringLiteral("%1").arg(meet, 2, 10, QLatin1Char('0')), name, target);
    if (ui::msgBox(backupQuestion(what, target), ui::MsgButtons::OkCancel, ui::MsgIcon::Question, windowTitle()) != ui::MsgAnswer::Ok)
        return;

    AbortWaitBox box(this);
    QString statusLine;
    const short result = runBackup(box, places_, meet, name, target, statusLine);
    // An empty line means there is nothing to show here. Otherwise the line goes to the status
    // display whatever the result, and the message box follows for kBackupDone alone.
    if (statusLine.isEmpty())
        return; // the registration refused or was cancelled; it has said so itself
    setStatus(statusLine);
    if (result == kBackupDone)
        ui::msgBox(statusLine, ui::MsgButtons::Ok, ui::MsgIcon::None, windowTitle());
}

void SUB_BackupFormOpen(QWidget* owner)
{
    rememberBupOwner(owner);
    ui::forms::instance<Form226>().showModeless();
}

} // namespace shell
