#pragma once
// The prompts that ask for a diskette offer "フォルダ選択..." beside their own buttons: a
// set needs several media (大会２, 競技１, 大会１ at least) and each mounts at a folder of its
// own, so the operator points the prompt at the folder of the medium just inserted. The
// screen is told of the folder chosen, so its lists and its next prompt start there.

#include "platform/ui/message_box.h"

#include <QString>

#include <functional>

namespace transfer {

// The folder chooser of the desktop, opened at current; empty when the operator cancels.
QString chooseFolderWithDialog(const QString& current);

struct FolderChooser {
    // Opened at the current folder; an empty answer chooses nothing. Tests give their own.
    std::function<QString(const QString& current)> choose = chooseFolderWithDialog;
    // Told of every folder chosen.
    std::function<void(const QString& folder)> chosen = [](const QString&) {};
};

// A prompt for a diskette with OK and Cancel; an empty title is the program's own.
ui::MsgRequest diskettePrompt(const QString& text, ui::MsgIcon icon, const QString& title = QString());

// Shows the prompt until it is answered by one of its own buttons or by a folder chosen.
// A folder chosen replaces folder and answers MsgAnswer::Extra; a chooser cancelled shows
// the prompt again.
ui::MsgAnswer askForDiskette(ui::MsgRequest request, QString& folder, const FolderChooser& chooser);

} // namespace transfer
