/*
 * Runs the restore screen: choosing a drive leaves a note for the next press of Command5, and that
 * press builds a new reader on the chosen folder and hands it to runRestore with the callbacks
 * that show status and progress.
 */
#include "transfer/form34.h"

#include "transfer/restore_run.h"
#include "transfer/set_reader.h"

#include "platform/dao/database.h"

#include <QLabel>
#include <QPushButton>

namespace transfer {

Form34::Form34(QWidget* parent)
    : TransferScreen(QStringLiteral("システム間転送 <復元> （ KDW版 ）"), QStringLiteral("入力元"), parent)
{
    lists->driveChosen = [this] {
        sInDrive = lists->folder();
        bSkipInsertPrompt = true;
    };
    loadScreen(QStringLiteral("入力元を指定してください"));
}

void Form34::Command5_Click()
{
    if (!temp_)
        return;
    Command5->setEnabled(false);
    SetReaderHooks hooks;
    hooks.status1 = [this](const QString& text) { Label3->setText(text); };
    hooks.status2 = [this](const QString& text) { Label4->setText(text); };
    hooks.progress = [this](int maximum, int value) { setProgress(maximum, value); };
    SetReader reader(lists->folder(), windowTitle(), hooks);
    // The exchange clears the flag as it reads it, so one choice of a drive skips one prompt: a
    // second press without choosing again passes false.
    reader.skipInsertPrompt = std::exchange(bSkipInsertPrompt, false);
    reader.chooser = folderChooser();
    RestoreHooks run;
    run.status1 = hooks.status1;
    run.status2 = hooks.status2;
    run.progress = hooks.progress;
    runRestore(windowTitle(), reader, *temp_, run);
    Command5->setEnabled(true);
}

} // namespace transfer
