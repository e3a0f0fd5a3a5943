#include "transfer/diskette_check.h"

#include "platform/fs/paths.h"
#include "platform/ui/message_box.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>
#include <optional>

namespace transfer {

namespace {

const QString kDeleting = QStringLiteral("既存ファイル削除中...    ");
const QString kContinue = QStringLiteral("処理を続けますか？");

ui::MsgAnswer ask(const QString& text, ui::MsgButtons buttons, ui::MsgIcon icon, const QString& title = {})
{
    return ui::msgBox(text, buttons, icon, title);
}

// The file's bytes when it exists, its name matched whatever its case.
std::optional<QByteArray> readIfPresent(const QString& path)
{
    const auto found = fs::findExisting(path);
    if (!found || !QFileInfo(*found).isFile())
        return std::nullopt;
    QFile file(*found);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.read(256);
}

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
    if (nVol > 0 && !promptedUntilReady(sName, nVol))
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
bool DisketteCheck::promptedUntilReady(const QString& sName, int nVol)
{
    for (;;) {
        if (!prompt(sName, nVol) || !ready())
            return false;
        if (!runStarted_.isValid() || !filesWrittenSince(folder, runStarted_))
            return true;
        ask(QStringLiteral("このフロッピーは今回作成したものです。次のフロッピーを挿入するか、別のフォルダを選択してください。"),
            ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, screenTitle);
    }
}

bool DisketteCheck::prompt(const QString& sName, int nVol)
{
    statusLine1(QString());
    const QString text = QStringLiteral("［%1%2］フロッピーを作成します。").arg(sName, fullWidthNumber(nVol));
    return askForDiskette(diskettePrompt(text, ui::MsgIcon::Information), folder, chooser) !=
           ui::MsgAnswer::Cancel;
}

// The medium answers at all: its folder is there and, for the export, takes a file.
bool DisketteCheck::ready()
{
    for (;;) {
        if (!QFileInfo(folder).isDir()) {
            const auto request =
                diskettePrompt(QStringLiteral("ディスクを挿入してください。"), ui::MsgIcon::Exclamation);
            if (askForDiskette(request, folder, chooser) == ui::MsgAnswer::Cancel)
                return false;
            continue;
        }
        if (variant == DisketteVariant::Transfer)
            return true;
        QFile probe(QDir(folder).filePath(QStringLiteral("TEMPJPN.DAT")));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.close();
            probe.remove();
            return true;
        }
        ask(QStringLiteral("ディスクを書き込み可にして挿入してください。"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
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
    if (const auto label = readIfPresent(chosen.filePath(QStringLiteral("SHIKIF.DAT"))); label && isTransferLabel(*label)) {
        statusLine1(kDeleting);
        const bool deleted = deleteFilesOf(folder);
        refreshLists();
        statusLine1(QString());
        return deleted;
    }
    const auto swim = fs::findExisting(chosen.filePath(QStringLiteral("SWIM")));
    const auto label = swim ? readIfPresent(QDir(*swim).filePath(QStringLiteral("SHIKIF.DAT"))) : std::nullopt;
    if (!label || !isTaikaiLabel(*label)) {
        ask(QStringLiteral("フロッピーが違います。初期化直後のＦＤＤを挿入してください。"), ui::MsgButtons::Ok,
            ui::MsgIcon::Exclamation);
        return false;
    }
    statusLine1(kDeleting);
    const auto ent = fs::findExisting(QDir(*swim).filePath(QStringLiteral("ENT")));
    const bool deleted = (!ent || (deleteFilesOf(*ent) && QDir().rmdir(*ent))) && deleteFilesOf(*swim)
                         && QDir().rmdir(*swim);
    refreshLists();
    statusLine1(QString());
    return deleted;
}

bool DisketteCheck::emptiedExport(std::int64_t total)
{
    const QString question = QStringLiteral("ファイル内のデータは全て消去されます。") + u'\r' + kContinue;
    if (ask(question, ui::MsgButtons::YesNo, ui::MsgIcon::Question, screenTitle) != ui::MsgAnswer::Yes)
        return false;
    nFormatOk = 1;
    statusLine1(kDeleting);
    const bool deleted = deleteFilesOf(folder);
    refreshLists();
    statusLine1(QString());
    if (!deleted)
        return false;
    if (medium().freeBytes() == total)
        return true;
    ask(QStringLiteral("空き容量が足りません。確認して下さい。"), ui::MsgButtons::Ok, ui::MsgIcon::Question, screenTitle);
    return false;
}

// A file that cannot be deleted stops the run with a message rather than letting it write
// beside what is left.
bool DisketteCheck::deleteFilesOf(const QString& path)
{
    const QDir dir(path);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!QFile::remove(dir.filePath(name))) {
            ask(QStringLiteral("ファイルを削除できません。") + u'\r' + name, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
            return false;
        }
    }
    return true;
}

} // namespace transfer
