#include "transfer/diskette_check.h"

#include "platform/fs/paths.h"
#include "platform/ui/message_box.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <map>

namespace transfer {

namespace {

const QString kDeleting = QStringLiteral("既存ファイル削除中...    ");
const QString kContinue = QStringLiteral("処理を続けますか？");

ui::MsgAnswer ask(const QString& text, ui::MsgButtons buttons, ui::MsgIcon icon, const QString& title = {})
{
    return ui::msgBox(text, buttons, icon, title);
}

// The check ends here with nCancel for the run.
struct CheckEnded {
    short nCancel;
};

// Another folder chosen at an error's prompt: the check starts again on that medium.
struct FolderChosen {};

// Status line 1 shows the deletion while it lasts; on every way out the lists show what is
// left and the line is cleared.
class DeletionShown {
public:
    explicit DeletionShown(const DisketteCheck& check) : check_(check) { check_.statusLine1(kDeleting); }
    ~DeletionShown()
    {
        check_.refreshLists();
        check_.statusLine1(QString());
    }
    DeletionShown(const DeletionShown&) = delete;
    DeletionShown& operator=(const DeletionShown&) = delete;

private:
    const DisketteCheck& check_;
};

QString refusalOfDriveType(const QString& type)
{
    const QString hint = QStringLiteral("\r出力先は必ず実行する端末自身のＦＤＤを選択してください。");
    static const std::map<QString, QString> refusals = {
        {QStringLiteral("DRIVE_ERROR"), QStringLiteral("ドライブ認識エラーです。")},
        {QStringLiteral("DRIVE_UNKNOWN"), QStringLiteral("指定のドライブは未知のタイプです。")},
        {QStringLiteral("DRIVE_NOT_EXIST"), QStringLiteral("指定のドライブは存在しません。")},
        {QStringLiteral("DRIVE_FIXED"), QStringLiteral("指定のドライブはハードディスクです。")},
        {QStringLiteral("DRIVE_REMOTE"), QStringLiteral("指定のドライブはネットワーク上のドライブです。")},
        {QStringLiteral("DRIVE_CDROM"), QStringLiteral("指定のドライブはＣＤ－ＲＯＭドライブです。")},
        {QStringLiteral("DRIVE_RAMDISK"), QStringLiteral("指定のドライブはＲＡＭドライブです。")},
    };
    if (type == QStringLiteral("DRIVE_REMOVABLE"))
        return {};
    const auto it = refusals.find(type);
    if (it == refusals.end())
        return refusals.at(QStringLiteral("DRIVE_UNKNOWN"));
    const bool withHint = type == QStringLiteral("DRIVE_FIXED") || type == QStringLiteral("DRIVE_REMOTE")
                          || type == QStringLiteral("DRIVE_CDROM") || type == QStringLiteral("DRIVE_RAMDISK");
    return withHint ? it->second + hint : it->second;
}

} // namespace

QString fullWidthNumber(int n)
{
    QString digits = QString::number(n);
    for (QChar& c : digits)
        c = QChar(c.unicode() - u'0' + 0xFF10);
    return digits;
}

bool isTransferLabel(const QByteArray& bytes)
{
    if (bytes.size() < 256)
        return false;
    const QByteArray mark = bytes.mid(248, 7);
    return mark == "NKYOUGI" || mark == "NTAIKAI";
}

bool isTaikaiLabel(const QByteArray& bytes)
{
    return bytes.size() >= 256 && (bytes.at(0) == '*' || bytes.mid(248, 7) == "NTAIKAI");
}

DisketteCheck::DisketteCheck(DisketteVariant v, QString title) : variant(v), screenTitle(std::move(title)) {}

short DisketteCheck::SUB_OutputDiskCheck(const QString& sName, int nVol)
{
    if (nVol == 0)
        runStarted_ = QDateTime::currentDateTime();
    bool promptDue = nVol > 0;
    for (;;) {
        try {
            return checkOnce(sName, nVol, promptDue);
        } catch (const CheckEnded& ended) {
            return ended.nCancel;
        } catch (const FolderChosen&) {
            promptDue = false; // the medium just chosen is tested without asking for it again
        }
    }
}

short DisketteCheck::checkOnce(const QString& sName, int nVol, bool promptDue)
{
    if (nVol > 0 && !promptedUntilReady(sName, nVol, promptDue))
        return -1;
    if (!driveAccepted())
        return -1;
    const int kind = formatKind();
    if (kind == 0 || !formatAccepted(kind))
        return -1;
    const std::int64_t total = kind == 1 ? kDiskette12Bytes : kDiskette144Bytes;
    return emptied(total) ? 0 : -1;
}

// The diskette asked for is in the drive and is not one this run has written: a diskette
// left in the drive (a folder kept) would otherwise be emptied for the next one.
bool DisketteCheck::promptedUntilReady(const QString& sName, int nVol, bool promptDue)
{
    for (;;) {
        if (promptDue && !prompt(sName, nVol))
            return false;
        promptDue = true;
        readinessTest();
        if (!runStarted_.isValid() || !filesWrittenSince(folder, runStarted_))
            return true;
        ask(QStringLiteral("このフロッピーは今回作成したものです。次のフロッピーを挿入するか、別のフォルダを選択してください。"),
            ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, screenTitle);
    }
}

bool DisketteCheck::prompt(const QString& sName, int nVol)
{
    // The lines of the diskette before stay no longer under the prompt for the next.
    statusLine1(QString());
    statusLine2(QString());
    const QString text = QStringLiteral("［%1%2］フロッピーを作成します。").arg(sName, fullWidthNumber(nVol));
    return askForDiskette(diskettePrompt(text, ui::MsgIcon::Information), folder, chooser) !=
           ui::MsgAnswer::Cancel;
}

// The medium answers at all; for the export it also takes a file, which meets a
// write-protected one.
void DisketteCheck::readinessTest()
{
    const QDir chosen(folder);
    if (variant == DisketteVariant::Transfer) {
        QByteArray head;
        attempt([&] { return onMedium(files.readHead(chosen.filePath(QStringLiteral("TEMP.DAT")), head)); },
                {fs::fileerr::FileNotFound});
    } else {
        attempt([&] { return onMedium(files.probeWrite(chosen.filePath(QStringLiteral("TEMPJPN.DAT")))); });
    }
}

// A file or folder missing because the chosen folder itself is gone means no medium.
int DisketteCheck::onMedium(int error) const
{
    const bool missing = error == fs::fileerr::FileNotFound || error == fs::fileerr::PathNotFound;
    return missing && !QFileInfo(folder).isDir() ? fs::fileerr::DiskNotReady : error;
}

// One file step under the check's failure table: 0 once it is done, or the tolerated
// number that answered it. Ends the check (CheckEnded, FolderChosen) otherwise.
int DisketteCheck::attempt(const std::function<int()>& step, std::initializer_list<int> tolerated)
{
    for (;;) {
        const int error = step();
        if (error == 0 || std::find(tolerated.begin(), tolerated.end(), error) != tolerated.end())
            return error;
        if (error == fs::fileerr::FileNotFound && variant == DisketteVariant::Export)
            return error;
        switch (error) {
        case fs::fileerr::BadFileMode:
        case fs::fileerr::DeviceIO:
        case fs::fileerr::BadRecordNumber:
            ask(QStringLiteral("不正なファイル操作が行われました。"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
            closeScreen();
            throw CheckEnded{-1};
        case fs::fileerr::PermissionDenied:
            askAgainOrStop(QStringLiteral("ディスクを書き込み可にして挿入してください。"));
            break;
        case fs::fileerr::DiskNotReady:
            askAgainOrStop(QStringLiteral("ディスクを挿入してください。"));
            break;
        default:
            // A step that failed otherwise leaves the medium as it is: the run stops rather
            // than write beside what is left.
            if (variant == DisketteVariant::Export)
                ask(QStringLiteral("%1 (%2)").arg(fs::fileErrorText(error)).arg(error), ui::MsgButtons::Ok,
                    ui::MsgIcon::Exclamation);
            throw CheckEnded{-1};
        }
    }
}

// OK tries the step again; Cancel stops the run; a folder chosen starts the check again.
void DisketteCheck::askAgainOrStop(const QString& text)
{
    switch (askForDiskette(diskettePrompt(text, ui::MsgIcon::Exclamation), folder, chooser)) {
    case ui::MsgAnswer::Ok:
        return;
    case ui::MsgAnswer::Extra:
        throw FolderChosen{};
    default:
        throw CheckEnded{-1};
    }
}

bool DisketteCheck::driveAccepted()
{
    const QString refusal = refusalOfDriveType(medium().driveTypeText());
    if (refusal.isEmpty())
        return true;
    ask(refusal, ui::MsgButtons::Ok, ui::MsgIcon::Information);
    return false;
}

int DisketteCheck::formatKind()
{
    const std::int64_t total = medium().totalBytes();
    if (total == kDiskette12Bytes)
        return 1;
    if (total == kDiskette144Bytes)
        return 2;
    ask(QStringLiteral("出力先のＦＤは１．２または１．４４メガ・フォーマットではありません。"), ui::MsgButtons::Ok,
        ui::MsgIcon::Critical, screenTitle);
    return 0;
}

bool DisketteCheck::formatAccepted(int kind)
{
    if (nFormatOk == 1)
        return true;
    QString question;
    if (variant == DisketteVariant::Transfer) {
        if (kind != 2)
            return true;
        question = QStringList{QStringLiteral("出力先のＦＤは１．２メガ・フォーマットではありません。"),
                               QStringLiteral("このＦＤを読み込むコンピュータが１．２メガ以外のＦＤ"),
                               QStringLiteral("を、読み込める事を確認して出力してください。"), kContinue}
                       .join(u'\r');
    } else {
        question = (kind == 2 ? QStringLiteral("出力先のＦＤは１．４メガ・フォーマットです。")
                              : QStringLiteral("出力先のＦＤは１．２メガ・フォーマットです。"))
                   + u'\r' + kContinue;
    }
    if (ask(question, ui::MsgButtons::YesNo, ui::MsgIcon::Question, screenTitle) != ui::MsgAnswer::Yes)
        return false;
    nFormatOk = 1;
    return true;
}

bool DisketteCheck::emptied(std::int64_t total)
{
    if (medium().freeBytes() == total)
        return true;
    return variant == DisketteVariant::Transfer ? emptiedTransfer() : emptiedExport(total);
}

// Only the transfer's own diskettes are emptied; anything else is refused untouched.
bool DisketteCheck::emptiedTransfer()
{
    const QDir chosen(folder);
    QByteArray label;
    const int noLabel = attempt([&] { return onMedium(files.readHead(chosen.filePath(QStringLiteral("SHIKIF.DAT")), label)); },
                                {fs::fileerr::FileNotFound});
    if (noLabel == 0 && isTransferLabel(label)) {
        const DeletionShown shown(*this);
        deleteFilesOf(folder);
        return true;
    }
    const QString swim = fs::resolvePath(chosen.filePath(QStringLiteral("SWIM")));
    const int noMeetLabel =
        attempt([&] { return onMedium(files.readHead(QDir(swim).filePath(QStringLiteral("SHIKIF.DAT")), label)); },
                {fs::fileerr::FileNotFound, fs::fileerr::PathNotFound});
    if (noMeetLabel != 0 || !isTaikaiLabel(label)) {
        ask(QStringLiteral("フロッピーが違います。初期化直後のＦＤＤを挿入してください。"), ui::MsgButtons::Ok,
            ui::MsgIcon::Exclamation);
        return false;
    }
    const DeletionShown shown(*this);
    const std::initializer_list<int> missing{fs::fileerr::FileNotFound, fs::fileerr::PathNotFound};
    const QString ent = fs::resolvePath(QDir(swim).filePath(QStringLiteral("ENT")));
    deleteFilesOf(ent, missing);
    deleteFilesOf(swim, missing);
    attempt([&] { return files.removeFolder(ent); }, missing);
    attempt([&] { return files.removeFolder(swim); }, missing);
    return true;
}

bool DisketteCheck::emptiedExport(std::int64_t total)
{
    const QString question = QStringLiteral("ファイル内のデータは全て消去されます。") + u'\r' + kContinue;
    if (ask(question, ui::MsgButtons::YesNo, ui::MsgIcon::Question, screenTitle) != ui::MsgAnswer::Yes)
        return false;
    nFormatOk = 1;
    {
        const DeletionShown shown(*this);
        deleteFilesOf(folder);
    }
    if (medium().freeBytes() == total)
        return true;
    ask(QStringLiteral("空き容量が足りません。確認して下さい。"), ui::MsgButtons::Ok, ui::MsgIcon::Question, screenTitle);
    return false;
}

// Every file of the folder (its sub-folders stay), each deletion a step of its own.
void DisketteCheck::deleteFilesOf(const QString& path, std::initializer_list<int> tolerated)
{
    const QDir dir(path);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        attempt([&] { return files.removeFile(dir.filePath(name)); }, tolerated);
}

} // namespace transfer
