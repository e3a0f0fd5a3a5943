/*
 * Builds the diskette prompt and runs it in a loop whose extra button opens the caller's folder
 * chooser. A folder chosen there leaves through the reference parameter and through the chosen
 * callback before the answer is returned.
 */
#include "transfer/diskette_prompt.h"

#include "platform/ui/file_dialogs.h"

#include <QApplication>
#include <QDir>

namespace transfer {

QString chooseFolderWithDialog(const QString& current)
{
    return ui::chooseExistingFolder(QApplication::activeWindow(), QStringLiteral("フロッピーのフォルダを選択してください"),
                                    current);
}

ui::MsgRequest diskettePrompt(const QString& text, ui::MsgIcon icon, const QString& title)
{
    ui::MsgRequest request;
    request.text = text;
    request.title = title;
    request.buttons = ui::MsgButtons::OkCancel;
    request.icon = icon;
    return request;
}

ui::MsgAnswer askForDiskette(ui::MsgRequest request, QString& folder, const FolderChooser& chooser)
{
    request.extraButton = QStringLiteral("フォルダ選択...");
    for (;;) {
        const ui::MsgAnswer answer = ui::msgBox(request);
        if (answer != ui::MsgAnswer::Extra)
            return answer;
        const QString chosen = chooser.choose(folder);
        if (chosen.isEmpty())
            continue;
        // Made absolute before it is passed on, so the caller and the callback get the same path,
        // whatever the working directory is later.
        folder = QDir(chosen).absolutePath();
        chooser.chosen(folder);
        return answer;
    }
}

} // namespace transfer
