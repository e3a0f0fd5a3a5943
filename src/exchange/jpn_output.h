#pragma once
// JPNOutput: the federation result output. The operator moves the events to report into the
// lower list, picks the diskette (a folder on a removable volume) and writes RESULTS.DAT
// with a copy of Games.Dat onto as many diskettes as needed (F5).

#include "platform/ui/screen.h"
#include "transfer/diskette_check.h"

#include <functional>

class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace exchange {

class JPNOutput : public ui::Screen {
    Q_OBJECT
public:
    explicit JPNOutput(QWidget* parent = nullptr);
    bool loadedOk() const { return loadedOk_; }

    void CommandA_Click(); // ▼
    void CommandB_Click(); // ▲
    void CommandC_Click(); // ▼▼
    void CommandD_Click(); // ▲▲
    void Command5_Click(); // 実行(F5)
    void Command10_Click(); // 終了(F10)

    // The chosen folder standing for the diskette; the folder and file lists follow it.
    void setOutFolder(const QString& folder);
    QString outFolder() const { return outFolder_; }

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label7;
    QListWidget *List1, *List2;
    QPushButton *CommandA, *CommandB, *CommandC, *CommandD, *Command5, *Command10;
    QComboBox* Drive1;
    QListWidget *Dir1, *File1;
    QProgressBar* ProgressBar1;

    // The answers of the medium in the drive and whether a folder lies on the program's
    // own volume; tests give their own.
    std::function<transfer::MediumAnswers(const QString& folder)> mediumOf = transfer::folderAsDiskette;
    std::function<bool(const QString& folder)> onProgramVolume;
    // The folder chooser that the diskette prompts open; tests give their own.
    std::function<QString(const QString& current)> chooseFolder = transfer::chooseFolderWithDialog;

protected:
    void bindKeys(ui::KeyCommands& keys) override;

private:
    void SUB_EventListInit();
    bool FNC_PrtNoSettingGet();
    void fillList(QListWidget* list);
    void refreshFolderLists();

    bool loadedOk_ = false;
    bool bPrtNoUse_ = false;
    bool classDivision_ = false;
    QString outFolder_;
    transfer::DisketteCheck check_;
};

} // namespace exchange
