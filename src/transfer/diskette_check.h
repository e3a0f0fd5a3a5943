#pragma once
// The check run before a diskette is written, by the transfer copy and the federation
// result export alike: a removable drive of this computer, a 1.2 or 1.44 MB medium, and an
// empty one or one emptied (the transfer's own labelled diskettes without a question, any
// medium on the export's question). It asks for each diskette of a set by name and number,
// offering a folder choice at each prompt.
//
// A file step that fails is met by one table for both screens: a medium or folder that
// cannot be written (70) or a medium that is not there (71) asks for it, OK trying the step
// again; as a folder may never become writable, those boxes also let the operator give up
// or choose another folder, on which the check starts again. A failing device (57) closes
// the screen; anything else stops the run.

#include "platform/fs/file_errors.h"
#include "transfer/diskette_medium.h"
#include "transfer/diskette_prompt.h"

#include <QString>

#include <functional>
#include <initializer_list>

namespace transfer {

enum class DisketteVariant { Transfer, Export };

class DisketteCheck {
public:
    DisketteCheck(DisketteVariant variant, QString screenTitle);

    DisketteVariant variant;
    QString screenTitle;
    QString folder;        // the chosen folder standing for the diskette; a prompt may change it
    FolderChooser chooser; // the folder choice the prompts offer
    short nFormatOk = 0;   // the format question accepted while the screen stays open
    // The answers of the medium at a folder; tests give their own.
    std::function<MediumAnswers(const QString& folder)> mediumOf = folderAsDiskette;
    std::function<void(const QString&)> statusLine1 = [](const QString&) {};
    std::function<void(const QString&)> statusLine2 = [](const QString&) {};
    std::function<void()> refreshLists = [] {};
    // Asked to close the screen (after a failing device); it closes once the run is over.
    std::function<void()> closeScreen = [] {};
    // The file steps on the medium; tests give their own.
    fs::FileOps files = fs::realFileOps();

    // nCancel of the run: 0 when the diskette may be written, -1 when the run must stop.
    // nVol 0 (with an empty sName) checks drive and medium only, without the prompt, and
    // starts a run: a diskette asked for later that holds files written since is refused,
    // so a run never empties a diskette it has just written.
    short SUB_OutputDiskCheck(const QString& sName, int nVol);

    // The answers of the medium in the drive.
    MediumAnswers medium() const { return mediumOf(folder); }

private:
    short checkOnce(const QString& sName, int nVol, bool promptDue);
    bool promptedUntilReady(const QString& sName, int nVol, bool promptDue);
    bool prompt(const QString& sName, int nVol);
    void readinessTest();
    int attempt(const std::function<int()>& step, std::initializer_list<int> tolerated = {});
    void askAgainOrStop(const QString& text);
    int onMedium(int error) const;
    bool driveAccepted();
    int formatKind();
    bool formatAccepted(int kind);
    bool emptied(std::int64_t total);
    bool emptiedTransfer();
    bool emptiedExport(std::int64_t total);
    void deleteFilesOf(const QString& path, std::initializer_list<int> tolerated = {});

    QDateTime runStarted_;
};

// The full-width digits of a volume number ("１０" for 10).
QString fullWidthNumber(int n);

// True when bytes are a label record of a transfer 大会 or 競技 diskette.
bool isTransferLabel(const QByteArray& bytes);

// True when bytes are the label record of a transfer 大会 diskette (１, ２ or ３): the 大会１
// label starts with "*", the others carry "NTAIKAI" at bytes 249-255 as 競技 labels do "NKYOUGI".
bool isTaikaiLabel(const QByteArray& bytes);

} // namespace transfer
