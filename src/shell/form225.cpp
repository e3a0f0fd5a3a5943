/*
 * Restores a backup set from a chosen folder onto a chosen meet number. Form225 supplies the texts
 * and sizes to its base MediaDialog, whose lists Dir1 and Combo1 hold the choices, and act does
 * the work. It checks that the information file and a meet number are there, shows the set's
 * details in a confirmation, calls runRestore, and then renews the meet's entry in the list.
 * Nothing is restored before the operator has answered OK.
 */
#include "shell/form225.h"

#include "common/profile.h"
#include "shell/backup_set.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "shell/abort_wait_box.h"
#include "shell/backup_meet_list.h"
#include "shell/folder_list.h"
#include "shell/restore.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>

namespace shell {
namespace {

MediaDialogLayout restoreLayout()
{
    return {QStringLiteral("データベース復元 （ KDW版 ）"),
            9045,
            5085,
            3960,
            360,
            3960,
            6615,
            QStringLiteral("復元先データベース"),
            QStringLiteral("復元元ドライブ"),
            QStringLiteral("復元元フォルダ"),
            QStringLiteral("復元"),
            QStringLiteral("復元先データベースを選択してください。"),
            QStringLiteral("復元元ドライブを選択してください。"),
            QStringLiteral("復元元フォルダを選択してください。"),
            QStringLiteral("データベースの復元を開始します。"),
            QStringLiteral("データベース復元を終了します。"),
            true,
            false};
}

void refuse(const QString& text)
{
    QApplication::beep();
    ui::msgBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, QStringLiteral("zu"));
}

} // namespace

Form225::Form225(BackupPlaces places) : MediaDialog(restoreLayout(), std::move(places)) {}

void Form225::act()
{
    const QString source = Dir1->selectedFolder();
    const QString ini = archive::backupIniPath(source);
    if (!QFile::exists(ini)) {
        refuse(QStringLiteral("バックアップ情報ファイルが見つかりません。"));
        return;
    }
    const short meet = chosenMeet();
    if (meet == 0) {
        refuse(QStringLiteral("復元先データベースを選択してください。"));
        return;
    }
    // If the file exists but does not open, the fields are empty and the question shows empty
    // brackets.
    const archive::BackupSetInfo info = archive::readBackupSetInfo(ini).value_or(archive::BackupSetInfo{});
    QString shown = FNC_FormatMsg3(QStringLiteral("***バックアップ情報***$$大会名            [%]$日付               [%]$"
                                                  "時刻               [%]"),
                                   info.title, info.date, info.time);
    // The formatter is given at most three values at a time, so the set's own meet number is added
    // in a second pass. It need not equal `meet`, which is the target.
    shown = FNC_FormatMsg3(QStringLiteral("%$データベースNo [%]"), shown, info.database);
    const QString question =
        FNC_FormatMsg3(QStringLiteral("データベースNo% に % からバックアップデータを復元します。$よろしいですか？$$%"),
                       QLatin1Char(' ') + QString::number(meet), source, shown);
    if (ui::msgBox(question, ui::MsgButtons::OkCancel, ui::MsgIcon::Question, QStringLiteral("データベース復元")) !=
        ui::MsgAnswer::Ok)
        return;
    setStatus(FNC_FormatMsg3(QStringLiteral("バックアップ情報 大会名 [%] 日時 [%][%]"), info.title, info.date, info.time));

    AbortWaitBox box(this);
    if (runRestore(box, places_.registryPath, source, places_.meetRoot, meet) != kRestoreDone)
        return; // the registry, the wait box and the restore's own messages have said why
    // Entry n stands at index n - 1: every number is listed.
    const int index = meet - 1;
    // Meet 7 is at index 6. The entry is taken out and put back with the title from the
    // information file, then selected again because removing the current entry moves the
    // selection.
    Combo1->removeItem(index);
    Combo1->insertItem(index, meetItemText(meet, info.title), QVariant(static_cast<int>(meet)));
    Combo1->setCurrentIndex(index);
    ui::msgBox(QStringLiteral("正常に復元されました。"), ui::MsgButtons::Ok, ui::MsgIcon::Information, windowTitle());
}

void SUB_RestoreFormOpen(QWidget* owner)
{
    rememberBupOwner(owner);
    ui::forms::instance<Form225>().showModeless();
}

} // namespace shell
