#pragma once
// The check run before a diskette is written, by the transfer copy and the federation
// result export alike: a removable drive of this computer, a 1.2 or 1.44 MB medium, and an
// empty one or one emptied (the transfer's own labelled diskettes without a question, any
// medium on the export's question). It asks for each diskette of a set by name and number,
// offering a folder choice at each prompt.

#include "transfer/diskette_medium.h"
#include "transfer/diskette_prompt.h"

#include <QString>

#include <functional>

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
    std::function<void()> refreshLists = [] {};

    // nCancel of the run: 0 when the diskette may be written, -1 when the run must stop.
    // nVol 0 (with an empty sName) checks drive and medium only, without the prompt, and
    // starts a run: a diskette asked for later that holds files written since is refused,
    // so a run never empties a diskette it has just written.
    short SUB_OutputDiskCheck(const QString& sName, int nVol);

    // The answers of the medium in the drive.
    MediumAnswers medium() const { return mediumOf(folder); }

private:
    bool promptedUntilReady(const QString& sName, int nVol);
    bool prompt(const QString& sName, int nVol);
    bool ready();
    bool driveAccepted();
    int formatKind();
    bool formatAccepted(int kind);
    bool emptied(std::int64_t total);
    bool emptiedTransfer();
    bool emptiedExport(std::int64_t total);
    bool deleteFilesOf(const QString& path);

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
